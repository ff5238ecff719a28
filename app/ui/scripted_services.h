#pragma once
// Scripted services for tests: every prompt (message box, input box, file dialog, printer dialog)
// must be the next step of the script, with the same text, caption and buttons; it gets the
// scripted answer. An unexpected or different prompt is reported through the failure handler at
// once and gets the safe answer (escapeAnswer: Cancel/No; a cancelled dialog), so no test waits.
// Everything else (spreadsheets opened, help calls, printed documents, the wait pointer, program
// end) is recorded for the test to check.
//
//     auto* s = new ScriptedServices(failTest());      // tests/support/scripted_qtest.h
//     installServices(std::unique_ptr<Services>(s));
//     s->expectMsgBox("Data Entry is completed. Select Run command from the menu", vbOKOnly, "", vbOK);
//     ... drive the windows ...
//     QVERIFY(s->verifyDone());                        // every step used
//
// A caption is compared as the code passes it: "" for a box without a caption of its own (it shows
// the program's title, see shownCaption), "KORVEX 2000" for one that passes the title itself.

#include <QPageSize>
#include <QStringList>
#include <QTemporaryDir>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "app/ui/services.h"

class QPrinter;

namespace korvex {

class ScriptedServices : public Services {
public:
    using FailureHandler = std::function<void(const QString& failure)>;
    // Without a handler, failures are only recorded (failures()) and logged as warnings.
    explicit ScriptedServices(FailureHandler onFailure = {});
    ~ScriptedServices() override;
    void setFailureHandler(FailureHandler onFailure) { onFailure_ = std::move(onFailure); }

    // ---- the script, answered in order
    ScriptedServices& expectMsgBox(const QString& prompt, int buttons, const QString& caption, int answer);
    ScriptedServices& expectInputBox(const QString& prompt, const QString& title, std::optional<QString> answer);
    // A file dialog with this mode and title; the answer is the full path chosen, or nothing to cancel.
    ScriptedServices& expectFileDialog(FileDialogRequest::Mode mode, const QString& title,
                                       std::optional<QString> answer);
    ScriptedServices& expectPrinterDialog(bool accept);

    bool scriptUsedUp() const { return script_.empty(); }
    QStringList remainingScript() const;
    // Reports every step not used through the failure handler; true when none was left.
    bool verifyDone();
    const QStringList& failures() const { return failures_; }

    // ---- what the program asked and did
    struct MsgBoxCall {
        QString prompt;
        int buttons;
        QString caption;  // as passed
        int answer;
    };
    const std::vector<MsgBoxCall>& messages() const { return messages_; }
    const std::vector<FileDialogRequest>& fileDialogs() const { return fileDialogs_; }
    const QStringList& spreadsheets() const { return spreadsheets_; }
    const std::vector<std::pair<QString, int>>& helpCalls() const { return helpCalls_; }
    // The PDF file of each printed document, in order.
    const QStringList& printedDocuments() const { return printed_; }
    // Without a printer, Printer() gives nothing (as when the user declines a PDF file).
    void setPrinterAvailable(bool available) { printerAvailable_ = available; }
    // A printer that cannot start a document (as one off line): its documents fail and print nothing.
    void setPrinterFails(bool fails) { printerFails_ = fails; }
    // Documents go to a PDF file chosen by the user (true) or to a printer (false, the default).
    // Either way each document is recorded as a PDF file.
    void setPdfOutput(bool pdf) { pdfOutput_ = pdf; }
    // The paper of the documents printed from now on (the printer's default until set).
    void setPaper(QPageSize paper) { paper_ = std::move(paper); }
    // The pages of a recorded document.
    static int pageCount(const QString& pdfFile);
    int endProgramCalls() const { return endProgramCalls_; }

    // ---- Services
    int MsgBox(const QString& prompt, int buttons, const QString& caption) override;
    std::optional<QString> InputBox(const QString& prompt, const QString& title, const QString& defaultText) override;
    FileDialogAnswer FileDialog(const FileDialogRequest& request) override;
    bool PrinterDialog() override;
    QPrinter* Printer() override;
    bool PrinterWritesPdf() const override { return pdfOutput_; }
    // The scripted printer fails as one off line does: without a reason.
    QString PrinterFailure() const override { return {}; }
    bool OpenSpreadsheet(const QString& path) override;
    void OpenHelp(const QString& path, int context) override;
    void SetWaitPointer(bool on) override { waitPointer_ = on; }
    bool WaitPointer() const override { return waitPointer_; }
    void EndProgram() override { ++endProgramCalls_; }

private:
    enum class Kind { MsgBox, InputBox, FileDialog, PrinterDialog };
    struct Step {
        Kind kind;
        QString text;  // prompt, or the dialog's title
        QString caption;
        int buttons = 0;  // MsgBox buttons, or the file dialog's mode
        int answer = 0;   // MsgBox answer, or 1/0 for the printer dialog
        std::optional<QString> textAnswer;
        QString describe() const;
    };
    // The next step if it matches the prompt; otherwise reports the failure and returns nothing.
    std::optional<Step> take(const Step& asked);
    void fail(const QString& failure);

    FailureHandler onFailure_;
    std::deque<Step> script_;
    QStringList failures_;
    std::vector<MsgBoxCall> messages_;
    std::vector<FileDialogRequest> fileDialogs_;
    QStringList spreadsheets_;
    std::vector<std::pair<QString, int>> helpCalls_;
    QStringList printed_;
    std::vector<std::unique_ptr<QPrinter>> printers_;
    QTemporaryDir printDir_;
    bool printerAvailable_ = true;
    bool printerFails_ = false;
    bool pdfOutput_ = false;
    std::optional<QPageSize> paper_;
    bool waitPointer_ = false;
    int endProgramCalls_ = 0;
};

}  // namespace korvex
