#pragma once
// What the windows below the shell reach of it: the main window of a unit system (its wait label,
// the commands that need a result, the status bar, the input-error boxes and the printed report of
// the design case) and the reset of all inputs. The shell sits above every window, so they cannot
// name it; it installs its side here once, before any window is built: the program's start-up
// does, and so does every window test's session and the benchmark of the single-location run.
#include <QString>
#include <functional>

namespace korvex {

// The main window of a unit system as the runs and the results windows use it.
class MainWindow {
public:
    // The wait label ("Calculation is in progress .... Please wait"), repainted at once because
    // the engine holds the only thread, and the shared wait indicator; on or off.
    virtual void showRunWait(bool on) = 0;
    // The commands that need a result: "Show Results" with its menu item and separator, "Print"
    // with its menu item; shown and enabled, or hidden and disabled.
    virtual void showResultCommands(bool on) = 0;
    // "Show Results" alone hidden: its button, menu item and separator.
    virtual void hideShowResults() = 0;
    // "Excel Summary" of the Options menu, enabled or disabled.
    virtual void setSummaryEnabled(bool on) = 0;
    // The status bar's second panel.
    virtual void setStatusText(const QString& text) = 0;
    // The input-error boxes, caption "INPUT ERROR": OK and Cancel (INPUTERROR) or OK only
    // (INPUTERROR1); the answer goes to InputErrorAnswer (1 OK, 2 Cancel, Esc counts as Cancel),
    // and INPUTERROR returns it as well.
    virtual int INPUTERROR(const QString& message) = 0;
    virtual void INPUTERROR1(const QString& message) = 0;
    // "Print a Report" of the design case, in the window's units; with `printerDialog` the
    // printer dialog comes first, and a cancel there prints nothing and says nothing.
    virtual void printReportOfDesignCase(bool printerDialog) = 0;

protected:
    ~MainWindow() = default;
};

// What a caller's reset leaves out or adds.
enum class ResetVariant {
    Full,            // the whole reset
    NewProject,      // New: empty fatigue shift factor boxes, the model frames hidden, OldAcMix left to New
    KeepSeasonGrid,  // leaving form 4: the twenty boxes of its seasonal grid keep their texts
};

// The shell's side of the routes.
struct ShellRoutes {
    // The main window of a unit system, created (and loaded) at its first touch like any window.
    std::function<MainWindow&(bool metric)> mainWindow;
    // The reset of all inputs of a unit system.
    std::function<void(bool metric, ResetVariant variant)> resetAllData;
};
// Installs the shell's routes, replacing any installed before.
void installShellRoutes(ShellRoutes routes);

// The main window of a unit system (Main1 or Main1_Metric).
MainWindow& mainWindowOf(bool metric);

// The reset of all inputs: puts the project's data and the data-entry windows of one unit system
// back to their defaults, so that the engineer starts from an empty project (shell/ui/
// reset_all_data.h says what it touches). ResetAllData is the whole reset.
void ResetAllData(bool metric);
void ResetAllDataWith(bool metric, ResetVariant variant);

}  // namespace korvex
