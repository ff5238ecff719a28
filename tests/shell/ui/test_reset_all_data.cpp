// The reset of all inputs in both unit systems: from six windows filled through their controls,
// the fields it writes, the fields it leaves alone, what the handlers its writes raise do, the
// state of every window afterwards, and the windows it creates.
#include <QtTest>
#include <cmath>

#include "app/project_data.h"
#include "input/ui/tempadj.h"
#include "run/ui/frminput.h"
#include "shell/ui/reset_all_data.h"
#include "tests/support/data_entry_fixture.h"
#include "tests/support/scripted_qtest.h"

using namespace korvex;
using testing::DataEntryForms;
using testing::twin;

namespace {

FRMINPUT& designWindow(bool metric) { return twin<FRMINPUT, FRMINPUT_Metric>(metric); }
tempadj& temperature(bool metric) { return twin<tempadj, tempadj_Metric>(metric); }

QList<double> numbers(const auto& values, std::size_t count) {
    QList<double> n;
    for (std::size_t i = 0; i < count; ++i) n << values[i].number();
    return n;
}

template <class Boxes>
QStringList texts(const Boxes& boxes) {
    QStringList t;
    for (const TextBox* b : boxes) t << b->text();
    return t;
}

// Every window of one unit system filled as a project in the middle of its data entry: the
// multiple-location case with a file, the gravel option ticked, the fatigue and rutting criteria
// with the engineer's own fatigue model, a built-in zone, a relationship of the engineer's own.
DataEntryForms fillProject(bool metric, int structure) {
    DataEntryForms f = testing::fillCompleteForms(metric, structure);
    FRMINPUT& d = designWindow(metric);
    d.AUTO->setValue(true);
    d.txt_ETF->setText("/data/route");
    SharedState& s = sharedState();
    s.EtfPath = "/data/route";
    s.LoadedEtfPath = "/data/route";
    s.NumLocations = 3;
    s.CompletedLocations = 3;
    s.OpenedFileTitle = "route.inp";
    s.SavedFileTitle = "route.inp";
    s.ReportFileTitle = "route.txt";
    s.TrafficInUsUnits = metric ? 1 : 0;
    frmpave& p = f.pave();
    p.DESCRIPTION->setText("Route 7, km 12");
    p.revertogravel->setValue(CheckBox::Checked);
    p.Text7->setText("120");
    p.Text9->setText("3");
    frmmodels& m = f.models();
    m.Check2->setValue(CheckBox::Checked);
    m.Option16->setValue(true);
    m.txt_f1->setText("0.01");
    FRMGEN& g = f.gen();
    g.ZONE[0]->setValue(true);
    for (std::size_t i = 0; i < 3; ++i) g.Text1[i]->setText("7");
    for (TextBox* b : g.Text4) b->setText("1.2");
    tempadj& t = temperature(metric);
    t.Option4->setValue(true);
    t.Command6->click();
    t.txt_ETR->setText("Lab 2024");
    t.Text2->setText("5");
    for (std::size_t i = 0; i < 5; ++i) {
        t.Text3[i]->setText("500");
        t.Text4[i]->setText("70");
    }
    ProjectData& data = projectData();
    data.InputMode = 1;
    data.OldAcMix = {9, 9, {}};
    data.OverlayMix = {9, 9, {}};
    data.TempSlope = 0.2;
    for (Value& v : s.ModulusAccepted) v = 1;
    return f;
}

}  // namespace

class TestResetAllData : public QObject {
    Q_OBJECT
    testing::UiSession ui;

private slots:
    void initTestCase_data() { testing::addUnitSystemRows(); }
    void init() { ui.startAfresh(); }
    void cleanup() { ui.finish(); }

    // The fields the reset writes, directly or through the handlers of the controls it writes.
    void writesTheDefaults_data() {
        QTest::addColumn<int>("structure");
        QTest::newRow("BS AND SBS") << 0;
        QTest::newRow("BS ONLY") << 1;
        QTest::newRow("FULL AC") << 2;
    }
    void writesTheDefaults() {
        QFETCH_GLOBAL(bool, metric);
        QFETCH(int, structure);
        fillProject(metric, structure);
        ResetAllData(metric);

        const ProjectData& d = projectData();
        const SharedState& s = sharedState();
        const PavementLayersRecord& l = d.PavementLayers;
        const QList<double> traffic = metric ? QList<double>{20.016, 342.9, 551.6, 0, 0, 18.4, 4}
                                             : QList<double>{4500, 13.5, 80, 0, 0, 18.4, 4};
        QCOMPARE(numbers(d.TrafficData, 7), traffic);
        QCOMPARE(s.TrafficInUsUnits.number(), 0.0);
        QCOMPARE(numbers(l.StructureOption, 3), QList<double>({1, 0, 0}));
        QCOMPARE(l.NumLayers.number(), 5.0);
        QCOMPARE(l.SubgradeIndex.number(), 4.0);
        QCOMPARE(numbers(d.OverlayMix, 2), QList<double>({11, 5}));
        QCOMPARE(numbers(d.OldAcMix, 2), QList<double>({11, 5}));
        QCOMPARE(d.TempSlope.number(), 0.12692);
        for (const auto* column : {&l.LayerModulus, &l.LayerPoisson, &l.LayerThickness, &l.LayerMaterial})
            QCOMPARE(numbers(*column, 5), QList<double>(5, 0));
        // An emptied metric temperature box stands for 0 C, stored as 32 F.
        const double emptyTemperature = metric ? 32 : 0;
        QCOMPARE(d.PavementTemp.number(), emptyTemperature);
        QCOMPARE(d.OverlayModulusTemp.number(), emptyTemperature);
        QCOMPARE(numbers(d.SeasonData.SeasonAirTemp, 4), QList<double>(4, emptyTemperature));
        for (const auto* row : {&d.SeasonData.SubgradeSeasonFactor, &d.SeasonData.BaseSeasonFactor,
                                &d.SeasonData.TrafficSeasonFactor, &d.SeasonData.SeasonMonths})
            QCOMPARE(numbers(*row, 4), QList<double>(4, 0));
        QCOMPARE(numbers(d.ZoneOption, 7), QList<double>(7, 0));
        QCOMPARE(d.ThicknessIncrement.number(), 0.0);
        QCOMPARE(d.CrackIndex.number(), 0.0);
        QCOMPARE(d.SectionDescription.text(), std::string());
        QCOMPARE(numbers(s.ModulusAccepted, 5), QList<double>(5, 0));
        for (const Value* title : {&s.OpenedFileTitle, &s.SavedFileTitle, &s.ReportFileTitle, &s.EtfPath, &s.LoadedEtfPath})
            QCOMPARE(title->text(), std::string());
        QCOMPARE(s.NumLocations.number(), 0.0);
        QCOMPARE(s.CompletedLocations.number(), 0.0);
        // Selecting the Asphalt Institute fatigue model (the engineer's own was chosen) stores its
        // coefficients; the rutting model was the Asphalt Institute's already, so its coefficients
        // stay 0. No criterion is in force.
        const ModelChoiceRecord& mc = d.ModelChoice;
        QCOMPARE(mc.FatigueModel.number(), 6.0);
        QCOMPARE(mc.RuttingModel.number(), 3.0);
        QCOMPARE(mc.FatigueCriterion.number(), 0.0);
        QCOMPARE(mc.RuttingCriterion.number(), 0.0);
        const double mixFactor = std::pow(10.0, 4.84 * (11.0 / 16.0 - 0.69));
        QVERIFY(std::abs(mc.FatigueF1.number() / (0.00432 * mixFactor) - 1) < 1e-12);
        QCOMPARE(numbers(std::array<Value, 4>{mc.FatigueF2, mc.FatigueF3, mc.RuttingF4, mc.RuttingF5}, 4),
                 QList<double>({3.291, 0.854, 0, 0}));
        // The gravel option unticked: no gravel modulus.
        QCOMPARE(d.GravelModulus.number(), 0.0);
        QCOMPARE(s.RelationshipName.text(), std::string());
    }

    // What no write of the reset touches keeps its value, although the windows show nothing chosen;
    // the structure handler, which runs only when "BS AND SBS" was not chosen, re-applies the zone.
    void leavesTheRestAlone_data() {
        QTest::addColumn<int>("structure");
        QTest::addColumn<bool>("zoneApplied");
        QTest::newRow("BS AND SBS: no structure handler") << 0 << false;
        QTest::newRow("BS ONLY: structure handler") << 1 << true;
    }
    void leavesTheRestAlone() {
        QFETCH_GLOBAL(bool, metric);
        QFETCH(int, structure);
        QFETCH(bool, zoneApplied);
        DataEntryForms f = fillProject(metric, structure);
        ProjectData& d = projectData();
        d.FailureMode = 2;
        d.ClimaticZone = 5;  // not the zone the general-data form shows
        d.SoilClass = 3;
        const Value subgradeNo = d.SubgradeMaterialNo, baseNo = d.BaseMaterialNo;
        const auto subgradeK = d.PavementLayers.SubgradeK;
        sharedState().PastTrafficIncluded = 1;
        ResetAllData(metric);

        QCOMPARE(d.InputMode.number(), 1.0);
        QCOMPARE(d.FailureMode.number(), 2.0);
        QCOMPARE(d.SubgradeMaterialNo, subgradeNo);
        QCOMPARE(d.BaseMaterialNo, baseNo);
        QCOMPARE(sharedState().PastTrafficIncluded.number(), 1.0);
        QCOMPARE(d.ClimaticZone.number(), zoneApplied ? 1.0 : 5.0);
        // The K boxes emptied through their handlers.
        QCOMPARE(numbers(d.PavementLayers.SubgradeK, 2), QList<double>({0, 0}));
        QVERIFY(subgradeK[0].number() != 0);
        // Five layer rows on the pavement form either way.
        for (std::size_t r = 3; r <= 4; ++r) QVERIFY(f.pave().Text1[r]->isVisibleTo(&f.pave()));
        QVERIFY(f.pave().SUGL->isVisibleTo(&f.pave()));
    }

    // Every window back at its empty state.
    void emptiesTheWindows() {
        QFETCH_GLOBAL(bool, metric);
        DataEntryForms f = fillProject(metric, 2);
        ResetAllData(metric);

        FRMINPUT& w = designWindow(metric);
        QVERIFY(!w.MANUALLY->Value() && !w.AUTO->Value());
        QVERIFY(w.Command2->isHidden() && w.lbl_ETF->isHidden() && w.txt_ETF->isHidden());
        QCOMPARE(w.txt_ETF->text(), QString());
        QVERIFY(w.imgGreen->isHidden() && !w.imgRed->isHidden());

        frmpave& p = f.pave();
        QCOMPARE(p.Caption(), QString("Date Entry Form (1/5): PAVEMENT DATA"));
        QVERIFY(p.Option1[0]->Value() && !p.Option1[1]->Value() && !p.Option1[2]->Value());
        QCOMPARE(p.revertogravel->Value(), int(CheckBox::Unchecked));
        QVERIFY(p.Text7->isHidden() && p.Label5->isHidden());
        QCOMPARE(p.Text7->text(), QString());
        QVERIFY(p.Option3->isEnabled() && p.Option4->isEnabled());
        QVERIFY(!p.Option2->Value() && !p.Option3->Value() && !p.Option4->Value());
        for (const TextBox* b : {p.Text4, p.Text5, p.Text6}) QCOMPARE(b->text(), QString());
        QCOMPARE(texts(p.Text1) + texts(p.Text2) + texts(p.Text3), QStringList(14, QString()));
        QCOMPARE(p.DESCRIPTION->text(), QString());
        QCOMPARE(p.Text9->text(), QString("3"));  // the crack index box is not written

        frmmat& m = f.mat();
        QCOMPARE(m.Caption(), QString("Data Entry Form (2/5): MATERIAL TYPES"));
        for (const Frame* fr : {m.Frame1, m.Frame2, m.Frame3, m.Frame4, m.Frame5, m.Frame6})
            QVERIFY(fr->isVisibleTo(&m));
        for (const auto* group : {&m.Text1, &m.Text2, &m.Text3})
            for (const TextBox* b : *group) QVERIFY(b->isHidden() && b->text().isEmpty());
        for (std::size_t i = 0; i < 3; ++i) QVERIFY(m.Label1[i]->isHidden() && m.Label2[i]->isHidden());
        for (const OptionButton* o : m.Option1) QVERIFY(!o->Value());
        for (const OptionButton* o : m.Option2) QVERIFY(!o->Value());
        for (const OptionButton* o : m.Option3) QVERIFY(!o->Value());

        frmmodels& md = f.models();
        QCOMPARE(md.Caption(), QString("Date Entry Form (3/5): MODELS"));
        QVERIFY(md.Check1->Value() == CheckBox::Unchecked && md.Check2->Value() == CheckBox::Unchecked);
        QVERIFY(md.Option7->Value() && md.Option13->Value() && !md.Option16->Value() && !md.Option17->Value());
        QCOMPARE(texts(std::array{md.txt_f1, md.txt_f2, md.txt_f3, md.txt_f4, md.txt_f5}),
                 QStringList({"4.320E-03", "3.291", "0.854", "1.365E-09", "4.477"}));
        QVERIFY(md.Frame1->isHidden() && md.Frame2->isHidden());

        FRMGEN& g = f.gen();
        QCOMPARE(g.Caption(), QString("Date Entry Form (4/5): GENERAL DATA"));
        QCOMPARE(texts(g.Text1), metric ? QStringList({"20.016", "342.9", "551.6", "", "", "18.4", "4"})
                                        : QStringList({"4500", "13.5", "80", "", "", "18.4", "4"}));
        for (const auto* row : {&g.Text2, &g.Text3, &g.Text4, &g.Text5, &g.Text6})
            QCOMPARE(texts(*row), QStringList(4, QString()));
        for (const OptionButton* o : g.ZONE) QVERIFY(!o->Value());
        for (const OptionButton* o : g.SUGCLASS) QVERIFY(!o->Value());
        QVERIFY(g.SUGFRAM->isHidden() && g.cmd_Save_As->isHidden());
        QVERIFY(!g.cmd_load_zone->isEnabled() && !g.cmd_Clear->isEnabled());

        tempadj& t = temperature(metric);
        QVERIFY(t.Option3->Value() && !t.Option4->Value());
        QCOMPARE(t.Text2->text(), QString("3"));
        QCOMPARE(texts(t.Text3) + texts(t.Text4), QStringList(36, QString()));
        QCOMPARE(t.txt_ETR->text(), QString());
        // Emptying the typed points enabled Calculate; showing the window with the default
        // equation disables it again.
        QVERIFY(t.Command1->isEnabled() && t.Command5->isEnabled());
        t.Show();
        QVERIFY(!t.Command1->isEnabled());
        t.Hide();
        QVERIFY(t.Frame3->isHidden() && t.txt_ETR->isHidden());
    }

    // The traffic defaults are stored also when the boxes show them already and no handler runs.
    void trafficDefaultsAlsoWhenTheBoxesShowThem() {
        QFETCH_GLOBAL(bool, metric);
        ResetAllData(metric);
        ProjectData& d = projectData();
        for (std::size_t i = 0; i < 7; ++i) d.TrafficData[i] = 99;
        ResetAllData(metric);
        const QList<double> defaults = metric ? QList<double>{20.016, 342.9, 551.6, 0, 0, 18.4, 4}
                                              : QList<double>{4500, 13.5, 80, 0, 0, 18.4, 4};
        QCOMPARE(numbers(d.TrafficData, 7), defaults);
    }

    // A unit system whose windows were never used: all six are created, none is shown, and each
    // loads inside the reset as a first load.
    void createsMissingWindowsHidden() {
        QFETCH_GLOBAL(bool, metric);
        sharedState().PaveLoadCount = 7;
        ResetAllData(metric);
        const QList<Form*> six = {&designWindow(metric), &twin<frmpave, frmpave_Metric>(metric),
                                  &twin<frmmat, frmmat_Metric>(metric), &twin<frmmodels, frmmodels_Metric>(metric),
                                  &twin<FRMGEN, FRMGEN_Metric>(metric), &temperature(metric)};
        QCOMPARE(forms().loaded().size(), 6);
        for (Form* w : six) QVERIFY2(!w->isVisible(), qPrintable(w->Name()));
        QCOMPARE(sharedState().PaveLoadCount.number(), 1.0);
        // The other unit system's windows are not touched.
        QCOMPARE(forms().isLoaded<frmpave>(), !metric);
        QCOMPARE(forms().isLoaded<frmpave_Metric>(), metric);
    }

    // The variants: New empties the shift factor boxes and hides the model frames, and leaves the
    // old asphalt's mix to New; leaving form 4 keeps its grid's texts but not SeasonData.
    void variants() {
        QFETCH_GLOBAL(bool, metric);
        DataEntryForms f = fillProject(metric, 0);
        ProjectData& d = projectData();
        ResetAllDataWith(metric, ResetVariant::NewProject);
        QCOMPARE(texts(f.gen().Text1).mid(5), QStringList({"", ""}));
        QCOMPARE(numbers(d.TrafficData, 7).mid(5), QList<double>({0, 0}));
        QVERIFY(f.models().Frame1->isHidden() && f.models().Frame2->isHidden());
        QCOMPARE(numbers(d.OldAcMix, 2), QList<double>({9, 9}));
        QCOMPARE(numbers(d.OverlayMix, 2), QList<double>({11, 5}));

        f = fillProject(metric, 0);
        const QStringList grid = texts(f.gen().Text2) + texts(f.gen().Text6);
        ResetAllDataWith(metric, ResetVariant::KeepSeasonGrid);
        QCOMPARE(texts(f.gen().Text2) + texts(f.gen().Text6), grid);
        QCOMPARE(texts(f.gen().Text4), QStringList(4, "1.2"));
        for (const auto* row : {&d.SeasonData.SubgradeSeasonFactor, &d.SeasonData.SeasonAirTemp,
                                &d.SeasonData.TrafficSeasonFactor, &d.SeasonData.SeasonMonths})
            QCOMPARE(numbers(*row, 4), QList<double>(4, 0));
        for (const OptionButton* o : f.gen().ZONE) QVERIFY(!o->Value());
        QCOMPARE(texts(f.gen().Text1).mid(5), QStringList({"18.4", "4"}));
        QCOMPARE(numbers(d.OldAcMix, 2), QList<double>({11, 5}));
    }
};

QTEST_MAIN(TestResetAllData)
#include "test_reset_all_data.moc"
