#pragma once
// Form1: the hidden window that holds the shared file and printer dialogs. It is created (hidden)
// the first time a window reaches one of its dialogs and stays until the program ends, so every
// dialog keeps the settings its last user gave it:
//
//     CommonDialog& dlg = form<Form1>().CommonDialog1;
//     dlg.CancelError = true;
//     dlg.Filter = "Inp|*.inp|All Files|*.*|";
//     dlg.DialogTitle = "Open inp. File";
//     dlg.InitDir = programFolder();
//     if (!dlg.ShowOpen()) return;          // cancelled
//     load(dlg.FileName);                   // full path; dlg.FileTitle is the name alone
//
// The dialogs go through the service layer (scripted in tests).

#include <QString>

#include "app/ui/form.h"

namespace korvex {

// One shared dialog: its settings are plain fields that stay as the last user left them.
class CommonDialog {
public:
    // Flags of the file dialogs.
    enum : int {
        cdlOFNReadOnly = 0x1,
        cdlOFNOverwritePrompt = 0x2,
        cdlOFNHideReadOnly = 0x4,
        cdlOFNPathMustExist = 0x800,
        cdlOFNFileMustExist = 0x1000,
    };

    // Cancel reported as an error. The Show methods return false on a cancel either way; a user
    // that has CancelError on takes its cancel path then, one that has it off reads FileName
    // (left unchanged by the cancel).
    bool CancelError = false;
    QString Filter;       // "label|pattern|label|pattern|"
    int FilterIndex = 0;  // the filter shown first, from 1 (0: the first); set to the user's choice
    QString DialogTitle;
    QString InitDir;
    QString FileName;   // proposed name before showing; the full path chosen afterwards
    QString FileTitle;  // afterwards: the chosen file's name without its folder
    int Flags = 0;

    // True when the user chose a file (FileName, FileTitle and FilterIndex set), false when cancelled.
    bool ShowOpen();
    bool ShowSave();
    // The printer dialog (services().PrinterDialog()); true when a printer was chosen.
    bool ShowPrinter();

private:
    bool show(int mode);
};

class Form1 : public Form {
    Q_OBJECT
public:
    Form1();
    CommonDialog CommonDialog1;  // project files
    CommonDialog CommonDialog2;  // moduli-and-thickness files
    CommonDialog CommonDialog3;  // text reports
    CommonDialog CommonDialog4;  // printer
    CommonDialog CommonDialog5;  // climatic-zone files
    CommonDialog CommonDialog7;  // modulus-temperature relationship files
};

// The printer dialog of the print commands (Form1's CommonDialog4, cancel reported as an error);
// false when the user cancelled it.
bool choosePrinter();

}  // namespace korvex
