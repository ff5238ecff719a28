/*
 * Carries the shared dialogs to the service layer: each Show method packs the dialog's fields into
 * a request and, when the user chooses, writes the path, its file name and the filter index back
 * into them.
 */
#include "app/ui/form1.h"

#include <QFileInfo>

#include "app/ui/services.h"

namespace korvex {

bool CommonDialog::show(int mode) {
    FileDialogRequest request;
    request.mode = static_cast<FileDialogRequest::Mode>(mode);
    request.filter = Filter;
    // A FilterIndex of 0 or less asks for the first filter; a cancel leaves every field unchanged.
    request.filterIndex = FilterIndex > 0 ? FilterIndex : 1;
    request.title = DialogTitle;
    request.initDir = InitDir;
    request.fileName = FileName;
    request.flags = Flags;
    const FileDialogAnswer answer = services().FileDialog(request);
    if (!answer.fileName) return false;
    FileName = *answer.fileName;
    FileTitle = QFileInfo(FileName).fileName();
    FilterIndex = answer.filterIndex;
    return true;
}

bool CommonDialog::ShowOpen() { return show(FileDialogRequest::Open); }
bool CommonDialog::ShowSave() { return show(FileDialogRequest::Save); }
bool CommonDialog::ShowPrinter() { return services().PrinterDialog(); }

Form1::Form1() : Form("Form1") { setCaption("Form1"); }

bool choosePrinter() {
    // Form1 is created hidden on first use and kept, so this dialog keeps its settings between
    // calls.
    CommonDialog& printer = form<Form1>().CommonDialog4;
    printer.CancelError = true;
    return printer.ShowPrinter();
}

}  // namespace korvex
