// The engine call: the program's folder made current, the last run's outputs deleted before the
// call, the engine's one-line reason kept, and the library bound from the program's folder.
#include <QtTest>
#include <QTemporaryDir>
#include <cstdio>
#include <filesystem>

#include "app/textfile.h"
#include "app/ui/services.h"
#include "app/engine_outputs.h"
#include "run/ui/engine_call.h"
#include "tests/support/files.h"

using namespace korvex;
using testing::writeBytes;

namespace {

const char* kOutputs[] = {run::kOverlayFile, run::kLifeFile, run::kModuliFile};

}  // namespace

class TestEngineCall : public QObject {
    Q_OBJECT
    QTemporaryDir folder;
    QString previousCurrent;

private slots:
    void initTestCase() { previousCurrent = QDir::currentPath(); }
    void init() {
        QVERIFY(folder.isValid());
        setProgramFolder(folder.path());
        QDir::setCurrent(QDir::tempPath());
    }
    void cleanup() {
        setEngineEntry({});
        setProgramFolder({});
        QDir::setCurrent(previousCurrent);
        for (const QString& name : QDir(folder.path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot))
            QFileInfo(folder.filePath(name)).isDir() ? QDir(folder.filePath(name)).removeRecursively()
                                                    : QFile::remove(folder.filePath(name));
    }

    // Runs before the real library is bound, which then stays bound.
    void aMissingLibraryIsNamed() {
        const EngineCall call = callEngine();
        QVERIFY(!call.called);
        QVERIFY2(call.failure.startsWith("The engine library CALCORE cannot be loaded"), qPrintable(call.failure));
    }

    void outputsOfTheLastRunAreGoneBeforeTheCall() {
        for (const char* name : kOutputs) writeBytes(folder.filePath(name), "stale\r\n");
        QStringList seen;
        QString current;
        setEngineEntry([&] {
            current = QDir::currentPath();
            for (const char* name : kOutputs)
                if (QFile::exists(name)) seen << name;
            std::puts("first line");
            std::printf("  UNUSABLE MODULUS  \n\n");
            std::fflush(stdout);
        });
        const EngineCall call = callEngine();
        QVERIFY(call.called);
        QVERIFY(call.failure.isEmpty());
        QCOMPARE(current, QDir(folder.path()).canonicalPath());
        QCOMPARE(seen, QStringList());
        QCOMPARE(call.engineSaid, QString("UNUSABLE MODULUS"));
        // Standard output is the process's own again.
        QCOMPARE(lastLineOfStandardOutput([] {}), QString());
    }

    void anOutputThatCannotBeDeletedEndsTheRun() {
        QDir(folder.path()).mkdir(run::kLifeFile);  // a folder in its place cannot be deleted as a file
        bool ran = false;
        setEngineEntry([&] { ran = true; });
        const EngineCall call = callEngine();
        QVERIFY(!call.called);
        QVERIFY(!ran);
        QVERIFY2(call.failure.contains("LIFE.OUT"), qPrintable(call.failure));
    }

    void aFolderThatCannotBeMadeCurrent() {
        setProgramFolder(folder.filePath("missing"));
        bool ran = false;
        setEngineEntry([&] { ran = true; });
        const EngineCall call = callEngine();
        QVERIFY(!call.called);
        QVERIFY(!ran);
        QVERIFY(call.failure.contains("cannot be made the current folder"));
    }

    void theRealEngineFromTheProgramFolder() {
        QVERIFY(QFile::copy(QDir(KORVEX_BIN_DIR).filePath("libCALCORE.so"), folder.filePath("libCALCORE.so")));
        const std::string pave = textfile::readFile(std::filesystem::path(KORVEX_TEST_DATA) /
                                                    "engine/fortdll_reference/bs_sbs_5_layer/PAVE.DAT");
        writeBytes(folder.filePath("PAVE.DAT"), pave);
        EngineCall call = callEngine();
        QVERIFY2(call.called, qPrintable(call.failure));
        const run::OverlayRead read = run::readOverlayResult(folder.filePath(run::kOverlayFile).toStdString());
        QVERIFY(read.result.has_value());
        QVERIFY(read.result->OverlayThickness.number() >= 5.5);  // at least the minimum overlay

        // An input the engine cannot read: it says so, and nothing of the last run is left.
        writeBytes(folder.filePath("PAVE.DAT"), pave.substr(0, 40));
        call = callEngine();
        QVERIFY(call.called);
        QCOMPARE(call.engineSaid, QString("PAVE.DAT CANNOT BE READ: THE FILE ENDS AFTER LINE 4, BEFORE ALL ITS ITEMS"));
        for (const char* name : kOutputs) QVERIFY2(!QFile::exists(folder.filePath(name)), name);
    }
};

QTEST_MAIN(TestEngineCall)
#include "test_engine_call.moc"
