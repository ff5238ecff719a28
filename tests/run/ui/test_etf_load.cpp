// "Load File" of the design-case windows: the shared dialog, the messages, and what a refused
// file leaves.
#include <QtTest>
#include <QTemporaryDir>

#include "app/project_data.h"
#include "app/ui/form1.h"
#include "app/etf_file.h"
#include "run/ui/etf_load.h"
#include "tests/support/files.h"
#include "tests/support/scripted_qtest.h"

using namespace korvex;

// Exercises LoadEtfFile once per unit-system row, with each dialog and message box answered from
// the session's script.
class TestEtfLoad : public QObject {
    Q_OBJECT
    testing::UiSession ui;
    QTemporaryDir folder;

    // Returns the full path so it can go straight to the scripted Open dialog.
    QString write(const QString& name, const std::string& bytes) {
        testing::writeBytes(folder.filePath(name), bytes);
        return folder.filePath(name);
    }
    // Must be queued before LoadEtfFile runs, since the dialog takes its answer from the script.
    void choose(const std::optional<QString>& path) {
        ui.script().expectFileDialog(FileDialogRequest::Open, "Open etf. File", path);
    }

private slots:
    // These global rows supply the metric flag that each test reads with QFETCH_GLOBAL.
    void initTestCase_data() { testing::addUnitSystemRows(); }
    void init() {
        ui.startAfresh();
        projectData().PavementLayers.SubgradeIndex = 4;
    }
    void cleanup() { ui.finish(); }

    void loadThenRefuseASecondFile() {
        QFETCH_GLOBAL(bool, metric);
        // The location line holds nine numbers; the same line cut to eight below is refused.
        const QString route = write("route.etf", "4 Route 7\r\n68 1.5 450 60 25 12 4.5 8 10\r\n");
        choose(route);
        ui.script().expectMsgBox(run::kEtfLoaded, vbOKOnly, "", vbOK);
        // An accepted file comes back as its path without the .etf extension.
        QCOMPARE(LoadEtfFile(metric), std::optional<QString>(folder.filePath("route")));
        const CommonDialog& dlg = form<Form1>().CommonDialog2;
        QCOMPARE(dlg.Filter, QString("etf|*.etf;*.ETF|All Files|*.*|"));
        QCOMPARE(sharedState().NumLocations, Value(1));
        QCOMPARE(projectData().PavementLayers.NumLayers, Value(5));

        // Kept so the three failed loads below can be shown to leave shared state as it was.
        const SharedState before = sharedState();
        choose(write("short.etf", "4 Route 8\r\n68 1.5 450 60 25 12 4.5 8\r\n"));
        ui.script().expectMsgBox(run::kEtfIncorrect, vbOKOnly, "", vbOK);
        QCOMPARE(LoadEtfFile(metric), std::optional<QString>());
        // Never written, so the file cannot be opened.
        choose(folder.filePath("gone.etf"));
        ui.script().expectMsgBox(run::kEtfCannotOpen, vbOKOnly, "", vbOK);
        QCOMPARE(LoadEtfFile(metric), std::optional<QString>());
        choose(std::nullopt);  // cancelled: nothing said, nothing changed
        QCOMPARE(LoadEtfFile(metric), std::optional<QString>());
        QVERIFY(sharedState() == before);
    }
};

QTEST_MAIN(TestEtfLoad)
#include "test_etf_load.moc"
