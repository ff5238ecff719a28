// Control rules: writes from code raise handlers as the user's changes do, option groups by
// container with none selected allowed, check box values, timers (driven by the test), menu check
// marks, Enter on a focused button, captions of disabled controls, captions that wrap, long texts
// set into narrow boxes.
#include <QtTest>

#include "app/ui/picture_button.h"
#include "tests/support/pixels.h"
#include "tests/support/scripted_qtest.h"

using namespace korvex;

namespace {

class frmControls : public Form {
public:
    frmControls() : Form("frmControls") {
        setClientSize(6000, 4000);
        for (auto& t : Text1) t = new TextBox(this);
        Frame1 = new Frame(this, "Structure");
        Frame1->Move(3000, 0, 2500, 2000);
        for (int i = 0; i < 3; ++i) Option1[i] = new OptionButton(this, QString("Option %1").arg(i));
        for (int i = 0; i < 2; ++i) Option2[i] = new OptionButton(Frame1, QString("Framed %1").arg(i));
        Check1 = new CheckBox(this, "Past traffic");
        Timer1 = new Timer(this, 0);
        connectArray(Text1, &TextBox::Change, this, &frmControls::Text1_Change);
        connectArray(Option1, &OptionButton::Click, this, &frmControls::Option1_Click);
        connectArray(Option2, &OptionButton::Click, this, &frmControls::Option2_Click);
        connect(Check1, &CheckBox::Click, this, [this] { log << QString("Check1 %1").arg(Check1->Value()); });
        connect(Timer1, &Timer::Tick, this, [this] { ++ticks; });
    }
    std::array<TextBox*, 2> Text1{};
    Frame* Frame1;
    std::array<OptionButton*, 3> Option1{};
    std::array<OptionButton*, 2> Option2{};
    CheckBox* Check1;
    Timer* Timer1;
    QStringList log;
    int ticks = 0;

private:
    void Text1_Change(int index) { log << QString("Text1(%1) %2").arg(index).arg(Text1[index]->text()); }
    void Option1_Click(int index) {
        // The handler sees the group already settled.
        int selected = 0;
        for (auto* o : Option1) selected += o->Value();
        log << QString("Option1(%1) selected=%2").arg(index).arg(selected);
    }
    void Option2_Click(int index) { log << QString("Option2(%1)").arg(index); }
};

}  // namespace

class TestControls : public QObject {
    Q_OBJECT
    testing::UiSession ui;
    frmControls& f() { return form<frmControls>(); }
    QStringList takeLog() { return std::exchange(f().log, {}); }

private slots:
    void init() { ui.start(); }
    void cleanup() {
        ui.finish();
        Timer::driveByHand(false);
    }

    void textChangeRunsOnlyWhenTheTextDiffers() {
        f().Text1[1]->setText("12");
        QCOMPARE(takeLog(), QStringList({"Text1(1) 12"}));  // ran inside the write
        f().Text1[1]->setText("12");
        QCOMPARE(takeLog(), QStringList());
        f().Text1[1]->setText("");
        QCOMPARE(takeLog(), QStringList({"Text1(1) "}));
        f().Text1[1]->setText("");
        QCOMPARE(takeLog(), QStringList());
        f().Text1[0]->clear();  // already empty
        QCOMPARE(takeLog(), QStringList());
    }

    // A long text set from code into a narrow box shows its beginning, as a box holding only that
    // beginning shows it, whether the box is enabled or not (nobody can scroll a disabled one).
    void aLongTextSetFromCodeShowsItsBeginning() {
        const QString longText = "-0.559999999999999", start = "-0.5";
        auto* box = new TextBox(&f());
        auto* beginning = new TextBox(&f());
        box->Move(0, 3000, 600, 285);
        beginning->Move(1200, 3000, 600, 285);
        QVERIFY(box->fontMetrics().horizontalAdvance(longText) > box->width());
        box->setText(longText);
        beginning->setText(start);
        f().Show();
        for (const bool enabled : {true, false}) {
            box->setEnabled(enabled);
            beginning->setEnabled(enabled);
            const int upTo = box->fontMetrics().horizontalAdvance(start);
            QCOMPARE(box->grab().toImage().copy(0, 0, upTo, box->height()),
                     beginning->grab().toImage().copy(0, 0, upTo, beginning->height()));
        }
        QCOMPARE(box->text(), longText);  // the box holds it whole
    }

    void typingRunsChangeAndKeyPressCanDropOrReplaceKeys() {
        TextBox* box = f().Text1[0];
        connect(box, &TextBox::KeyPress, box, [](int& key) {
            if (key == 'x') key = 0;                   // dropped
            if (key >= 'a' && key <= 'z') key -= 32;  // typed as upper case
        });
        QTest::keyClicks(box, "axb");
        QCOMPARE(box->text(), QString("AB"));
        QCOMPARE(takeLog(), QStringList({"Text1(0) A", "Text1(0) AB"}));
        QTest::keyClick(box, Qt::Key_Backspace);
        QCOMPARE(box->text(), QString("A"));
    }

    void focusMovesBetweenBoxesRunLostAndGotFocus() {
        f().Show();
        QVERIFY(QTest::qWaitForWindowActive(&f()));
        QStringList focus;
        connect(f().Text1[0], &TextBox::LostFocus, this, [&] { focus << "lost 0"; });
        connect(f().Text1[1], &TextBox::GotFocus, this, [&] { focus << "got 1"; });
        f().Text1[0]->SetFocus();
        f().Text1[1]->SetFocus();
        QCOMPARE(focus, QStringList({"lost 0", "got 1"}));
    }

    void selectingAnOptionRunsClickClearingRunsNothing() {
        for (auto* o : f().Option1) QVERIFY(!o->Value());  // a group may start with none selected
        f().Option1[0]->setValue(true);
        QCOMPARE(takeLog(), QStringList({"Option1(0) selected=1"}));
        f().Option1[2]->setValue(true);
        QCOMPARE(takeLog(), QStringList({"Option1(2) selected=1"}));  // 0 cleared without its handler
        QVERIFY(!f().Option1[0]->Value());
        f().Option1[2]->setValue(true);  // already selected
        QCOMPARE(takeLog(), QStringList());
        f().Option1[2]->setValue(false);  // clearing: nothing runs, and none is selected
        QCOMPARE(takeLog(), QStringList());
        for (auto* o : f().Option1) QVERIFY(!o->Value());
    }

    void optionGroupsAreKeptByContainer() {
        f().Option1[1]->setValue(true);
        f().Option2[0]->setValue(true);
        QVERIFY(f().Option1[1]->Value());  // the frame's group is another group
        f().Option2[1]->setValue(true);
        QVERIFY(!f().Option2[0]->Value());
        QVERIFY(f().Option1[1]->Value());
        QCOMPARE(takeLog(), QStringList({"Option1(1) selected=1", "Option2(0)", "Option2(1)"}));
    }

    void clickingAnOptionSelectsItAndReclickingKeepsIt() {
        f().Option1[1]->click();
        QVERIFY(f().Option1[1]->Value());
        f().Option1[1]->click();
        QVERIFY(f().Option1[1]->Value());
        QCOMPARE(takeLog(), QStringList({"Option1(1) selected=1"}));
    }

    void checkBoxRunsClickOnEveryValueChange_data() {
        QTest::addColumn<QList<int>>("writes");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("check") << QList<int>{1} << QStringList{"Check1 1"};
        QTest::newRow("same value twice") << QList<int>{1, 1} << QStringList{"Check1 1"};
        QTest::newRow("unchanged 0") << QList<int>{0} << QStringList{};
        QTest::newRow("grayed and back") << QList<int>{2, 0} << QStringList{"Check1 2", "Check1 0"};
        QTest::newRow("checked to grayed") << QList<int>{1, 2} << QStringList{"Check1 1", "Check1 2"};
        QTest::newRow("invalid value ignored") << QList<int>{5, -1} << QStringList{};
    }
    void checkBoxRunsClickOnEveryValueChange() {
        QFETCH(QList<int>, writes);
        QFETCH(QStringList, expected);
        for (int v : writes) f().Check1->setValue(v);
        QCOMPARE(takeLog(), expected);
    }

    void userClickTogglesCheckBoxBetweenUncheckedAndChecked() {
        f().Check1->click();
        f().Check1->click();
        QCOMPARE(takeLog(), QStringList({"Check1 1", "Check1 0"}));
    }

    // The test moves the time on: a tick for every whole interval that passes while the timer is
    // enabled, none at interval 0; changing the interval or enabling it again starts the count anew.
    void timerTicksOnceForEveryIntervalWhileEnabled() {
        Timer::driveByHand(true);
        Timer* t = f().Timer1;
        const auto ticksAfter = [&](int ms) {
            Timer::elapse(ms);
            return f().ticks;
        };
        QCOMPARE(ticksAfter(1000), 0);  // interval 0: never
        t->setInterval(5);
        QCOMPARE(ticksAfter(4), 0);
        QCOMPARE(ticksAfter(1), 1);
        QCOMPARE(ticksAfter(12), 3);
        t->setEnabled(false);
        QCOMPARE(ticksAfter(1000), 3);
        t->setEnabled(true);
        QCOMPARE(ticksAfter(4), 3);
        QCOMPARE(ticksAfter(1), 4);
        QCOMPARE(ticksAfter(3), 4);
        t->setInterval(10);  // 3 ms of the old interval are forgotten
        QCOMPARE(ticksAfter(9), 4);
        QCOMPARE(ticksAfter(1), 5);
        QPointer<Timer> timer = t;
        f().Unload();  // unloading stops the window's timers at once
        QVERIFY(timer);
        QVERIFY(!timer->Enabled());
    }

    // Left to the clock, a timer ticks on the event loop.
    void timerTicksOnTheEventLoop() {
        f().Timer1->setInterval(5);
        QTRY_VERIFY(f().ticks >= 2);
    }

    void comboAndScrollBarRaiseTheirHandlersFromCode() {
        auto* combo = new ComboBox(&f());
        auto* bar = new ScrollBar(&f(), Qt::Horizontal);
        int clicks = 0, changes = 0;
        connect(combo, &ComboBox::Click, this, [&] { ++clicks; });
        connect(bar, &ScrollBar::Change, this, [&] { ++changes; });
        combo->AddItem("Winter");  // the first item becomes current
        combo->AddItem("Spring");
        combo->setListIndex(1);
        combo->setListIndex(1);
        QCOMPARE(clicks, 2);
        QCOMPARE(combo->List(1), QString("Spring"));
        bar->setMaximum(10);
        bar->setValue(3);
        bar->setValue(3);
        QCOMPARE(changes, 1);
    }

    void multiLineBoxChangeRunsOnlyWhenTheTextDiffers() {
        auto* box = new MultiLineTextBox(&f());
        int changes = 0;
        connect(box, &MultiLineTextBox::Change, this, [&] { ++changes; });
        box->setText("line 1\nline 2");
        box->setText("line 1\nline 2");
        QCOMPARE(changes, 1);
        QCOMPARE(box->text(), QString("line 1\nline 2"));
    }

    void defaultAndCancelButtonsAnswerEnterAndEsc() {
        auto* ok = new CommandButton(&f(), "OK");
        auto* cancel = new CommandButton(&f(), "Cancel");
        ok->setDefaultButton();
        cancel->setCancelButton();
        QStringList clicks;
        connect(ok, &CommandButton::Click, this, [&] { clicks << "OK"; });
        connect(cancel, &CommandButton::Click, this, [&] { clicks << "Cancel"; });
        f().Show();
        QVERIFY(QTest::qWaitForWindowActive(&f()));
        f().Text1[0]->SetFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        cancel->setEnabled(false);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QCOMPARE(clicks, QStringList({"OK", "Cancel"}));
    }

    void tabStopsAtTheSelectedOptionAndArrowsMoveTheSelection() {
        frmControls& w = f();
        w.Show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        const auto tab = [](Qt::KeyboardModifiers m = Qt::NoModifier) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, m);
            return QApplication::focusWidget();
        };
        // Nothing selected: Tab stops at the first option of each group.
        w.Text1[1]->SetFocus();
        QCOMPARE(tab(), w.Option1[0]);
        QCOMPARE(tab(), w.Option2[0]);
        QCOMPARE(tab(), w.Check1);
        // Selected from code: Tab and Shift+Tab stop at the selected option alone.
        w.Option1[1]->setValue(true);
        w.Option2[1]->setValue(true);
        takeLog();
        w.Text1[1]->SetFocus();
        QCOMPARE(tab(), w.Option1[1]);
        QCOMPARE(tab(), w.Option2[1]);
        QCOMPARE(tab(), w.Check1);
        QCOMPARE(tab(Qt::ShiftModifier), w.Option2[1]);
        QCOMPARE(tab(Qt::ShiftModifier), w.Option1[1]);
        QCOMPARE(tab(Qt::ShiftModifier), w.Text1[1]);
        QVERIFY(takeLog().isEmpty());  // moving the focus selects nothing
        // Arrows move the selection within the group in the order the options stand on the screen
        // (rows from the top, each from the left; here 2 and 0 on the first row, 1 below), round
        // from the end, past a disabled option, and run the click of each option they select; the
        // other group keeps its selection.
        w.Option1[2]->Move(3000, 2100, 1200, 255);
        w.Option1[0]->Move(4500, 2100, 1200, 255);
        w.Option1[1]->Move(3000, 2500, 1200, 255);
        const auto press = [&](Qt::Key key, int selected) {
            QTest::keyClick(QApplication::focusWidget(), key);
            QCOMPARE(QApplication::focusWidget(), w.Option1[selected]);
            for (int i = 0; i < 3; ++i) QCOMPARE(w.Option1[i]->Value(), i == selected);
            QCOMPARE(takeLog(), QStringList{QString("Option1(%1) selected=1").arg(selected)});
        };
        w.Option1[1]->setFocus(Qt::TabFocusReason);
        const std::pair<Qt::Key, int> steps[] = {{Qt::Key_Down, 2}, {Qt::Key_Right, 0}, {Qt::Key_Down, 1},
                                                 {Qt::Key_Up, 0},   {Qt::Key_Left, 2},  {Qt::Key_Left, 1}};
        for (const auto& [key, selected] : steps) press(key, selected);
        w.Option1[0]->setEnabled(false);
        press(Qt::Key_Up, 2);  // from 1, past the disabled 0
        QVERIFY(w.Option2[1]->Value());
        // The new selection is the group's Tab stop.
        w.Option1[0]->setEnabled(true);
        w.Text1[1]->SetFocus();
        QCOMPARE(tab(), w.Option1[2]);
        // Cleared from code: the first option takes the Tab stop again.
        w.Option1[2]->setValue(false);
        w.Text1[1]->SetFocus();
        QCOMPARE(tab(), w.Option1[0]);
    }

    void enterOnTheFocusedButtonPressesThatButton_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("picture");
        QTest::newRow("Return") << int(Qt::Key_Return) << false;
        QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << false;
        QTest::newRow("Return on a picture button") << int(Qt::Key_Return) << true;
    }

    void enterOnTheFocusedButtonPressesThatButton() {
        QFETCH(int, key);
        QFETCH(bool, picture);
        auto* next = new CommandButton(&f(), "Next");
        next->setDefaultButton();
        CommandButton* other = picture ? new PictureButton(&f(), "English Units") : new CommandButton(&f(), "Previous");
        QStringList clicks;
        connect(next, &CommandButton::Click, this, [&] { clicks << "Next"; });
        connect(other, &CommandButton::Click, this, [&] { clicks << "other"; });
        f().Show();
        QVERIFY(QTest::qWaitForWindowActive(&f()));
        other->setFocus();
        QTest::keyClick(other, Qt::Key(key), key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
        // Elsewhere Enter still goes to the default button.
        f().Text1[0]->SetFocus();
        QTest::keyClick(f().Text1[0], Qt::Key(key), key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
        QCOMPARE(clicks, QStringList({"other", "Next"}));
    }

    void captionsOfDisabledControlsAreGreyAndFrameColoursOnlyTheirCaption() {
        const QColor blue(0, 0, 255), red(255, 0, 0);
        f().Frame1->setForeColor(blue);
        f().Option1[0]->setForeColor(red);
        f().Check1->setForeColor(red);
        f().Option1[0]->Move(0, 2400, 2000, 255);
        f().Check1->Move(0, 2700, 2000, 255);
        f().Option2[0]->Move(120, 600, 2000, 255);
        f().Show();
        const auto count = [](QWidget* w, const QColor& c, QRect area = {}) { return testing::countPixels(w, c, area); };
        QVERIFY(count(f().Option1[0], red) > 0);
        QVERIFY(count(f().Check1, red) > 0);
        QVERIFY(count(f().Frame1, blue, f().Frame1->captionRect()) > 0);
        QCOMPARE(count(f().Frame1, blue), count(f().Frame1, blue, f().Frame1->captionRect()));
        QCOMPARE(count(f().Option2[0], blue), 0);  // an option in the frame keeps the text colour

        for (QWidget* w : std::initializer_list<QWidget*>{f().Option1[0], f().Check1, f().Frame1}) w->setEnabled(false);
        const QColor grey = f().palette().color(QPalette::Disabled, QPalette::WindowText);
        QCOMPARE(count(f().Option1[0], red), 0);
        QCOMPARE(count(f().Check1, red), 0);
        QCOMPARE(count(f().Frame1, blue), 0);
        QVERIFY(count(f().Option1[0], grey) > 0);
        QVERIFY(count(f().Frame1, grey, f().Frame1->captionRect()) > 0);
    }

    // A disabled option on a frame of the designs' darker grey still shows its caption.
    void aDisabledCaptionReadsOnADarkerFrame() {
        const QColor frameGrey(192, 192, 192);
        f().Frame1->setBackColor(frameGrey);
        f().Option2[0]->Move(120, 600, 2000, 255);
        f().Option2[0]->setEnabled(false);
        f().Show();
        const QColor grey = f().Option2[0]->palette().color(QPalette::Disabled, QPalette::WindowText);
        QVERIFY(qAbs(qGray(grey.rgb()) - qGray(frameGrey.rgb())) >= 48);
        QVERIFY(testing::countPixels(f().Option2[0], grey) > 0);
    }

    void captionsWrapOnlyWhereTwoLinesFit_data() {
        QTest::addColumn<int>("heightTwips");
        QTest::addColumn<bool>("wraps");
        QTest::newRow("one line high") << 255 << false;
        QTest::newRow("two lines high") << 495 << true;
    }

    void captionsWrapOnlyWhereTwoLinesFit() {
        QFETCH(int, heightTwips);
        QFETCH(bool, wraps);
        const QString caption = "Consider Failure in New Overlay and in Old Asphalt";
        const QColor blue(0, 0, 255);
        auto* option = new OptionButton(&f(), caption);
        auto* check = new CheckBox(&f(), caption);
        auto* label = new Label(&f(), caption);
        int top = 0;
        for (auto* w : std::initializer_list<QWidget*>{option, check, label}) {
            w->setGeometry(0, top, twipsToPixels(1800), twipsToPixels(heightTwips));
            top += w->height();
        }
        option->setForeColor(blue);
        check->setForeColor(blue);
        label->setForeColor(blue);
        f().Show();
        const int line = QFontMetrics(f().font()).height();
        for (QWidget* w : std::initializer_list<QWidget*>{option, check, label}) {
            // The rows of the control's picture that hold caption pixels.
            const QImage image = w->grab().toImage();
            int first = -1, last = -1;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x)
                    if (testing::sameHue(image.pixelColor(x, y), blue)) {
                        if (first < 0) first = y;
                        last = y;
                    }
            QVERIFY(first >= 0);
            QCOMPARE(last - first + 1 > line, wraps);
        }
        QCOMPARE(label->wordWrap(), wraps);
    }

    void statusBarDocksAtTheBottomAndKeepsItsDatePanel() {
        auto* bar = new StatusBar(&f(), 555);
        bar->addPanel(StatusBar::Text, himetricToPixels(12118), "English System");
        bar->addPanel(StatusBar::Date, himetricToPixels(2540));
        QCOMPARE(himetricToPixels(2540), 96);  // one inch
        QCOMPARE(bar->geometry(), QRect(0, f().client()->height() - 37, f().client()->width(), 37));
        f().setClientSize(9810, 7305);
        QCOMPARE(bar->y() + bar->height(), f().client()->height());
        QCOMPARE(bar->width(), f().client()->width());
        QCOMPARE(bar->shownText(1), QString("English System"));
        bar->setPanelText(2, "Finished");
        QCOMPARE(bar->panelText(2), QString("Finished"));
        bar->setPanelText(9, "ignored");
        QCOMPARE(bar->panelText(9), QString());
    }

    // Date and time panels show the clock's date and time in the short forms of the locale.
    void statusBarShowsTheClocksDateAndTime() {
        QLocale::setDefault(QLocale::c());
        StatusBar::setClock([] { return QDateTime(QDate(2026, 3, 7), QTime(23, 59, 30)); });
        auto* bar = new StatusBar(&f(), 555);
        bar->addPanel(StatusBar::Date, himetricToPixels(2540));
        bar->addPanel(StatusBar::Time, himetricToPixels(2540));
        bar->setPanelText(1, "Finished");  // a date panel keeps showing the date
        const QString date = bar->shownText(1), time = bar->shownText(2);
        StatusBar::setClock({});
        QLocale::setDefault(QLocale::system());
        QCOMPARE(date, QString("7 Mar 2026"));
        QCOMPARE(time, QString("23:59:30"));
    }

    void menuCheckMarkIsTheHandlersToSet() {
        MenuItem item(nullptr, "&Toolbar");
        item.setChecked(true);
        int clicks = 0;
        connect(&item, &MenuItem::Click, this, [&] { ++clicks; });
        item.trigger();
        QCOMPARE(clicks, 1);
        QVERIFY(item.Checked());  // choosing does not flip the mark by itself
    }
};

QTEST_MAIN(TestControls)
#include "test_controls.moc"
