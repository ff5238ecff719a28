// The general-data form and its metric twin: the zone choice over both windows, the subgrade
// factors in the window, the pavement form's structure switch, the copy-back and the refill, Next,
// the zone files, the map and the steps to the neighbouring forms.
#include <QtTest>
#include <QTemporaryDir>
#include <fstream>
#include <sstream>

#include "app/project_data.h"
#include "app/textfile.h"
#include "app/units.h"
#include "app/ui/form1.h"
#include "input/ui/frm_orvana_zones.h"
#include "input/ui/frmgen.h"
#include "input/ui/frmmodels.h"
#include "input/ui/frmpave.h"
#include "tests/support/modal_step.h"
#include "tests/support/print_this_form.h"
#include "tests/support/scripted_qtest.h"

using namespace korvex;
using korvex::testing::twin;

namespace {

using Row = std::array<TextBox*, 4>;

// Returns the US or the metric general-data window by the flag, so that each check can run once
// per unit system through the same FRMGEN members.
FRMGEN& gen(bool metric) { return twin<FRMGEN, FRMGEN_Metric>(metric); }
frmpave& pave(bool metric) { return twin<frmpave, frmpave_Metric>(metric); }

// Collects the four box texts in row order, ready to compare with a literal list.
QStringList texts(const Row& row) {
    QStringList t;
    for (const TextBox* b : row) t << b->text();
    return t;
}
// Collects the four season captions in order, for the zone choice's " FROZ"/" WET" headings.
QStringList captions(const std::array<Label*, 4>& labels) {
    QStringList t;
    for (const Label* l : labels) t << l->Caption();
    return t;
}
// Reads only the first four slots of a five-slot season array; the fifth slot is never compared.
QList<double> numbers(const std::array<Value, 5>& a) { return {a[0].number(), a[1].number(), a[2].number(), a[3].number()}; }
// The enabled state of each box in row order, used to tell locked rows from the open ones.
QList<bool> enabled(const Row& row) {
    QList<bool> e;
    for (const TextBox* b : row) e << b->isEnabled();
    return e;
}
// Needs at least four texts in t; each setText fires the box's change handling, so a fill also
// copies the row into the record.
void fill(const Row& row, const QStringList& t) {
    for (int i = 0; i < 4; ++i) row[static_cast<std::size_t>(i)]->setText(t[i]);
}

// A number as a refilled box shows it: a blank, no zero before the point.
QString shown(double v) {
    // Zero shows as an empty box. Example: 0.44 gives "0.44", then ".44", then " .44"; 1.0/3 gives
    // " .333333333333333" at 15 significant digits; a negative such as -0.5 keeps "-0.5" because
    // it does not start with "0.".
    if (v == 0) return "";
    QString s = QString::number(v, 'g', 15);
    if (s.startsWith("0.")) s.remove(0, 1);
    return " " + s;
}
// Applies shown() to each value, giving the texts a zone refill is expected to put in a row.
QStringList shownRow(const QList<double>& values) {
    QStringList t;
    for (double v : values) t << shown(v);
    return t;
}

// Writes the modulus into the layer that SubgradeIndex points at; init sets that index to 4, so
// this sets LayerModulus[4].
void setSubgradeModulus(double ksi) {
    PavementLayersRecord& l = projectData().PavementLayers;
    l.LayerModulus[static_cast<std::size_t>(l.SubgradeIndex.number())] = ksi;
}

// The zone table in numbers, independent of the program's texts.
struct ZoneRow {
    // Expected season captions, one per season.
    QStringList captions;
    // Air temperatures in F as the US window shows and stores them.
    QList<double> airF;
    QStringList airCShown;  // a metric cell after the choice: converted to C and back
    // The F values a metric choice stores after the round trip through C. Example: -0.56 C times
    // 9/5 plus 32 gives 30.992.
    QList<double> airFMetric;
    // Subgrade and base factors and months per season, as stored after the choice.
    QList<double> subgrade, base, months;
};
const ZoneRow& zoneRow(int zone) {
    // Frozen zones head their seasons FROZ/THAW/NORM/NORM, wet zones WET/WET-R/NORM/NORM.
    static const QStringList frozen = {" FROZ", " THAW", " NORM", " NORM"}, wet = {" WET", "WET-R", " NORM", " NORM"};
    // With no subgrade modulus a frozen zone keeps 11.2 and 0.43; a wet zone leaves its first two
    // factors at 0 until a soil class is chosen.
    static const QList<double> frozenSub = {11.2, 0.43, 1, 1}, wetSub = {0, 0, 1, 1};
    static const QList<double> frozenBase = {1, 0.65, 1, 1}, wetBase = {0.65, 0.85, 1, 1};
    // One row per zone 1 to 6, in ZONE button order.
    static const ZoneRow rows[6] = {
        {frozen, {31, 55, 62, 34}, {"-0.559999999999999", "12.78", "16.67", "1.11"}, {30.992, 55.004, 62.006, 33.998}, frozenSub, frozenBase, {4, 1.5, 3.5, 3}},
        {frozen, {32, 58, 65, 33}, {"0", "14.44", "18.33", "0.560000000000001"}, {32, 57.992, 64.994, 33.008}, frozenSub, frozenBase, {4, 1.5, 3.5, 3}},
        {wet, {44, 58, 66, 36}, {"6.67", "14.44", "18.89", "2.22"}, {44.006, 57.992, 66.002, 35.996}, wetSub, wetBase, {3, 1, 4, 4}},
        {frozen, {33, 53, 62, 36}, {"0.560000000000001", "11.67", "16.67", "2.22"}, {33.008, 53.006, 62.006, 35.996}, frozenSub, frozenBase, {3, 1, 4, 4}},
        {frozen, {33, 56, 60, 35}, {"0.560000000000001", "13.33", "15.56", "1.67"}, {33.008, 55.994, 60.008, 35.006}, frozenSub, frozenBase, {4, 1, 4, 3}},
        {wet, {48, 59, 65, 34}, {"8.89", "15", "18.33", "1.11"}, {48.002, 59, 64.994, 33.998}, wetSub, wetBase, {3, 1, 4, 4}},
    };
    // Valid only for zones 1 to 6; zone 7 ("OTHER") has no row here.
    return rows[zone - 1];
}

// Compares the first four entries within 1e-9, for F values that pass through a C conversion; both
// lists need at least four entries.
bool near(const QList<double>& a, const QList<double>& b) {
    for (int i = 0; i < 4; ++i)
        if (std::abs(a[i] - b[i]) > 1e-9) return false;
    return true;
}

// Every caption of the window is shown whole at its size.
QStringList cutCaptions(QWidget& w) {
    // Texts found cut off; an empty list means every caption fits.
    QStringList cut;
    for (auto* l : w.findChildren<QLabel*>()) {
        // Empty labels and picture labels are skipped, because they have no text to measure.
        if (l->text().isEmpty() || l->pixmap().isNull() == false) continue;
        // A wrapping label fits when its height for its width is within its height; a single-line
        // label fits when the text's advance fits its contents width.
        const bool fits = l->wordWrap() ? l->heightForWidth(l->width()) <= l->height()
                                        : l->fontMetrics().horizontalAdvance(l->text()) <= l->contentsRect().width();
        if (!fits) cut << l->text();
    }
    for (auto* b : w.findChildren<QAbstractButton*>()) {
        // Push buttons need their text and a margin; options and check boxes also their indicator.
        const int needed = qobject_cast<QPushButton*>(b) ? b->fontMetrics().horizontalAdvance(b->text()) + 8
                                                         : b->sizeHint().width();
        // A button also counts as cut when the font is taller than the button.
        if (needed > b->width() || b->fontMetrics().height() > b->height()) cut << b->text();
    }
    // A group box title needs its advance plus 16 pixels for the frame.
    for (auto* g : w.findChildren<QGroupBox*>())
        if (g->fontMetrics().horizontalAdvance(g->title()) + 16 > g->width()) cut << g->title();
    return cut;
}

}  // namespace

// Each test starts from the start-up project with the subgrade at layer index 4, and records the
// temperature step instead of opening that form.
class TestFrmgen : public QObject {
    Q_OBJECT
    korvex::testing::UiSession ui;
    // Appended to by the replaced temperature route, one entry per call.
    QList<bool> temperatureSteps;  // the unit system of every step Next took

private slots:
    // Resets the project and shared state before the session starts, so the windows load from the
    // start values.
    void init() {
        restoreStartUpState();
        applyMainWindowStartValues(projectData(), sharedState());
        // Puts the subgrade at layer 4, which is where setSubgradeModulus writes.
        projectData().PavementLayers.SubgradeIndex = 4;
        ui.start();
        temperatureSteps.clear();
        // Next calls this route; recording the unit system keeps the temperature form closed, and
        // next() checks the list.
        FRMGEN::temperatureRoute = [this](bool metric) { temperatureSteps << metric; };
    }
    // Puts the real route back so the hook does not leak into later tests.
    void cleanup() {
        ui.finish();
        FRMGEN::temperatureRoute = showTemperatureAdjustmentForm;
    }

    // ------------------------------------------------------------ the window

    void windowShowsEveryCaptionWhole_data() { testing::addUnitSystemRows(); }
    void windowShowsEveryCaptionWhole() {
        QFETCH(bool, metric);
        // Also checks the metric window's labels, status bar and tooltip against the US window's.
        FRMGEN& f = gen(metric);
        // The zone 3 choice shows the soil class frame, so its captions are measured as well.
        f.ZONE[2]->setValue(true);  // the soil classes shown too
        f.Show();
        QCOMPARE(f.Caption(), QString("Date Entry Form (4/5): GENERAL DATA"));
        QCOMPARE(cutCaptions(f), QStringList());
        QCOMPARE(f.Label1->Caption(), metric ? QString("DUAL TIRE LOAD(kN) ") : QString("DUAL TIRE LOAD(lb) "));
        QCOMPARE(f.Label6->Caption(), metric ? QString(" AIR TEMPERATURE  (C)") : QString(" AIR TEMPERATURE  (F)"));
        // Only the US window has a status bar.
        QCOMPARE(f.StatusBar1 != nullptr, !metric);
        QCOMPARE(f.Command2->toolTip(), metric ? QString("To Fatigue and Rutting Models Form")
                                               : QString("To  Fatigue and Rutting Models Form"));
        // Past traffic cannot be entered.
        QVERIFY(f.Check1->isHidden() && f.Text1[4]->isHidden() && f.Label12->isHidden());
        // The zone map is measured in the same way.
        frm_Orvana_zones& map = form<frm_Orvana_zones>();
        QCOMPARE(cutCaptions(map), QStringList());
    }

    // ------------------------------------------------------------ zone choice

    void zoneChoice_data() {
        // 2 unit systems x 2 structures x 6 zones gives 24 rows.
        QTest::addColumn<bool>("metric");
        QTest::addColumn<bool>("fullAc");
        QTest::addColumn<int>("zone");
        for (bool metric : {false, true})
            for (bool fullAc : {false, true})
                for (int zone = 1; zone <= 6; ++zone)
                    QTest::addRow("%s%s zone %d", metric ? "metric" : "US", fullAc ? " FULL AC" : "", zone)
                        << metric << fullAc << zone;
    }
    // A zone choice fills and locks every season row except traffic, and records the zone in the
    // project.
    void zoneChoice() {
        QFETCH(bool, metric);
        QFETCH(bool, fullAc);
        QFETCH(int, zone);
        // Option1[2] is the FULL AC structure of the pavement form; it turns the base row into
        // "N/A".
        if (fullAc) pave(metric).Option1[2]->setValue(true);
        FRMGEN& f = gen(metric);
        fill(f.Text4, {"0.5", "2", "", "1"});  // the traffic row is the engineer's
        // ZONE is 0-based, so zone 1 is ZONE[0]; ZONE[6] is "OTHER".
        f.ZONE[static_cast<std::size_t>(zone - 1)]->setValue(true);

        const ZoneRow& z = zoneRow(zone);
        const SeasonDataRecord& s = projectData().SeasonData;
        // Frozen and wet zones are told apart by their first caption.
        const bool frozen = z.captions[0] == " FROZ";
        QCOMPARE(captions(f.win), z.captions);
        // The metric window shows the C text of the zone table, the US window the F value in the
        // refill form.
        QCOMPARE(texts(f.Text5), metric ? z.airCShown : shownRow(z.airF));
        QVERIFY(near(numbers(s.SeasonAirTemp), metric ? z.airFMetric : z.airF));
        // The metric check uses exact equality, so stored F must be the C value converted once,
        // with no second rounding.
        if (metric) {
            // Exactly the number the zone wrote in C, stored in F: the refill in C does not drift it.
            static const QList<QList<double>> airC = {{-0.56, 12.78, 16.67, 1.11}, {0, 14.44, 18.33, 0.56},
                                                      {6.67, 14.44, 18.89, 2.22},  {0.56, 11.67, 16.67, 2.22},
                                                      {0.56, 13.33, 15.56, 1.67},  {8.89, 15, 18.33, 1.11}};
            for (int i = 0; i < 4; ++i)
                QCOMPARE(s.SeasonAirTemp[static_cast<std::size_t>(i)].number(), airC[zone - 1][i] * (9.0 / 5.0) + 32);
        }
        // No subgrade modulus yet: a frozen zone keeps 11.2 and 0.43.
        QStringList subgrade = shownRow(z.subgrade);
        // In frozen zones with no modulus the spring cell reads "0.43", without the refill's blank
        // and without the point shortening that shown() applies.
        if (frozen) subgrade[1] = "0.43";
        QCOMPARE(texts(f.Text2), subgrade);
        QCOMPARE(numbers(s.SubgradeSeasonFactor), z.subgrade);
        // Under FULL AC the base row shows "N/A" and stores 0 in all four seasons.
        QCOMPARE(texts(f.Text3), fullAc ? QStringList({"N/A", "N/A", "N/A", "N/A"}) : shownRow(z.base));
        QCOMPARE(numbers(s.BaseSeasonFactor), fullAc ? QList<double>({0, 0, 0, 0}) : z.base);
        QCOMPARE(texts(f.Text6), shownRow(z.months));
        QCOMPARE(numbers(s.SeasonMonths), z.months);
        // The typed traffic texts come back in the refill form: "0.5" becomes " .5", and the empty
        // box stays empty.
        QCOMPARE(texts(f.Text4), QStringList({" .5", " 2", "", " 1"}));
        // The empty traffic cell is stored as 0.
        QCOMPARE(numbers(s.TrafficSeasonFactor), QList<double>({0.5, 2, 0, 1}));
        // Locked, but for the traffic row; the file commands only under "OTHER".
        for (const Row* row : {&f.Text2, &f.Text3, &f.Text5, &f.Text6}) QCOMPARE(enabled(*row), QList<bool>(4, false));
        QCOMPARE(enabled(f.Text4), QList<bool>(4, true));
        QVERIFY(f.cmd_Save_As->isHidden());
        // Loading and clearing the zone file are only allowed under "OTHER".
        QVERIFY(!f.cmd_load_zone->isEnabled() && !f.cmd_Clear->isEnabled());
        // The soil class frame shows only in wet zones.
        QCOMPARE(f.SUGFRAM->isHidden(), frozen);
        for (const OptionButton* o : f.SUGCLASS) QVERIFY(!o->Value());
        QCOMPARE(projectData().ClimaticZone, Value(zone));
        // ZoneOption has seven slots, one per button; only the chosen zone's slot is 1.
        for (int i = 0; i < 7; ++i) QCOMPARE(projectData().ZoneOption[static_cast<std::size_t>(i)], Value(i == zone - 1 ? 1 : 0));
        // The load counter reads 2 after the choice.
        QCOMPARE(sharedState().GenLoadCount, Value(2));
    }

    // "OTHER" keeps the previous zone's cells and opens them; under FULL AC the base row stays "N/A".
    void otherOpensTheTable_data() {
        // 2 unit systems x 2 structures gives 4 rows.
        QTest::addColumn<bool>("metric");
        QTest::addColumn<bool>("fullAc");
        for (bool metric : {false, true})
            for (bool fullAc : {false, true})
                QTest::addRow("%s%s", metric ? "metric" : "US", fullAc ? " FULL AC" : "") << metric << fullAc;
    }
    void otherOpensTheTable() {
        QFETCH(bool, metric);
        QFETCH(bool, fullAc);
        if (fullAc) pave(metric).Option1[2]->setValue(true);
        FRMGEN& f = gen(metric);
        // Zone 2 fills the cells first, so "OTHER" has values to keep.
        f.ZONE[1]->setValue(true);
        // A copy of the season data, so the "OTHER" choice can be shown to leave it unchanged.
        const SeasonDataRecord before = projectData().SeasonData;
        const QStringList air = texts(f.Text5), months = texts(f.Text6);
        f.ZONE[6]->setValue(true);
        QCOMPARE(projectData().SeasonData, before);
        QCOMPARE(texts(f.Text5), air);
        QCOMPARE(texts(f.Text6), months);
        // "OTHER" clears the season captions.
        QCOMPARE(captions(f.win), QStringList({"", "", "", ""}));
        // "OTHER" records zone 0.
        QCOMPARE(projectData().ClimaticZone, Value(0));
        QVERIFY(!f.cmd_Save_As->isHidden() && f.cmd_load_zone->isEnabled() && f.cmd_Clear->isEnabled());
        // Subgrade, air and month rows open and take tab focus.
        for (const Row* row : {&f.Text2, &f.Text5, &f.Text6}) {
            QCOMPARE(enabled(*row), QList<bool>(4, true));
            QCOMPARE((*row)[0]->focusPolicy(), Qt::StrongFocus);
        }
        QCOMPARE(enabled(f.Text3), QList<bool>(4, !fullAc));
        // Under FULL AC the base boxes take click focus only and stay disabled.
        QCOMPARE(f.Text3[0]->focusPolicy(), fullAc ? Qt::ClickFocus : Qt::StrongFocus);
        if (fullAc) QCOMPARE(texts(f.Text3), QStringList({"N/A", "N/A", "N/A", "N/A"}));
        QCOMPARE(sharedState().GenLoadCount, Value(2));
    }

    // Every zone choice loads the window again, which centres it on the screen.
    void zoneChoiceCentresTheWindow() {
        FRMGEN& f = gen(false);
        f.Show();
        // Centres the shown window to get the reference position.
        CenterForm(f);
        const QPoint centred = f.pos();
        // Moves the window off centre, so the later comparison shows that the zone choice moved it
        // back.
        f.move(centred + QPoint(40, 30));
        // Zone 5 reloads the window.
        f.ZONE[4]->setValue(true);
        QCOMPARE(f.pos(), centred);
    }

    // A wet zone after a class had been chosen starts without one.
    void wetZoneStartsWithoutASoilClass() {
        FRMGEN& f = gen(false);
        // A modulus of 3, so the wet zone factors can be worked out once a class is chosen.
        setSubgradeModulus(3);
        // Zone 6 is wet; choosing class 3 records SoilClass 3.
        f.ZONE[5]->setValue(true);
        f.SUGCLASS[2]->setValue(true);
        QCOMPARE(projectData().SoilClass, Value(3));
        // Zone 3 is also wet, but the class buttons and SoilClassOption are cleared.
        f.ZONE[2]->setValue(true);
        QVERIFY(!f.SUGFRAM->isHidden());
        for (const OptionButton* o : f.SUGCLASS) QVERIFY(!o->Value());
        for (int i = 0; i < 4; ++i) QCOMPARE(projectData().SoilClassOption[static_cast<std::size_t>(i)], Value(0));
        // With no class the first two subgrade cells are empty, since their factors are 0; the
        // NORM seasons show " 1".
        QCOMPARE(texts(f.Text2), QStringList({"", "", " 1", " 1"}));
        QCOMPARE(numbers(projectData().SeasonData.SubgradeSeasonFactor), QList<double>({0, 0, 1, 1}));
        // Zone 1 hides the classes; the recorded options stay.
        f.SUGCLASS[1]->setValue(true);
        // Zone 1 is frozen: the frame hides, but the option recorded under zone 6 or zone 3 is not
        // cleared.
        f.ZONE[0]->setValue(true);
        QVERIFY(f.SUGFRAM->isHidden());
        QCOMPARE(projectData().SoilClassOption[1], Value(1));
    }

    // ------------------------------------------------------------ subgrade factors in the window

    void frozenZoneFactors_data() {
        QTest::addColumn<bool>("metric");
        QTest::addColumn<double>("e");
        // The winter factor as stored after the zone choice; winterCell is the one-decimal text
        // the cell shows.
        QTest::addColumn<double>("winter");  // unrounded, after the load
        QTest::addColumn<QString>("winterCell");
        // The spring factor as stored; springCell shows it to two decimals.
        QTest::addColumn<double>("spring");
        QTest::addColumn<QString>("springCell");
        for (bool metric : {false, true}) {
            const char* sys = metric ? "metric" : "US";
            // Example: E 1 ksi stores winter 20.3855, shown "20.4", and spring 0.2484, shown
            // "0.25".
            QTest::addRow("%s E 1", sys) << metric << 1.0 << 20.3855 << "20.4" << 0.2484 << "0.25";
            QTest::addRow("%s E 6", sys) << metric << 6.0 << 11.2228 << "11.2" << 0.4274 << "0.43";
            QTest::addRow("%s E 20", sys) << metric << 20.0 << 2.4022 << "2.4" << 0.99703 << "1.00";
            // At E 31 both factors are 1.
            QTest::addRow("%s E 31", sys) << metric << 31.0 << 1.0 << "1.0" << 1.0 << "1.00";
        }
    }
    // Zone 4 is frozen: with a modulus set, the winter and spring factors come from E rather than
    // the 11.2/0.43 defaults.
    void frozenZoneFactors() {
        QFETCH(bool, metric);
        QFETCH(double, e);
        QFETCH(double, winter);
        QFETCH(QString, winterCell);
        QFETCH(double, spring);
        QFETCH(QString, springCell);
        // The modulus must be set before the zone choice, which reads it.
        setSubgradeModulus(e);
        FRMGEN& f = gen(metric);
        f.ZONE[3]->setValue(true);
        const auto& factor = projectData().SeasonData.SubgradeSeasonFactor;
        QCOMPARE(f.Text2[0]->text(), winterCell);
        QCOMPARE(f.Text2[1]->text(), springCell);
        // After the load the factors keep their unrounded values...
        QVERIFY(std::abs(factor[0].number() - winter) < 5e-5);
        QVERIFY(std::abs(factor[1].number() - spring) < 5e-5);
        // ...an activation replaces what was typed: the changed winter cell copies its shown value
        // back, the spring cell, whose text stays, copies nothing and its factor stays unrounded.
        f.Text2[0]->setText("7");
        f.Show();
        QCOMPARE(f.Text2[0]->text(), winterCell);
        // After the activation the stored winter factor is the parsed cell text, for example 20.4,
        // not 20.3855.
        QCOMPARE(factor[0].number(), textfile::val(winterCell.toStdString()));
        QVERIFY(std::abs(factor[1].number() - spring) < 5e-5);
    }

    void wetZoneFactorsInTheWindow_data() {
        QTest::addColumn<bool>("metric");
        QTest::addColumn<int>("zone");
        QTest::addColumn<double>("e");
        QTest::addColumn<int>("soilClass");
        // Expected winter and spring cell texts, two decimals each.
        QTest::addColumn<QString>("winter");
        QTest::addColumn<QString>("spring");
        for (bool metric : {false, true}) {
            const char* sys = metric ? "metric" : "US";
            // Classes 1 to 4 are the four SUGCLASS buttons in order, named GW, GM, GC and MH in
            // the row names.
            QTest::addRow("%s zone 3 E 3 GM", sys) << metric << 3 << 3.0 << 2 << "0.63" << "0.82";
            QTest::addRow("%s zone 3 E 0 MH", sys) << metric << 3 << 0.0 << 4 << "0.40" << "0.70";
            QTest::addRow("%s zone 6 E 30 GW", sys) << metric << 6 << 30.0 << 1 << "0.57" << "0.79";
            QTest::addRow("%s zone 6 E 10 GC", sys) << metric << 6 << 10.0 << 3 << "0.34" << "0.67";
        }
    }
    // The order matters: modulus first, then the wet zone, then the class, whose click works out
    // the factors.
    void wetZoneFactorsInTheWindow() {
        QFETCH(bool, metric);
        QFETCH(int, zone);
        QFETCH(double, e);
        QFETCH(int, soilClass);
        QFETCH(QString, winter);
        QFETCH(QString, spring);
        setSubgradeModulus(e);
        FRMGEN& f = gen(metric);
        f.ZONE[static_cast<std::size_t>(zone - 1)]->setValue(true);
        f.SUGCLASS[static_cast<std::size_t>(soilClass - 1)]->setValue(true);
        // The NORM seasons keep " 1" from the zone refill.
        QCOMPARE(texts(f.Text2), QStringList({winter, spring, " 1", " 1"}));
        const auto& factor = projectData().SeasonData.SubgradeSeasonFactor;
        // The stored factors equal the two-decimal cell texts.
        QCOMPARE(numbers(factor), QList<double>({textfile::val(winter.toStdString()), textfile::val(spring.toStdString()), 1, 1}));
        QCOMPARE(projectData().SoilClass, Value(soilClass));
    }

    // The same class worked out again while the winter cell already shows its value: no copy, so
    // the spring value comes from the unrounded winter factor (0.8142 shows 0.81, not 0.82).
    void wetZoneSpringFromTheUnroundedWinterFactor() {
        // E 3 in zone 3 with class 2, the "GM" row of the data above.
        setSubgradeModulus(3);
        FRMGEN& f = gen(false);
        f.ZONE[2]->setValue(true);
        f.SUGCLASS[1]->setValue(true);
        QCOMPARE(f.Text2[1]->text(), QString("0.82"));
        // Calls the class handler again without changing the button, as when the same class is
        // worked out twice.
        f.SUGCLASS_CLICK(1);
        // The winter cell text stays "0.63", but the factor behind it keeps its unrounded value.
        QCOMPARE(f.Text2[0]->text(), QString("0.63"));
        QCOMPARE(f.Text2[1]->text(), QString("0.81"));
        // The new spring value is stored rounded to two decimals.
        QCOMPARE(projectData().SeasonData.SubgradeSeasonFactor[1], Value(0.81));
        // The winter factor stays unrounded at about 0.628399.
        QVERIFY(std::abs(projectData().SeasonData.SubgradeSeasonFactor[0].number() - 0.628399) < 5e-7);
    }

    // ------------------------------------------------------------ structure switch

    void structureSwitchReappliesTheZone_data() {
        QTest::addColumn<bool>("metric");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        // Six ordered pairs of different structures per unit system gives 12 rows.
        for (bool metric : {false, true})
            for (int from = 0; from < 3; ++from)
                for (int to = 0; to < 3; ++to)
                    if (from != to) QTest::addRow("%s %d to %d", metric ? "metric" : "US", from, to) << metric << from << to;
    }
    // Zone 4 and zone 3 over each pair of structures.
    void structureSwitchReappliesTheZone() {
        QFETCH(bool, metric);
        QFETCH(int, from);
        QFETCH(int, to);
        frmpave& p = pave(metric);
        FRMGEN& f = gen(metric);
        // The starting structure, chosen before the zone.
        p.Option1[static_cast<std::size_t>(from)]->setValue(true);
        // The subgrade row of the pavement form, in the form's own units (ksi or MPa).
        p.Text1[4]->setText(metric ? "68.95" : "10");
        // Zone 4 is frozen.
        f.ZONE[3]->setValue(true);
        // A marker caption; if the switch rewrote the season captions, the marker would be lost.
        f.win[0]->setCaption("kept");
        // Switching the structure reapplies zone 4 for the new structure.
        p.Option1[static_cast<std::size_t>(to)]->setValue(true);
        const bool fullAc = to == 2;
        QCOMPARE(texts(f.Text3), fullAc ? QStringList({"N/A", "N/A", "N/A", "N/A"}) : QStringList({"1", "0.65", "1", "1"}));
        QCOMPARE(texts(f.Text2), QStringList({"11.2", "0.43", "1", "1"}));
        // The switch writes plain texts, "33" rather than the refill's " 33"; the metric window
        // shows C.
        QCOMPARE(texts(f.Text5), metric ? QStringList({"0.56", "11.67", "16.67", "2.22"}) : QStringList({"33", "53", "62", "36"}));
        QCOMPARE(f.win[0]->Caption(), QString("kept"));  // the switch writes no season captions
        QCOMPARE(projectData().ClimaticZone, Value(4));
        QCOMPARE(numbers(projectData().SeasonData.BaseSeasonFactor), fullAc ? QList<double>({0, 0, 0, 0}) : QList<double>({1, 0.65, 1, 1}));
        // The switch locks every season row, as the zone choice does.
        for (const Row* row : {&f.Text2, &f.Text3, &f.Text5, &f.Text6}) QCOMPARE(enabled(*row), QList<bool>(4, false));

        // Zone 3 with "GM,SM,ML": the factors follow the subgrade of the new structure at once.
        f.ZONE[2]->setValue(true);
        // Class 2 is "GM,SM,ML".
        f.SUGCLASS[1]->setValue(true);
        // Switching away and back runs the switch with a wet zone and a class chosen.
        p.Option1[static_cast<std::size_t>(from)]->setValue(true);
        p.Option1[static_cast<std::size_t>(to)]->setValue(true);
        QVERIFY(!f.SUGFRAM->isHidden());
        QVERIFY(f.SUGCLASS[1]->Value());
        QCOMPARE(projectData().SoilClass, Value(2));
        // E = 10 ksi in zone 3: y = 2.25, 0.786 * 0.869^2.25 = 0.5659.
        QCOMPARE(texts(f.Text2), QStringList({"0.57", "0.79", "1", "1"}));
        QCOMPARE(numbers(projectData().SeasonData.SubgradeSeasonFactor), QList<double>({0.57, 0.79, 1, 1}));
        // Zone 3's base factors are 0.65 and 0.85, or "N/A" under FULL AC.
        QCOMPARE(texts(f.Text3), fullAc ? QStringList({"N/A", "N/A", "N/A", "N/A"}) : QStringList({"0.65", "0.85", "1", "1"}));
    }

    void structureSwitchCases() {
        frmpave& p = pave(false);
        FRMGEN& f = gen(false);
        // No zone chosen: nothing but the locks changes.
        fill(f.Text2, {"1", "2", "3", "4"});
        // The switch with no zone chosen leaves the subgrade cells unchanged.
        p.Option1[1]->setValue(true);
        QCOMPARE(texts(f.Text2), QStringList({"1", "2", "3", "4"}));
        // No zone recorded yet: ClimaticZone is still empty, not 0.
        QVERIFY(projectData().ClimaticZone.isEmpty());
        for (const Row* row : {&f.Text2, &f.Text3, &f.Text5, &f.Text6}) QCOMPARE(enabled(*row), QList<bool>(4, false));
        QCOMPARE(enabled(f.Text4), QList<bool>(4, true));

        // "OTHER": the base row empties for a structure with a base, shows "N/A" without one.
        f.ZONE[6]->setValue(true);
        // Base cells filled under "OTHER", to see the switch empty them.
        fill(f.Text3, {"1", "1", "1", "1"});
        // Structure 0 has a base, so its base row is emptied and left open.
        p.Option1[0]->setValue(true);
        QCOMPARE(texts(f.Text3), QStringList({"", "", "", ""}));
        QCOMPARE(enabled(f.Text3), QList<bool>(4, true));
        QCOMPARE(texts(f.Text2), QStringList({" 1", " 2", " 3", " 4"}));  // as the zone choice's refill showed them
        QCOMPARE(enabled(f.Text2), QList<bool>(4, true));
        // Structure 2 is FULL AC: the base row shows "N/A" and is locked, and the zone stays 0.
        p.Option1[2]->setValue(true);
        QCOMPARE(texts(f.Text3), QStringList({"N/A", "N/A", "N/A", "N/A"}));
        QCOMPARE(enabled(f.Text3), QList<bool>(4, false));
        QCOMPARE(projectData().ClimaticZone, Value(0));

        // Zone 6 while the record holds a class the buttons do not show: the record wins; zone 3: the buttons win.
        setSubgradeModulus(0);
        // Back to a structure with a base, and modulus 0, before choosing wet zone 6.
        p.Option1[0]->setValue(true);
        f.ZONE[5]->setValue(true);
        // Class 4 is put into the record only, with no button clicked.
        projectData().SoilClassOption = {0, 0, 0, 1, Value()};
        // In zone 6 the switch takes the class from the record and sets button 4.
        p.Option1[1]->setValue(true);
        QVERIFY(f.SUGCLASS[3]->Value());
        QCOMPARE(projectData().SoilClass, Value(4));
        f.ZONE[2]->setValue(true);
        // In zone 3, button 1 is clicked; the record is then changed to class 4 again.
        f.SUGCLASS[0]->setValue(true);
        projectData().SoilClassOption = {0, 0, 0, 1, Value()};
        // In zone 3 the switch takes the class from the buttons and rewrites the record to class
        // 1.
        p.Option1[0]->setValue(true);
        QVERIFY(f.SUGCLASS[0]->Value());
        QCOMPARE(projectData().SoilClassOption[0], Value(1));
        QCOMPARE(projectData().SoilClassOption[3], Value(0));

        // A wet zone without any class: the emptied cells give 0.00 and 0.50.
        f.ZONE[0]->setValue(true);
        f.ZONE[2]->setValue(true);
        p.Option1[1]->setValue(true);
        QCOMPARE(projectData().SoilClass, Value(0));
        // With no class, the emptied cells are worked out to 0.00 and 0.50 by the switch.
        QCOMPARE(f.Text2[0]->text(), QString("0.00"));
        QCOMPARE(f.Text2[1]->text(), QString("0.50"));
    }

    // ------------------------------------------------------------ copy-back and refill

    void copyBackAndRefill_data() { testing::addUnitSystemRows(); }
    void copyBackAndRefill() {
        QFETCH(bool, metric);
        FRMGEN& f = gen(metric);
        auto& traffic = projectData().TrafficData;
        // Each setText copies the box into TrafficData at once.
        f.Text1[0]->setText("4500");
        f.Text1[3]->setText("3.5E6");
        f.Text1[5]->setText("3,500,000");
        QCOMPARE(traffic[0], Value(4500));
        // "3.5E6" is read as 3500000.
        QCOMPARE(traffic[3], Value(3500000));
        // "3,500,000" is read only up to the comma, giving 3.
        QCOMPARE(traffic[5], Value(3));
        // "OTHER" opens the season cells for typing.
        f.ZONE[6]->setValue(true);
        // The empty cell is stored as 0.
        fill(f.Text2, {"0.43", "0", "", "1"});
        // "N/A" and the empty cell are read as 0; the metric window then stores 0 C as 32 F.
        fill(f.Text5, {"12.78", "", "-2", "N/A"});
        const auto& air = projectData().SeasonData.SeasonAirTemp;
        if (metric) {
            QCOMPARE(air[0].number(), 12.78 * 9 / 5 + 32);  // 55.004 F
            QCOMPARE(numbers(air).mid(1), QList<double>({32, -2 * 9.0 / 5 + 32, 32}));
        } else {
            // The US window stores the typed numbers in F as they are.
            QCOMPARE(numbers(air), QList<double>({12.78, 0, -2, 0}));
        }
        // Any change in a row copies the whole row.
        projectData().SeasonData.SubgradeSeasonFactor[3] = 9;
        f.Text2[0]->setText("0.44");
        // Slot 3 returns to 1 from its box, and the empty slot 2 reads 0.
        QCOMPARE(numbers(projectData().SeasonData.SubgradeSeasonFactor), QList<double>({0.44, 0, 0, 1}));

        // The refill of a zone choice: the sign form, an empty box for 0, and the stored values kept
        // exactly, also those that 15 digits do not hold (as a project file may bring them).
        projectData().SeasonData.TrafficSeasonFactor[2] = 1.0 / 3;
        projectData().SeasonData.SeasonAirTemp[3] = 100.0 / 3;
        const SeasonDataRecord before = projectData().SeasonData;
        // Setting "OTHER" off and on runs the zone choice's refill again.
        f.ZONE[6]->setValue(false);
        f.ZONE[6]->setValue(true);
        // Tire and traffic boxes are refilled in the sign form with a leading blank.
        QCOMPARE(f.Text1[0]->text(), QString(" 4500"));
        QCOMPARE(f.Text1[3]->text(), QString(" 3500000"));
        // The stored 0 in slot 1 shows as an empty box.
        QCOMPARE(texts(f.Text2), QStringList({" .44", "", "", " 1"}));
        // Metric: 100/3 F is (33.333... - 32) x 5/9 = 0.7407... C, shown at 15 digits without a
        // blank; 32 F shows "0". US: 0 is an empty box.
        QCOMPARE(texts(f.Text5), metric ? QStringList({"12.78", "0", "-2", "0.740740740740742"})
                                        : QStringList({" 12.78", "", "-2", " 33.3333333333333"}));
        QCOMPARE(f.Text4[2]->text(), QString(" .333333333333333"));
        // The refill leaves the stored season data unchanged.
        QCOMPARE(projectData().SeasonData, before);
        QCOMPARE(traffic[0], Value(4500));
    }

    // A metric run leaves the tire data in lb, in and psi. The metric window's refill shows and
    // stores them in kN, mm and kPa again, once; the US window shows them as held.
    void tireDataAfterAMetricRun_data() { testing::addUnitSystemRows(); }
    void tireDataAfterAMetricRun() {
        QFETCH(bool, metric);
        FRMGEN& f = gen(metric);
        // Typed in metric units: kN, mm, kPa.
        const std::array<const char*, 3> typed = {"22.5", "355.6", "689.5"};
        for (std::size_t i = 0; i < 3; ++i) f.Text1[i]->setText(typed[i]);
        f.Text1[3]->setText("1000000");
        // What the metric run stores: 22.5 kN, 355.6 mm and 689.5 kPa in lb, in and psi.
        auto& traffic = projectData().TrafficData;
        traffic[0] = units::knToLb(22.5);
        traffic[1] = units::mmToIn(355.6);
        traffic[2] = units::kpaToPsi(689.5);
        // Marks the traffic data as held in US units, as a metric run leaves it.
        sharedState().TrafficInUsUnits = 1;
        // A copy of the converted values, for the US window's comparison.
        const std::array<Value, 8> held = traffic;
        // Two refills: the second shows that the metric conversion happens only once.
        for (int click = 0; click < 2; ++click) {
            f.ZONE[6]->setValue(false);
            f.ZONE[6]->setValue(true);
            if (metric) {
                QCOMPARE((QStringList{f.Text1[0]->text(), f.Text1[1]->text(), f.Text1[2]->text()}),
                         (QStringList{" 22.5", " 355.6", " 689.5"}));
                QCOMPARE((QList<double>{traffic[0].number(), traffic[1].number(), traffic[2].number()}),
                         (QList<double>{22.5, 355.6, 689.5}));
                // The metric refill clears the US-units flag, so the next refill does not convert
                // again.
                QCOMPARE(sharedState().TrafficInUsUnits, Value(0));
            } else {
                QCOMPARE(f.Text1[0]->text(), QString(" 5058.45323741007"));  // 22.5 kN / 4.448 x 1000, 15 digits
                // The US window shows the values as held and leaves both the record and the flag
                // unchanged.
                QCOMPARE(traffic, held);
                QCOMPARE(sharedState().TrafficInUsUnits, Value(1));
            }
            // The ESAL slot is a count and is never converted.
            QCOMPARE(traffic[3], Value(1000000));
        }
    }

    void clearCells_data() {
        QTest::addColumn<bool>("metric");
        QTest::addColumn<int>("structure");
        for (bool metric : {false, true})
            for (int s : {0, 2}) QTest::addRow("%s structure %d", metric ? "metric" : "US", s) << metric << s;
    }
    void clearCells() {
        QFETCH(bool, metric);
        QFETCH(int, structure);
        pave(metric).Option1[static_cast<std::size_t>(structure)]->setValue(true);
        FRMGEN& f = gen(metric);
        f.Text1[0]->setText("4500");
        // Zone 2 fills the cells and "OTHER" then opens them for Clear.
        f.ZONE[1]->setValue(true);
        f.ZONE[6]->setValue(true);
        fill(f.Text4, {"1", "1", "1", "1"});
        // Clear empties every open season row, traffic included, and copies the empty rows back.
        f.cmd_Clear->click();
        for (const Row* row : {&f.Text2, &f.Text4, &f.Text5, &f.Text6}) QCOMPARE(texts(*row), QStringList(4, ""));
        const SeasonDataRecord& s = projectData().SeasonData;
        // Metric stores the emptied C cells as 0 C, that is 32 F.
        QCOMPARE(numbers(s.SeasonAirTemp), QList<double>(4, metric ? 32 : 0));
        QCOMPARE(numbers(s.SubgradeSeasonFactor), QList<double>(4, 0));
        // The base row keeps "N/A" under FULL AC, and is emptied otherwise.
        QCOMPARE(texts(f.Text3), structure == 2 ? QStringList(4, "N/A") : QStringList(4, ""));
        // Clear leaves the tire and traffic boxes above the season table alone.
        QCOMPARE(projectData().TrafficData[0], Value(4500));
        // The zone stays on "OTHER".
        QVERIFY(f.ZONE[6]->Value());
    }

    // ------------------------------------------------------------ Next

    void next_data() {
        QTest::addColumn<bool>("metric");
        QTest::addColumn<int>("structure");
        // Names like "Text3(2)" give the row and the index of a box to empty.
        QTest::addColumn<QStringList>("emptied");  // boxes emptied after a complete form
        // With months given, the choice is switched to "OTHER" and these months are typed.
        QTest::addColumn<QStringList>("months");   // OTHER's months, empty: zone 3
        QTest::addColumn<QString>("message");      // empty: Next moves on
        // A gap is refused with a retry/cancel message; a bad month sum with an OK-only message.
        const QString gap = "You must complete the Data Entry in this form";
        const QString sum = "The sum of months must be 12";
        for (bool metric : {false, true}) {
            // Adds the unit system column and returns the row, so each call goes on with the other
            // columns.
            const auto row = [&](const char* name) -> QTestData& {
                return QTest::addRow("%s %s", metric ? "metric" : "US", name) << metric;
            };
            row("complete zone 3") << 0 << QStringList() << QStringList() << "";
            row("base cell empty") << 0 << QStringList({"Text3(2)"}) << QStringList() << gap;
            row("base row empty under FULL AC") << 2 << QStringList({"Text3(0)", "Text3(1)", "Text3(2)", "Text3(3)"}) << QStringList() << "";
            // The three tire boxes may be empty.
            row("tire boxes are not required") << 1 << QStringList({"Text1(0)", "Text1(1)", "Text1(2)"}) << QStringList() << "";
            row("future ESALs empty") << 0 << QStringList({"Text1(3)"}) << QStringList() << gap;
            // The new AC shift factor box is required even for structure 1.
            row("new AC shift factor empty") << 1 << QStringList({"Text1(5)"}) << QStringList() << gap;
            // Under FULL AC the old AC box is required.
            row("old AC shift factor empty, FULL AC") << 2 << QStringList({"Text1(6)"}) << QStringList() << gap;
            row("traffic cell empty") << 0 << QStringList({"Text4(3)"}) << QStringList() << gap;
            row("OTHER 12") << 0 << QStringList() << QStringList({"4", "1.5", "3.5", "3"}) << "";
            // As the data has it, 11.5 and 12.5 pass while 10.4 and 13.5 fail the sum check.
            row("OTHER 11.5") << 0 << QStringList() << QStringList({"3", "3", "3", "2.5"}) << "";
            row("OTHER 12.5") << 0 << QStringList() << QStringList({"3", "3", "3", "3.5"}) << "";
            row("OTHER 10.4") << 0 << QStringList() << QStringList({"3", "3", "3", "1.4"}) << sum;
            row("OTHER 13.5") << 0 << QStringList() << QStringList({"3", "3", "3", "4.5"}) << sum;
            // "x" reads 0, so 4+4+4+0 makes 12.
            row("OTHER letters read 0") << 2 << QStringList() << QStringList({"4", "4", "4", "x"}) << "";
            // 1E6 months is refused by the sum check.
            row("OTHER beyond 16 bits") << 0 << QStringList() << QStringList({"1E6", "0", "0", "0"}) << sum;
            // A blank box counts as filled and reads 0, so 12+0+0+0 makes 12.
            row("OTHER blank counts as filled") << 0 << QStringList() << QStringList({"12", " ", "0", "0"}) << "";
        }
    }
    void next() {
        QFETCH(bool, metric);
        QFETCH(int, structure);
        QFETCH(QStringList, emptied);
        QFETCH(QStringList, months);
        QFETCH(QString, message);
        pave(metric).Option1[static_cast<std::size_t>(structure)]->setValue(true);
        FRMGEN& f = gen(metric);
        // Every tire and traffic box except the hidden past-traffic box, index 4.
        for (std::size_t i = 0; i < 7; ++i)
            if (i != 4) f.Text1[i]->setText("5");
        fill(f.Text4, {"1", "1", "1", "1"});
        // Zone 3 with class 3 makes a complete form before any box is emptied.
        f.ZONE[2]->setValue(true);
        f.SUGCLASS[2]->setValue(true);
        if (!months.isEmpty()) {
            f.ZONE[6]->setValue(true);
            fill(f.Text6, months);
        }
        for (const QString& name : emptied) {
            // For "Text3(2)" the character at 4 is the row digit '3' and the one at 6 is the index
            // 2.
            const int i = name.at(6).digitValue();
            const std::map<QChar, const Row*> rows = {{'2', &f.Text2}, {'3', &f.Text3}, {'4', &f.Text4}};
            // Row 1 is the single tire/traffic row; rows 2 to 4 are looked up in the map.
            if (name.at(4) == '1') f.Text1[static_cast<std::size_t>(i)]->setText("");
            else (*rows.at(name.at(4)))[static_cast<std::size_t>(i)]->setText("");
        }
        f.Show();
        ProjectData& d = projectData();
        // A stray past-traffic value, so that a successful Next can be seen to clear it.
        d.TrafficData[4] = 7;
        // A copy of the project, for the Retry case, which must change nothing.
        const ProjectData before = d;
        // Gap messages are answered Retry; the sum message is answered OK.
        if (!message.isEmpty()) ui.script().expectMsgBox(message, message.startsWith("You") ? vbRetryCancel : vbOKOnly,
                                                         message.startsWith("You") ? "Data Entry Error" : "",
                                                         message.startsWith("You") ? vbRetry : vbOK);
        f.Command1->click();

        const bool gapFound = message.startsWith("You");
        // The temperature step runs once, in the same unit system, only when no message came.
        QCOMPARE(temperatureSteps, message.isEmpty() ? QList<bool>({metric}) : QList<bool>());
        // On any message the window stays shown; on success Next hides it.
        QCOMPARE(f.isVisible(), !message.isEmpty());
        if (gapFound) {
            QCOMPARE(d, before);  // Retry changes nothing
            return;
        }
        // A successful Next zeroes the past-traffic slot and leaves its box empty.
        QCOMPARE(d.TrafficData[4], Value(0));
        QCOMPARE(f.Text1[4]->text(), QString());
        // The soil class: kept in zone 3, none once "OTHER" hid the classes.
        QCOMPARE(d.SoilClass, Value(months.isEmpty() ? 3 : 0));
        // "OTHER" cleared the option recorded for class 3.
        if (!months.isEmpty()) QCOMPARE(d.SoilClassOption[2], Value(0));
        // Under FULL AC the stored base factors are 0.
        if (structure == 2) QCOMPARE(numbers(d.SeasonData.BaseSeasonFactor), QList<double>(4, 0));
    }

    // ------------------------------------------------------------ zone files

    void zoneFileSaveAndLoad_data() {
        QTest::addColumn<bool>("saveMetric");
        QTest::addColumn<bool>("loadMetric");
        for (bool s : {false, true})
            for (bool l : {false, true})
                QTest::addRow("saved %s, loaded %s", s ? "metric" : "US", l ? "metric" : "US") << s << l;
    }
    void zoneFileSaveAndLoad() {
        QFETCH(bool, saveMetric);
        QFETCH(bool, loadMetric);
        QTemporaryDir dir;
        const QString path = dir.filePath("mine.ZON");
        FRMGEN& f = gen(saveMetric);
        // Saving and loading are enabled only under "OTHER".
        f.ZONE[6]->setValue(true);
        fill(f.Text2, {"0.8", "0.9", "1", "1"});
        fill(f.Text3, {"0.65", "0.85", "1", "1"});
        fill(f.Text4, {"1", "1", "1", "1"});
        // The metric boxes hold the C equivalents of the F values, for example -2 F as
        // -18.8888888888889 C.
        fill(f.Text5, saveMetric ? QStringList({"-18.8888888888889", "14.4444444444444", "18.8888888888889", "2.22222222222222"})
                                 : QStringList({"-2", "58", "66", "36"}));
        fill(f.Text6, {"3", "1", "4", "4"});
        projectData().SeasonData.SeasonAirTemp = {-2, 58, 66, 36, Value()};  // as typed in F
        // The scripted save dialog answers with the temporary path.
        ui.script().expectFileDialog(FileDialogRequest::Save, "Save ZON. File", path);
        f.cmd_Save_As->click();
        const std::string bytes = textfile::readFile(path.toStdString());
        // Five rows of four numbers in the sign form, each followed by a blank, joined by CRLF
        // with no final break; the air row comes from the record in F.
        QCOMPARE(QByteArray::fromStdString(bytes),
                 QByteArray(" .8  .9  1  1 \r\n .65  .85  1  1 \r\n 1  1  1  1 \r\n-2  58  66  36 \r\n 3  1  4  4 "));
        // The saved path becomes the zone path.
        QCOMPARE(sharedState().ZonePath, Value(path.toStdString()));
        const CommonDialog& dlg = form<Form1>().CommonDialog5;
        // Only the metric window records the name in the shared dialog.
        QCOMPARE(dlg.FileName, saveMetric ? path : QString());
        QCOMPARE(ui.script().fileDialogs().back().filter, QString("ZON|*.ZON|All Files|*.*|"));
        // The save dialog asks before overwriting.
        QVERIFY(ui.script().fileDialogs().back().flags & CommonDialog::cdlOFNOverwritePrompt);

        // Another project, then the file again in either window.
        restoreStartUpState();
        applyMainWindowStartValues(projectData(), sharedState());
        FRMGEN& g = gen(loadMetric);
        // Setting "OTHER" off and on in the fresh project opens the loading window's cells.
        g.ZONE[6]->setValue(false);
        g.ZONE[6]->setValue(true);
        // The scripted open dialog returns the saved file.
        ui.script().expectFileDialog(FileDialogRequest::Open, "Open ZON. File", path);
        g.cmd_load_zone->click();
        const SeasonDataRecord& s = projectData().SeasonData;
        QCOMPARE(numbers(s.SubgradeSeasonFactor), QList<double>({0.8, 0.9, 1, 1}));
        QCOMPARE(numbers(s.BaseSeasonFactor), QList<double>({0.65, 0.85, 1, 1}));
        // The stored air temperatures are the file's F values, whichever window loads them.
        QCOMPARE(numbers(s.SeasonAirTemp), QList<double>({-2, 58, 66, 36}));
        QCOMPARE(numbers(s.SeasonMonths), QList<double>({3, 1, 4, 4}));
        QCOMPARE(texts(g.Text2), QStringList({" .8", " .9", " 1", " 1"}));
        // The metric window shows the loaded F as C; the US window shows the F values in the sign
        // form.
        QCOMPARE(texts(g.Text5), loadMetric ? QStringList({"-18.8888888888889", "14.4444444444444", "18.8888888888889", "2.22222222222222"})
                                            : QStringList({"-2", " 58", " 66", " 36"}));
        QVERIFY(!g.cmd_Save_As->isHidden());
        QVERIFY(g.ZONE[6]->Value());
        // A loaded file leaves the zone at "OTHER", recorded as 0.
        QCOMPARE(projectData().ClimaticZone, Value(0));
    }

    void zoneFileLoadReadsAnyLayout_data() {
        QTest::addColumn<QByteArray>("bytes");
        // Twenty numbers on one line with no break.
        QTest::newRow("one line") << QByteArray(".8 .9 1 1 .65 .85 1 1 1 1 1 1 44 58 66 36 3 1 4 4");
        // Twenty numbers separated by commas, with leading zeros and a final CRLF.
        QTest::newRow("commas") << QByteArray("0.8,0.9,1,1,0.65,0.85,1,1,1,1,1,1,44,58,66,36,3,1,4,4\r\n");
    }
    void zoneFileLoadReadsAnyLayout() {
        QFETCH(QByteArray, bytes);
        QTemporaryDir dir;
        const QString path = dir.filePath("any.zon");
        // Writes the raw bytes so that the load reads exactly this layout.
        textfile::writeFileAtomically(path.toStdString(), bytes.toStdString());
        pave(false).Option1[2]->setValue(true);  // FULL AC: the base row shows "N/A"
        FRMGEN& f = gen(false);
        f.ZONE[6]->setValue(true);
        ui.script().expectFileDialog(FileDialogRequest::Open, "Open ZON. File", path);
        f.cmd_load_zone->click();
        const SeasonDataRecord& s = projectData().SeasonData;
        QCOMPARE(numbers(s.SubgradeSeasonFactor), QList<double>({0.8, 0.9, 1, 1}));
        // Under FULL AC the file's base factors are not taken: 0 is stored.
        QCOMPARE(numbers(s.BaseSeasonFactor), QList<double>(4, 0));
        QCOMPARE(texts(f.Text3), QStringList(4, "N/A"));
        QCOMPARE(enabled(f.Text3), QList<bool>(4, false));
        QCOMPARE(numbers(s.SeasonAirTemp), QList<double>({44, 58, 66, 36}));
        QCOMPARE(numbers(s.SeasonMonths), QList<double>({3, 1, 4, 4}));
    }

    // A file that cannot be read changes no value, no cell and not the zone path, and says so.
    void zoneFileLoadRefusals_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("reason");
        // The message names the first missing number, the 17th.
        QTest::newRow("16 numbers") << QByteArray(".8 .9 1 1 .65 .85 1 1 1 1 1 1 44 58 66 36")
                                    << "the file ends before the winter period (months) (number 17)";
        // A letter as the sixth number is named as such.
        QTest::newRow("sixth item") << QByteArray(".8 .9 1 1 .65 x 1 1 1 1 1 1 44 58 66 36 3 1 4 4")
                                    << "the spring base/subbase factor (number 6) is not a number";
        // Empty bytes mean no file is written; the reason is empty, so only the start and end of
        // the message are checked.
        QTest::newRow("missing file") << QByteArray() << "";
    }
    void zoneFileLoadRefusals() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, reason);
        QTemporaryDir dir;
        const QString path = dir.filePath("bad.ZON");
        if (!bytes.isEmpty()) textfile::writeFileAtomically(path.toStdString(), bytes.toStdString());
        FRMGEN& f = gen(false);
        f.ZONE[6]->setValue(true);
        // Marked cells and a marked zone path, to show that a refused load leaves them as they
        // were.
        fill(f.Text2, {"2", "2", "2", "2"});
        fill(f.Text6, {"3", "3", "3", "3"});
        sharedState().ZonePath = "earlier.ZON";
        // A copy of the whole project, for comparison after the refusal.
        const ProjectData before = projectData();
        ui.script().expectFileDialog(FileDialogRequest::Open, "Open ZON. File", path);
        // The message names the file and what is wrong with it (its wording is checked here, not scripted).
        ui.script().setFailureHandler([](const QString&) {});
        f.cmd_load_zone->click();
        ui.script().setFailureHandler(korvex::testing::failTest());
        // The refusal was shown as a message.
        QVERIFY(!ui.script().messages().empty());
        const QString told = ui.script().messages().back().prompt;
        // The message starts with the file name and ends with "Nothing was changed."
        QVERIFY2(told.startsWith("The zone file " + path + " could not be read: ") && told.contains(reason) &&
                     told.endsWith("Nothing was changed."),
                 qPrintable(told));
        QCOMPARE(projectData(), before);
        QCOMPARE(texts(f.Text2), QStringList(4, "2"));
        QCOMPARE(texts(f.Text6), QStringList(4, "3"));
        QCOMPARE(sharedState().ZonePath, Value("earlier.ZON"));
    }

    void zoneFileSaveRefusals() {
        QTemporaryDir dir;
        FRMGEN& f = gen(false);
        f.ZONE[6]->setValue(true);
        // Every season row filled, so only the cell emptied next can stop the save.
        for (const Row* row : {&f.Text2, &f.Text3, &f.Text4, &f.Text5, &f.Text6}) fill(*row, {"1", "1", "1", "1"});
        // An empty cell stops it before any dialog.
        f.Text4[2]->setText("");
        // The message for an incomplete table, answered OK.
        ui.script().expectMsgBox("You must complete all the seasonal shift factors", vbOKCancel, "Data Entry Error", vbOK);
        f.cmd_Save_As->click();
        // The table is complete again for the next two saves.
        f.Text4[2]->setText("1");
        // Cancel: nothing written, the zone path kept.
        sharedState().ZonePath = "kept";
        // No path means the scripted dialog is cancelled.
        ui.script().expectFileDialog(FileDialogRequest::Save, "Save ZON. File", std::nullopt);
        f.cmd_Save_As->click();
        QCOMPARE(sharedState().ZonePath, Value("kept"));
        // A file that cannot be written in place keeps the old one and says so.
        const QString folder = dir.filePath("a folder.ZON");
        // A folder with the file's name makes writing the file fail.
        QVERIFY(QDir().mkdir(folder));
        ui.script().expectFileDialog(FileDialogRequest::Save, "Save ZON. File", folder);
        // The save error is not scripted; the empty handler lets it through so its prompt can be
        // checked.
        ui.script().setFailureHandler([](const QString&) {});
        f.cmd_Save_As->click();
        ui.script().setFailureHandler(korvex::testing::failTest());
        QVERIFY(!ui.script().messages().empty());
        QVERIFY(ui.script().messages().back().prompt.startsWith("The zone file " + folder + " could not be saved"));
        // The failed save leaves the folder in place.
        QVERIFY(QFileInfo(folder).isDir());
    }

    // ------------------------------------------------------------ routes and the map

    void routes_data() { testing::addUnitSystemRows(); }
    void routes() {
        QFETCH(bool, metric);
        FRMGEN& f = gen(metric);
        // Previous: the models form of the same unit system.
        QVERIFY((korvex::testing::twinShowsModally<frmmodels, frmmodels_Metric>(metric, [&] { f.Command2->click(); })));
        // Previous hides this window.
        QVERIFY(f.isHidden());
        // The data-entry step to this form.
        QVERIFY((korvex::testing::twinShowsModally<FRMGEN, FRMGEN_Metric>(metric, [&] { showGeneralDataForm(metric); })));
        // Only the window of the requested unit system is loaded; its twin stays unloaded.
        QVERIFY(metric ? !forms().isLoaded<FRMGEN>() : !forms().isLoaded<FRMGEN_Metric>());
        // Print This Form prints the window; a cancel says nothing, a failure says so.
        testing::checkPrintThisForm(ui, *f.cmdPrint, f.Name());
    }

    // One map for both forms: opened modally, centred, closed by OK or the close box, changing nothing.
    void mapFromBothForms_data() {
        QTest::addColumn<bool>("metric");
        QTest::addColumn<bool>("closeBox");
        for (bool metric : {false, true})
            for (bool closeBox : {false, true})
                QTest::addRow("%s %s", metric ? "metric" : "US", closeBox ? "close box" : "OK") << metric << closeBox;
    }
    void mapFromBothForms() {
        QFETCH(bool, metric);
        QFETCH(bool, closeBox);
        FRMGEN& f = gen(metric);
        // Zone 1 fills the cells, so the check can show the map leaves them alone.
        f.ZONE[0]->setValue(true);
        f.Show();
        const ProjectData before = projectData();
        // The subgrade texts before the map, to compare after it closes.
        const QStringList grid = texts(f.Text2);
        // The map as it shows, read while it is open and compared once it is closed.
        bool shown = false;
        QStringList captions;
        QSize client, picture;
        // Runs once the map's modal loop is turning; Command3's click does not return until the
        // map closes.
        QTimer::singleShot(0, [&] {
            // If the map never loaded, nothing is read and the checks below fail on shown.
            if (!forms().isLoaded<frm_Orvana_zones>()) return;
            frm_Orvana_zones& map = form<frm_Orvana_zones>();
            shown = map.isVisible() && map.isShownModal();
            captions = {map.Caption(), map.Label1->Caption(), map.Command1->Caption()};
            client = map.client()->size();
            picture = map.Picture->Picture().size();
            // Closes the map by the close box or by OK, per row, which ends the modal loop.
            if (closeBox) map.close();
            else map.Command1->click();
        });
        // Opens the map and returns after the timer has closed it.
        f.Command3->click();
        QVERIFY(shown);
        QCOMPARE(captions, (QStringList{"KORVEX 2000", "State of Orvana", "OK"}));
        // The client area is two pixels wider and taller than the picture.
        QCOMPARE(client, QSize(308, 338));
        QCOMPARE(picture, QSize(306, 336));
        // Closing unloads the map.
        QVERIFY(!forms().isLoaded<frm_Orvana_zones>());
        QCOMPARE(projectData(), before);
        QCOMPARE(texts(f.Text2), grid);
        QVERIFY(f.ZONE[0]->Value());
    }

    void mapPicture() {
        // The map image is checked without any window.
        const QImage map = orvanaZoneMap();
        QCOMPARE(map.size(), QSize(306, 336));
        QCOMPARE(map.format(), QImage::Format_RGB888);
        // The top-left corner is white.
        QCOMPARE(map.pixelColor(0, 0), QColor(Qt::white));
        // Every zone's colour is on the map.
        for (int zone = 1; zone <= 6; ++zone) {
            const QRgb c = zoneMapColour(zone).rgb();
            bool found = false;
            // Samples every second pixel in each direction and stops at the first match; a zone
            // patch under two pixels across in both directions could be missed.
            for (int y = 0; y < map.height() && !found; y += 2)
                for (int x = 0; x < map.width() && !found; x += 2) found = map.pixel(x, y) == c;
            QVERIFY2(found, qPrintable(QString("zone %1").arg(zone)));
        }
    }
};

// Runs every private slot with init before and cleanup after, once per data row.
QTEST_MAIN(TestFrmgen)
#include "test_frmgen.moc"
