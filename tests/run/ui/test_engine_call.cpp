// The engine call: the program's folder made current, the last run's outputs deleted before the
// call, the engine's one-line reason kept, and the library bound from the program's folder.
#include <QtTest>
#include <QTemporaryDir>
#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

#include "app/textfile.h"
#include "app/ui/services.h"
#include "app/engine_outputs.h"
#include "run/ui/engine_call.h"
#include "tests/support/files.h"

using namespace korvex;
using testing::writeBytes;

namespace {

const char* kOutputs[] = {run::kOverlayFile, run::kLifeFile, run::kModuliFile};

// What standard output is now, and the lowest free descriptor (a descriptor left open moves it).
struct OutputState {
    dev_t device = 0;
    ino_t inode = 0;
    int lowestFree = -1;
};
OutputState outputState() {
    OutputState s;
    struct stat st {};
    if (::fstat(STDOUT_FILENO, &st) == 0) s.device = st.st_dev, s.inode = st.st_ino;
    s.lowestFree = ::dup(STDIN_FILENO);
    if (s.lowestFree >= 0) ::close(s.lowestFree);
    return s;
}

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

    // The last line that holds more than blanks is kept whole, however long; a line of any length
    // before it does not count.
    void theLastLineIsReadWhole_data() {
        QTest::addColumn<QByteArray>("output");
        QTest::addColumn<QString>("expected");
        const QByteArray longLine = QByteArray("REASON ") + QByteArray(1500, 'X') + " END";
        QTest::newRow("long last line") << "first\n" + longLine + "\n" << QString(longLine);
        QTest::newRow("long last line without a line end") << "first\n" + longLine << QString(longLine);
        QTest::newRow("long line, then blanks") << longLine + "\n   \n\n" << QString(longLine);
        QTest::newRow("long line, then a short one") << longLine + "\nSHORT\n" << QString("SHORT");
        QTest::newRow("nothing but blanks") << QByteArray(600, ' ') + "\n" << QString();
    }
    void theLastLineIsReadWhole() {
        QFETCH(QByteArray, output);
        QFETCH(QString, expected);
        const QString last = lastLineOfStandardOutput([&] {
            std::fwrite(output.constData(), 1, static_cast<std::size_t>(output.size()), stdout);
        });
        QCOMPARE(last.size(), expected.size());
        QCOMPARE(last, expected);
    }

    // A call that throws: the exception reaches the caller, and standard output is the process's
    // own again with no descriptor left open.
    void aThrowingCallGivesStandardOutputBack() {
        const OutputState before = outputState();
        bool thrown = false;
        try {
            lastLineOfStandardOutput([] {
                std::puts("SAID BEFORE THE FAULT");
                throw std::runtime_error("fault");
            });
        } catch (const std::runtime_error&) {
            thrown = true;
        }
        QVERIFY(thrown);
        const OutputState after = outputState();
        QVERIFY(after.device == before.device && after.inode == before.inode);
        QCOMPARE(after.lowestFree, before.lowestFree);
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
