// Start-up: the picture sequence hands over from window to window at each timer tick, each picture
// unloading itself; the seventh shows the unit choice at its tick, which opens the chosen main window.
#include <QtTest>

#include "shell/ui/main1.h"
#include "shell/ui/shell_links.h"
#include "shell/ui/startup.h"
#include "tests/support/scripted_qtest.h"

using namespace korvex;

namespace {

// The picture windows that are loaded, by number.
QList<int> loadedPictures() {
    QList<int> n;
    if (forms().isLoaded<frm_AVI_1>()) n << 1;
    if (forms().isLoaded<frm_AVI_2>()) n << 2;
    if (forms().isLoaded<frm_AVI_3>()) n << 3;
    if (forms().isLoaded<frm_AVI_4>()) n << 4;
    if (forms().isLoaded<frm_AVI_5>()) n << 5;
    if (forms().isLoaded<frm_AVI_6>()) n << 6;
    if (forms().isLoaded<frm_AVI_7>()) n << 7;
    return n;
}

// Ticks picture window N's timer and checks the hand-over to N + 1.
template <class Current, class Next>
void tickHandsOver(int n) {
    Current& current = form<Current>();
    QVERIFY(current.isVisible());
    QCOMPARE(current.Timer1->Interval(), 400);
    QVERIFY(current.Timer1->Enabled());
    emit current.Timer1->Tick();
    QCOMPARE(loadedPictures(), QList<int>{n + 1});
    QVERIFY(form<Next>().isVisible());
}

void runToUnitChoice() {
    Main();
    tickHandsOver<frm_AVI_1, frm_AVI_2>(1);
    tickHandsOver<frm_AVI_2, frm_AVI_3>(2);
    tickHandsOver<frm_AVI_3, frm_AVI_4>(3);
    tickHandsOver<frm_AVI_4, frm_AVI_5>(4);
    tickHandsOver<frm_AVI_5, frm_AVI_6>(5);
    tickHandsOver<frm_AVI_6, frm_AVI_7>(6);
    emit form<frm_AVI_7>().Timer1->Tick();
}

}  // namespace

class TestStartup : public QObject {
    Q_OBJECT
    testing::UiSession ui;

private slots:
    void init() { ui.start(); }
    void cleanup() { ui.finish(); }

    void sequenceHandsOverAtEachTickAndUnloadsEachPicture() {
        Main();
        QCOMPARE(loadedPictures(), QList<int>{1});
        QVERIFY(form<frm_AVI_1>().isVisible());
        QCOMPARE(form<frm_AVI_1>().Caption(), QString());
        // The title bar shows nothing: an empty window title would be filled in with the program's
        // name by the window system, a blank one is not.
        QVERIFY(!form<frm_AVI_1>().windowTitle().isEmpty());
        QVERIFY(form<frm_AVI_1>().windowTitle().trimmed().isEmpty());
        QCOMPARE(form<frm_AVI_1>().client()->size(), QSize(479, 384));  // 7185 x 5760 twips

        // The next picture is on the screen before the current one goes.
        QPointer<frm_AVI_1> first = &form<frm_AVI_1>();
        bool nextVisibleWhenFirstHidden = false;
        connect(first.data(), &Form::hiddenOrUnloaded,
                [&] { nextVisibleWhenFirstHidden = forms().isLoaded<frm_AVI_2>() && form<frm_AVI_2>().isVisible(); });
        emit first->Timer1->Tick();
        QVERIFY(nextVisibleWhenFirstHidden);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(first.isNull());  // unloaded: destroyed

        tickHandsOver<frm_AVI_2, frm_AVI_3>(2);
        tickHandsOver<frm_AVI_3, frm_AVI_4>(3);
        tickHandsOver<frm_AVI_4, frm_AVI_5>(4);
        tickHandsOver<frm_AVI_5, frm_AVI_6>(5);
        tickHandsOver<frm_AVI_6, frm_AVI_7>(6);
        QVERIFY(!forms().isLoaded<Main1>());
        QVERIFY(!forms().isLoaded<Main1_Metric>());
    }

    void unitChoiceAppearsAtTheSeventhTickOnly() {
        Main();
        for (int i = 0; i < 6; ++i) {
            Form* shown = nullptr;
            for (Form* f : forms().loaded()) shown = f;
            emit static_cast<PictureFrame*>(shown)->Timer1->Tick();
        }
        frm_AVI_7& card = form<frm_AVI_7>();
        QCOMPARE(card.Timer1->Interval(), 1000);
        QVERIFY(card.Timer1->Enabled());
        for (CommandButton* b : {card.Command1, card.cmd_US, card.cmd_Metric}) QVERIFY(!b->isVisible());

        emit card.Timer1->Tick();
        for (CommandButton* b : {card.Command1, card.cmd_US, card.cmd_Metric}) QVERIFY(b->isVisible());
        QCOMPARE(card.Command1->Caption(), QString("Select a System"));
        QCOMPARE(card.cmd_US->Caption(), QString("English Units"));
        QCOMPARE(card.cmd_Metric->Caption(), QString("Metric Units"));

        // Further ticks change nothing; the heading chooses nothing.
        emit card.Timer1->Tick();
        card.Command1->click();
        QCOMPARE(loadedPictures(), QList<int>{7});
        QVERIFY(!forms().isLoaded<Main1>());
        QVERIFY(!forms().isLoaded<Main1_Metric>());
    }

    void eachUnitButtonOpensItsMainWindow_data() {
        QTest::addColumn<bool>("metric");
        QTest::addColumn<bool>("byEnter");  // Enter on the focused button instead of a click
        QTest::newRow("English Units") << false << false;
        QTest::newRow("Metric Units") << true << false;
        QTest::newRow("English Units by Enter") << false << true;
        QTest::newRow("Metric Units by Enter") << true << true;
    }
    void eachUnitButtonOpensItsMainWindow() {
        QFETCH(bool, metric);
        QFETCH(bool, byEnter);
        runToUnitChoice();
        frm_AVI_7& card = form<frm_AVI_7>();
        CommandButton* button = metric ? card.cmd_Metric : card.cmd_US;
        if (byEnter) {
            button->setFocus();
            QTest::keyClick(button, Qt::Key_Return);
        } else {
            button->click();
        }

        QCOMPARE(loadedPictures(), QList<int>{});
        QCOMPARE(shell::UnitSystem(), std::optional<qint16>(metric ? 2 : 1));
        QCOMPARE(forms().isLoaded<Main1>(), !metric);
        QCOMPARE(forms().isLoaded<Main1_Metric>(), metric);
        Main1& main = metric ? static_cast<Main1&>(form<Main1_Metric>()) : form<Main1>();
        QVERIFY(main.isVisible());
        QCOMPARE(main.Name(), QString(metric ? "Main1_Metric" : "Main1"));
        QCOMPARE(ui.script().endProgramCalls(), 0);
    }

    void closingAPictureBeforeItHandsOverEndsTheProgram() {
        Main();
        emit form<frm_AVI_1>().Timer1->Tick();
        form<frm_AVI_2>().close();
        QCOMPARE(ui.script().endProgramCalls(), 1);
        QCOMPARE(loadedPictures(), QList<int>{});
        QVERIFY(!forms().isLoaded<Main1>());
        QVERIFY(!forms().isLoaded<Main1_Metric>());
    }

    void closingTheUnitChoiceEndsTheProgram() {
        runToUnitChoice();
        form<frm_AVI_7>().close();
        QCOMPARE(ui.script().endProgramCalls(), 1);
        QCOMPARE(loadedPictures(), QList<int>{});
    }

    void picturesAreCentredWhenLoaded() {
        Main();
        frm_AVI_1& f = form<frm_AVI_1>();
        // Within the frame's width: the frame's size is known only once the window is shown.
        const QSize screen = f.screen()->geometry().size();
        QVERIFY(qAbs(f.frameGeometry().x() - (screen.width() - f.frameGeometry().width()) / 2) <= 4);
        QVERIFY(qAbs(f.frameGeometry().y() - (screen.height() - f.frameGeometry().height()) / 2) <= 4);
    }
};

QTEST_MAIN(TestStartup)
#include "test_startup.moc"
