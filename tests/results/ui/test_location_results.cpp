// The location results windows of both unit systems: paging through the locations held, the row
// texts, the file titles, the choice of strain window, the printer dialog, and the ways in from
// both main windows.
#include <QApplication>
#include <QTextLayout>
#include <QtTest>
#include <functional>

#include "app/project_data.h"
#include "shell/ui/main1.h"
#include "shell/ui/shell_links.h"
#include "input/ui/frmmat.h"
#include "input/ui/frmpave.h"
#include "results/ui/form2.h"
#include "results/ui/frm_output_m.h"
#include "tests/support/modal_step.h"
#include "tests/support/scripted_qtest.h"
#include "tests/support/station_strains.h"

using namespace korvex;

Q_DECLARE_METATYPE(Value)

namespace {

// A run that completed `completed` of `locations` locations (the arrays sized for all of them):
// mile post 100 + i, overlay i / 100 in.
void setRun(int locations, Value completed) {
    // setRun fills the shared state that the output windows read when they load. The vectors get
    // locations + 1 slots because locations are indexed from 1 and slot 0 stays empty, so a run of
    // 16 needs 17 slots.
    SharedState& s = sharedState();
    s.NumLocations = locations;
    s.CompletedLocations = completed;
    LocationResultsRecord& r = s.LocationResults;
    r.LocMilePost.assign(locations + 1, Value());
    r.LocOverlay.assign(locations + 1, Value());
    // The strain results sized as a run sizes them, so the station windows can show them.
    testing::sizeStationStrains(r, static_cast<std::size_t>(locations));
    for (int i = 1; i <= locations; ++i) {
        r.LocMilePost[i] = 100 + i;
        r.LocOverlay[i] = i / 100.0;
    }
}

// The window of the chosen unit system is unloaded first, so the one returned is loaded after the
// latest setRun and is not left over from an earlier row or pass. The metric window is handed back
// through its frm_Output_M base, so the same checks serve both systems.
frm_Output_M& fresh(bool metric) {
    if (metric) {
        forms().unload<frm_Output_Metric>();
        return form<frm_Output_Metric>();
    }
    forms().unload<frm_Output_M>();
    return form<frm_Output_M>();
}

// A button hidden inside the window reads "-", otherwise "on" or "off" by its enabled state.
// isVisibleTo(w) judges visibility relative to w, so this works while the window itself is not on
// screen.
QString buttonState(const CommandButton* b, const QWidget* w) {
    if (!b->isVisibleTo(w)) return "-";
    return b->isEnabled() ? "on" : "off";
}

// What the window shows: "first-last next:<state> back:<state>", rows "none" when no row shows.
// Shown rows must be the top ones, consecutive, each with all three boxes; the others hidden and
// empty. Anything else reads "bad rows".
QString describe(const frm_Output_M& w) {
    // For example, with 16 locations after one Next, row 0 holds 16 and rows 1 and up are hidden
    // and empty, which gives "16-16 next:off back:on".
    int shown = 0;
    int first = 0;
    for (int r = 0; r < kRowsPerPage; ++r) {
        const bool visible = w.Text1[r]->isVisibleTo(&w);
        const bool allSame = w.Text2[r]->isVisibleTo(&w) == visible && w.Text3[r]->isVisibleTo(&w) == visible;
        if (!allSame) return "bad rows";
        if (!visible) {
            if (!w.Text1[r]->text().isEmpty() || !w.Text2[r]->text().isEmpty() || !w.Text3[r]->text().isEmpty())
                return "bad rows";
            continue;
        }
        // shown counts the shown rows met so far, so with no gap the r-th row can be shown only
        // when shown == r.
        if (shown != r) return "bad rows";  // a gap above a shown row
        const int location = w.Text1[r]->text().toInt();
        if (r == 0) first = location;
        // Location numbers must rise by one down the page: if row 0 holds 16, row 1 must hold 17.
        if (location != first + r) return "bad rows";
        ++shown;
    }
    const QString rows = shown ? QString("%1-%2").arg(first).arg(first + shown - 1) : QString("none");
    return QString("%1 next:%2 back:%3").arg(rows, buttonState(w.cmd_next, &w), buttonState(w.cmdBack, &w));
}

// Each character of the script presses one button: 'N' presses Next and anything else presses
// Back. A failed QVERIFY2 returns from play only, but the failure is already recorded against the
// test.
void play(frm_Output_M& w, const QString& script) {
    for (QChar step : script) {
        CommandButton* b = step == 'N' ? w.cmd_next : w.cmdBack;
        QVERIFY2(b->isVisibleTo(&w) && b->isEnabled(), "the script presses a button the user cannot press");
        b->click();
    }
}

// Exactly one of the three structure options is set, and none when structure is -1. The material
// option set is index 3 when bituminous and index 0 otherwise. The metric forms are driven through
// their base classes.
void selectStructure(bool metric, int structure, bool bituminous) {
    frmpave& pave = metric ? static_cast<frmpave&>(form<frmpave_Metric>()) : form<frmpave>();
    frmmat& mat = metric ? static_cast<frmmat&>(form<frmmat_Metric>()) : form<frmmat>();
    for (int i = 0; i < 3; ++i) pave.Option1[i]->setValue(i == structure);
    for (int i = 0; i < 4; ++i) mat.Option2[i]->setValue(bituminous ? i == 3 : i == 0);
}

}  // namespace

// The name of the window an action shows modally (closed again at once), empty when it shows none.
QString shownModallyBy(const std::function<void()>& action) {
    // A 0 ms timer fires only once an event loop runs. That event loop is the modal window's own,
    // so the lambda records the window's name and hides it, which ends the modal call and lets
    // action() return. If the action shows nothing, it returns before the timer runs and name
    // stays empty.
    QString name;
    QTimer closer;  // destroyed with this call, so it never fires after it
    closer.setSingleShot(true);
    // The lambda captures name by reference. This holds only because the timer dies before the
    // function returns.
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (auto* window = qobject_cast<Form*>(QApplication::activeModalWidget())) {
            name = window->Name();
            window->Hide();
        }
    });
    closer.start(0);
    action();
    return name;
}

// Every test starts from a fresh UI session in init and ends it in cleanup, so shared state and
// loaded forms do not carry over between tests.
class TestLocationResults : public QObject {
    Q_OBJECT
    testing::UiSession ui;

private slots:
    void init() { ui.startAfresh(); }
    void cleanup() { ui.finish(); }

    // The pages hold 15 rows, as the rows below show. With 31 locations the pages are 1-15, 16-30
    // and 31. Fifteen presses of Next reach locations 15 * 15 + 1 = 226 to 240. With 225
    // locations, 14 presses end the list exactly, so Next turns off. Back is disabled rather than
    // hidden on the first page.
    void pagesThroughEveryLocationHeld_data() {
        QTest::addColumn<int>("locations");
        QTest::addColumn<Value>("completed");
        QTest::addColumn<QString>("script");  // N "Next", B "Back to First Page"
        QTest::addColumn<QString>("shown");
        const Value none;
        QTest::newRow("0") << 0 << Value(0) << "" << "none next:- back:-";
        QTest::newRow("7") << 7 << Value(7) << "" << "1-7 next:- back:-";
        QTest::newRow("15") << 15 << Value(15) << "" << "1-15 next:- back:-";
        QTest::newRow("16 first") << 16 << Value(16) << "" << "1-15 next:on back:off";
        QTest::newRow("16 next") << 16 << Value(16) << "N" << "16-16 next:off back:on";
        QTest::newRow("16 back") << 16 << Value(16) << "NB" << "1-15 next:on back:off";
        QTest::newRow("30 next") << 30 << Value(30) << "N" << "16-30 next:off back:on";
        QTest::newRow("31 next") << 31 << Value(31) << "N" << "16-30 next:on back:on";
        QTest::newRow("31 third") << 31 << Value(31) << "NN" << "31-31 next:off back:on";
        QTest::newRow("31 back") << 31 << Value(31) << "NNB" << "1-15 next:on back:off";
        QTest::newRow("225 last") << 225 << Value(225) << QString(14, 'N') << "211-225 next:off back:on";
        QTest::newRow("250 page 15") << 250 << Value(250) << QString(15, 'N') << "226-240 next:on back:on";
        QTest::newRow("250 last") << 250 << Value(250) << QString(16, 'N') << "241-250 next:off back:on";
        // Only the locations the run completed are listed.
        QTest::newRow("run stopped at 7 of 20") << 20 << Value(7) << "" << "1-7 next:- back:-";
        // An empty completed count lists nothing, even with 20 records held.
        QTest::newRow("records loaded, no run") << 20 << none << "" << "none next:- back:-";
        // A completed count above the records held still stops the list at the 16 locations the
        // arrays hold.
        QTest::newRow("count above the file's") << 16 << Value(40) << "N" << "16-16 next:off back:on";
    }
    void pagesThroughEveryLocationHeld() {
        QFETCH(int, locations);
        QFETCH(Value, completed);
        QFETCH(QString, script);
        QFETCH(QString, shown);
        // The run is set again before each window, so the metric pass starts from the same state
        // as the US pass.
        for (bool metric : {false, true}) {
            setRun(locations, completed);
            frm_Output_M& w = fresh(metric);
            play(w, script);
            QCOMPARE(describe(w), shown);
        }
    }

    void loadsOnTheFirstPageHoweverItWasClosed() {
        for (bool metric : {false, true}) {
            setRun(40, 40);
            frm_Output_M& w = fresh(metric);
            play(w, "NN");
            // After two presses of Next the third page shows and OutputPage reads 2, so the stored
            // page counts from 0.
            QCOMPARE(sharedState().OutputPage, Value(2));
            w.close();  // the close box
            QVERIFY(metric ? !forms().isLoaded<frm_Output_Metric>() : !forms().isLoaded<frm_Output_M>());
            // Loading again after the close box starts on the first page, not the page left at.
            frm_Output_M& again = metric ? static_cast<frm_Output_M&>(form<frm_Output_Metric>()) : form<frm_Output_M>();
            QCOMPARE(describe(again), QString("1-15 next:on back:off"));
            play(again, "N");
            QCOMPARE(describe(again), QString("16-30 next:on back:on"));
            again.Command1->click();  // OK unloads too
            QVERIFY(metric ? !forms().isLoaded<frm_Output_Metric>() : !forms().isLoaded<frm_Output_M>());
            // Unloading through OK returns the stored page to 0 as well.
            QCOMPARE(sharedState().OutputPage, Value(0));
        }
    }

    // US texts show the value as given, without trailing zeros, and text passes through unchanged.
    // The metric overlay is inches times 25.4 with two decimals and no leading zero below 1: 0.02
    // gives 0.508, shown as ".51", and 2.37 gives 60.198, shown as "60.20". An empty Value shows
    // ".00".
    void rowTexts_data() {
        QTest::addColumn<bool>("metric");
        QTest::addColumn<Value>("milePost");
        QTest::addColumn<Value>("overlay");
        QTest::addColumn<QString>("milePostText");
        QTest::addColumn<QString>("overlayText");
        QTest::newRow("us trailing zero") << false << Value(12.0) << Value(3.50) << "12" << "3.5";
        QTest::newRow("us below one") << false << Value(0.25) << Value(0.65) << "0.25" << "0.65";
        QTest::newRow("us text") << false << Value("MP 4+00") << Value(2) << "MP 4+00" << "2";
        QTest::newRow("metric 1 in") << true << Value(12.5) << Value(1) << "12.5" << "25.40";
        QTest::newRow("metric 0.02 in") << true << Value(7) << Value(0.02) << "7" << ".51";
        QTest::newRow("metric 0") << true << Value(7) << Value(0) << "7" << ".00";
        QTest::newRow("metric no value") << true << Value(7) << Value() << "7" << ".00";
        QTest::newRow("metric rounds") << true << Value(7) << Value(2.37) << "7" << "60.20";
    }
    void rowTexts() {
        QFETCH(bool, metric);
        QFETCH(Value, milePost);
        QFETCH(Value, overlay);
        QFETCH(QString, milePostText);
        QFETCH(QString, overlayText);
        // Location 16 of 16 sits alone in row 0 of the second page after one Next, so only its row
        // needs checking.
        setRun(16, 16);
        sharedState().LocationResults.LocMilePost[16] = milePost;
        sharedState().LocationResults.LocOverlay[16] = overlay;
        frm_Output_M& w = fresh(metric);
        w.cmd_next->click();
        QCOMPARE(w.Text1[0]->text(), QString("16"));
        QCOMPARE(w.Text2[0]->text(), milePostText);
        QCOMPARE(w.Text3[0]->text(), overlayText);
        // The overlay box shows exactly when it has text. Every row of the data here has text.
        QCOMPARE(w.Text3[0]->isVisibleTo(&w), !overlayText.isEmpty());
        // All three boxes are disabled, so the rows are for display only.
        QVERIFY(!w.Text1[0]->isEnabled() && !w.Text2[0]->isEnabled() && !w.Text3[0]->isEnabled());
        QCOMPARE(w.Label3->Caption(), QString(metric ? "OVERLAY (mm)" : "OVERLAY (in.)"));
    }

    // A saved title takes precedence over an opened one, and with neither the title box stays
    // empty. The report title is shown as set.
    void titles_data() {
        QTest::addColumn<QString>("saved");
        QTest::addColumn<QString>("opened");
        QTest::addColumn<QString>("shown");
        QTest::newRow("neither") << "" << "" << "";
        QTest::newRow("opened only") << "" << "SITE4.INP" << "SITE4.INP";
        QTest::newRow("saved only") << "NEW.INP" << "" << "NEW.INP";
        QTest::newRow("opened, then saved") << "NEW.INP" << "SITE4.INP" << "NEW.INP";
    }
    void titles() {
        QFETCH(QString, saved);
        QFETCH(QString, opened);
        QFETCH(QString, shown);
        for (bool metric : {false, true}) {
            setRun(3, 3);
            SharedState& s = sharedState();
            // An empty column stands for no title, so the Value is left empty rather than given a
            // string.
            s.SavedFileTitle = saved.isEmpty() ? Value() : Value(saved.toStdString());
            s.OpenedFileTitle = opened.isEmpty() ? Value() : Value(opened.toStdString());
            s.ReportFileTitle = "SITE4.TXT";
            frm_Output_M& w = fresh(metric);
            QCOMPARE(w.Text4->text(), shown);
            QCOMPARE(w.Text5->text(), QString("SITE4.TXT"));
        }
    }

    void strainWindowFollowsTheStructureOfItsUnitSystem() {
        struct Case {
            int structure;  // -1 none selected
            bool bituminous;
            const char* us;
            const char* metric;
        };
        // Structure 2 picks the same non-bituminous two-layer window whatever the material, and no
        // selected structure shows no window at all.
        const Case cases[] = {
            {0, true, "frm_strainsM", "frm_StrMetM"},
            {0, false, "frm_strainsNM", "frm_StrMetNM"},
            {1, true, "frm_strains3layM", "frm_StrMet3layM"},
            {1, false, "frm_strains3layNM", "frm_StrMet3layNM"},
            {2, true, "frm_strains2layNM", "frm_StrMet2layNM"},
            {2, false, "frm_strains2layNM", "frm_StrMet2layNM"},
            {-1, true, nullptr, nullptr},
        };
        for (const Case& c : cases) {
            for (bool metric : {false, true}) {
                selectStructure(metric, c.structure, c.bituminous);
                // The other system's forms play no part.
                selectStructure(!metric, 2 - std::max(c.structure, 0), !c.bituminous);
                const char* expected = metric ? c.metric : c.us;
                setRun(3, 3);
                frm_Output_M& w = fresh(metric);
                QCOMPARE(shownModallyBy([&] { w.cmd_strains->click(); }), QString(expected ? expected : ""));
            }
        }
    }

    // The scripted printer dialog is cancelled. Afterwards the script must be used up, with no
    // message box, no printed document, and the window still on its second page of locations
    // 16-20.
    void printerCancelPrintsNothingAndSaysNothing() {
        for (bool metric : {false, true}) {
            setRun(20, 20);
            // The section has the layers of the run, so the report may ask for a printer.
            sharedState().EtfLayerCount = 3;
            projectData().PavementLayers.NumLayers = 4;
            frm_Output_M& w = fresh(metric);
            w.cmd_next->click();
            ui.script().expectPrinterDialog(false);
            w.Command2->click();
            QVERIFY(ui.script().scriptUsedUp());
            QVERIFY(ui.script().messages().empty());
            QVERIFY(ui.script().printedDocuments().isEmpty());
            QCOMPARE(describe(w), QString("16-20 next:off back:on"));
        }
    }

    // Each main window's results menu shows the output window of its own unit system modally.
    // Summary shows Form2, which is unloaded afterwards so the next pass loads it anew.
    void bothMainWindowsReachTheirWindows() {
        for (bool metric : {false, true}) {
            setRun(3, 3);
            Main1& main = metric ? static_cast<Main1&>(form<Main1_Metric>()) : form<Main1>();
            shell::setInputMode(1);
            sharedState().EtfLayerCount = 3;  // records of the section run
            projectData().PavementLayers.NumLayers = 4;
            QVERIFY((testing::twinShowsModally<frm_Output_M, frm_Output_Metric>(metric, [&] { main.MNURESSHOW_Click(); })));
            QVERIFY(testing::showsModally<Form2>([&] { main.Summary_Click(); }));
            QVERIFY(forms().unload<Form2>());
        }
    }

    // The note on the report runs into the rectangle of "Print a Report": only its short last line
    // may reach the button's height, and it must end before the button.
    void reportNoteEndsBesideThePrintButton() {
        for (bool metric : {false, true}) {
            frm_Output_M& w = fresh(metric);
            // The label's text is laid out with the label's font, wrapped at its contents width,
            // to find how far each wrapped line reaches.
            QTextLayout layout(w.Label6->text(), w.Label6->font());
            QTextOption wrap;
            wrap.setWrapMode(QTextOption::WordWrap);
            layout.setTextOption(wrap);
            layout.beginLayout();
            // Lines are stacked downward from 0, so each line's y is measured from the top of the
            // label's text.
            qreal y = 0;
            for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
                line.setLineWidth(w.Label6->contentsRect().width());
                line.setPosition(QPointF(0, y));
                y += line.height();
            }
            layout.endLayout();
            QVERIFY(layout.lineCount() >= 2);  // the note wraps
            const QRect button = w.Command2->geometry();
            for (int i = 0; i < layout.lineCount(); ++i) {
                const QTextLine line = layout.lineAt(i);
                // Line positions are offset by the label's position so that they compare with the
                // button's geometry.
                const qreal top = w.Label6->y() + line.y(), bottom = top + line.height();
                const qreal right = w.Label6->x() + line.naturalTextWidth();
                // A line passes if it lies wholly above the button, ends left of it, or lies
                // wholly below it.
                QVERIFY2(bottom <= button.top() || right < button.left() || top >= button.bottom(),
                         qPrintable(QString("line %1 runs under the button").arg(i + 1)));
            }
        }
    }

    // Form2 shows its caption and a loaded picture, and Command2 unloads it.
    void form2ExitUnloads() {
        Form2& f = form<Form2>();
        QCOMPARE(f.Caption(), QString("Convert Output File to Excel"));
        QVERIFY(!f.Picture5->Picture().isNull());
        f.Command2->click();
        QVERIFY(!forms().isLoaded<Form2>());
    }
};

QTEST_MAIN(TestLocationResults)
#include "test_location_results.moc"
