// Keeps pictures of the program's windows for a person to look at: the start-up to the main
// window, then the other windows of both unit systems, filled as after a run where they show
// results. tools/screenshot.sh runs it under a virtual X display:
//     korvex_screenshots FOLDER
// The pictures are the same on every run: the windows read the window tests' own font
// configuration, the status bar one fixed clock, and the start-up timers tick from here, not in
// real time. Any prompt a window would show is a fault here: it is answered as cancelled and
// reported, and the program ends with status 1.
#include <QApplication>
#include <QDir>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>
#include <functional>
#include <memory>

#include "app/project_data.h"
#include "app/ui/frmedit.h"
#include "app/ui/frmedit_open.h"
#include "app/ui/scripted_services.h"
#include "input/ui/frm_eadjusted.h"
#include "input/ui/frm_orvana_zones.h"
#include "input/ui/frmgen.h"
#include "input/ui/frmmat.h"
#include "input/ui/frmmodels.h"
#include "input/ui/frmpave.h"
#include "input/ui/tempadj.h"
#include "results/ui/form2.h"
#include "results/ui/frm_output_m.h"
#include "results/ui/strain_window.h"
#include "run/ui/frminput.h"
#include "run/ui/frmresult.h"
#include "shell/ui/frmabout.h"
#include "shell/ui/main1.h"
#include "shell/ui/startup.h"
#include "tests/support/design_fonts.h"
#include "tests/support/station_strains.h"
#include "tests/support/widest_strains.h"

using namespace korvex;

namespace {

QString g_folder;
bool g_failed = false;

void fail(const QString& what) {
    std::fprintf(stderr, "%s\n", qPrintable(what));
    g_failed = true;
}

void keep(const QPixmap& picture, const QString& name) {
    const QString file = QDir(g_folder).filePath(name + ".png");
    if (picture.isNull() || !picture.save(file)) fail("could not keep the picture " + file);
}
// A window on the screen is kept once it is the active window, as the user sees it: with the
// focus and the text cursor where they are (the window system activates it after it is shown).
void keep(QWidget* window, const QString& name) {
    if (window->isVisible() && window->isWindow() && window->windowType() != Qt::Popup &&
        !QTest::qWaitForWindowActive(window))
        fail(name + ": the window never became active");
    QCoreApplication::processEvents();
    keep(window->grab(), name);
}
// Shows the window for its picture and hides it again.
void keepShown(Form& window, const QString& name) {
    window.Show();
    keep(&window, name);
    window.Hide();
}

// Ticks a start-up picture's timer, after stopping it so that no real tick comes as well.
template <class Picture>
void tick() {
    Picture& picture = form<Picture>();
    picture.Timer1->setEnabled(false);
    emit picture.Timer1->Tick();
}

// The start-up to the main window: a picture of the sequence, the unit choice, the main window
// with its background picture, every toolbar button and the wait label, its menus, the about window.
void startUpToTheMainWindow() {
    Main();
    tick<frm_AVI_1>();
    tick<frm_AVI_2>();
    tick<frm_AVI_3>();
    keep(&form<frm_AVI_4>(), "startup-4");
    tick<frm_AVI_4>();
    tick<frm_AVI_5>();
    tick<frm_AVI_6>();
    tick<frm_AVI_7>();
    frm_AVI_7& card = form<frm_AVI_7>();
    keep(&card, "startup-7-unit-choice");

    card.cmd_US->click();
    Main1& main = form<Main1>();
    keep(&main, "main1-start");

    main.mnu_Ap_Pic->trigger();
    keep(&main, "main1-background");
    main.mnu_Hide_Pic->trigger();

    // The whole button row, as after a run, with the wait label.
    for (CommandButton* b : main.Toolbar1->findChildren<CommandButton*>()) b->setVisible(true);
    ShowWaitMessage();
    keep(&main, "main1-all-buttons");
    HideWaitMessage();

    for (QMenu* menu : {main.mnuFile, main.mnuView, main.MNURES}) {
        menu->popup(main.mapToGlobal(QPoint(0, 0)));
        keep(menu, "menu-" + menu->objectName());
        menu->hide();
    }

    main.mnuabout_Click();
    keep(&form<frmAbout>(), "about");
    form<frmAbout>().Command1->click();
}

// The data-entry forms of one unit system, as the user fills them in: every frame shown, the
// captions of every layer and model.
void dataEntryForms(bool metric) {
    const QString system = metric ? "-metric" : "";
    frmpave& pave = twin<frmpave, frmpave_Metric>(metric);
    pave.Option1[0]->setValue(true);
    pave.revertogravel->setValue(CheckBox::Checked);
    pave.Show();
    keep(&pave, "pavement" + system);
    pave.Hide();

    frmmat& mat = twin<frmmat, frmmat_Metric>(metric);
    mat.Show();
    mat.Option1[0]->setValue(true);
    mat.Option2[0]->setValue(true);
    mat.Option3[0]->setValue(true);
    keep(&mat, "materials" + system);
    mat.Hide();

    frmmodels& models = twin<frmmodels, frmmodels_Metric>(metric);
    models.Check1->setValue(CheckBox::Checked);
    models.Check2->setValue(CheckBox::Checked);
    models.Show();
    keep(&models, "models" + system);
    models.Hide();

    FRMGEN& general = twin<FRMGEN, FRMGEN_Metric>(metric);
    general.Show();
    general.ZONE[2]->setValue(true);
    keep(&general, "general-data" + system);
    general.Hide();

    tempadj& temperature = twin<tempadj, tempadj_Metric>(metric);
    temperature.Show();
    temperature.Option4->setValue(true);
    temperature.Command6->click();
    temperature.Text2->setText("12");
    keep(&temperature, "temperature" + system);
    temperature.Hide();
}

void zoneMap() {
    frm_Orvana_zones& map = form<frm_Orvana_zones>();
    map.Show();
    keep(&map, "zone-map");
    map.Hide();
}

void metricMainWindow() {
    form<FRMINPUT_Metric>().MANUALLY->setValue(true);
    form<Main1_Metric>().Show();
    keep(&form<Main1_Metric>(), "main1-metric-single-location");
}

void designCaseWindow() {
    FRMINPUT& w = form<FRMINPUT>();
    w.Show();
    keep(&w, "design-case-none");
    w.AUTO->setValue(true);
    w.txt_ETF->setText("/home/engineer/projects/route");
    keep(&w, "design-case-multiple");
}

// The ten strain windows of a source, both unit systems; the station windows at `station`.
void keepEveryStrainWindow(StrainSource source, const QString& prefix, int station = 1) {
    for (StrainLayout layout : {StrainLayout::BsAndSbsBituminous, StrainLayout::BsAndSbs,
                                StrainLayout::BsOnlyBituminous, StrainLayout::BsOnly, StrainLayout::FullAc})
        for (bool metric : {false, true}) {
            StrainWindow& w = freshStrainWindow(layout, metric, source);
            if (source == StrainSource::Multiple)
                for (int k = 1; k < station; ++k) w.cmd_next->click();
            keep(&w, prefix + w.Name());
        }
}

// The strain windows of both unit systems after a run, with values in every box.
void strainWindows() {
    auto& r = sharedState().StrainResult;
    r.DepthZ1 = 3.5, r.DepthZ2 = 9.5, r.DepthZ3 = 15.5, r.DepthZ4 = 27.5;
    for (int s = 1; s <= 4; ++s) {
        r.StrainEt1[s] = 85.5 + s, r.StrainEt2[s] = 120.25 + s, r.StrainEt3[s] = 96 + s, r.StrainEc[s] = 310.75 + s;
        r.LifeNf1[s] = 456789.0 * s, r.LifeNf2[s] = 1.0E+12, r.LifeNf3[s] = 2.5E+07, r.LifeNr[s] = 3.1E+06 * s;
    }
    sharedState().OverlayResult.OverlayThickness = 3.5;
    for (bool metric : {false, true}) {
        frmpave& pave = metric ? static_cast<frmpave&>(form<frmpave_Metric>()) : form<frmpave>();
        pave.Text3[1]->setText(metric ? "152.4" : "6");
        pave.Text3[2]->setText(metric ? "152.4" : "6");
        pave.Text3[3]->setText(metric ? "304.8" : "12");
    }
    keepEveryStrainWindow(StrainSource::Single, "strains-");
}

// The strain windows with the widest values they have to show; the station windows at the last
// station a run can hold.
void strainWindowsWithTheWidestValues() {
    testing::fillWidestStationStrains();
    keepEveryStrainWindow(StrainSource::Single, "widest-strains-");
    keepEveryStrainWindow(StrainSource::Multiple, "widest-stations-", static_cast<int>(testing::kWidestStation));
}

// The station windows of both unit systems after a run of two locations, at the first station;
// then the location results windows with a full first page, and the summary window.
void stationStrainWindows() {
    SharedState& s = sharedState();
    s.NumLocations = 2;
    s.CompletedLocations = 2;
    auto& r = s.LocationResults;
    testing::sizeStationResults(r, 2);
    for (std::size_t k = 1; k <= 2; ++k) {
        r.LocDepthZ1[k] = 3.5, r.LocDepthZ2[k] = 9.5, r.LocDepthZ3[k] = 15.5, r.LocDepthZ4[k] = 27.5;
        r.LocOverlay[k] = 3.5, r.LocMilePost[k] = 12.75 * k;
        r.LocThickness(1, k) = 6, r.LocThickness(2, k) = 6, r.LocThickness(3, k) = 12;
        for (std::size_t t = 1; t <= 4; ++t) {
            r.LocStrainEt1(t, k) = 85.5 + t, r.LocStrainEt2(t, k) = 120.25 + t, r.LocStrainEt3(t, k) = 96 + t;
            r.LocStrainEc(t, k) = 310.75 + t, r.LocLifeNf1(t, k) = 456789.0 * t, r.LocLifeNf2(t, k) = 1.0E+12;
            r.LocLifeNf3(t, k) = 2.5E+07, r.LocLifeNr(t, k) = 3.1E+06 * t;
        }
    }
    for (std::size_t i = 0; i < 3; ++i) {
        form<FRMGEN>().Text1[i]->setText(QStringList{"4500", "13.5", "80"}[static_cast<int>(i)]);
        form<FRMGEN_Metric>().Text1[i]->setText(QStringList{"20.016", "342.9", "551.6"}[static_cast<int>(i)]);
    }
    keepEveryStrainWindow(StrainSource::Multiple, "stations-");

    s.NumLocations = 16;
    s.CompletedLocations = 16;
    r.LocOverlay.assign(17, Value(3.5));
    r.LocMilePost.assign(17, Value(12.75));
    s.OpenedFileTitle = "route7.inp";
    s.ReportFileTitle = "route7.txt";
    for (bool metric : {false, true}) {
        frm_Output_M& w = twin<frm_Output_M, frm_Output_Metric>(metric);
        w.cmdBack_Click();
        keep(&w, metric ? "location-results-metric" : "location-results");
    }
    keep(&form<Form2>(), "excel-summary");
}

// The single-location results and adjusted-moduli windows after a run, both unit systems.
void singleLocationResults() {
    QTemporaryDir folder;
    setProgramFolder(folder.path());
    projectData().PavementLayers.NumLayers = 5;
    for (std::size_t s = 0; s < 4; ++s) projectData().SeasonData.SeasonAirTemp[s] = std::array{44, 58, 66, 36}[s];
    for (bool metric : {false, true}) twin<frmpave, frmpave_Metric>(metric).Option1[0]->setValue(true);
    QFile moduli(QDir(folder.path()).filePath("RESULTS.OUT"));
    if (!moduli.open(QIODevice::WriteOnly)) fail("could not write " + moduli.fileName());
    for (int season = 0; season < 4; ++season)
        moduli.write(QString("%1   %2   %3   %4   %5\r\n")
                         .arg(1850500 - 300000 * season).arg(1200250 - 200000 * season).arg(350000).arg(120500).arg(9750)
                         .toLatin1());
    moduli.close();
    OverlayResultRecord& r = sharedState().OverlayResult;
    r.OverlayThickness = 3.5, r.Dama1 = 0.5123, r.Dama2 = 0.8, r.Dama3 = 0.25, r.Dama4 = 0.9, r.Dama22 = 0.4;
    for (bool metric : {false, true}) {
        const QString system = metric ? "-metric" : "";
        keepShown(twin<FRMResult, FRMResult_Metric>(metric), "results" + system);
        keepShown(twin<frm_EAdjusted, frm_EadjustedMet>(metric), "adjusted-moduli" + system);
        keepShown(twin<FRMINPUT, FRMINPUT_Metric>(metric), "design-case" + system);
    }
    setProgramFolder({});
}

// The moduli-and-thickness file editor with a file's text, and its new-file dialog.
void fileEditor() {
    frmEdit_Open& editor = form<frmEdit_Open>();
    editor.Show();
    editor.txtEdit->setEnabled(true);
    editor.txtEdit->setText("3 2\n1 12.5 70 500 30 10 4 8\n2 13.0 20 450 25 9 4.5 8\n3 14.5 70 520 28 11 4 7.5\n");
    keep(&editor, "etf-editor");
    editor.Hide();
    keepShown(form<frmedit>(), "etf-template");
}

// Runs one scene from the program's start-up state, with no window loaded and services that
// answer no prompt.
void scene(const std::function<void()>& run) {
    forms().clear();
    auto services = std::make_unique<ScriptedServices>();
    ScriptedServices* script = services.get();
    installServices(std::move(services));
    installShell();
    restoreStartUpState();
    run();
    for (const QString& failure : script->failures()) fail(failure);
    forms().clear();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: korvex_screenshots FOLDER\n");
        return 2;
    }
    QApplication app(argc, argv);
    // Font sizes in points become the same pixels on every screen, as in the window tests.
    app.setAttribute(Qt::AA_Use96Dpi, true);
    g_folder = QString::fromLocal8Bit(argv[1]);
    if (!QDir().mkpath(g_folder)) {
        std::fprintf(stderr, "could not make the folder %s\n", argv[1]);
        return 1;
    }
    // The text cursor does not blink: a picture shows it wherever the focus is.
    QApplication::setCursorFlashTime(0);
    // One clock for the status bar, so that the same windows give the same pictures.
    StatusBar::setClock([] { return QDateTime(QDate(2026, 3, 7), QTime(9, 5, 30)); });

    scene(startUpToTheMainWindow);
    for (bool metric : {false, true}) scene([metric] { dataEntryForms(metric); });
    for (auto run : {zoneMap, metricMainWindow, designCaseWindow, strainWindows, strainWindowsWithTheWidestValues,
                     stationStrainWindows, singleLocationResults, fileEditor})
        scene(run);
    return g_failed ? 1 : 0;
}
