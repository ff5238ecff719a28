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
    // A PDF file: the file system's reason why the file cannot be written.
    QString PrinterFailure() const override;
    bool OpenSpreadsheet(const QString& path) override;
    // Opens the HTML help file in the desktop's browser at the element with id "topic-<context>".
    void OpenHelp(const QString& path, int context) override;
    void SetWaitPointer(bool on) override;
    bool WaitPointer() const override { return wait_; }
    void EndProgram() override;

protected:
    // Whether the machine has a printer at all.
    virtual bool printersInstalled() const;
    // The printer that the printer dialog sets up and Printer() gives.
    QPrinter& printer() { return printer_; }
    // The printer dialog was accepted with the printer's settings as it left them.
    void printerChosen();

private:
    QPrinter printer_;
    // The printer dialog has named the PDF file of the next document (asking before it replaces an
    // existing one); any later document asks again.
    bool fileNamedByDialog_ = false;
    bool wait_ = false;
};

}  // namespace korvex
