#pragma once
// Qt Test glue for window tests: scripted services that fail the running test on an unexpected
// prompt, a clean slate of windows per test, and the fonts of the set-up alone.
//
//     class TestX : public QObject {
//         Q_OBJECT
//         korvex::testing::UiSession ui;        // scripted services + no window loaded
//     private slots:
//         void init() { ui.start(); }           // or startAfresh(): from the start-up state
//         void cleanup() { ui.finish(); }     // every scripted step must have been used
//         void saves() {
//             ui.script().expectMsgBox("Data Entry is completed. Select Run command from the menu",
//                                      korvex::vbOKOnly, "", korvex::vbOK);
//             ...
//         }
//     };

#include <QTest>
#include <memory>

#include "app/project_data.h"
#include "app/ui/form.h"
#include "app/ui/scripted_services.h"
#include "shell/ui/startup.h"
#include "tests/support/design_fonts.h"

namespace korvex::testing {

// Reports a failure to the running Qt test without leaving the caller (the program goes on with
// the safe answer, so the test ends instead of waiting).
inline ScriptedServices::FailureHandler failTest() {
    return [](const QString& failure) { QTest::qFail(qPrintable(failure), __FILE__, __LINE__); };
}

// The rows "US" and "metric" of a bool column "metric", for a test run in both unit systems
// (initTestCase_data or a test's own _data).
inline void addUnitSystemRows() {
    QTest::addColumn<bool>("metric");
    QTest::newRow("US") << false;
    QTest::newRow("metric") << true;
}

class UiSession {
public:
    // Installs fresh scripted services and the shell's routes, as the program's start-up does,
    // and unloads every window.
    void start() {
        forms().clear();
        auto s = std::make_unique<ScriptedServices>(failTest());
        script_ = s.get();
        installServices(std::move(s));
        installShell();
    }
    // start(), then the program's start-up state; a folder given is the program's folder until
    // finish().
    void startAfresh(const QString& programFolder = {}) {
        start();
        restoreStartUpState();
        programFolderSet_ = !programFolder.isEmpty();
        if (programFolderSet_) setProgramFolder(programFolder);
    }
    // Checks that the script was used up and unloads every window.
    void finish() {
        if (script_) script_->verifyDone();
        forms().clear();
        if (programFolderSet_) setProgramFolder({});
        programFolderSet_ = false;
    }
    ScriptedServices& script() { return *script_; }

private:
    ScriptedServices* script_ = nullptr;
    bool programFolderSet_ = false;
};

}  // namespace korvex::testing
