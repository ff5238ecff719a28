#pragma once
// The program's services: Qt dialogs, the desktop's default applications, QPrinter.

#include <QPrinter>
#include <QStringList>

#include "app/ui/services.h"

namespace korvex {

// Name filters of a file dialog from a filter of label and pattern pairs, each part followed by '|':
// "Inp|*.inp|All Files|*.*|" gives {"Inp (*.inp)", "All Files (*.*)"}; patterns may be joined with ';'.
QStringList qtNameFilters(const QString& filter);

class QtServices : public Services {
public:
    QtServices();
    int MsgBox(const QString& prompt, int buttons, const QString& caption) override;
    std::optional<QString> InputBox(const QString& prompt, const QString& title, const QString& defaultText) override;
    FileDialogAnswer FileDialog(const FileDialogRequest& request) override;
    bool PrinterDialog() override;
    QPrinter* Printer() override;
    bool PrinterWritesPdf() const override { return printer_.outputFormat() == QPrinter::PdfFormat; }
    bool OpenSpreadsheet(const QString& path) override;
    // Opens the HTML help file in the desktop's browser at the element with id "topic-<context>".
    void OpenHelp(const QString& path, int context) override;
    void SetWaitPointer(bool on) override;
    bool WaitPointer() const override { return wait_; }
    void EndProgram() override;

private:
    QPrinter printer_;
    bool pdfChosen_ = false;  // the printer dialog chose a PDF file
    bool wait_ = false;
};

}  // namespace korvex
