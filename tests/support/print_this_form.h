#pragma once
// "Print This Form" pressed as the user presses it, with the printer in each of its states: a
// document printed without a word; a print the user cancels (no printer chosen, no PDF file named)
// printing nothing and saying nothing; a printer that cannot print answered by the printer-error
// box alone.
#include <QAbstractButton>
#include <QTest>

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

}  // namespace korvex::testing
