#pragma once
// The moduli-and-thickness file editor: a plain text editor for .ETF files, one window for both
// unit systems (the files are always in US customary units and the editor converts nothing).
// It neither parses nor checks the text; it writes back the text the user sees, with CR LF line
// ends and one line break at the end. The design-case window's "Load File" reads what it saves.
//
// Its states, by the text area and the three file commands ("&Save File" enabled is the changed
// flag; there is no other):
//     empty    empty, disabled     Save off  Save As off  Close off   load, Close, Exit, template cancelled
//     opened   the file, enabled   Save off  Save As on   Close on    a successful Open or save
//     changed  edited, enabled     Save on   Save As on   Close on    any change of the text
//     new      empty, enabled      Save off  Save As on   Close on    "Create a New ETF File"
// A text started with "Create a New ETF File" has no file yet: "&Save File" asks for a name.
// A write that fails names the file and leaves "&Save File" enabled; nothing goes on as if the
// text were saved.

#include <QString>
#include <string>

#include "app/ui/form.h"
#include "app/ui/form1.h"

namespace korvex {

class frmEdit_Open : public Form {
    Q_OBJECT
public:
    frmEdit_Open();

    MultiLineTextBox* txtEdit = nullptr;
    CommonDialog OpenFile1;  // the editor's own file dialog, set up anew for each use

    MenuItem* mnuFileOpen = nullptr;
    MenuItem* mnuFileSave = nullptr;
    MenuItem* mnuFileSaveAs = nullptr;
    MenuItem* mnuFileClose = nullptr;
    MenuItem* mnuCreateEtf = nullptr;
    MenuItem* mnuExit = nullptr;
    MenuItem* mnuFont = nullptr;

    // The full path of the current file, the target of "&Save File": set by a successful open or
    // save only, and kept for the whole run of the program, through Close, Exit and unloading.
    static QString EditorFileName;

    // What the save question ended with.
    enum class SaveOutcome { NothingToSave, Saved, NotWanted, Cancelled, Failed };

    void OpenFile();
    // Writes the text to EditorFileName; false (after a message naming the file) when it cannot.
    bool SaveFile();
    // Asks for a name and writes the text there; false when cancelled or not written.
    bool SaveFileAs();
    // Offers to save unsaved changes (Exit, the close box, "Create a New ETF File").
    SaveOutcome AskSaveChanges();

    // The font sizes the Font command takes, in points: above 0, at most this.
    static constexpr double kLargestFontSize = 200;
    // The text area's font size in points, as last set (the font itself is sized on the pixel grid).
    double FontSize() const { return fontSize_; }

    void mnuFileOpen_Click() { OpenFile(); }
    void mnuFileSave_Click();
    void mnuFileSaveAs_Click() { SaveFileAs(); }
    void mnuFileClose_Click();
    void mnuCreateEtf_Click();
    void mnuExit_Click();
    void mnuFont_Click();

protected:
    void Form_Load() override;
    void Form_Unload(int& Cancel) override;

private:
    void txtEdit_Change();
    // The text area's state: enabled, and the three file commands.
    void setFileCommands(bool save, bool saveAs, bool close);
    // Writes the text to `path`; on success it becomes the current file.
    bool writeTo(const QString& path);
    // Shows OpenFile1 to choose a file to save to; empty when the user chose none.
    QString chooseSaveFile();

    void setEditorFont(double pointSize);

    double fontSize_ = 0;
    bool unnamed_ = false;  // the text was started with "Create a New ETF File" and not yet saved
};

// The bytes a saved text has: 8-bit text in the program's code page (a character it cannot hold
// becomes "?"), CR LF line ends, and one line break at the end (none added when the text ends
// with one; an empty text gives one CR LF).
std::string etfFileBytes(const QString& text);
// The text the editor shows for a file's bytes: CR LF, LF and CR alone all end a line.
QString etfFileText(const std::string& bytes);

// "ETF File" of either main window: the editor, modally.
void showEtfEditor(bool metric);

}  // namespace korvex
