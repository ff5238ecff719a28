// Leaving the data entry in both unit systems: the completeness check of forms 1 to 4 as one table
// of cases, the Exit buttons of the four forms with the coefficient and months checks, and the
// abandon offered by the Next of forms 1, 2 and 4.
#include <QtTest>
#include <functional>

#include "app/project_data.h"
#include "input/ui/data_entry_exit.h"
#include "tests/support/data_entry_fixture.h"
#include "tests/support/scripted_qtest.h"

using namespace korvex;
using testing::DataEntryForms;
using testing::fillCompleteForms;

namespace {

// kA and kB differ only in the capital D of "Data"; each case expects one or the other, so the
// exact casing is part of what is checked.
const QString kA = "The data will be lost. Are you sure?";
const QString kB = "The Data will be lost. Are you sure?";
// The Next of a form with a gap shows this with Retry and Cancel; only Cancel goes on to
// kAbandonWarning.
const QString kGapBox = "You must complete the Data Entry in this form";
const QString kAbandonWarning = "You will exit from the Data Entry and The Data may be lost. Are you sure?";

// The question for a gap found in form number form; for example, question(2) names "form No. 2".
QString question(int form) {
    return QString("Data entry is not complete in form No. %1. Do you still want to exit?").arg(form);
}
// The metric gravel cases expect this question in place of question(1).
const QString kThisForm = "Data entry is not complete in this form. Do you still want to exit?";

// GeneralData breaks out of the switch to the shared return, so every enum value yields a form.
Form& formOf(const DataEntryForms& f, DataEntryForm which) {
    switch (which) {
    case DataEntryForm::Pavement: return f.pave();
    case DataEntryForm::Materials: return f.mat();
    case DataEntryForm::Models: return f.models();
    case DataEntryForm::GeneralData: break;
    }
    return f.gen();
}

// The Exit button is Command2 on the pavement form, Command3 on materials, and Command4 on the
// models and general data forms.
CommandButton* exitButton(const DataEntryForms& f, DataEntryForm which) {
    switch (which) {
    case DataEntryForm::Pavement: return f.pave().Command2;
    case DataEntryForm::Materials: return f.mat().Command3;
    case DataEntryForm::Models: return f.models().Command4;
    case DataEntryForm::GeneralData: break;
    }
    return f.gen().Command4;
}

// Gathers the texts of four boxes, used to compare form 4's grid before and after an abandon.
QStringList texts(const std::array<TextBox*, 4>& row) {
    QStringList t;
    for (const TextBox* b : row) t << b->text();
    return t;
}

void empty(std::initializer_list<TextBox*> boxes) {
    for (TextBox* b : boxes) b->setText("");
}

// Complete forms filled afresh: the start-up state, no window loaded.
DataEntryForms freshCompleteForms(bool metric, int structure) {
    // The start-up state is restored and the forms are cleared before filling, so no form left
    // from an earlier case carries its texts into this one.
    restoreStartUpState();
    forms().clear();
    return fillCompleteForms(metric, structure);
}

// Both criteria ticked, each with a model of the engineer's own; the models form.
frmmodels& ownModels(const DataEntryForms& f) {
    // Check1 is left alone because the complete forms already have it ticked: the "no criterion"
    // case only unticks Check1 to produce a gap.
    frmmodels& m = f.models();
    m.Check2->setValue(CheckBox::Checked);
    m.Option16->setValue(true);
    m.Option17->setValue(true);
    return m;
}

}  // namespace

// init and cleanup bracket every test function with a fresh UiSession.
class TestDataEntryExit : public QObject {
    Q_OBJECT
    testing::UiSession ui;

private slots:
    void init() { ui.startAfresh(); }
    void cleanup() { ui.finish(); }

    // The cases of the check, each from complete forms with one change, in both unit systems. A
    // case gives the gap of each system (they differ only in the gravel rule).
    void checkDataComplete() {
        using Change = std::function<void(const DataEntryForms&)>;
        using Gap = std::optional<DataEntryGap>;
        // An empty Gap means the expected result is "complete".
        const Gap none;
        // Builds an expected gap from the form number, the question (question(form) unless q is
        // given) and the warning.
        const auto gap = [](int form, const QString& warning, const QString& q = {}) {
            return Gap(DataEntryGap{form, q.isEmpty() ? question(form) : q, warning});
        };
        struct Case {
            const char* name;
            int structure;
            DataEntryForm caller;
            Change change;
            Gap us, metric;
        };
        const auto nothing = [](const DataEntryForms&) {};
        const DataEntryForm pave = DataEntryForm::Pavement, mat = DataEntryForm::Materials,
                            gen = DataEntryForm::GeneralData;
        // Ticks revertogravel and empties Text7. This is the one place where US and metric differ:
        // from form 1, US expects question(1) with kB while metric expects kThisForm, and from
        // form 2 neither finds a gap.
        const auto gravel = [](const DataEntryForms& f) {
            f.pave().revertogravel->setValue(CheckBox::Checked);
            f.pave().Text7->setText("");
        };
        // Each case starts from complete forms of structure 0, 1 or 2, makes one change, and runs
        // the check as called from caller. The expected gap gives the first form found and the
        // warning that goes with it.
        const Case cases[] = {
            {"complete", 0, pave, nothing, none, none},
            {"empty pavement temperature", 0, mat, [](auto& f) { empty({f.pave().Text5}); }, gap(1, kA), gap(1, kA)},
            {"no failure mode", 1, pave, [](auto& f) { f.pave().Option2->setValue(false); }, gap(1, kA), gap(1, kA)},
            {"FULL AC without the old asphalt's thickness", 2, gen, [](auto& f) { empty({f.pave().Text3[1]}); },
             gap(1, kA), gap(1, kA)},
            {"BS ONLY with an empty fifth row", 1, pave,
             [](auto& f) { empty({f.pave().Text1[4], f.pave().Text2[4], f.pave().Text3[3]}); }, none, none},
            {"a blank and N/A count as filled", 0, pave,
             [](auto& f) {
                 // A blank, " N/A" and letters all count as filled, so the check looks only at
                 // whether a box is empty, not whether it holds a number.
                 f.pave().Text5->setText(" ");
                 f.pave().Text1[1]->setText(" N/A");
                 f.gen().Text1[3]->setText("abc");
             },
             none, none},
            {"no structure: only the rules without one", 0, pave,
             [](auto& f) {
                 // With Option1[0] of form 1 cleared, neither the empty temperature nor the
                 // missing subgrade type counts as a gap.
                 f.pave().Option1[0]->setValue(false);
                 empty({f.pave().Text5});
                 f.mat().Option3[0]->setValue(false);
             },
             none, none},
            {"no structure, an empty base K box", 0, pave,
             [](auto& f) {
                 // Even with no structure, the empty second base K box is a gap in form 2.
                 f.pave().Option1[0]->setValue(false);
                 empty({f.mat().Text2[1]});
             },
             gap(2, kB), gap(2, kB)},
            {"BS ONLY without a base type", 1, pave, [](auto& f) { f.mat().Option2[0]->setValue(false); },
             gap(2, kA), gap(2, kA)},
            {"FULL AC without a subgrade type", 2, pave, [](auto& f) { f.mat().Option1[0]->setValue(false); },
             gap(2, kB), gap(2, kB)},
            {"LINEAR subgrade without K", 0, pave,
             [](auto& f) {
                 // With Option1[2] selected, the emptied subgrade K boxes are not a gap.
                 f.mat().Option1[2]->setValue(true);
                 empty({f.mat().Text1[0], f.mat().Text1[1]});
             },
             none, none},
            {"FINE subgrade without K1", 0, pave, [](auto& f) { empty({f.mat().Text1[0]}); }, gap(2, kB), gap(2, kB)},
            {"CEMENT T.B. base without K", 1, pave,
             [](auto& f) {
                 // With Option2[2] selected, the base needs neither K box.
                 f.mat().Option2[2]->setValue(true);
                 empty({f.mat().Text2[0], f.mat().Text2[1]});
             },
             none, none},
            {"GRANULAR base without K2", 1, pave, [](auto& f) { empty({f.mat().Text2[1]}); }, gap(2, kB), gap(2, kB)},
            {"BS ONLY without subbase K", 1, pave, [](auto& f) { empty({f.mat().Text3[0], f.mat().Text3[1]}); }, none,
             none},
            {"BS AND SBS without subbase K", 0, pave, [](auto& f) { empty({f.mat().Text3[0]}); }, gap(2, kB),
             gap(2, kB)},
            {"only the rutting criterion", 0, pave,
             [](auto& f) {
                 // Rutting alone is enough; form 3 has a gap only when neither criterion is
                 // ticked.
                 f.models().Check2->setValue(CheckBox::Checked);
                 f.models().Check1->setValue(CheckBox::Unchecked);
             },
             none, none},
            {"no criterion", 0, gen, [](auto& f) { f.models().Check1->setValue(CheckBox::Unchecked); }, gap(3, kB),
             gap(3, kB)},
            {"tire data emptied", 0, pave, [](auto& f) { empty({f.gen().Text1[0], f.gen().Text1[1], f.gen().Text1[2]}); },
             none, none},
            {"past ESALs empty, past traffic not included", 0, pave, [](auto& f) { empty({f.gen().Text1[4]}); }, none,
             none},
            {"past ESALs empty, past traffic included", 0, pave,
             [](auto& f) {
                 // Ticking Check1 of form 4 makes the emptied Text1[4] a gap.
                 empty({f.gen().Text1[4]});
                 f.gen().Check1->setValue(CheckBox::Checked);
             },
             gap(4, kB), gap(4, kB)},
            {"FULL AC with an empty base/subbase cell", 2, pave, [](auto& f) { empty({f.gen().Text3[2]}); }, none,
             none},
            {"BS ONLY with an empty base/subbase cell", 1, pave, [](auto& f) { empty({f.gen().Text3[2]}); },
             gap(4, kA), gap(4, kA)},
            {"empty shift factor", 0, pave, [](auto& f) { empty({f.gen().Text1[6]}); }, gap(4, kB), gap(4, kB)},
            {"FULL AC, empty shift factor", 2, pave, [](auto& f) { empty({f.gen().Text1[5]}); }, gap(4, kB),
             gap(4, kB)},
            {"empty shift factor and grid cell", 0, pave, [](auto& f) { empty({f.gen().Text1[6], f.gen().Text5[0]}); },
             gap(4, kA), gap(4, kA)},
            {"gaps in forms 1 and 4", 0, gen, [](auto& f) { empty({f.pave().Text5, f.gen().Text2[3]}); }, gap(1, kA),
             gap(1, kA)},
            {"gravel modulus empty, from form 1", 0, pave, gravel, gap(1, kB), gap(1, kB, kThisForm)},
            {"gravel modulus empty, from form 2", 0, mat, gravel, none, none},
            {"gravel modulus and subgrade K empty, from form 1", 0, pave,
             [gravel](auto& f) {
                 // With both the gravel and subgrade K boxes empty, the US check stops at form 1
                 // with kB, while the metric check reports form 2 instead.
                 gravel(f);
                 empty({f.mat().Text1[1]});
             },
             gap(1, kB), gap(2, kB)},
            {"gravel modulus and shift factor empty, from form 1", 0, pave,
             [gravel](auto& f) {
                 // With the gravel box and Text1[5] empty, both systems stop at form 1, metric
                 // again with kThisForm.
                 gravel(f);
                 empty({f.gen().Text1[5]});
             },
             gap(1, kB), gap(1, kB, kThisForm)},
        };
        // Every case runs in both unit systems from freshly filled forms; CheckDataComplete must
        // only report, leaving projectData exactly as it was.
        for (const bool metric : {false, true}) {
            for (const Case& c : cases) {
                const DataEntryForms f = freshCompleteForms(metric, c.structure);
                c.change(f);
                const ProjectData before = projectData();
                const Gap found = CheckDataComplete(metric, c.caller);
                const Gap& expected = metric ? c.metric : c.us;
                const QString where = QString("%1 (%2)").arg(c.name, metric ? "metric" : "US");
                // On a mismatch the message shows the question and warning actually found, or
                // "complete".
                QVERIFY2(found == expected,
                         qPrintable(where + ": " + (found ? found->question + " / " + found->warning : "complete")));
                QVERIFY2(projectData() == before, qPrintable(where));
            }
        }
    }

    // Complete forms: each Exit hides its form at once and keeps everything; a gap found from any
    // of them gives the same question, and No, or Yes then No, changes nothing.
    void exitKeepsCompleteDataAndAsksOnAGap() {
        // Each of the four Exit buttons is tried in both systems.
        for (const bool metric : {false, true}) {
            for (const DataEntryForm which : {DataEntryForm::Pavement, DataEntryForm::Materials,
                                              DataEntryForm::Models, DataEntryForm::GeneralData}) {
                const DataEntryForms f = freshCompleteForms(metric, 0);
                Form& w = formOf(f, which);
                w.Show();
                ProjectData before = projectData();
                // With complete forms, Exit hides the form with no message box and changes
                // nothing; Text4 keeps the "2" from the fill.
                exitButton(f, which)->click();
                QVERIFY(w.isHidden());
                QVERIFY(projectData() == before);
                QCOMPARE(f.pave().Text4->text(), QString("2"));

                // These two emptied boxes give gaps in forms 1 and 4, yet the question names form
                // 1 whichever form's Exit is pressed.
                empty({f.pave().Text4, f.gen().Text2[0]});
                w.Show();
                before = projectData();
                // Answers are queued before the click in the order the boxes appear. The first
                // click is answered No; the second is answered Yes, then No at the warning; both
                // leave the form shown.
                ui.script().expectMsgBox(question(1), vbYesNo, "Data Entry Error", vbNo);
                exitButton(f, which)->click();
                ui.script().expectMsgBox(question(1), vbYesNo, "Data Entry Error", vbYes);
                ui.script().expectMsgBox(kA, vbYesNo, "Warning Message", vbNo);
                exitButton(f, which)->click();
                QVERIFY(w.isVisible());
                QVERIFY(projectData() == before);
                // Text5 still holds its "2" after the refused abandon.
                QCOMPARE(f.pave().Text5->text(), QString("2"));
                w.Hide();
            }
        }
    }

    // Yes, Yes: the form is hidden and every input is back at its defaults. Form 4's grid keeps its
    // texts on the US Exit only; SeasonData is emptied either way.
    void exitAbandons_data() {
        // One row each for forms 1, 3 and 4 in each system; gridKept is true only for the US form
        // 4.
        QTest::addColumn<bool>("metric");
        QTest::addColumn<int>("form");
        QTest::addColumn<bool>("gridKept");
        for (const bool metric : {false, true}) {
            const char* system = metric ? "metric" : "US";
            QTest::addRow("%s form 1", system) << metric << 1 << false;
            QTest::addRow("%s form 3", system) << metric << 3 << false;
            QTest::addRow("%s form 4", system) << metric << 4 << !metric;
        }
    }
    void exitAbandons() {
        QFETCH(bool, metric);
        QFETCH(int, form);
        QFETCH(bool, gridKept);
        // Filled without the start-up reset that freshCompleteForms does.
        const DataEntryForms f = fillCompleteForms(metric, 0);
        const auto which = static_cast<DataEntryForm>(form);
        // Sets the state the abandon acts on: ZONE[6], a gap in Text4, FailureMode 3, InputMode 1
        // and a file name in form 1's caption.
        f.gen().ZONE[6]->setValue(true);
        f.pave().Text4->setText("");
        projectData().FailureMode = 3;
        projectData().InputMode = 1;
        f.pave().setCaption("Date Entry Form (1/5): PAVEMENT DATA - route.inp");
        Form& w = formOf(f, which);
        w.Show();
        const QStringList grid = texts(f.gen().Text6);
        // The form 1 gap is found first; Yes, then Yes at the warning, abandons.
        ui.script().expectMsgBox(question(1), vbYesNo, "Data Entry Error", vbYes);
        ui.script().expectMsgBox(kA, vbYesNo, "Warning Message", vbYes);
        exitButton(f, which)->click();
        QVERIFY(w.isHidden());
        // The " - route.inp" part is dropped from form 1's caption.
        QCOMPARE(f.pave().Caption(), QString("Date Entry Form (1/5): PAVEMENT DATA"));
        QCOMPARE(f.pave().Text5->text(), QString());
        QCOMPARE(texts(f.gen().Text6), gridKept ? grid : QStringList(4, QString()));
        QCOMPARE(projectData().SeasonData.SeasonMonths[0].number(), 0.0);
        QVERIFY(!f.gen().ZONE[6]->Value());
        // TrafficData[0] returns to a default that differs by system, while FailureMode and
        // InputMode keep 3 and 1.
        QCOMPARE(projectData().TrafficData[0].number(), metric ? 20.016 : 4500.0);
        QCOMPARE(projectData().FailureMode.number(), 3.0);
        QCOMPARE(projectData().InputMode.number(), 1.0);
    }

    // The coefficients of the engineer's own models, checked by the models form's Exit once the
    // forms are complete: each row gives the box, its text and whether the US and the metric Exit
    // pass it.
    void coefficientCheck_data() {
        // coefficient picks txt_f1 to txt_f5. The systems can disagree: f4 "1E-99" and f1
        // "9.999999999999999E-100" pass only the metric Exit. "2,5" passes as f2, and "abc" passes
        // as f3, which accepts 0.
        QTest::addColumn<int>("coefficient");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("usPasses");
        QTest::addColumn<bool>("metricPasses");
        QTest::addColumn<bool>("fatigueTicked");
        const struct {
            int f;
            const char* text;
            bool us, metric;
        } rows[] = {
            {1, "0", false, false},         {1, "1E-99", true, true},   {1, "9.9E-100", false, false},
            {1, "abc", false, false},       {1, "", false, false},      {1, "1E400", false, false},
            {2, "2,5", true, true},         {2, "-0.5", false, false},  {3, "0", true, true},
            {3, "-0.5", false, false},      {3, "abc", true, true},     {4, "1E-99", false, true},
            {1, "9.999999999999999E-100", false, true},                 {4, "2", true, true},
            {5, "0", false, false},         {5, "4", true, true},
        };
        // Every listed row runs with the fatigue criterion ticked.
        for (const auto& r : rows)
            QTest::addRow("f%d %s", r.f, r.text) << r.f << QString(r.text) << r.us << r.metric << true;
        // Without its criterion ticked, an "Other" fatigue model is not examined.
        QTest::addRow("f1 empty, fatigue not ticked") << 1 << QString() << true << true << false;
    }
    void coefficientCheck() {
        QFETCH(int, coefficient);
        QFETCH(QString, text);
        QFETCH(bool, usPasses);
        QFETCH(bool, metricPasses);
        QFETCH(bool, fatigueTicked);
        for (const bool metric : {false, true}) {
            // All five boxes hold "1" first, so only the box under test can fail.
            const DataEntryForms f = freshCompleteForms(metric, 0);
            frmmodels& m = ownModels(f);
            const std::array<TextBox*, 5> boxes = {m.txt_f1, m.txt_f2, m.txt_f3, m.txt_f4, m.txt_f5};
            for (TextBox* b : boxes) b->setText("1");
            boxes[static_cast<std::size_t>(coefficient - 1)]->setText(text);
            if (!fatigueTicked) m.Check1->setValue(CheckBox::Unchecked);
            m.Show();
            const bool passes = metric ? metricPasses : usPasses;
            // A failing coefficient brings one question naming that f; answering No keeps the form
            // shown.
            if (!passes)
                ui.script().expectMsgBox(
                    QString("Please check the value of f%1. Do you still want to exit?").arg(coefficient), vbYesNo,
                    "Data Entry Error", vbNo);
            m.Command4->click();
            QVERIFY2(m.isHidden() == passes, metric ? "metric" : "US");
            // The check never rewrites the typed text.
            QCOMPARE(boxes[static_cast<std::size_t>(coefficient - 1)]->text(), text);
            m.Hide();
        }
    }

    // Only the first bad coefficient is named, and a gap in the forms comes before any coefficient.
    void coefficientCheckOrder() {
        // With f2 and f4 both 0, only f2 is named. Yes leads to the kB warning, and No there keeps
        // the form shown. After form 2 loses its subgrade type, the same Exit asks about form 2
        // before any coefficient.
        for (const bool metric : {false, true}) {
            const DataEntryForms f = freshCompleteForms(metric, 0);
            frmmodels& m = ownModels(f);
            for (TextBox* b : {m.txt_f1, m.txt_f3, m.txt_f5}) b->setText("1");
            for (TextBox* b : {m.txt_f2, m.txt_f4}) b->setText("0");
            ui.script().expectMsgBox("Please check the value of f2. Do you still want to exit?", vbYesNo,
                                     "Data Entry Error", vbYes);
            ui.script().expectMsgBox(kB, vbYesNo, "Warning Message", vbNo);
            m.Command4->click();
            f.mat().Option1[0]->setValue(false);
            ui.script().expectMsgBox(question(2), vbYesNo, "Data Entry Error", vbNo);
            m.Command4->click();
        }
    }

    // The months of a zone of the engineer's own must make a year, their sum rounded half to even.
    void monthsCheck_data() {
        // The sum is rounded half to even, so 11.5 and 12.5 both become 12 and pass, while 13.5
        // becomes 14 and fails. "4 months" reads as 4, and letters read as 0. "1E400" fails even
        // though reading it as 0 would make the sum 12. With a built-in zone the sum is not
        // checked.
        QTest::addColumn<QStringList>("months");
        QTest::addColumn<bool>("other");
        QTest::addColumn<bool>("passes");
        QTest::newRow("3, 1, 4, 4") << QStringList{"3", "1", "4", "4"} << true << true;
        QTest::newRow("sum 11.5") << QStringList{"3", "3", "3", "2.5"} << true << true;
        QTest::newRow("sum 12.5") << QStringList{"3", "3", "3", "3.5"} << true << true;
        QTest::newRow("sum 11.4") << QStringList{"3", "1", "4", "3.4"} << true << false;
        QTest::newRow("sum 12.6") << QStringList{"3", "1", "4", "4.6"} << true << false;
        QTest::newRow("sum 13.5") << QStringList{"3", "3", "3", "4.5"} << true << false;
        QTest::newRow("4 months") << QStringList{"4 months", "4", "2", "2"} << true << true;
        QTest::newRow("letters count 0") << QStringList{"abc", "4", "4", "3"} << true << false;
        QTest::newRow("beyond a double") << QStringList{"1E400", "4", "4", "4"} << true << false;
        QTest::newRow("beyond 16 bits") << QStringList{"40000", "4", "4", "4"} << true << false;
        QTest::newRow("built-in zone, sum 13") << QStringList{"4", "4", "4", "1"} << false << true;
    }
    void monthsCheck() {
        QFETCH(QStringList, months);
        QFETCH(bool, other);
        QFETCH(bool, passes);
        for (const bool metric : {false, true}) {
            const DataEntryForms f = freshCompleteForms(metric, 0);
            FRMGEN& g = f.gen();
            g.ZONE[other ? 6 : 0]->setValue(true);
            // Writes the four months into the grid boxes of form 4.
            for (std::size_t i = 0; i < 4; ++i) g.Text6[i]->setText(months[static_cast<int>(i)]);
            const ProjectData before = projectData();
            g.Show();
            if (!passes)
                ui.script().expectMsgBox("The sum of months must be 12. Do you still want to exit?", vbYesNo,
                                         "Data Entry Error", vbNo);
            g.Command4->click();
            QVERIFY2(g.isHidden() == passes, metric ? "metric" : "US");
            // A refused sum leaves projectData as it was.
            if (!passes) QVERIFY(projectData() == before);
            g.Hide();
        }
    }

    // Next of forms 1, 2 and 4 on a gap: Retry, or Cancel then No, keeps everything; Cancel then
    // Yes hides the form and resets every input, form 4 keeping its grid's texts.
    void abandonOnNext_data() {
        // The rows are two systems times forms 1, 2 and 4 times three answer sequences: 18 in all.
        QTest::addColumn<bool>("metric");
        QTest::addColumn<int>("form");
        QTest::addColumn<QList<int>>("answers");
        for (const bool metric : {false, true})
            for (const int form : {1, 2, 4})
                for (const QList<int>& answers :
                     {QList<int>{vbRetry}, QList<int>{vbCancel, vbNo}, QList<int>{vbCancel, vbYes}})
                    QTest::addRow("%s form %d, %s", metric ? "metric" : "US", form,
                                  answers.size() == 1 ? "Retry" : answers[1] == vbYes ? "Cancel/Yes" : "Cancel/No")
                        << metric << form << answers;
    }
    void abandonOnNext() {
        QFETCH(bool, metric);
        QFETCH(int, form);
        QFETCH(QList<int>, answers);
        const DataEntryForms f = fillCompleteForms(metric, 0);
        const auto which = static_cast<DataEntryForm>(form);
        f.gen().ZONE[6]->setValue(true);
        // One gap goes in the form under test, so that form's own Next finds it.
        if (form == 1) empty({f.pave().Text1[2]});
        if (form == 2) empty({f.mat().Text2[0]});
        if (form == 4) empty({f.gen().Text1[3]});
        Form& w = formOf(f, which);
        w.Show();
        const QStringList grid = texts(f.gen().Text6);
        const ProjectData before = projectData();
        // Only a Cancel at kGapBox is followed by the abandon warning.
        ui.script().expectMsgBox(kGapBox, vbRetryCancel, "Data Entry Error", answers[0]);
        if (answers.size() > 1) ui.script().expectMsgBox(kAbandonWarning, vbYesNo, "Warning Message", answers[1]);
        // Next is Command1 on each of the three forms.
        CommandButton* next = form == 1 ? f.pave().Command1 : form == 2 ? f.mat().Command1 : f.gen().Command1;
        next->click();
        const bool abandoned = answers.size() > 1 && answers[1] == vbYes;
        QCOMPARE(w.isHidden(), abandoned);
        if (!abandoned) {
            QVERIFY(projectData() == before);
            QCOMPARE(f.pave().Text4->text(), QString("2"));
            return;
        }
        QCOMPARE(f.pave().Text4->text(), QString());
        // The grid keeps its texts only when abandoned from form 4, but SeasonMonths is emptied
        // either way.
        QCOMPARE(texts(f.gen().Text6), form == 4 ? grid : QStringList(4, QString()));
        QCOMPARE(projectData().SeasonData.SeasonMonths[0].number(), 0.0);
        QVERIFY(!f.gen().ZONE[6]->Value());
        QCOMPARE(projectData().TrafficData[0].number(), metric ? 20.016 : 4500.0);
        // These abandons leave the plain upper-case title on the materials form, since none of
        // them empties the subgrade K box.
        QCOMPARE(f.mat().Caption(), QString("Data Entry Form (2/5): MATERIAL TYPES"));
    }

    // The US materials form abandoned for an empty subgrade K box carries a title of its own; for a
    // missing type, and on the metric form, the plain title.
    void materialsCaptionAfterAnAbandon() {
        // Only the US form abandoned for an empty Text1[1] gets the mixed-case title; a cleared
        // base type, or the metric form, gives the plain one.
        const struct {
            bool metric;
            bool kGap;
            const char* caption;
        } cases[] = {{false, true, "Data Entry Form (2/5): Material Types"},
                     {false, false, "Data Entry Form (2/5): MATERIAL TYPES"},
                     {true, true, "Data Entry Form (2/5): MATERIAL TYPES"}};
        for (const auto& c : cases) {
            const DataEntryForms f = freshCompleteForms(c.metric, 0);
            if (c.kGap) empty({f.mat().Text1[1]});
            else f.mat().Option2[0]->setValue(false);
            f.mat().Show();
            ui.script().expectMsgBox(kGapBox, vbRetryCancel, "Data Entry Error", vbCancel);
            ui.script().expectMsgBox(kAbandonWarning, vbYesNo, "Warning Message", vbYes);
            f.mat().Command1->click();
            QCOMPARE(f.mat().Caption(), QString(c.caption));
        }
    }
};

// QTEST_MAIN creates the Qt application and runs every private slot, each between init and
// cleanup; the .moc include supplies the Q_OBJECT code for a class declared in a .cpp.
QTEST_MAIN(TestDataEntryExit)
#include "test_data_entry_exit.moc"
