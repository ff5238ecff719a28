// The models form and its metric twin: the stored coefficients of every catalogue entry (typed in
// here from the published table), "Other", the criteria showing and hiding the frames and
// resizing the window, the load, Next's checks and Previous.
#include <QtTest>

#include "app/project_data.h"
#include "input/ui/frmgen.h"
#include "input/ui/frmmat.h"
#include "input/ui/frmmodels.h"
#include "tests/support/modal_step.h"
#include "tests/support/pixels.h"
#include "tests/support/print_this_form.h"
#include "tests/support/scripted_qtest.h"

// Drives the models form in both unit-system twins through Qt Test and checks what each choice
// writes into the project's ModelChoice record and how the form's frames, height and buttons
// react. The helpers at the top map an option number to its button and group the coefficient
// boxes, the ModelChoice values and the bottom buttons, so one loop can check either fatigue or
// rutting. Every test and data row runs between init, which restores the start-up state and starts
// a UiSession, and cleanup, which finishes it. An expected message box is scripted before the
// click that raises it, and the twinShowsModally helpers catch the form that opens next.
// Q_DECLARE_METATYPE lets Value be a QFETCH column type in the load test.
Q_DECLARE_METATYPE(Value)

using namespace korvex;

namespace {

// Returns the US form when metric is false and the metric twin otherwise, typed as frmmodels so
// each test body runs unchanged on both.
frmmodels& models(bool metric) { return korvex::testing::twin<frmmodels, frmmodels_Metric>(metric); }

// The client height of each layout (the window's outer height less the design's caption bar, 405).
constexpr int kDesignClientHeight = 5730;
// 1770 - 405 = 1365 twips, the height after both criteria have been unticked; a fresh form keeps
// the design height instead, even though its frames are hidden too.
constexpr int kCollapsedClientHeight = 1770 - 405;

// One catalogue row: fatigue selects the frame, the boxes and the values (f1..f3 or f4..f5); shown
// holds the box texts expected after the choice and stored the numbers expected in ModelChoice,
// one per box in the same order.
struct Entry {
    const char* name;
    bool fatigue;
    int option;   // OptionN
    int number;   // FatigueModel / RuttingModel
    QStringList shown;
    QList<double> stored;
};

// The catalogue as published; the Asphalt Institute f1 carries 10^(4.84 (11/16 - 0.69)).
const Entry kCatalogue[] = {
    {"Illinois DOT", true, 1, 0, {"5.000E-06", "3.000", "0.000"}, {5.0E-06, 3, 0}},
    {"TRRL fatigue", true, 2, 1, {"1.660E-10", "4.320", "0.000"}, {1.66E-10, 4.32, 0}},
    {"BRRC fatigue", true, 3, 2, {"4.920E-14", "4.760", "0.000"}, {4.92E-14, 4.76, 0}},
    {"ARE", true, 4, 3, {"9.730E-15", "5.160", "0.000"}, {9.73E-15, 5.16, 0}},
    {"FHWA", true, 5, 4, {"7.560E-12", "4.680", "0.000"}, {7.56E-12, 4.68, 0}},
    {"Arizona DOT", true, 6, 5, {"9.330E-07", "3.840", "0.000"}, {9.33E-07, 3.84, 0}},
    {"AI fatigue", true, 7, 6, {"4.320E-03", "3.291", "0.854"}, {0.004201300510141023, 3.291, 0.854}},
    {"SHELL fatigue", true, 8, 7, {"6.850E-02", "5.671", "2.363"}, {0.0685, 5.671, 2.363}},
    {"USACE fatigue", true, 9, 8, {"497.156", "5.000", "2.665"}, {497.156, 5, 2.665}},
    {"TRRL rutting", false, 10, 0, {"1.130E-06", "3.570"}, {1.13E-06, 3.57}},
    {"BRRC rutting", false, 11, 1, {"3.050E-09", "4.350"}, {3.05E-09, 4.35}},
    {"USACE rutting", false, 12, 2, {"1.807E-15", "6.527"}, {1.807E-15, 6.527}},
    {"AI rutting", false, 13, 3, {"1.365E-09", "4.477"}, {1.365E-09, 4.477}},
    {"SHELL rutting", false, 14, 4, {"6.150E-07", "4.000"}, {6.15E-07, 4}},
    {"CHEVRON", false, 15, 5, {"1.337E-09", "4.484"}, {1.337E-09, 4.484}},
};

// Index 0 is nullptr so that n matches the number in the button's name; optionN(f, 0) returns
// nullptr, and at() throws std::out_of_range for any n above 22.
OptionButton* optionN(frmmodels& f, int n) {
    const std::array<OptionButton*, 23> all = {
        nullptr,     f.Option1,  f.Option2,  f.Option3,  f.Option4,  f.Option5,  f.Option6,  f.Option7,
        f.Option8,   f.Option9,  f.Option10, f.Option11, f.Option12, f.Option13, f.Option14, f.Option15,
        f.Option16,  f.Option17, f.Option18, f.Option19, f.Option20, f.Option21, f.Option22};
    return all.at(static_cast<std::size_t>(n));
}

// Box order matches fatigueValues and Entry::shown/stored, so index i refers to the same
// coefficient in all three.
std::vector<TextBox*> fatigueBoxes(frmmodels& f) { return {f.txt_f1, f.txt_f2, f.txt_f3}; }
// Index 0 is f4 and index 1 is f5, matching ruttingValues.
std::vector<TextBox*> ruttingBoxes(frmmodels& f) { return {f.txt_f4, f.txt_f5}; }

// Pointers into the live projectData() record, so reads after a choice see what the form has just
// written.
std::vector<Value*> fatigueValues() {
    auto& m = projectData().ModelChoice;
    return {&m.FatigueF1, &m.FatigueF2, &m.FatigueF3};
}
std::vector<Value*> ruttingValues() {
    auto& m = projectData().ModelChoice;
    return {&m.RuttingF4, &m.RuttingF5};
}

// The four buttons along the bottom, which move together as the frames show and hide.
std::vector<CommandButton*> buttons(frmmodels& f) { return {f.Command1, f.Command2, f.Command4, f.cmdPrint}; }

// Converts the design top from twips to pixels and requires every button to sit exactly there; the
// first button off that row returns false.
bool buttonsAt(frmmodels& f, int top) {
    for (CommandButton* b : buttons(f))
        if (b->y() != twipsToPixels(top)) return false;  // to the pixel
    return true;
}

// True when the action makes the materials form of the matching twin show modally; used to check
// where Previous leads.
bool materialsShownBy(bool metric, const std::function<void()>& action) {
    return korvex::testing::twinShowsModally<frmmat, frmmat_Metric>(metric, action);
}

}  // namespace

// Each private slot is one test; QtTest calls init before and cleanup after every test and every
// data row.
class TestFrmmodels : public QObject {
    Q_OBJECT
    korvex::testing::UiSession ui;

private slots:
    // The start-up state is restored and the main window's start values applied to projectData()
    // and sharedState() before the session starts.
    void init() {
        restoreStartUpState();
        applyMainWindowStartValues(projectData(), sharedState());
        ui.start();
    }
    void cleanup() { ui.finish(); }

    // ------------------------------------------------------------ the catalogue

    void catalogueEntryStoresItsCoefficients_data() {
        // Fifteen entries in two unit systems give 30 rows, named like "US ARE" or "metric
        // CHEVRON".
        QTest::addColumn<bool>("metric");
        QTest::addColumn<int>("entry");
        for (const bool metric : {false, true})
            for (int i = 0; i < int(std::size(kCatalogue)); ++i)
                QTest::addRow("%s %s", metric ? "metric" : "US", kCatalogue[i].name) << metric << i;
    }

    void catalogueEntryStoresItsCoefficients() {
        QFETCH(bool, metric);
        QFETCH(int, entry);
        const Entry& e = kCatalogue[entry];
        frmmodels& f = models(metric);
        // From "Other" with typed coefficients, so that every box and value changes.
        OptionButton* other = e.fatigue ? f.Option16 : f.Option17;
        other->setValue(true);
        for (TextBox* b : e.fatigue ? fatigueBoxes(f) : ruttingBoxes(f)) b->setText("typed");

        // setValue(true) on its own is expected to trigger the choice, with no click needed.
        optionN(f, e.option)->setValue(true);

        const auto& m = projectData().ModelChoice;
        // The model number is the 0-based catalogue position: n - 1 for fatigue (Option1 stores 0)
        // and n - 10 for rutting (Option10 stores 0).
        QCOMPARE(e.fatigue ? m.FatigueModel : m.RuttingModel, Value(e.number));
        const auto boxes = e.fatigue ? fatigueBoxes(f) : ruttingBoxes(f);
        const auto values = e.fatigue ? fatigueValues() : ruttingValues();
        for (int i = 0; i < e.shown.size(); ++i) {
            QCOMPARE(boxes[i]->text(), e.shown[i]);
            QVERIFY(!boxes[i]->isEnabled());
            // isNumber is checked first so that a text value fails with a named coefficient
            // instead of a bare mismatch.
            QVERIFY2(values[i]->isNumber(), qPrintable(QString("f%1 is not a number").arg(i + 1)));
            // Only for the AI fatigue row does stored differ from shown (0.0042013... against
            // "4.320E-03"), so the stored number cannot come from parsing the box.
            QCOMPARE(values[i]->number(), e.stored[i]);  // exactly
        }
    }

    // Runs on the US form only; the captions are compared character for character.
    void captionsAndUnavailableEntries() {
        frmmodels& f = models(false);
        QCOMPARE(f.Option3->Caption(), QString("Belgian Road Research  Center (BRRC)"));
        QCOMPARE(f.Option11->Caption(), QString("Belgian Road Research Center (BRRC)"));
        QCOMPARE(f.Option5->Caption(), QString("Federal Highway Adminstration"));
        QCOMPARE(f.Option16->Caption(), QString("Other"));
        QCOMPARE(f.Option17->Caption(), QString("Other"));
        // Options 18 to 22 are the entries that cannot be chosen: each must be disabled and stay
        // unset after a mouse click.
        for (int n = 18; n <= 22; ++n) {
            QVERIFY(!optionN(f, n)->isEnabled());
            // A click on a disabled entry chooses nothing.
            QTest::mouseClick(optionN(f, n), Qt::LeftButton);
            QVERIFY(!optionN(f, n)->Value());
        }
        for (Label* l : {f.Label6, f.Label7, f.Label8, f.Label9, f.Label10})
            QCOMPARE(l->Caption(), QString("(Not Available)"));
        // Rows in alphabetical order of makers, "Other" last.
        QVERIFY(f.Option6->Top() < f.Option4->Top() && f.Option4->Top() < f.Option3->Top());
        QVERIFY(f.Option9->Top() < f.Option16->Top());
        QVERIFY(f.Option19->Top() < f.Option20->Top() && f.Option12->Top() < f.Option17->Top());
    }

    void framesShowTheirCaptionInBlueAndTheUnavailableNotesInRed() {
        // Both criteria are ticked and the form shown, so both frames are visible and painted
        // before pixels are counted.
        frmmodels& f = models(false);
        f.Check1->setValue(CheckBox::Checked);
        f.Check2->setValue(CheckBox::Checked);
        f.Show();
        const QColor blue(0, 0, 255), red(255, 0, 0);
        // Each frame is paired with its entries that cannot be chosen and their notes: one in
        // Frame1, four in Frame2.
        const std::vector<std::pair<Frame*, std::vector<std::pair<OptionButton*, Label*>>>> frames = {
            {f.Frame1, {{f.Option18, f.Label6}}},
            {f.Frame2, {{f.Option19, f.Label7}, {f.Option20, f.Label8}, {f.Option21, f.Label9}, {f.Option22, f.Label10}}}};
        for (const auto& [frame, notes] : frames) {
            // Blue is the caption's alone: the options and coefficient labels keep the text colour.
            QVERIFY(testing::countPixels(frame, blue, frame->captionRect()) > 0);
            // The blue count over the whole frame must equal the count inside captionRect, so no
            // blue falls outside the caption.
            QCOMPARE(testing::countPixels(frame, blue), testing::countPixels(frame, blue, frame->captionRect()));
            int redInNotes = 0;
            for (const auto& [option, note] : notes) {
                // Each note is drawn in red, on its entry's row.
                QVERIFY(testing::countPixels(note, red) > 0);
                redInNotes += testing::countPixels(frame, red, note->geometry());
                // The note's vertical centre must be within one pixel of its option's centre.
                QVERIFY(std::abs(note->geometry().center().y() - option->geometry().center().y()) <= 1);
            }
            // Every red pixel in the frame has to fall inside some note's geometry, so nothing
            // else in the frame is red.
            QCOMPARE(testing::countPixels(frame, red), redInNotes);
        }
    }

    // ------------------------------------------------------------ "Other"

    void otherTakesTheBoxTexts_data() { testing::addUnitSystemRows(); }

    // "Other" stores the box texts as text values; its model number is one past the last catalogue
    // number, 9 for fatigue and 6 for rutting.
    void otherTakesTheBoxTexts() {
        QFETCH(bool, metric);
        frmmodels& f = models(metric);
        const auto& m = projectData().ModelChoice;
        // No model before: the empty texts.
        f.Option17->setValue(true);
        // No rutting model had been chosen, so both boxes are empty and F4 and F5 become empty
        // strings.
        QCOMPARE(m.RuttingModel, Value(6));
        QCOMPARE(m.RuttingF4, Value(std::string()));
        QCOMPARE(m.RuttingF5, Value(std::string()));
        QVERIFY(f.txt_f4->isEnabled() && f.txt_f5->isEnabled());

        // After the Asphalt Institute model, without typing: its texts, so f1 becomes 0.00432.
        f.Option7->setValue(true);
        f.Option16->setValue(true);
        QCOMPARE(m.FatigueModel, Value(9));
        // f1 is stored as the text in the box here, unlike the exact number stored when the entry
        // itself is chosen (see tickingChoosesTheAsphaltInstitute).
        QCOMPARE(m.FatigueF1, Value("4.320E-03"));
        QCOMPARE(m.FatigueF2, Value("3.291"));
        QCOMPARE(m.FatigueF3, Value("0.854"));
        for (TextBox* b : fatigueBoxes(f)) QVERIFY(b->isEnabled());

        // Typing stores the text as typed.
        f.txt_f1->setText("1E-5");
        QCOMPARE(m.FatigueF1, Value("1E-5"));
        f.txt_f5->setText("4.2x");
        QCOMPARE(m.RuttingF5, Value("4.2x"));

        // A catalogue choice after "Other" discards what was typed.
        f.Option1->setValue(true);
        QCOMPARE(f.txt_f1->text(), QString("5.000E-06"));
        QVERIFY(!f.txt_f1->isEnabled());
        // The values return to numbers, not to the texts shown in the boxes.
        QCOMPARE(m.FatigueF1, Value(5.0E-06));
        QCOMPARE(m.FatigueF2, Value(3));
        QCOMPARE(m.FatigueF3, Value(0));
    }

    // The arrow keys walk each frame's rows as they stand on the screen, round from the last row
    // to the first, past the entries that cannot be chosen; each step chooses its model.
    void arrowKeysWalkTheRowsOnTheScreen_data() { testing::addUnitSystemRows(); }

    void arrowKeysWalkTheRowsOnTheScreen() {
        QFETCH(bool, metric);
        frmmodels& f = models(metric);
        f.Check1->setValue(CheckBox::Checked);  // each criterion ticked chooses the Asphalt Institute
        f.Check2->setValue(CheckBox::Checked);
        f.Show();
        // Waits for the window to become active so that focus changes and key events reach the
        // form.
        QVERIFY(QTest::qWaitForWindowActive(&f));
        // In the fatigue walk Right acts as Down and Left as Up: Right from Option16 ("Other", the
        // last row) goes round to Option6, the first, and Down from Option3 lands on Option5,
        // passing Option18's row. In the rutting walk, Up from Option11 goes round to Option17,
        // passing the two rows above it that cannot be chosen.
        struct Step {
            Qt::Key key;
            int option;  // OptionN chosen
            int model;   // FatigueModel or RuttingModel
        };
        // Puts focus on from, then sends each key to whichever widget has focus, so every step
        // starts where the previous one left off; after each key it checks that focus moved to the
        // expected option, that the option is set and that the matching model number is stored.
        const auto walk = [&](OptionButton* from, bool fatigue, const std::vector<Step>& steps) {
            from->setFocus(Qt::TabFocusReason);
            for (const Step& step : steps) {
                QTest::keyClick(QApplication::focusWidget(), step.key);
                OptionButton* chosen = optionN(f, step.option);
                QCOMPARE(QApplication::focusWidget(), chosen);
                QVERIFY(chosen->Value());
                const auto& m = projectData().ModelChoice;
                QCOMPARE(fatigue ? m.FatigueModel : m.RuttingModel, Value(step.model));
            }
        };
        // Fatigue rows: Arizona DOT, ARE, BRRC, CHEVRON (not available), FHWA, Illinois DOT, SHELL,
        // AI, TRRL, U.S. Army Corps of Engineers, Other.
        walk(f.Option7, true,
             {{Qt::Key_Up, 8, 7}, {Qt::Key_Down, 7, 6}, {Qt::Key_Down, 2, 1}, {Qt::Key_Down, 9, 8},
              {Qt::Key_Down, 16, 9}, {Qt::Key_Right, 6, 5}, {Qt::Key_Left, 16, 9}, {Qt::Key_Down, 6, 5},
              {Qt::Key_Down, 4, 3}, {Qt::Key_Down, 3, 2}, {Qt::Key_Down, 5, 4}, {Qt::Key_Up, 3, 2}});
        // Rutting rows: Arizona DOT, Austin (both not available), BRRC, CHEVRON, FHWA, Illinois DOT
        // (both not available), SHELL, AI, TRRL, U.S. Army Corps of Engineers, Other.
        walk(f.Option13, false,
             {{Qt::Key_Up, 14, 4}, {Qt::Key_Up, 15, 5}, {Qt::Key_Up, 11, 1}, {Qt::Key_Up, 17, 6},
              {Qt::Key_Down, 11, 1}, {Qt::Key_Down, 15, 5}, {Qt::Key_Down, 14, 4}, {Qt::Key_Down, 13, 3},
              {Qt::Key_Down, 10, 0}, {Qt::Key_Down, 12, 2}});
        // The fatigue walk ended on Option3, so this checks that walking the rutting rows left
        // that choice in place.
        QVERIFY(f.Option3->Value());  // the other frame kept its choice
    }

    // ------------------------------------------------------------ criteria

    void tickingChoosesTheAsphaltInstitute_data() { testing::addUnitSystemRows(); }

    void tickingChoosesTheAsphaltInstitute() {
        QFETCH(bool, metric);
        frmmodels& f = models(metric);
        // A fresh form is at the design height with both frames hidden and the buttons at 5160
        // twips.
        QCOMPARE(f.ScaleHeight(), kDesignClientHeight);
        QVERIFY(f.Frame1->isHidden() && f.Frame2->isHidden());
        QVERIFY(buttonsAt(f, 5160));

        // "Other" with a typed f1 is chosen first, to show that ticking replaces both an earlier
        // choice and typed text.
        f.Option16->setValue(true);
        f.txt_f1->setText("2E-3");
        f.Check1->setValue(CheckBox::Checked);
        const auto& m = projectData().ModelChoice;
        QVERIFY(f.Option7->Value());
        QCOMPARE(f.txt_f1->text(), QString("4.320E-03"));
        QCOMPARE(f.txt_f2->text(), QString("3.291"));
        QCOMPARE(f.txt_f3->text(), QString("0.854"));
        for (TextBox* b : fatigueBoxes(f)) QVERIFY(!b->isEnabled());
        QCOMPARE(m.FatigueModel, Value(6));
        // The stored f1 is the exact catalogue number, not the 4.320E-03 shown in the box.
        QCOMPARE(m.FatigueF1, Value(0.004201300510141023));
        QCOMPARE(m.FatigueF2, Value(3.291));
        QCOMPARE(m.FatigueF3, Value(0.854));
        QVERIFY(!f.Frame1->isHidden() && f.Frame2->isHidden());
        // With a frame shown, the buttons move down to 5566 twips.
        QVERIFY(buttonsAt(f, 5566));
        // The expanded window shows the buttons whole.
        QVERIFY(f.Command1->Top() + f.Command1->Height() <= f.ScaleHeight());

        f.Check2->setValue(CheckBox::Checked);
        QVERIFY(f.Option13->Value());
        QCOMPARE(m.RuttingModel, Value(3));
        QCOMPARE(m.RuttingF4, Value(1.365E-09));
        QCOMPARE(m.RuttingF5, Value(4.477));
        QCOMPARE(f.txt_f4->text(), QString("1.365E-09"));
        QVERIFY(!f.Frame2->isHidden());
        // Kept so that unticking one criterion while the other stays ticked can be shown to leave
        // this height unchanged.
        const int expanded = f.ScaleHeight();

        // Unticking one while the other stays: only its frame goes.
        f.Option1->setValue(true);
        f.Check1->setValue(CheckBox::Unchecked);
        QVERIFY(f.Frame1->isHidden() && !f.Frame2->isHidden());
        QCOMPARE(f.ScaleHeight(), expanded);
        QVERIFY(buttonsAt(f, 5566));
        // Unticking keeps the choice and the coefficients.
        QVERIFY(f.Option1->Value());
        QCOMPARE(m.FatigueModel, Value(0));
        QCOMPARE(m.FatigueF1, Value(5.0E-06));

        // Both unticked: collapsed.
        f.Check2->setValue(CheckBox::Unchecked);
        QVERIFY(f.Frame1->isHidden() && f.Frame2->isHidden());
        // Collapsing gives 1365 twips, smaller than the design height, with the buttons moved up
        // to 720 twips.
        QCOMPARE(f.ScaleHeight(), kCollapsedClientHeight);
        QVERIFY(buttonsAt(f, 720));
        // The rutting choice made by ticking also survives the untick.
        QCOMPARE(m.RuttingModel, Value(3));
    }

    // Only a stored 1 ticks a criterion on load; 0, an empty Value, 2 and -1 all leave it
    // unticked.
    void loadTicksTheStoredCriteria_data() {
        QTest::addColumn<bool>("metric");
        QTest::addColumn<Value>("fatigue");
        QTest::addColumn<Value>("rutting");
        QTest::addColumn<bool>("fatigueTicked");
        QTest::addColumn<bool>("ruttingTicked");
        for (const bool metric : {false, true}) {
            const char* m = metric ? "metric" : "US";
            QTest::addRow("%s both", m) << metric << Value(1) << Value(1) << true << true;
            QTest::addRow("%s fatigue only", m) << metric << Value(1) << Value(0) << true << false;
            QTest::addRow("%s rutting, fatigue empty", m) << metric << Value() << Value(1) << false << true;
            QTest::addRow("%s neither, 2", m) << metric << Value(2) << Value(-1) << false << false;
        }
    }

    void loadTicksTheStoredCriteria() {
        QFETCH(bool, metric);
        QFETCH(Value, fatigue);
        QFETCH(Value, rutting);
        QFETCH(bool, fatigueTicked);
        QFETCH(bool, ruttingTicked);
        auto& m = projectData().ModelChoice;
        m.FatigueCriterion = fatigue;
        m.RuttingCriterion = rutting;
        // The criteria are set before this form is first reached, so its load sees them.
        frmmodels& f = models(metric);
        QCOMPARE(f.Check1->Value() == CheckBox::Checked, fatigueTicked);
        QCOMPARE(f.Check2->Value() == CheckBox::Checked, ruttingTicked);
        QCOMPARE(f.Frame1->isHidden(), !fatigueTicked);
        QCOMPARE(f.Frame2->isHidden(), !ruttingTicked);
        // The load writes the criteria back as 1 or 0, so 2, -1 and an empty Value all end up as
        // 0.
        QCOMPARE(m.FatigueCriterion, fatigueTicked ? Value(1) : Value(0));
        QCOMPARE(m.RuttingCriterion, ruttingTicked ? Value(1) : Value(0));
        // Ticking on load chooses the same defaults as ticking by hand: fatigue model 6 and
        // rutting model 3.
        if (fatigueTicked) QCOMPARE(m.FatigueModel, Value(6));
        if (ruttingTicked) QCOMPARE(m.RuttingModel, Value(3));
        // Any ticked criterion makes the window taller than the design height; with none ticked it
        // is not taller.
        QCOMPARE(f.ScaleHeight() > kDesignClientHeight, fatigueTicked || ruttingTicked);
    }

    // ------------------------------------------------------------ Next

    void nextChecks_data() {
        QTest::addColumn<bool>("metric");
        QTest::addColumn<int>("criteria");    // 1 fatigue, 2 rutting, 3 both, 0 none
        QTest::addColumn<int>("fatigueOption");  // OptionN chosen after ticking, 0 none, -1 unchosen
        QTest::addColumn<int>("ruttingOption");
        QTest::addColumn<QStringList>("typed");  // f1..f5 typed after choosing ("-" keeps the box)
        QTest::addColumn<QString>("message");    // the first failing check, empty when Next passes
        // A "-" in every place leaves all five boxes as the choices left them.
        const QStringList keep = {"-", "-", "-", "-", "-"};
        // Returns its argument unchanged; it exists because a braced list cannot be streamed into
        // a test row directly.
        const auto typed = [](QStringList t) { return t; };
        for (const bool metric : {false, true}) {
            // Adds a row named after the unit system and streams metric as its first column,
            // returning the row so the other columns can follow.
            const auto row = [&](const char* name) -> QTestData& {
                return QTest::addRow("%s %s", metric ? "metric" : "US", name) << metric;
            };
            // The twins word the invalid-value message differently; both name the coefficient by
            // number.
            const auto check = [&](int f) {
                return metric ? QString("The value of f%1 has to be number").arg(f)
                              : QString("Please check the value of f%1").arg(f);
            };
            row("no criterion") << 0 << 0 << 0 << keep << "You must choose a failure criteria";
            // -1 unsets Option7, the model that ticking chose, so no fatigue entry is left set.
            row("no fatigue model") << 1 << -1 << 0 << keep << "Choose a Fatigue Model";
            // Both criteria are ticked; fatigue keeps its default, but Option13 is unset, so only
            // the rutting model is missing.
            row("no rutting model") << 3 << 0 << -1 << keep << "Choose a Rutting Model";
            // 0 for both options keeps the defaults that ticking chose, Option7 and Option13.
            row("AI both") << 3 << 0 << 0 << keep << "";
            row("catalogue both") << 3 << 8 << 14 << keep << "";
            row("other f1 empty") << 1 << 16 << 0 << typed({"", "3", "0", "-", "-"}) << "Please enter the value of f1";
            row("other f3 empty") << 1 << 16 << 0 << typed({"1", "3", "", "-", "-"}) << "Please enter the value of f3";
            // The "0" in f1 would fail its value check, yet the empty f3 is reported: every
            // emptiness check runs before any value check.
            row("other empty before bad") << 1 << 16 << 0 << typed({"0", "3", "", "-", "-"})
                                          << "Please enter the value of f3";
            row("other f1 zero") << 1 << 16 << 0 << typed({"0", "3", "0", "-", "-"}) << check(1);
            // A single space counts as entered but fails as a value.
            row("other f1 blank") << 1 << 16 << 0 << typed({" ", "3", "0", "-", "-"}) << check(1);
            row("other f2 negative") << 1 << 16 << 0 << typed({"1", "-3", "0", "-", "-"}) << check(2);
            // Zero passes for f3, while a zero in f1 or f5 fails.
            row("other f3 zero passes") << 1 << 16 << 0 << typed({"1", "3", "0", "-", "-"}) << "";
            row("other f3 negative") << 1 << 16 << 0 << typed({"1", "3", "-0.5", "-", "-"}) << check(3);
            // 1E400 is beyond the range of a double, so it fails like text.
            row("other f3 beyond a double") << 1 << 16 << 0 << typed({"1", "3", "1E400", "-", "-"}) << check(3);
            // Text after a leading number is accepted: "3.5abc" passes.
            row("other f2 leading number") << 1 << 16 << 0 << typed({"1", "3.5abc", "0", "-", "-"}) << "";
            row("other f1 at the bound") << 1 << 16 << 0 << typed({"1E-99", "3", "0", "-", "-"}) << "";
            row("other f4 empty") << 2 << 0 << 17 << typed({"-", "-", "-", "", "4"}) << "Please enter the value of f4";
            row("other f5 zero") << 2 << 0 << 17 << typed({"-", "-", "-", "1E-9", "0"}) << check(5);
            row("other f4 text") << 3 << 0 << 17 << typed({"-", "-", "-", "abc", "4"}) << check(4);
            // With all five boxes empty, f1 is reported first, so the fatigue boxes are checked
            // before the rutting ones.
            row("other both empty: f1 first") << 3 << 16 << 17 << typed({"", "", "", "", ""})
                                              << "Please enter the value of f1";
            row("other rutting passes") << 2 << 0 << 17 << typed({"-", "-", "-", "1E-9", "4.5"}) << "";
            // An unticked criterion's "Other" is not checked.
            row("hidden other unchecked") << 1 << 0 << 17 << typed({"-", "-", "-", "", ""}) << "";
        }
    }

    void nextChecks() {
        QFETCH(bool, metric);
        QFETCH(int, criteria);
        QFETCH(int, fatigueOption);
        QFETCH(int, ruttingOption);
        QFETCH(QStringList, typed);
        QFETCH(QString, message);
        frmmodels& f = models(metric);
        f.Show();
        // Applies only to rows whose rutting frame stays hidden: the choice is made before any
        // tick. Rows that tick rutting choose after ticking instead, because ticking selects the
        // default model.
        if (ruttingOption > 0 && !(criteria & 2)) optionN(f, ruttingOption)->setValue(true);  // in the hidden frame
        if (criteria & 1) f.Check1->setValue(CheckBox::Checked);
        if (criteria & 2) f.Check2->setValue(CheckBox::Checked);
        if (fatigueOption > 0) optionN(f, fatigueOption)->setValue(true);
        if (fatigueOption < 0) f.Option7->setValue(false);
        if (ruttingOption > 0) optionN(f, ruttingOption)->setValue(true);
        if (ruttingOption < 0) f.Option13->setValue(false);
        const std::array<TextBox*, 5> boxes = {f.txt_f1, f.txt_f2, f.txt_f3, f.txt_f4, f.txt_f5};
        // Boxes are typed after the choices, since choosing a catalogue entry rewrites them.
        for (int i = 0; i < 5; ++i)
            if (typed[i] != "-") boxes[i]->setText(typed[i]);
        auto& m = projectData().ModelChoice;
        // The criteria are cleared, so the checks below show whether Next stored them.
        m.FatigueCriterion = Value();
        m.RuttingCriterion = Value();

        // An expected message is scripted before the click, with OK as the answer; messages() then
        // counts those raised, which must be exactly 0 or 1.
        if (!message.isEmpty()) ui.script().expectMsgBox(message, vbOKOnly, "", vbOK);
        const bool generalDataShown = korvex::testing::twinShowsModally<FRMGEN, FRMGEN_Metric>(
            metric, [&] { f.Command1->click(); });

        QCOMPARE(generalDataShown, message.isEmpty());
        QCOMPARE(ui.script().messages().size(), std::size_t(message.isEmpty() ? 0 : 1));
        // The form stays visible only when a check fails; when Next passes, the general data form
        // takes its place.
        QCOMPARE(f.isVisible(), !message.isEmpty());
        // The no-criterion and "Choose..." failures come before anything is stored, while a pass
        // or a coefficient failure happens after the criteria are stored.
        const bool choiceChecked = criteria != 0 && !message.startsWith("Choose");
        if (choiceChecked) {
            // Stored before the coefficient checks, and kept when they fail.
            QCOMPARE(m.FatigueCriterion, Value((criteria & 1) ? 1 : 0));
            QCOMPARE(m.RuttingCriterion, Value((criteria & 2) ? 1 : 0));
            // An unticked criterion's model is stored as its default whatever was chosen in the
            // hidden frame: in "hidden other unchecked", Option17 was chosen, yet RuttingModel
            // must read 3.
            if (!(criteria & 2)) QCOMPARE(m.RuttingModel, Value(3));
            if (!(criteria & 1)) QCOMPARE(m.FatigueModel, Value(6));
        } else {
            QVERIFY(m.FatigueCriterion.isEmpty() && m.RuttingCriterion.isEmpty());
        }
    }

    // US form only: a passing Next leaves the typed texts as text, "3.5abc" included, and stores
    // the default 3 for the unticked rutting criterion.
    void nextKeepsTheTypedTexts() {
        frmmodels& f = models(false);
        f.Check1->setValue(CheckBox::Checked);
        f.Option16->setValue(true);
        f.txt_f1->setText("2.5E-3");
        f.txt_f2->setText("3.5abc");
        f.txt_f3->setText("0");
        QVERIFY(korvex::testing::showsModally<FRMGEN>([&] { f.Command1->click(); }));
        const auto& m = projectData().ModelChoice;
        QCOMPARE(m.FatigueF1, Value("2.5E-3"));
        QCOMPARE(m.FatigueF2, Value("3.5abc"));
        QCOMPARE(m.FatigueModel, Value(9));
        QCOMPARE(m.RuttingModel, Value(3));
    }

    // ------------------------------------------------------------ Previous, print

    void previousChecksTheChoiceOnly_data() { testing::addUnitSystemRows(); }

    // Previous runs the same criterion and model checks as Next, with the same messages, but not
    // the coefficient checks.
    void previousChecksTheChoiceOnly() {
        QFETCH(bool, metric);
        frmmodels& f = models(metric);
        f.Show();
        ui.script().expectMsgBox("You must choose a failure criteria", vbOKOnly, "", vbOK);
        QVERIFY(!materialsShownBy(metric, [&] { f.Command2->click(); }));
        QVERIFY(f.isVisible());

        f.Check2->setValue(CheckBox::Checked);
        f.Option13->setValue(false);
        ui.script().expectMsgBox("Choose a Rutting Model", vbOKOnly, "", vbOK);
        // The rutting frame has no model set, so Previous fails with the model message and the
        // form stays.
        f.Command2->click();

        // "Other" with empty boxes: no coefficient check, no criterion stored.
        f.Option17->setValue(true);
        f.txt_f4->setText("");
        // FatigueModel is set to 2 by hand while fatigue is unticked; Previous must store 6, the
        // default for an unticked criterion.
        projectData().ModelChoice.FatigueModel = 2;
        projectData().ModelChoice.RuttingCriterion = Value();
        QVERIFY(materialsShownBy(metric, [&] { f.Command2->click(); }));
        QVERIFY(!f.isVisible());
        QCOMPARE(projectData().ModelChoice.FatigueModel, Value(6));
        QVERIFY(projectData().ModelChoice.RuttingCriterion.isEmpty());
    }

    void printThisForm() {
        for (bool metric : {false, true}) {
            frmmodels& f = models(metric);
            // Runs the shared print check on each twin, with its own print button and form name.
            testing::checkPrintThisForm(ui, *f.cmdPrint, f.Name());
        }
    }

    // The twins share a caption and differ in tooltips: the metric Previous reads "To ..." rather
    // than "Go To ...", and the metric Command4 has no tooltip at all.
    void differencesOfTheTwins() {
        frmmodels& us = models(false);
        frmmodels& metric = models(true);
        QCOMPARE(us.Caption(), QString("Date Entry Form (3/5): MODELS"));
        QCOMPARE(metric.Caption(), QString("Date Entry Form (3/5): MODELS"));
        QCOMPARE(us.Command2->toolTip(), QString("Go To Material Types Data form"));
        QCOMPARE(metric.Command2->toolTip(), QString("To Material Types Data form"));
        QCOMPARE(us.Command4->toolTip(), QString("Exit"));
        QVERIFY(metric.Command4->toolTip().isEmpty());
        QCOMPARE(us.Command1->toolTip(), QString("To General Data Entry Form"));
        // The same choices store the same values in both.
        us.Check1->setValue(CheckBox::Checked);
        // A copy is needed because the next line resets the live record.
        const ModelChoiceRecord fromUs = projectData().ModelChoice;
        // Resetting between the two ticks ensures the metric twin's values cannot be left over
        // from the US form.
        projectData().ModelChoice = {};
        metric.Check1->setValue(CheckBox::Checked);
        const ModelChoiceRecord& fromMetric = projectData().ModelChoice;
        QCOMPARE(fromMetric.FatigueModel, fromUs.FatigueModel);
        QCOMPARE(fromMetric.FatigueF1, fromUs.FatigueF1);
        QCOMPARE(fromMetric.FatigueF2, fromUs.FatigueF2);
        QCOMPARE(fromMetric.FatigueF3, fromUs.FatigueF3);
    }
};

QTEST_MAIN(TestFrmmodels)
#include "test_frmmodels.moc"
