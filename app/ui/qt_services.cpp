#include "app/ui/qt_services.h"

#include <QApplication>
#include <algorithm>
#include <memory>
#include <optional>
#include <utility>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinterInfo>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QUrl>

#include "app/ui/form1.h"

namespace korvex {

QStringList qtNameFilters(const QString& filter) {
    QStringList parts = filter.split('|');
    if (!parts.isEmpty() && parts.last().isEmpty()) parts.removeLast();
    QStringList filters;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        // File names match a pattern whatever their case, as users of these files expect: each
        // pattern is offered in its lower- and upper-case forms too.
        QStringList patterns;
        for (const QString& p : parts[i + 1].split(QRegularExpression("[; ]"), Qt::SkipEmptyParts)) {
            for (const QString& form : {p, p.toLower(), p.toUpper()})
                if (!patterns.contains(form)) patterns << form;
        }
        filters << QString("%1 (%2)").arg(parts[i].trimmed(), patterns.join(' '));
    }
    return filters;
}

QtServices::QtServices() : printer_(QPrinter::HighResolution) {}

static QWidget* dialogParent() { return QApplication::activeWindow(); }

namespace {

// The extension of a name filter's first pattern: "ETF File (*.ETF *.etf)" gives "ETF"; none for
// "All Files (*.*)".
QString filterExtension(const QString& nameFilter) {
    static const QRegularExpression pattern(QStringLiteral(R"(\*\.([^\s;*?()\[\]]+))"));
    const QRegularExpressionMatch match = pattern.match(nameFilter);
    return match.hasMatch() ? match.captured(1) : QString();
}

// The file named `path` followed by "." and the extension in any letter case (the name as given),
// or nothing when there is none; the extension's own case first.
QString withExtension(const QString& path, const QString& extension) {
    if (extension.isEmpty()) return {};
    const QFileInfo given(path);
    const QDir dir = given.dir();
    const QString stem = given.fileName() + ".";
    if (QFileInfo(dir.filePath(stem + extension)).isFile()) return dir.filePath(stem + extension);
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name)) {
        if (name.size() == stem.size() + extension.size() && name.startsWith(stem) &&
            name.endsWith(extension, Qt::CaseInsensitive))
            return dir.filePath(name);
    }
    return {};
}

// The folder `path` where it is there, else the nearest folder above it that is.
QString existingFolder(const QString& path) {
    QFileInfo folder(path);
    while (!folder.isDir() && !folder.isRoot()) folder = QFileInfo(folder.absolutePath());
    return folder.absoluteFilePath();
}

// The folder a PDF file is first proposed in: the user's documents folder where there is one, else
// the home folder.
QString pdfFolder() {
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return !documents.isEmpty() && QFileInfo(documents).isDir() ? documents : QDir::homePath();
}

// The PDF file proposed after the last one, `last` (empty: none yet), as a whole path in a folder
// that is there: the last file's folder, else (no file yet, or the last one failed for want of its
// folder) the documents or home folder; the last file's name, else the program's.
QString proposedPdfFile(const QString& last) {
    const QFileInfo lastFile(last);
    const QString folder =
        !last.isEmpty() && QFileInfo(lastFile.absolutePath()).isDir() ? lastFile.absolutePath() : pdfFolder();
    return QDir(folder).filePath(last.isEmpty() ? QStringLiteral("KORVEX 2000.pdf") : lastFile.fileName());
}

// Why the PDF file `path` cannot be written: the file system's reason, found by opening the file
// for writing as the printer does (a file that is there is left as it is, one the try makes is
// removed).
QString pdfFileFailure(const QString& path) {
    const QString shown = QDir::toNativeSeparators(path);
    QFile file(path);
    const bool existed = file.exists();
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
        return QStringLiteral("The file %1 cannot be written: %2.").arg(shown, file.errorString());
    file.close();
    if (!existed) file.remove();
    return QStringLiteral("The file %1 cannot be written.").arg(shown);
}

// The dialogs of the program are the toolkit's own, not the desktop's, so that every name they are
// accepted on goes through accept() below: by the Open or Save button, by Enter in the name box or
// by a double click on a file. A folder's name opens the folder, as the toolkit does; any other
// name is the dialog's own to complete or refuse (fileFor). Each keeps the file it was accepted on
// itself, since the toolkit's selection does not follow a name completed while the name box holds
// the focus.
class ProgramFileDialog : public QFileDialog {
public:
    ProgramFileDialog(QWidget* parent, const QString& title) : QFileDialog(parent, title) {
        setOption(DontUseNativeDialog);
    }
    // The file the dialog was accepted on.
    const QString& chosenFile() const { return chosen_; }

protected:
    // The file a name given in the dialog stands for; nothing (after telling the user why, where
    // there is something to tell) when the dialog is to stay open.
    virtual std::optional<QString> fileFor(const QString& name) = 0;

    void accept() override {
        const QStringList names = selectedFiles();  // one name: the first of several typed is taken
        if (names.isEmpty()) return;
        if (QFileInfo(names.first()).isDir()) {
            QFileDialog::accept();  // the toolkit opens the folder
            return;
        }
        const std::optional<QString> file = fileFor(names.first());
        if (!file) return;
        chosen_ = *file;
        selectFile(*file);
        QFileDialog::accept();
    }

private:
    QString chosen_;
};

// An open dialog: a name that does not exist, but does with the chosen filter's extension, opens
// that file (a name offered without its extension, as the runs offer the last .ETF file); a name
// that exists in neither form gets the dialog's own "file not found" note, and the dialog stays
// open. Open stays pressable for any name so that the name can be completed here.
class OpenDialog : public ProgramFileDialog {
public:
    OpenDialog(QWidget* parent, const QString& title) : ProgramFileDialog(parent, title) {
        setAcceptMode(AcceptOpen);
        setFileMode(AnyFile);
    }

protected:
    std::optional<QString> fileFor(const QString& name) override {
        if (QFileInfo::exists(name)) return name;
        const QString file = withExtension(name, filterExtension(selectedNameFilter()));
        if (!file.isEmpty()) return file;
        QMessageBox::warning(this, windowTitle(),
                             tr("%1\nFile not found.\nPlease verify the correct file name was given.")
                                 .arg(QFileInfo(name).fileName()));
        return std::nullopt;
    }
};

// A save dialog. Where the request names an extension, a name typed without it gets it, and the
// question before an existing file is replaced is asked about the name with the extension.
class SaveDialog : public ProgramFileDialog {
public:
    SaveDialog(QWidget* parent, const FileDialogRequest& request)
        : ProgramFileDialog(parent, request.title), extension_(request.requiredExtension),
          askBeforeReplacing_(request.flags & CommonDialog::cdlOFNOverwritePrompt) {
        setAcceptMode(AcceptSave);
        setFileMode(AnyFile);
        // The question is asked here, about the name the file is saved under.
        setOption(DontConfirmOverwrite, true);
    }

protected:
    std::optional<QString> fileFor(const QString& name) override {
        const QString given = QFileInfo(name).fileName();
        if (given.isEmpty()) return std::nullopt;  // a folder's name without a file's
        QString file = name;
        if (!extension_.isEmpty() && !given.endsWith("." + extension_, Qt::CaseInsensitive)) file += "." + extension_;
        const QFileInfo saved(file);
        if (saved.isDir()) {
            QMessageBox::warning(this, windowTitle(),
                                 tr("%1 is a folder.\nPlease give the name of a file.").arg(saved.fileName()));
            return std::nullopt;
        }
        if (askBeforeReplacing_ && saved.exists() &&
            QMessageBox::warning(this, windowTitle(),
                                 tr("%1 already exists.\nDo you want to replace it?").arg(saved.fileName()),
                                 QMessageBox::Yes | QMessageBox::No, QMessageBox::No) != QMessageBox::Yes)
            return std::nullopt;
        return file;
    }

private:
    QString extension_;
    bool askBeforeReplacing_;
};

}  // namespace

int QtServices::MsgBox(const QString& prompt, int buttons, const QString& caption) {
    QMessageBox box(dialogParent());
    box.setWindowTitle(shownCaption(caption));
    box.setText(prompt);
    switch (buttons & 0x70) {
    case vbCritical: box.setIcon(QMessageBox::Critical); break;
    case vbQuestion: box.setIcon(QMessageBox::Question); break;
    case vbExclamation: box.setIcon(QMessageBox::Warning); break;
    case vbInformation: box.setIcon(QMessageBox::Information); break;
    default: box.setIcon(QMessageBox::NoIcon); break;
    }
    struct Choice {
        QMessageBox::StandardButton button;
        int answer;
    };
    std::vector<Choice> choices;
    switch (buttons & 7) {
    case vbOKCancel: choices = {{QMessageBox::Ok, vbOK}, {QMessageBox::Cancel, vbCancel}}; break;
    case vbAbortRetryIgnore:
        choices = {{QMessageBox::Abort, vbAbort}, {QMessageBox::Retry, vbRetry}, {QMessageBox::Ignore, vbIgnore}};
        break;
    case vbYesNoCancel:
        choices = {{QMessageBox::Yes, vbYes}, {QMessageBox::No, vbNo}, {QMessageBox::Cancel, vbCancel}};
        break;
    case vbYesNo: choices = {{QMessageBox::Yes, vbYes}, {QMessageBox::No, vbNo}}; break;
    case vbRetryCancel: choices = {{QMessageBox::Retry, vbRetry}, {QMessageBox::Cancel, vbCancel}}; break;
    default: choices = {{QMessageBox::Ok, vbOK}}; break;
    }
    for (const Choice& c : choices) box.addButton(c.button);
    const std::size_t defaultIndex = static_cast<std::size_t>((buttons >> 8) & 3);
    box.setDefaultButton(choices[defaultIndex < choices.size() ? defaultIndex : 0].button);
    const int escape = escapeAnswer(buttons);
    for (const Choice& c : choices)
        if (c.answer == escape) box.setEscapeButton(c.button);
    box.exec();
    QAbstractButton* clicked = box.clickedButton();
    for (const Choice& c : choices)
        if (clicked && clicked == box.button(c.button)) return c.answer;
    return escape;
}

std::optional<QString> QtServices::InputBox(const QString& prompt, const QString& title, const QString& defaultText) {
    QInputDialog dialog(dialogParent());
    dialog.setWindowTitle(shownCaption(title));
    dialog.setLabelText(prompt);
    dialog.setTextValue(defaultText);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.textValue();
}

FileDialogAnswer QtServices::FileDialog(const FileDialogRequest& request) {
    std::unique_ptr<ProgramFileDialog> shown;
    if (request.mode == FileDialogRequest::Save)
        shown = std::make_unique<SaveDialog>(dialogParent(), request);
    else
        shown = std::make_unique<OpenDialog>(dialogParent(), request.title);
    ProgramFileDialog& dialog = *shown;
    const QStringList filters = qtNameFilters(request.filter);
    if (!filters.isEmpty()) {
        dialog.setNameFilters(filters);
        const int index = std::clamp(request.filterIndex, 1, static_cast<int>(filters.size())) - 1;
        dialog.selectNameFilter(filters[index]);
    }
    // The dialog shows the folder of the proposed name (the request's folder for a name without
    // one) and offers the name alone there. Where that folder is not there, it shows the nearest
    // folder above it that is: the toolkit would keep another folder then and offer the whole path,
    // its root dropped, as a name inside it.
    const QDir start(request.initDir.isEmpty() ? QDir::currentPath() : request.initDir);
    QString folder = start.absolutePath(), name;
    if (!request.fileName.isEmpty()) {
        const QFileInfo proposed(start.absoluteFilePath(request.fileName));
        folder = proposed.absolutePath();
        name = proposed.fileName();
    }
    folder = existingFolder(folder);
    dialog.setDirectory(folder);
    if (!name.isEmpty()) dialog.selectFile(QDir(folder).filePath(name));
    if (dialog.exec() != QDialog::Accepted || dialog.chosenFile().isEmpty()) return {std::nullopt, request.filterIndex};
    return {QDir::toNativeSeparators(dialog.chosenFile()), static_cast<int>(filters.indexOf(dialog.selectedNameFilter())) + 1};
}

bool QtServices::PrinterDialog() {
    // A PDF file the printer could not write (its folder is not there, say: the printer's state
    // tells) is not offered again, which the dialog would refuse until the user retyped it: it
    // gives way to the file "Print to PDF File" would propose. The printer keeps that file, so a
    // Cancel does not bring the failed one back. A file that did not fail is offered as it is.
    if (printer_.outputFormat() == QPrinter::PdfFormat && printer_.printerState() == QPrinter::Error)
        printer_.setOutputFileName(proposedPdfFile(printer_.outputFileName()));
    QPrintDialog dialog(&printer_, dialogParent());
    if (dialog.exec() != QDialog::Accepted) return false;
    printerChosen();
    return true;
}

void QtServices::printerChosen() {
    fileNamedByDialog_ = printer_.outputFormat() == QPrinter::PdfFormat && !printer_.outputFileName().isEmpty();
}

QString QtServices::PrinterFailure() const {
    if (printer_.outputFormat() != QPrinter::PdfFormat || printer_.outputFileName().isEmpty()) return {};
    return pdfFileFailure(printer_.outputFileName());
}

bool QtServices::printersInstalled() const { return !QPrinterInfo::availablePrinters().isEmpty(); }

QPrinter* QtServices::Printer() {
    const bool toFile = printer_.outputFormat() == QPrinter::PdfFormat || !printersInstalled();
    if (!toFile) return &printer_;
    if (std::exchange(fileNamedByDialog_, false)) return &printer_;
    // The document goes to a PDF file (chosen in an earlier printer dialog, or the machine has no
    // printer): the user names it for this document, as for every save, and is asked before an
    // existing file is replaced. A report asks once and keeps one document for all its pages
    // (PrinterWritesPdf), so the file holds the whole report rather than its last page.
    FileDialogRequest request;
    request.mode = FileDialogRequest::Save;
    request.title = QStringLiteral("Print to PDF File");
    request.filter = QStringLiteral("PDF|*.pdf|");
    request.requiredExtension = QStringLiteral("pdf");
    request.flags = CommonDialog::cdlOFNOverwritePrompt;
    // The name proposed is a whole path in a folder that is there.
    request.fileName =
        proposedPdfFile(printer_.outputFormat() == QPrinter::PdfFormat ? printer_.outputFileName() : QString());
    request.initDir = QFileInfo(request.fileName).absolutePath();
    const FileDialogAnswer answer = FileDialog(request);
    if (!answer.fileName || answer.fileName->isEmpty()) return nullptr;
    printer_.setOutputFormat(QPrinter::PdfFormat);
    printer_.setOutputFileName(*answer.fileName);
    return &printer_;
}

bool QtServices::OpenSpreadsheet(const QString& path) {
    if (QDesktopServices::openUrl(QUrl::fromLocalFile(path))) return true;
    MsgBox("The workbook was saved as " + QDir::toNativeSeparators(path) +
               ", but no program to open it was found.",
           vbExclamation, {});
    return false;
}

void QtServices::OpenHelp(const QString& path, int context) {
    QUrl url = QUrl::fromLocalFile(path);
    url.setFragment(QString("topic-%1").arg(context));
    if (!QDesktopServices::openUrl(url))
        // The file is there (ShowHelp checked it): what failed is starting a program to show it.
        MsgBox("No help viewer could be started to show the help file " + QDir::toNativeSeparators(path) + ".",
               vbExclamation, {});
}

void QtServices::SetWaitPointer(bool on) {
    if (on == wait_) return;
    wait_ = on;
    if (on)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

void QtServices::EndProgram() {
    // At once: no window gets an unload event.
    for (QWidget* w : QApplication::topLevelWidgets()) w->hide();
    QCoreApplication::exit(0);
}

}  // namespace korvex
