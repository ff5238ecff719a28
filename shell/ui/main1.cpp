#include "shell/ui/main1.h"

#include <QDir>
#include <QFile>
#include <algorithm>
#include <QKeySequence>
#include <QMenuBar>
#include <QShortcut>
#include <initializer_list>

#include "app/project_data.h"
#include "app/ui/form1.h"
#include "app/ui/frmedit_open.h"
#include "app/ui/picture_button.h"
#include "app/ui/pictures.h"
#include "app/ui/services.h"
#include "input/ui/data_entry_routes.h"
#include "reports/ui/multi_location_output.h"
#include "reports/ui/single_location_output.h"
#include "results/ui/form2.h"
#include "results/ui/frm_output_m.h"
#include "run/ui/frminput.h"
#include "run/ui/multi_run_ui.h"
#include "run/ui/single_run.h"
#include "shell/ui/frmabout.h"
#include "shell/ui/reset_all_data.h"
#include "shell/ui/shell_links.h"

namespace korvex {

namespace {

// Status bar panel 1: the unit system, blanks, and the help hint (81 characters in all).
QString systemPanelText(const QString& system, int blanks) {
    return system + QString(blanks, ' ') + "Press F1 for Help";
}

MenuItem* addItem(QWidget* owner, QMenu* menu, const char* name, const QString& caption,
                  const QKeySequence& shortcut = {}) {
    auto* item = new MenuItem(owner, caption);
    item->setObjectName(name);
    item->setShortcut(shortcut);
    menu->addAction(item);
    return item;
}

MenuItem* addSeparator(QWidget* owner, QMenu* menu, const char* name) {
    auto* item = new MenuItem(owner, QString());
    item->setObjectName(name);
    item->setSeparator(true);
    menu->addAction(item);
    return item;
}

QMenu* addMenu(QMenuBar* bar, const char* name, const QString& caption) {
    QMenu* menu = bar->addMenu(caption);
    menu->setObjectName(name);
    return menu;
}

// A centred one-line label whose font is wider than the designed one: widened about its centre so
// that its caption stays on one line.
void fitOneLineCentred(Label* label) {
    label->setWordWrap(false);
    const int needed = label->fontMetrics().horizontalAdvance(label->text()) + 4;
    if (needed <= label->width()) return;
    const int centre = label->x() + label->width() / 2;
    label->setGeometry(centre - needed / 2, label->y(), needed, label->height());
}

// Off and on as the activation step means them: a menu item is disabled or enabled, a button
// hidden or shown.
void setOn(std::initializer_list<MenuItem*> items, bool on) {
    for (MenuItem* i : items) i->setEnabled(on);
}
void setShown(std::initializer_list<MenuItem*> items, bool shown) {
    for (MenuItem* i : items) i->setVisible(shown);
}
void setShown(std::initializer_list<CommandButton*> buttons, bool shown) {
    for (CommandButton* b : buttons) b->setVisible(shown);
}

}  // namespace

void HelpDialog::ShowHelp() const { korvex::ShowHelp(HelpFile, HelpContext); }

// ---------------------------------------------------------------- building the window

Main1::Main1() : Main1("Main1", false) {
    // The wait indicator of the runs shows this window's label.
    setWaitLabel(lbl_Wait_Msg);
}

Main1::Main1(const QString& name, bool metric) : Form(name), metric_(metric) {
    setCaption("KORVEX 2000");
    setClientSize(9810, 7305);
    client()->setFont(designFont("MS Sans Serif", 8.25, true));

    // From the bottom up: the background picture, its blank cover, the wait label, the lines along
    // the top edge, the toolbar with the button row, the status bar.
    setFormPicture(*this, mainBackground());
    Label1 = new Label(this);
    Label1->Move(0, 45, 9855, 7200);
    Label1->setBackColor(palette().color(QPalette::Button));

    lbl_Wait_Msg = new Label(this, "Calculation is in progress .... Please wait");
    lbl_Wait_Msg->Move(3015, 3060, 4185, 435);
    lbl_Wait_Msg->setFont(designFont("MS Sans Serif", 12));
    lbl_Wait_Msg->setForeColor(QColor(0, 0, 255));
    lbl_Wait_Msg->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    fitOneLineCentred(lbl_Wait_Msg);
    lbl_Wait_Msg->setVisible(false);

    Line1 = new Line(this);
    Line1->setPoints(-120, 0, 9120, 0);
    Line4 = new Line(this);
    Line4->setPoints(0, 0, 9120, 0);

    buildToolbar();

    StatusBar1 = new StatusBar(this, 555);
    StatusBar1->setFont(designFont("Arial", 9.75, true));
    StatusBar1->addPanel(StatusBar::Text, himetricToPixels(12118), systemPanelText("English System", 50));
    StatusBar1->addPanel(StatusBar::Date, himetricToPixels(2540));
    StatusBar1->addPanel(StatusBar::Time, himetricToPixels(2540));

    buildMenus();

    // The status bar names F1: it opens the help topics as the Help menu does.
    auto* f1 = new QShortcut(QKeySequence(Qt::Key_F1), this);
    connect(f1, &QShortcut::activated, this, &Main1::mnu_Help_Click);
}

void Main1::buildToolbar() {
    Toolbar1 = new Toolbar(this, 690);
    Toolbar1->addButton("new", "New");
    Toolbar1->addButton("load", "Open .INP File");
    Toolbar1->addSeparator();
    Toolbar1->addButton("fm", "Change Fatigue Model");
    Toolbar1->addButton("rm", "Change Rutting Model");
    Toolbar1->addSeparator();
    Toolbar1->addButton("run", "Run Single Loaction");
    Toolbar1->addButton("runfile", "Run Multiple Locations Using .ETF file");
    Toolbar1->addSeparator();
    Toolbar1->addButton("showresults", "Show Results For Single Location");
    Toolbar1->addSeparator();
    Toolbar1->addButton("exit", "Exit");
    connect(Toolbar1, &Toolbar::ButtonClick, this, &Main1::Toolbar1_ButtonClick);

    struct Row {
        CommandButton*& button;
        const char* name;
        const char* caption;
        const char* tooltip;
        int left, top;
        void (Main1::*handler)();
    };
    const Row row[] = {
        {cmdNew, "cmdNew", "New", "Start a new file", 105, 135, &Main1::MNUNEW_CLICK},
        {cmdOpen, "cmdOpen", "Load", "Load an Existing File", 1189, 135, &Main1::mnuFileOpen_Click},
        {cmdSave, "cmdSave", "Save", "Save Input File (*.inp)", 2273, 135, &Main1::MNUFILESAVEFILE_CLICK},
        {cmdModels, "cmdModels", "Modify Models", "Modify Fatigue or Rutting Models", 3357, 135, &Main1::Models_Click},
        {cmdRun_S, "cmdRun_S", "Run Single", "Run Single Location", 4455, 120, &Main1::MNURESRUN_Click},
        {cmdRun_M, "cmdRun_M", "Run Multiple", "Run Multiple Location", 5535, 135, &Main1::mnurunfile_Click},
        {cmdShow, "cmdShow", "Show Results", "Show Results for Current Data", 6609, 135, &Main1::MNURESSHOW_Click},
        {cmdPrint, "cmdPrint", "Print Results", "Print Results for Current Data", 7665, 120, &Main1::cmdPrint_Click},
        {cmdExit, "cmdExit", "Exit", "Exit", 8730, 135, &Main1::mnuFileExit_Click},
    };
    CommandButton* previous = nullptr;
    for (const Row& r : row) {
        r.button = new PictureButton(Toolbar1, r.caption);
        r.button->setObjectName(r.name);
        r.button->setToolTip(r.tooltip);
        r.button->Move(r.left, r.top, 825, 450);
        r.button->setBackColor(QColor(255, 255, 192));
        connect(r.button, &CommandButton::Click, this, r.handler);
        if (previous) setTabOrder(previous, r.button);
        previous = r.button;
    }
}

void Main1::buildMenus() {
    QMenuBar* bar = menuBar();
    mnuFile = addMenu(bar, "mnuFile", "&File");
    MNUNEW = addItem(this, mnuFile, "MNUNEW", "&New", QKeySequence("Ctrl+N"));
    mnufileopen = addItem(this, mnuFile, "mnufileopen", "&Load an Existing File", QKeySequence("Ctrl+O"));
    FirstLine = addSeparator(this, mnuFile, "FirstLine");
    mnufilesavefile = addItem(this, mnuFile, "mnufilesavefile", "&Save INP File", QKeySequence("Ctrl+S"));
    W2 = addSeparator(this, mnuFile, "W2");
    MNURESPRN = addItem(this, mnuFile, "MNURESPRN", "Print a Report");
    W3 = addSeparator(this, mnuFile, "W3");
    MNUFILEEXIT = addItem(this, mnuFile, "MNUFILEEXIT", "E&xit", QKeySequence("Ctrl+X"));

    mnuView = addMenu(bar, "mnuView", "&View");
    mnuViewToolbar = addItem(this, mnuView, "mnuViewToolbar", "&Toolbar");
    mnuViewToolbar->setChecked(true);
    mnuViewStatusBar = addItem(this, mnuView, "mnuViewStatusBar", "Status &Bar");
    mnuViewStatusBar->setChecked(true);
    mnu_Line3 = addSeparator(this, mnuView, "mnu_Line3");
    mnu_Ap_Pic = addItem(this, mnuView, "mnu_Ap_Pic", "&Show Background");
    mnu_Hide_Pic = addItem(this, mnuView, "mnu_Hide_Pic", "&Blank Background");

    MNUDATA = addMenu(bar, "MNUDATA", "&Modify Data");
    mnudatapave = addItem(this, MNUDATA, "mnudatapave", "&Pavement", QKeySequence("Ctrl+P"));
    MNUDATAMAT = addItem(this, MNUDATA, "MNUDATAMAT", "&Material Types", QKeySequence("Ctrl+L"));
    Models = addItem(this, MNUDATA, "Models", "&Models", QKeySequence("Ctrl+D"));
    mnudatagen = addItem(this, MNUDATA, "mnudatagen", "&General", QKeySequence("Ctrl+G"));
    mnuline = addSeparator(this, MNUDATA, "mnuline");
    mnuEditETF = addItem(this, MNUDATA, "mnuEditETF", "ETF File");

    MNURES = addMenu(bar, "MNURES", "&Results");
    MNURESRUN = addItem(this, MNURES, "MNURESRUN", "RUN &Single", QKeySequence("Ctrl+E"));
    auto* runMultiple = new QMenu(this);
    runMultiple->setObjectName("mnurun_multiple_menu");
    mnurun_multiple = addItem(this, MNURES, "mnurun_multiple", "RUN Multiple");
    mnurun_multiple->setMenu(runMultiple);
    mnurunfile = addItem(this, runMultiple, "mnurunfile", "RUN", QKeySequence("Ctrl+M"));
    mnuETFAnother = addItem(this, runMultiple, "mnuETFAnother", "Run Existing Data with anothor ETF File");
    MNUSHOWSEP2 = addSeparator(this, MNURES, "MNUSHOWSEP2");
    MNURESSHOW = addItem(this, MNURES, "MNURESSHOW", "S&how Results", QKeySequence("Ctrl+R"));

    tools = addMenu(bar, "tools", "&Options");
    Summary = addItem(this, tools, "Summary", "Excel Summary");
    temadjmnt = addItem(this, tools, "temadjmnt", "Temperature Adjustment");
    mnuLiner = addSeparator(this, tools, "mnuLiner");
    mnuSystem = addItem(this, tools, "mnuSystem", "&Go To Metric System");

    mnu_hl = addMenu(bar, "mnu_hl", "&Help");
    MNUABOUT = addItem(this, mnu_hl, "MNUABOUT", "&About KORVEX 2000");
    mnu_Help = addItem(this, mnu_hl, "mnu_Help", "&Help Topics             F1");

    const std::pair<MenuItem*, void (Main1::*)()> handlers[] = {
        {MNUNEW, &Main1::MNUNEW_CLICK},
        {mnufileopen, &Main1::mnuFileOpen_Click},
        {mnufilesavefile, &Main1::MNUFILESAVEFILE_CLICK},
        {MNURESPRN, &Main1::MNURESPRN_Click},
        {MNUFILEEXIT, &Main1::mnuFileExit_Click},
        {mnuViewToolbar, &Main1::mnuViewToolbar_Click},
        {mnuViewStatusBar, &Main1::mnuViewStatusBar_Click},
        {mnu_Ap_Pic, &Main1::mnu_Ap_Pic_Click},
        {mnu_Hide_Pic, &Main1::mnu_Hide_Pic_Click},
        {mnudatapave, &Main1::mnudatapave_Click},
        {MNUDATAMAT, &Main1::MNUDATAMAT_Click},
        {Models, &Main1::Models_Click},
        {mnudatagen, &Main1::mnudatagen_Click},
        {mnuEditETF, &Main1::mnuEditETF_Click},
        {MNURESRUN, &Main1::MNURESRUN_Click},
        {mnurunfile, &Main1::mnurunfile_Click},
        {mnuETFAnother, &Main1::mnuETFAnother_Click},
        {MNURESSHOW, &Main1::MNURESSHOW_Click},
        {Summary, &Main1::Summary_Click},
        {temadjmnt, &Main1::temadjmnt_Click},
        {mnuSystem, &Main1::mnuSystem_Click},
        {MNUABOUT, &Main1::mnuabout_Click},
        {mnu_Help, &Main1::mnu_Help_Click},
    };
    for (const auto& [item, handler] : handlers) connect(item, &MenuItem::Click, this, handler);
}

Main1_Metric::Main1_Metric() : Main1("Main1_Metric", true) {
    StatusBar1->setPanelText(1, systemPanelText("Metric System", 51));
    mnuETFAnother->setCaption("Run Existing Data with another ETF File");
    mnuSystem->setCaption("&Go To English system");
    mnuLiner->setObjectName("mnuliner");
    cmdNew->Move(105, 120, 825, 465);
    cmdModels->setLeft(3360);
    cmdRun_S->setTop(135);
    cmdRun_M->setLeft(5525);
    cmdShow->setLeft(6615);
    cmdPrint->setTop(135);
}

// ---------------------------------------------------------------- start-up, activation, closing

void Main1::Form_Load() {
    CenterForm(*this);
    // The toolbar keeps its designed height, with the button row standing whole within it.
    shell::setMainWindowStartValues();
    mnu_Ap_Pic->setVisible(true);
    mnu_Hide_Pic->setVisible(false);
    dlgHelp.HelpFile = kHelpFileName;
}

void Main1::Form_Activate() { setDesignCaseCommands(shell::designCase(metric_)); }

// The commands that fit the design case chosen in the design-case window of this unit system; a
// later block overrides an earlier one. The result commands are switched on only by the runs.
void Main1::setDesignCaseCommands(const shell::DesignCase& c) {
    if (!c.MANUALLY && !c.AUTO) {
        setOn({mnudatapave, MNUDATAMAT, mnudatagen, Models, MNURESRUN, mnurunfile, mnurun_multiple, mnuETFAnother,
               MNURESPRN, temadjmnt, Summary, mnufilesavefile},
              false);
        setShown({mnuline, mnuEditETF, MNURESSHOW, MNUSHOWSEP2}, false);
        setShown({cmdPrint, cmdModels, cmdRun_S, cmdRun_M, cmdShow, cmdSave}, false);
    }
    if (c.MANUALLY || c.AUTO) {
        setOn({mnudatapave, MNUDATAMAT, mnudatagen, Models, mnufilesavefile, temadjmnt}, true);
        setShown({cmdModels, cmdSave}, true);
    }
    if (c.MANUALLY) {
        setOn({MNURESRUN}, true);
        setOn({mnurunfile, mnurun_multiple, mnuETFAnother}, false);
        setShown({mnuline, mnuEditETF}, false);
        setShown({cmdRun_S}, true);
        setShown({cmdRun_M}, false);
        setShown({cmdSave}, true);
        setOn({mnufilesavefile}, true);
    }
    if (c.AUTO) {
        setOn({MNURESRUN}, false);
        setOn({mnurunfile, mnurun_multiple, mnuETFAnother}, true);
        setShown({mnuline, mnuEditETF}, true);
        setShown({cmdRun_S}, false);
        setShown({cmdRun_M}, true);
        setShown({cmdSave}, true);
        setOn({mnufilesavefile}, true);
    }
}

void Main1::Form_Unload(int& /*Cancel*/) {
    // The close box ends the program at once: no question, nothing saved or deleted.
    services().EndProgram();
}

// ---------------------------------------------------------------- services of the runs

void Main1::showRunWait(bool on) {
    lbl_Wait_Msg->setVisible(on);
    if (on) {
        lbl_Wait_Msg->repaint();
        ShowWaitMessage();
    } else {
        HideWaitMessage();
    }
}

void Main1::showResultCommands(bool on) {
    MNURESSHOW->setVisible(on);
    MNUSHOWSEP2->setVisible(on);
    cmdShow->setVisible(on);
    cmdPrint->setVisible(on);
    MNURESPRN->setEnabled(on);
}

void Main1::hideShowResults() {
    MNURESSHOW->setVisible(false);
    MNUSHOWSEP2->setVisible(false);
    cmdShow->setVisible(false);
}

void Main1::setSummaryEnabled(bool on) { Summary->setEnabled(on); }

void Main1::setStatusText(const QString& text) { StatusBar1->setPanelText(2, text); }

int Main1::INPUTERROR(const QString& message) {
    const int answer = services().MsgBox(message, vbOKCancel, "INPUT ERROR") == vbCancel ? 2 : 1;
    shell::setInputErrorAnswer(answer);
    return answer;
}

void Main1::INPUTERROR1(const QString& message) {
    services().MsgBox(message, vbOKOnly, "INPUT ERROR");
    shell::setInputErrorAnswer(1);
}

// ---------------------------------------------------------------- routing

void Main1::builtRoute(const char* us, const char* metric, void (*show)(bool metric)) {
    emit routeTaken(QString::fromLatin1(metric_ ? metric : us));
    if (!holdBuiltRoutes) show(metric_);
}

// New: offers to save the project, puts every input of this unit system back to its defaults and
// opens the design-case window, from whose OK the data-entry forms follow. The first New in a
// window, and a New without a design case, ask nothing.
void Main1::MNUNEW_CLICK() {
    emit routeTaken(QStringLiteral("MNUNEW_CLICK"));
    if (holdBuiltRoutes) return;
    SharedState& s = sharedState();
    Value& calls = s.NewCallCount[metric_ ? 1 : 0];
    // Only whether this is the first New matters, so the count stops at 2.
    calls = std::min(calls.number() + 1, 2.0);
    const shell::DesignCase c = shell::designCase(metric_);
    if ((c.MANUALLY || c.AUTO) && calls.number() != 1 && !offerToSave("The Data may be lost. Are you sure?")) return;
    setShown({cmdPrint, cmdShow, cmdRun_M, cmdRun_S, cmdModels, cmdSave}, false);
    ResetAllDataWith(metric_, ResetVariant::NewProject);
    setShown({MNURESSHOW, MNUSHOWSEP2}, false);
    MNURESPRN->setEnabled(false);
    // The data entry runs inside this modal display, up to Finish, Exit, an abandon or the close box.
    twin<FRMINPUT, FRMINPUT_Metric>(metric_).showModal();
    ProjectData& d = projectData();
    d.OldAcMix[0] = kMixBitumenVolume;
    d.OldAcMix[1] = kMixAirVoids;
    s.PastTrafficIncluded = 0;
}
void Main1::MNURESPRN_Click() { printReportOfDesignCase(false); }

void Main1::printReportOfDesignCase(bool printerDialog) {
    // Multiple locations: their own report, which has nothing to do with RESULTS.OUT.
    const std::optional<qint16> mode = shell::InputMode();
    if (mode && *mode == 1) {
        Print_Report_M(printerDialog);
        return;
    }
    // The moduli are read first: a results file that does not fit the section is said before the
    // user is asked for a printer, and nothing is printed. A cancel in the printer dialog of the
    // buttons ends the click without a word.
    const auto moduli = readReportSeasonModuli();
    if (!moduli || (printerDialog && !choosePrinter())) return;
    printSingleLocationReport(metric_, *moduli);
}

void Main1::Print_Report_M(bool printerDialog) {
    printMultiLocationReport(metric_, reports::MultiReportVariant::MainWindowPrinted, printerDialog);
}

void Main1::mnudatapave_Click() { builtRoute("frmpave", "frmpave_Metric", showPavementForm); }
void Main1::MNUDATAMAT_Click() { builtRoute("frmmat", "frmmat_Metric", showMaterialsForm); }
void Main1::Models_Click() { builtRoute("frmmodels", "frmmodels_Metric", showModelsForm); }
void Main1::mnudatagen_Click() { builtRoute("FRMGEN", "FRMGEN_Metric", showGeneralDataForm); }
void Main1::mnuEditETF_Click() { builtRoute("frmEdit_Open", "frmEdit_Open", showEtfEditor); }
void Main1::MNURESRUN_Click() { builtRoute("MNURESRUN_Click", "MNURESRUN_Click", runSingleLocation); }
void Main1::mnurunfile_Click() { builtRoute("mnurunfile_Click", "mnurunfile_Click", runMultipleLocations); }
void Main1::mnuETFAnother_Click() {
    builtRoute("mnuETFAnother_Click", "mnuETFAnother_Click", runMultipleLocationsWithAnotherFile);
}
void Main1::Summary_Click() {
    // The summary exports the held results: only a finished run's that fit the data.
    if (!multiLocationResultsFit()) return;
    builtRoute("Form2", "Form2", showExcelSummary);
}
void Main1::temadjmnt_Click() { builtRoute("tempadj", "tempadj_Metric", showTemperatureAdjustmentForm); }

void Main1::MNURESSHOW_Click() {
    // Multiple locations: the location results; otherwise (also with no design case yet) the
    // single-location results.
    const std::optional<qint16> mode = shell::InputMode();
    if (mode && *mode == 1) {
        // The toolbar's button is always there: results of a run that did not finish, or that no
        // longer fit the data, are not shown as a run's results.
        if (!multiLocationResultsFit()) return;
        builtRoute("frm_Output_M", "frm_Output_Metric", showLocationResults);
    } else
        builtRoute("FRMResult", "FRMResult_Metric", showSingleLocationResults);
}

void Main1::cmdPrint_Click() { printReportOfDesignCase(true); }

void Main1::mnuFileExit_Click() {
    const int answer = services().MsgBox(" SAVE [.INP] FILE BEFORE EXIT ", vbYesNoCancel, "EXIT MESSAGE");
    if (answer == vbCancel) return;
    // A save that was cancelled or failed keeps the program as it is: the user's project stays
    // open rather than being lost without a file.
    if (answer == vbYes && !saveInpFile()) return;
    // The engine's result files, from the program's folder where the runs write them; a missing
    // file is passed over. The engine's input file PAVE.DAT stays.
    const QDir folder(programFolder());
    for (const char* name : {"LIFE.OUT", "RESULTS.OUT", "RMLIFE.TMP", "OLAY.TMP"}) QFile::remove(folder.filePath(name));
    services().EndProgram();
}

void Main1::Toolbar1_ButtonClick(const QString& key) {
    if (key == "exit")
        mnuFileExit_Click();
    else if (key == "run")
        MNURESRUN_Click();
    else if (key == "runfile")
        mnurunfile_Click();
    else if (key == "showresults")
        MNURESSHOW_Click();
    else if (key == "new")
        MNUNEW_CLICK();
    else if (key == "load")
        mnuFileOpen_Click();
    else if (key == "fm" || key == "rm")
        Models_Click();
}

// ---------------------------------------------------------------- view options, about, help

void Main1::mnuViewToolbar_Click() {
    mnuViewToolbar->setChecked(!mnuViewToolbar->Checked());
    Toolbar1->setVisible(mnuViewToolbar->Checked());
}

void Main1::mnuViewStatusBar_Click() {
    mnuViewStatusBar->setChecked(!mnuViewStatusBar->Checked());
    StatusBar1->setVisible(mnuViewStatusBar->Checked());
}

void Main1::mnu_Ap_Pic_Click() {
    mnu_Hide_Pic->setVisible(true);
    mnu_Ap_Pic->setVisible(false);
    Label1->setVisible(false);
}

void Main1::mnu_Hide_Pic_Click() {
    mnu_Hide_Pic->setVisible(false);
    mnu_Ap_Pic->setVisible(true);
    Label1->setVisible(true);
}

void Main1::mnuabout_Click() {
    frmAbout& about = form<frmAbout>();
    about.opener = this;
    about.Show();
    setEnabled(false);
}

void Main1::mnu_Help_Click() {
    dlgHelp.HelpContext = 100;
    dlgHelp.HelpCommand = 1;
    dlgHelp.ShowHelp();
}

}  // namespace korvex
