/*
 * Implements the scripted test double. Each expect call appends a Step to a queue; each prompt
 * method builds a Step from its own arguments and take() pops the front step, comparing kind,
 * text, caption and buttons. A match gives the scripted answer. An empty script or a mismatch goes
 * to fail(), which records and reports it, and the prompt then gets escapeAnswer, no text or a
 * declined dialog. Printer() makes a new PDF printer in a temporary folder on each call, and
 * verifyDone() reports every step never reached.
 */
#include "app/ui/scripted_services.h"

#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QRegularExpression>
#include <QtDebug>

namespace korvex {

// Indexed by the value of Kind, so this order must follow the enum's order: MsgBox, InputBox,
// FileDialog, PrinterDialog.
static QString kindName(int kind) {
    static const char* names[] = {"message box", "input box", "file dialog", "printer dialog"};
    return names[kind];
}

QString ScriptedServices::Step::describe() const {
    const QString k = kindName(static_cast<int>(kind));
    switch (kind) {
    case Kind::MsgBox:
        // For example: message box "Save?" buttons 4 caption "".
        return QString("%1 \"%2\" buttons %3 caption \"%4\"").arg(k, text).arg(buttons).arg(caption);
    case Kind::InputBox: return QString("%1 \"%2\" title \"%3\"").arg(k, text, caption);
    case Kind::FileDialog:
        // For a file dialog, buttons holds the FileDialogRequest mode.
        return QString("%1 (%2) \"%3\"").arg(k, buttons == FileDialogRequest::Save ? "save" : "open", text);
    case Kind::PrinterDialog: return k;
    }
    return k;
}

ScriptedServices::ScriptedServices(FailureHandler onFailure) : onFailure_(std::move(onFailure)) {}

ScriptedServices::~ScriptedServices() = default;

// The answers a box with these buttons can give.
static bool isAnswerOf(int answer, int buttons) {
    // Only the low three bits name the button group, so an icon flag does not change the group:
    // vbYesNo + vbExclamation is checked as vbYesNo.
    switch (buttons & 7) {
    case vbOKCancel: return answer == vbOK || answer == vbCancel;
    case vbAbortRetryIgnore: return answer == vbAbort || answer == vbRetry || answer == vbIgnore;
    case vbYesNoCancel: return answer == vbYes || answer == vbNo || answer == vbCancel;
    case vbYesNo: return answer == vbYes || answer == vbNo;
    case vbRetryCancel: return answer == vbRetry || answer == vbCancel;
    // vbOKOnly and any group not listed accept only vbOK.
    default: return answer == vbOK;
    }
}

ScriptedServices& ScriptedServices::expectMsgBox(const QString& prompt, int buttons, const QString& caption,
                                                 int answer) {
    // A wrong answer is reported, but the step is still queued and will later return that answer.
    if (!isAnswerOf(answer, buttons))
        fail(QString("Scripted answer %1 is not a button of the box \"%2\" (buttons %3)").arg(answer).arg(prompt).arg(buttons));
    script_.push_back({Kind::MsgBox, prompt, caption, buttons, answer, {}});
    return *this;
}

ScriptedServices& ScriptedServices::expectInputBox(const QString& prompt, const QString& title,
                                                   std::optional<QString> answer) {
    script_.push_back({Kind::InputBox, prompt, title, 0, 0, std::move(answer)});
    return *this;
}

ScriptedServices& ScriptedServices::expectFileDialog(FileDialogRequest::Mode mode, const QString& title,
                                                     std::optional<QString> answer) {
    // The mode goes in buttons and the caption stays empty, so the step matches the Step that
    // FileDialog() builds.
    script_.push_back({Kind::FileDialog, title, {}, mode, 0, std::move(answer)});
    return *this;
}

ScriptedServices& ScriptedServices::expectPrinterDialog(bool accept) {
    // Stored as answer 1 or 0, which PrinterDialog() reads as accepted or declined.
    script_.push_back({Kind::PrinterDialog, {}, {}, 0, accept ? 1 : 0, {}});
    return *this;
}

QStringList ScriptedServices::remainingScript() const {
    QStringList list;
    for (const Step& s : script_) list << s.describe();
    return list;
}

bool ScriptedServices::verifyDone() {
    const bool done = script_.empty();
    // Each leftover step is reported on its own. The script is then cleared, so a second call
    // returns true.
    for (const Step& s : script_) fail("Scripted step never reached: " + s.describe());
    script_.clear();
    return done;
}

void ScriptedServices::fail(const QString& failure) {
    // Recorded even when a handler is set, so failures() lists everything reported.
    failures_ << failure;
    if (onFailure_)
        onFailure_(failure);
    else
        qWarning("%s", qPrintable(failure));
}

std::optional<ScriptedServices::Step> ScriptedServices::take(const Step& asked) {
    if (script_.empty()) {
        fail("Unexpected " + asked.describe() + " (the script is used up)");
        return std::nullopt;
    }
    // The front step is popped even when it does not match, so the script moves on by one step and
    // the next prompt is compared with the step after it.
    Step next = script_.front();
    script_.pop_front();
    const bool same = next.kind == asked.kind && next.text == asked.text && next.caption == asked.caption &&
                      next.buttons == asked.buttons;
    if (!same) {
        fail("Unexpected " + asked.describe() + "; the script expected " + next.describe());
        return std::nullopt;
    }
    return next;
}

int ScriptedServices::MsgBox(const QString& prompt, int buttons, const QString& caption) {
    const auto step = take({Kind::MsgBox, prompt, caption, buttons, 0, {}});
    // Without a match, the box gets the answer for closing it (vbYesNo gives vbNo). The answer
    // actually returned is what messages() records.
    const int answer = step ? step->answer : escapeAnswer(buttons);
    messages_.push_back({prompt, buttons, caption, answer});
    return answer;
}

std::optional<QString> ScriptedServices::InputBox(const QString& prompt, const QString& title, const QString&) {
    const auto step = take({Kind::InputBox, prompt, title, 0, 0, {}});
    // The default text is ignored. A mismatch returns nothing, as a cancelled box does.
    return step ? step->textAnswer : std::nullopt;
}

FileDialogAnswer ScriptedServices::FileDialog(const FileDialogRequest& request) {
    // Recorded before the match, so unexpected dialogs also appear in fileDialogs(). The filter
    // index goes back to the caller unchanged.
    fileDialogs_.push_back(request);
    const auto step = take({Kind::FileDialog, request.title, {}, request.mode, 0, {}});
    return {step ? step->textAnswer : std::nullopt, request.filterIndex};
}

bool ScriptedServices::PrinterDialog() {
    const auto step = take({Kind::PrinterDialog, {}, {}, 0, 0, {}});
    return step && step->answer != 0;
}

QPrinter* ScriptedServices::Printer() {
    // Each call makes a new printer, owned by printers_, so the returned pointer stays valid while
    // these services live. Output is always PDF, whatever setPdfOutput says.
    if (!printerAvailable_) return nullptr;
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    if (paper_) printer->setPageSize(*paper_);
    if (printerFails_) {
        // A file in a folder that does not exist: the document cannot begin.
        printer->setOutputFileName(QDir(printDir_.path()).filePath("no such folder/document.pdf"));
        // The failing printer's file is not added to printed_, so it does not take a document
        // number.
        printers_.push_back(std::move(printer));
        return printers_.back().get();
    }
    // Files are numbered from 1 by the count so far: after two recorded documents, the next is
    // document-3.pdf. The file is recorded when the printer is handed out.
    const QString file = QDir(printDir_.path()).filePath(QString("document-%1.pdf").arg(printed_.size() + 1));
    printer->setOutputFileName(file);
    printed_ << file;
    printers_.push_back(std::move(printer));
    return printers_.back().get();
}

int ScriptedServices::pageCount(const QString& pdfFile) {
    QFile file(pdfFile);
    // A file that cannot be opened counts as zero pages.
    if (!file.open(QIODevice::ReadOnly)) return 0;
    // Each page object is a dictionary of type /Page (the page tree is /Pages).
    static const QRegularExpression pageObject(QStringLiteral("/Type\\s*/Page(?![a-zA-Z])"));
    // The lookahead keeps "/Pages" from matching. Latin-1 turns each byte into one character, so
    // binary content does not stop the count.
    return static_cast<int>(QString::fromLatin1(file.readAll()).count(pageObject));
}

bool ScriptedServices::OpenSpreadsheet(const QString& path) {
    // Always reports success; the path is only recorded.
    spreadsheets_ << path;
    return true;
}

void ScriptedServices::OpenHelp(const QString& path, int context) { helpCalls_.emplace_back(path, context); }

}  // namespace korvex
