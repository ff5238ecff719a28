#pragma once
// The service layer: everything that would wait on the user or reach outside the program goes
// through one interface, installed once for the whole program. The program installs QtServices
// (qt_services.h); tests install ScriptedServices (scripted_services.h), which answers from a script
// and never waits.
//
//     int answer = services().MsgBox("Are you sure?", vbYesNo + vbQuestion, "EXIT MESSAGE");
//     if (answer == vbYes) ...
//
// Shared procedures built on it: ShowWaitMessage/HideWaitMessage, ShowHelp, PrintForm.

#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QPrinter;
class QWidget;

namespace korvex {

// Message box buttons, icons and default button; add them: vbYesNo + vbQuestion + vbDefaultButton2.
enum MsgBoxStyle : int {
    vbOKOnly = 0,
    vbOKCancel = 1,
    vbAbortRetryIgnore = 2,
    vbYesNoCancel = 3,
    vbYesNo = 4,
    vbRetryCancel = 5,
    vbCritical = 16,
    vbQuestion = 32,
    vbExclamation = 48,
    vbInformation = 64,
    vbDefaultButton1 = 0,
    vbDefaultButton2 = 256,
    vbDefaultButton3 = 512,
};

// Message box answers.
enum MsgBoxResult : int { vbOK = 1, vbCancel = 2, vbAbort = 3, vbRetry = 4, vbIgnore = 5, vbYes = 6, vbNo = 7 };

// The program's title: the caption of every message box that passes no caption of its own.
inline const QString kProgramTitle = QStringLiteral("KORVEX 2000");

// The caption a box shows: its own, or the program's title when it passes none.
QString shownCaption(const QString& caption);

// The answer a box gives when it is closed with Esc or its close box: Cancel where there is a
// Cancel button, No for Yes/No, else OK (also the safe answer of a failed scripted prompt).
int escapeAnswer(int buttons);

// A file dialog request: the settings of a shared dialog when it is shown.
struct FileDialogRequest {
    enum Mode { Open, Save };
    Mode mode = Open;
    QString filter;       // label and pattern pairs, each part followed by '|': "Inp|*.inp|All Files|*.*|"
    int filterIndex = 1;  // the pair shown first, from 1
    QString title;
    QString initDir;   // empty: the current folder
    QString fileName;  // the proposed name (may hold a folder)
    int flags = 0;     // see CommonDialog
    // Save: the extension every saved name ends with ("pdf"), added to a name typed without it;
    // empty for the dialogs that take a name as typed.
    QString requiredExtension = {};
};

// The answer of a file dialog: the full path chosen, or nothing when the user cancelled.
struct FileDialogAnswer {
    std::optional<QString> fileName;
    int filterIndex = 1;
};

class Services {
public:
    virtual ~Services() = default;

    // A modal message box; returns the button pressed (vbOK ... vbNo). An empty caption shows
    // the program's title.
    virtual int MsgBox(const QString& prompt, int buttons = vbOKOnly, const QString& caption = {}) = 0;
    // An input box with a prompt, a title (empty: the program's title) and a default answer;
    // nothing when cancelled.
    virtual std::optional<QString> InputBox(const QString& prompt, const QString& title = {},
                                            const QString& defaultText = {}) = 0;
    // An open or save file dialog.
    virtual FileDialogAnswer FileDialog(const FileDialogRequest& request) = 0;
    // The printer dialog: chooses the printer that Printer() prints on. False when cancelled.
    virtual bool PrinterDialog() = 0;
    // The printer for one printed document, ready for QPainter::begin; nullptr when nothing can be
    // printed (no printer and no PDF file chosen). Where the document goes to a PDF file (chosen in
    // the printer dialog, or no printer exists) the user names the file for this document: the
    // printer dialog just shown names it, else a save dialog asks. The document ends when the
    // painter ends.
    virtual QPrinter* Printer() = 0;
    // True when the documents of Printer() go to a PDF file rather than to a printer. A report then
    // keeps one document for all its pages (a new PDF page at each page end) instead of sending each
    // page as a job of its own, so the file holds the whole report.
    virtual bool PrinterWritesPdf() const = 0;
    // Why the last document of Printer() could not be printed, where the printer knows: for a PDF
    // file that cannot be written, the file and the file system's reason; empty otherwise (a
    // printer off line says nothing more).
    virtual QString PrinterFailure() const = 0;
    // Opens a workbook file with the desktop's default application; false (after telling the user)
    // when it cannot be opened.
    virtual bool OpenSpreadsheet(const QString& path) = 0;
    // Opens the help viewer with an existing help file at the topic of a context number.
    virtual void OpenHelp(const QString& path, int context) = 0;
    // The program-wide mouse pointer: hourglass on or off (default). Calls do not nest.
    virtual void SetWaitPointer(bool on) = 0;
    virtual bool WaitPointer() const = 0;
    // Ends the program at once.
    virtual void EndProgram() = 0;
};

// The installed services. Installing takes ownership and returns the one it replaces.
Services& services();
std::unique_ptr<Services> installServices(std::unique_ptr<Services> s);

// The program's folder (the executable's folder): engine files and the help file live there.
// Tests may point it elsewhere; an empty folder restores the default.
QString programFolder();
void setProgramFolder(const QString& folder);

// The wait indicator of the runs. ShowWaitMessage shows the wait label of the US main window (when
// that window has registered it) and turns the hourglass on; HideWaitMessage hides the label and
// turns it off. Neither creates a window.
void ShowWaitMessage();
void HideWaitMessage();
// The US main window registers its wait label here when it is built (nullptr to drop it).
void setWaitLabel(QWidget* label);

// The help file of the program: an HTML file in the program's folder.
inline const QString kHelpFileName = QStringLiteral("KX HELP.html");
// Opens the help file (a name is taken in the program's folder) at the topic of `context`; a missing
// file gets a message instead.
void ShowHelp(const QString& helpFile, int context);

// Files hold Windows-1252. Before a save, the texts to be saved, each with what a message calls it
// ("the section description") and what else the file's format makes of it, if anything: when
// some hold characters the code page lacks, or would be changed otherwise, the user is told which
// texts, which characters and what changes, in one question, and asked whether to save them so.
// True to save (also when every text fits as it is), false when the user declines: nothing is to
// be written then.
struct NamedText {
    QString name;
    std::string text;  // UTF-8
    // Besides the code page, what the file makes of the text, each as the question words it
    // ("line breaks will be saved as blanks"); none when it carries the text as it is.
    QStringList changes = {};
};
bool ConfirmUnstorableTexts(const std::vector<NamedText>& texts);

// What became of a print: printed; cancelled by the user, who chose no printer or no PDF file
// (nothing printed, nothing to tell); or failed, the printer unable to print it.
enum class PrintOutcome { Printed, Cancelled, Failed };

// Prints the image of a window at its screen size (smaller where the page is).
PrintOutcome PrintForm(QWidget* window);

// The text of the box that tells the user a print failed: "Printer error..please check printer",
// and on a second line why, where the printer knows (Services::PrinterFailure).
QString printerErrorText();

}  // namespace korvex
