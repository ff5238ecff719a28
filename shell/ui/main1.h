#pragma once
// The main windows: Main1 (US customary units) and its metric twin Main1_Metric. Exactly one is
// visible at a time; once created, a main window stays loaded until the program ends.
//
// The window holds no project data. Its menus, the toolbar's keys and the row of command buttons
// on the toolbar route every command to the handler of its menu item; the activation step enables
// the commands that fit the design case chosen so far; the view options show or hide the toolbar,
// the status bar and the background picture. The runs and the results windows reach it as the
// MainWindow of its unit system (app/ui/shell_routes.h).

#include <QMenu>
#include <QString>
#include <functional>

#include "app/ui/form.h"
#include "app/ui/shell_routes.h"
#include "shell/ui/toolbar.h"

struct ProjectFile;

namespace korvex {

namespace shell {
struct DesignCase;
}

// The help dialog of a main window: the help file and the topic it opens (context number).
struct HelpDialog {
    QString HelpFile;
    int HelpContext = 0;
    int HelpCommand = 0;  // 1: show the topic of HelpContext
    void ShowHelp() const;
};

class Main1 : public Form, public MainWindow {
    Q_OBJECT
public:
    Main1();

    // ---- Controls
    Label* Label1 = nullptr;        // the blank cover over the background picture
    Label* lbl_Wait_Msg = nullptr;  // "Calculation is in progress .... Please wait"
    Line* Line1 = nullptr;
    Line* Line4 = nullptr;
    Toolbar* Toolbar1 = nullptr;
    // The button row, placed on the toolbar.
    CommandButton* cmdNew = nullptr;
    CommandButton* cmdOpen = nullptr;
    CommandButton* cmdSave = nullptr;
    CommandButton* cmdModels = nullptr;
    CommandButton* cmdRun_S = nullptr;
    CommandButton* cmdRun_M = nullptr;
    CommandButton* cmdShow = nullptr;
    CommandButton* cmdPrint = nullptr;
    CommandButton* cmdExit = nullptr;
    StatusBar* StatusBar1 = nullptr;  // panels: 1 text, 2 date, 3 time
    HelpDialog dlgHelp;

    // ---- Menus and their items
    QMenu* mnuFile = nullptr;
    MenuItem* MNUNEW = nullptr;
    MenuItem* mnufileopen = nullptr;
    MenuItem* FirstLine = nullptr;
    MenuItem* mnufilesavefile = nullptr;
    MenuItem* W2 = nullptr;
    MenuItem* MNURESPRN = nullptr;
    MenuItem* W3 = nullptr;
    MenuItem* MNUFILEEXIT = nullptr;
    QMenu* mnuView = nullptr;
    MenuItem* mnuViewToolbar = nullptr;
    MenuItem* mnuViewStatusBar = nullptr;
    MenuItem* mnu_Line3 = nullptr;
    MenuItem* mnu_Ap_Pic = nullptr;
    MenuItem* mnu_Hide_Pic = nullptr;
    QMenu* MNUDATA = nullptr;
    MenuItem* mnudatapave = nullptr;
    MenuItem* MNUDATAMAT = nullptr;
    MenuItem* Models = nullptr;
    MenuItem* mnudatagen = nullptr;
    MenuItem* mnuline = nullptr;
    MenuItem* mnuEditETF = nullptr;
    QMenu* MNURES = nullptr;
    MenuItem* MNURESRUN = nullptr;
    MenuItem* mnurun_multiple = nullptr;  // the submenu "RUN Multiple"
    MenuItem* mnurunfile = nullptr;
    MenuItem* mnuETFAnother = nullptr;
    MenuItem* MNUSHOWSEP2 = nullptr;
    MenuItem* MNURESSHOW = nullptr;
    QMenu* tools = nullptr;
    MenuItem* Summary = nullptr;
    MenuItem* temadjmnt = nullptr;
    MenuItem* mnuLiner = nullptr;  // named "mnuliner" on the metric window
    MenuItem* mnuSystem = nullptr;
    QMenu* mnu_hl = nullptr;
    MenuItem* MNUABOUT = nullptr;
    MenuItem* mnu_Help = nullptr;

    // ---- Procedures the runs and other windows call (MainWindow)
    void showRunWait(bool on) override;
    void showResultCommands(bool on) override;
    void hideShowResults() override;
    void setSummaryEnabled(bool on) override;
    void setStatusText(const QString& text) override;
    // The input-error boxes: OK and Cancel (INPUTERROR) or OK only (INPUTERROR1), caption
    // "INPUT ERROR"; the answer goes to InputErrorAnswer (1 OK, 2 Cancel, Esc counts as Cancel),
    // and INPUTERROR returns it as well.
    int INPUTERROR(const QString& message) override;
    void INPUTERROR1(const QString& message) override;
    // "Print a Report" of the design case: the multiple-location report when the locations come
    // from a file (InputMode 1), otherwise the single-location report of the last run on the
    // printer in force. With `printerDialog` ("Print Results", the results window's "Print a
    // Report") the printer dialog comes first; a cancel there prints nothing and says nothing.
    void printReportOfDesignCase(bool printerDialog) override;
    // The printed multiple-location report of the main window, in the window's units: held
    // results of a run that stopped part-way, or that no longer fit the data, are said first and
    // print nothing; then, with
    // `printerDialog`, the printer dialog, whose cancel prints nothing and says nothing.
    void Print_Report_M(bool printerDialog);

    // ---- Command handlers (menu items; buttons and toolbar keys call the handler of their row)
    void MNUNEW_CLICK();
    void mnuFileOpen_Click();
    void MNUFILESAVEFILE_CLICK();
    void MNURESPRN_Click();
    void mnuFileExit_Click();
    void mnuViewToolbar_Click();
    void mnuViewStatusBar_Click();
    void mnu_Ap_Pic_Click();
    void mnu_Hide_Pic_Click();
    void mnudatapave_Click();
    void MNUDATAMAT_Click();
    void Models_Click();
    void mnudatagen_Click();
    void mnuEditETF_Click();
    void MNURESRUN_Click();
    void mnurunfile_Click();
    void mnuETFAnother_Click();
    void MNURESSHOW_Click();
    void Summary_Click();
    void temadjmnt_Click();
    void mnuSystem_Click();
    void mnuabout_Click();
    void mnu_Help_Click();
    // "Print Results": the printer dialog, then the printed report.
    void cmdPrint_Click();
    // A toolbar button: routed by its key, exactly (case counts); an unknown key does nothing.
    void Toolbar1_ButtonClick(const QString& key);

signals:
    // A command reached a built window or procedure: the window's name (the metric window names
    // the metric twin) or the procedure's. Emitted just before the window is shown or the
    // procedure runs; holdBuiltRoutes stops it there.
    void routeTaken(const QString& target);

public:
    // Tests set this to see the routes of built windows and procedures without running them.
    bool holdBuiltRoutes = false;
    // The reset of all data that the load and the unit switch run (ResetAllData); a test may
    // wrap it to watch when it runs.
    static std::function<void(bool metric)> resetStep;

protected:
    Main1(const QString& name, bool metric);
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Unload(int& Cancel) override;

private:
    void buildMenus();
    // Before New or Open replaces the project: offers to save it, and a No asks `lossWarning`
    // until the user confirms or goes back to the offer. False when the user cancelled.
    bool offerToSave(const QString& lossWarning);
    // The save command's work: true when the project file was written; false when the user
    // cancelled or the write failed (the save has then said so itself).
    bool saveInpFile();
    // The activation step's commands for a design case: single location, multiple locations or
    // neither. The project file's load sets them too.
    void setDesignCaseCommands(const shell::DesignCase& designCase);
    // The load's reading sequence: the windows of this unit system filled from a parsed file.
    void restoreProject(const ::ProjectFile& file);
    void buildToolbar();
    // Emits routeTaken for the window and shows it unless routes are held.
    void builtRoute(const char* us, const char* metric, void (*show)(bool metric));

    const bool metric_;
};

class Main1_Metric : public Main1 {
    Q_OBJECT
public:
    Main1_Metric();
};

}  // namespace korvex
