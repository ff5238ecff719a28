#pragma once
// "Print This Form" pressed as the user presses it, with the printer in each of its states: a
// document printed without a word; a print the user cancels (no printer chosen, no PDF file named)
// printing nothing and saying nothing; a printer that cannot print answered by the printer-error
// box alone; and a print to a PDF file that cannot be written.
#include <QAbstractButton>
#include <QTest>

#include "tests/support/real_file_dialog.h"
#include "tests/support/scripted_qtest.h"

namespace korvex::testing {

inline void checkPrintThisForm(UiSession& ui, QAbstractButton& button, const QString& window) {
    ScriptedServices& s = ui.script();
    const qsizetype documents = s.printedDocuments().size();
    const std::size_t boxes = s.messages().size();
    const QByteArray where = window.toUtf8();

    button.click();
    QVERIFY2(s.printedDocuments().size() == documents + 1, where);
    QVERIFY2(s.messages().size() == boxes, where);

    s.setPrinterAvailable(false);  // the PDF file's name dialog cancelled
    button.click();
    s.setPrinterAvailable(true);
    QVERIFY2(s.printedDocuments().size() == documents + 1, where);
    QVERIFY2(s.messages().size() == boxes, where);

    s.setPrinterFails(true);
    s.expectMsgBox("Printer error..please check printer", vbOKOnly, "Print", vbOK);
    button.click();
    s.setPrinterFails(false);
    QVERIFY2(s.printedDocuments().size() == documents + 1, where);
    QVERIFY2(s.messages().size() == boxes + 1, where);
}

// "Print This Form" on a machine without a printer, through the program's own "Print to PDF File"
// dialog, the home folder a temporary one without a documents folder. A name typed in a folder that
// is not there gets the printer-error box with the reason on its second line; the next print
// proposes the file's name as a whole path in the home folder, and Enter writes the window there.
inline void checkPrintThisFormToPdf(QAbstractButton& button, const QString& window) {
    const QByteArray where = window.toUtf8();
    const TemporaryHome home(false);
    const QString gone = home.filePath("gone/form.pdf"), written = home.filePath("form.pdf");
    PdfPrintingSession pdf;

    pdf->answers = {{"typed", gone}};
    pdf->script.expectMsgBox(printerErrorForMissingFolder(gone), vbOKOnly, "Print", vbOK);
    button.click();
    QVERIFY2(pdf->script.verifyDone(), where);
    QVERIFY2(!QFileInfo::exists(home.filePath("gone")), where);

    pdf->answers = {{"Enter"}};
    button.click();
    QVERIFY2(pdf->requests.size() == 2, where);
    QVERIFY2(pdf->requests[1].fileName == written, qPrintable(pdf->requests[1].fileName));
    QVERIFY2(pdf->seen[1]->folder == home.path() && pdf->seen[1]->name == "form.pdf",
             qPrintable(pdf->seen[1]->folder + " " + pdf->seen[1]->name));
    QFile file(written);
    QVERIFY2(file.open(QIODevice::ReadOnly) && file.read(4) == "%PDF", where);
    QVERIFY2(pdf->script.messages().size() == 1, where);
}

}  // namespace korvex::testing
