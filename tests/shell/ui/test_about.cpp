// The about window: opened modeless from either main window, which stays disabled while it is open;
// Enter, Esc and the close box close it and give control back to that window, and to no other.
#include <QtTest>

#include "shell/ui/frmabout.h"
#include "shell/ui/main1.h"
#include "tests/support/scripted_qtest.h"

using namespace korvex;

class TestAbout : public QObject {
    Q_OBJECT
    testing::UiSession ui;

private slots:
    void init() { ui.start(); }
    void cleanup() { ui.finish(); }

    void closesAndReenablesItsOpener_data() {
        QTest::addColumn<bool>("metric");
        QTest::addColumn<QString>("how");
        for (const char* how : {"Enter", "Esc", "close box"}) {
            QTest::addRow("Main1, %s", how) << false << how;
            QTest::addRow("Main1_Metric, %s", how) << true << how;
        }
    }
    void closesAndReenablesItsOpener() {
        QFETCH(bool, metric);
        QFETCH(QString, how);
        Main1& opener = metric ? static_cast<Main1&>(form<Main1_Metric>()) : form<Main1>();
        opener.Show();
        opener.MNUABOUT->trigger();

        QVERIFY(forms().isLoaded<frmAbout>());
        frmAbout& about = form<frmAbout>();
        QVERIFY(about.isVisible());
        QVERIFY(!about.isShownModal());
        QVERIFY(!opener.isEnabled());
        QCOMPARE(about.Caption(), QString("About"));
        QCOMPARE(about.client()->size(), QSize(590, 397));  // 8850 x 5955 twips

        QPointer<frmAbout> closing = &about;
        if (how == "close box") {
            about.close();
        } else {
            about.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&about));
            QTest::keyClick(&about, how == "Enter" ? Qt::Key_Return : Qt::Key_Escape);
        }
        QVERIFY(!forms().isLoaded<frmAbout>());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(closing.isNull());  // unloaded: the next about loads afresh
        QVERIFY(opener.isEnabled());
        QVERIFY(opener.isVisible());
        QCOMPARE(Form::activeForm(), static_cast<Form*>(&opener));
        // The other main window is neither created nor shown.
        QVERIFY(!(metric ? forms().isLoaded<Main1>() : forms().isLoaded<Main1_Metric>()));
        QCOMPARE(ui.script().endProgramCalls(), 0);
    }

    void reopensAfresh() {
        form<Main1>().Show();
        form<Main1>().mnuabout_Click();
        QPointer<frmAbout> first = &form<frmAbout>();
        first->Command1->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(first.isNull());
        form<Main1>().mnuabout_Click();
        QVERIFY(form<frmAbout>().isVisible());
        QVERIFY(!form<Main1>().isEnabled());
        form<frmAbout>().Command1->click();
        QVERIFY(form<Main1>().isEnabled());
    }
};

QTEST_MAIN(TestAbout)
#include "test_about.moc"
