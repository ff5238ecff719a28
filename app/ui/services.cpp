/*
 * Holds the one installed Services object and the helpers that go through it for help files, the
 * wait message, printing a window and warning about text that cannot be saved. services() creates
 * a ScriptedServices whose failure handler calls qFatal when none is installed, so any prompt ends
 * the process instead of waiting for a person. installServices() swaps in a new object and hands
 * back the old one.
 */
#include "app/ui/services.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QPrinter>
#include <QWidget>

#include "app/textfile.h"
#include "app/ui/scripted_services.h"

namespace korvex {

QString shownCaption(const QString& caption) { return caption.isEmpty() ? kProgramTitle : caption; }

// The answer a box gives when it is closed: Cancel where the group has it, No for Yes/No, Abort
// for Abort/Retry/Ignore, otherwise OK. The icon bits above the low three are ignored.
int escapeAnswer(int buttons) {
    switch (buttons & 7) {
    case vbOKCancel:
    case vbYesNoCancel:
    case vbRetryCancel: return vbCancel;
    case vbYesNo: return vbNo;
    case vbAbortRetryIgnore: return vbAbort;
    default: return vbOK;
    }
}

namespace {

std::unique_ptr<Services>& installed() {
    static std::unique_ptr<Services> s;
    return s;
}

QString& programFolderOverride() {
    static QString folder;
    return folder;
}

// A QPointer turns null when its widget is deleted, so the wait helpers skip a label that no
// longer exists.
QPointer<QWidget>& waitLabel() {
    static QPointer<QWidget> label;
    return label;
}

}  // namespace

Services& services() {
    auto& s = installed();
    if (!s) {
        // Nothing installed (a test that forgot to): never wait on a person; any prompt is fatal.
        s = std::make_unique<ScriptedServices>([](const QString& failure) {
            qFatal("No services installed: %s", qPrintable(failure));
        });
    }
    return *s;
}

std::unique_ptr<Services> installServices(std::unique_ptr<Services> s) {
    // Returns the object installed before, which may be null. Installing null means the next
    // services() call creates the fatal scripted one.
    std::swap(installed(), s);
    return s;
}

QString programFolder() {
    if (!programFolderOverride().isEmpty()) return programFolderOverride();
    return QCoreApplication::applicationDirPath();
}

void setProgramFolder(const QString& folder) { programFolderOverride() = folder; }

void setWaitLabel(QWidget* label) { waitLabel() = label; }

void ShowWaitMessage() {
    // The label is optional, but the wait pointer is always set.
    if (QWidget* label = waitLabel()) label->setVisible(true);
    services().SetWaitPointer(true);
}

void HideWaitMessage() {
    if (QWidget* label = waitLabel()) label->setVisible(false);
    services().SetWaitPointer(false);
}

void ShowHelp(const QString& helpFile, int context) {
    // A relative name is taken from the program folder, so "help.htm" becomes <folder>/help.htm. A
    // missing file gets a message box, and OpenHelp is not called.
    const QString path = QFileInfo(helpFile).isAbsolute() ? helpFile : QDir(programFolder()).filePath(helpFile);
    if (!QFileInfo(path).isFile()) {
        services().MsgBox("Cannot find the help file " + QDir::toNativeSeparators(path) + ".", vbExclamation);
        return;
    }
    services().OpenHelp(path, context);
}

PrintOutcome PrintForm(QWidget* window) {
    if (!window) return PrintOutcome::Failed;
    // The window is captured before the printer is asked for. No printer means the user cancelled;
    // a printer that cannot begin a document means failure.
    const QPixmap image = window->grab();
    QPrinter* printer = services().Printer();
    if (!printer) return PrintOutcome::Cancelled;
    QPainter painter;
    if (!painter.begin(printer)) return PrintOutcome::Failed;
    const QRect page = painter.viewport();
    // The window's size on paper as on a 96 dpi screen, made smaller only where the page is.
    QSize size = image.size() * (printer->resolution() / 96.0);
    if (size.width() > page.width() || size.height() > page.height()) size.scale(page.size(), Qt::KeepAspectRatio);
    painter.drawPixmap(QRect(page.topLeft(), size), image);
    return painter.end() ? PrintOutcome::Printed : PrintOutcome::Failed;
}

QString printerErrorText() {
    const QString reason = services().PrinterFailure();
    // The reason goes on a new line, and only when there is one.
    return QStringLiteral("Printer error..please check printer") + (reason.isEmpty() ? QString() : "\n" + reason);
}

bool ConfirmUnstorableTexts(const std::vector<NamedText>& texts) {
    // Up to twelve different unsavable characters are shown. A thirteenth different one sets more,
    // which shows "..." after them.
    constexpr int kCharactersShown = 12;
    QStringList names;
    QList<char32_t> lost;
    bool more = false;
    for (const NamedText& t : texts) {
        if (textfile::fitsCp1252(t.text)) continue;
        names << t.name;
        for (char32_t c : QString::fromStdString(t.text).toUcs4()) {
            // Each character is tested on its own as UTF-8 text, and one already listed is
            // skipped.
            if (lost.contains(c) || textfile::fitsCp1252(QString::fromUcs4(&c, 1).toStdString())) continue;
            if (lost.size() == kCharactersShown) more = true;
            else lost << c;
        }
    }
    const auto listed = [](const QStringList& items) {
        // One item stays as it is and none gives an empty string; ["a","b","c"] gives "a, b and
        // c".
        if (items.size() <= 1) return items.join(QString());
        return items.mid(0, items.size() - 1).join(", ") + " and " + items.last();
    };
    QStringList paragraphs;
    if (!names.isEmpty()) {
        QString which = listed(names);
        which[0] = which[0].toUpper();
        QStringList shown;
        for (char32_t c : lost) shown << QString::fromUcs4(&c, 1);
        if (more) shown << "...";
        paragraphs << which + (names.size() == 1 ? " holds" : " hold") +
                          " characters that cannot be saved in this file (" + shown.join(' ') +
                          "); they will be replaced by ?";
    }
    // Every text's own list of changes gets a paragraph, even a text that fits the code page.
    for (const NamedText& t : texts)
        if (!t.changes.isEmpty()) paragraphs << "In " + t.name + ", " + listed(t.changes) + ".";
    if (paragraphs.isEmpty()) return true;
    const QString prompt = paragraphs.join("\n\n") + "\n\nDo you want to save anyway?";
    // Only Yes saves. The closing answer for Yes/No is No, so a box that is not answered keeps the
    // file unsaved.
    return services().MsgBox(prompt, vbYesNo + vbExclamation, "Warning Message") == vbYes;
}

}  // namespace korvex
