// The service layer: scripted prompts and their failures, the shared dialogs of Form1, the wait
// indicator, help, printing.
#include <QtTest>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <functional>
#include <random>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrinter>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <memory>
#include <xlsxwriter.h>

#include "app/ui/form1.h"
#include "app/ui/qt_services.h"
#include "app/ui/workbook.h"
#include "tests/support/real_file_dialog.h"
#include "tests/support/scripted_qtest.h"
#include "tests/support/temporary_names.h"
#include "tests/support/unreadable_files.h"
#include "tests/support/xlsx_reader.h"

using namespace korvex;
using testing::acceptRealDialog;

namespace {

// A save dialog for a PDF file, as the printer asks for one.
FileDialogRequest pdfSaveRequest() {
    FileDialogRequest request;
    request.mode = FileDialogRequest::Save;
    request.title = "Print to PDF File";
    request.filter = "PDF|*.pdf|";
    request.requiredExtension = "pdf";
    return request;
}

// The program's services with their prompts scripted: the file dialogs and boxes go to a script,
// the printer dialog is answered by the test as the user would, and the machine has a printer or
// not as the test says.
struct PrintingServices : QtServices {
    ScriptedServices script{testing::failTest()};
    bool printers = true;

    FileDialogAnswer FileDialog(const FileDialogRequest& request) override { return script.FileDialog(request); }
    int MsgBox(const QString& prompt, int buttons, const QString& caption) override {
        return script.MsgBox(prompt, buttons, caption);
    }
    bool printersInstalled() const override { return printers; }
    // The printer dialog accepted with "Print to File" and a file name (the dialog itself asks
    // before that file is replaced).
    void dialogChoosesFile(const QString& file) {
        printer().setOutputFormat(QPrinter::PdfFormat);
        printer().setOutputFileName(file);
        printerChosen();
    }
};

// The session's scripted services, with failures collected instead of failing the test.
struct Collected {
    QStringList failures;
    ScriptedServices* s;
    explicit Collected(testing::UiSession& ui) : s(&ui.script()) {
        s->setFailureHandler([this](const QString& f) { failures << f; });
    }
    ~Collected() { s->setFailureHandler(testing::failTest()); }
};

// Runs `body` in a child process whose files cannot grow beyond `limit` bytes (a write past it
// fails with EFBIG instead of ending the process), and returns what the body returned there, or
// why the child said nothing.
QString underFileSizeLimit(rlim_t limit, const std::function<QString()>& body) {
    int fds[2];
    if (::pipe(fds) != 0) return QString("no pipe: ") + std::strerror(errno);
    const pid_t child = ::fork();
    if (child < 0) return QString("no child process: ") + std::strerror(errno);
    if (child == 0) {
        ::close(fds[0]);
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit small{limit, limit};
        const QByteArray said = ::setrlimit(RLIMIT_FSIZE, &small) == 0
                                    ? body().toUtf8()
                                    : QByteArray("no file size limit: ") + std::strerror(errno);
        for (qsizetype done = 0; done < said.size();) {
            const ssize_t n = ::write(fds[1], said.constData() + done, static_cast<std::size_t>(said.size() - done));
            if (n <= 0) break;
            done += n;
        }
        ::_exit(0);  // nothing of the test process runs again in the child
    }
    ::close(fds[1]);
    QByteArray said;
    char buffer[256];
    for (ssize_t n; (n = ::read(fds[0], buffer, sizeof buffer)) != 0;) {
        if (n > 0) said.append(buffer, n);
        else if (errno != EINTR) break;
    }
    ::close(fds[0]);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return QString("the child process ended abnormally (status %1): ").arg(status) + QString::fromUtf8(said);
    return QString::fromUtf8(said);
}

}  // namespace

class TestServices : public QObject {
    Q_OBJECT
    testing::UiSession ui;

private slots:
    void init() { ui.start(); }
    void cleanup() { ui.finish(); }

    void scriptAnswersMessageBoxesInOrder() {
        ui.script()
            .expectMsgBox("Are you sure?", vbYesNo + vbQuestion, "EXIT MESSAGE", vbYes)
            .expectMsgBox("Note: The calculation is successfully completed", vbOKOnly, "", vbOK)
            .expectInputBox("Enter the header text", "Header", QString("US 50"))
            .expectInputBox("Enter the header text", "Header", std::nullopt);
        QCOMPARE(services().MsgBox("Are you sure?", vbYesNo + vbQuestion, "EXIT MESSAGE"), int(vbYes));
        QCOMPARE(services().MsgBox("Note: The calculation is successfully completed"), int(vbOK));
        QCOMPARE(services().InputBox("Enter the header text", "Header", "x"), std::optional<QString>("US 50"));
        QCOMPARE(services().InputBox("Enter the header text", "Header", "x"), std::optional<QString>());
        QVERIFY(ui.script().scriptUsedUp());
        // The caption is recorded as passed; a box without one shows the program's title.
        QCOMPARE(ui.script().messages().at(1).caption, QString());
        QCOMPARE(shownCaption(ui.script().messages().at(1).caption), QString("KORVEX 2000"));
        QCOMPARE(shownCaption("RUN ERROR"), QString("RUN ERROR"));
    }

    void unexpectedPromptFailsAtOnceWithTheSafeAnswer() {
        Collected c(ui);
        c.s->expectMsgBox("Save the file?", vbYesNoCancel, "", vbYes);
        // A different caption is a different prompt.
        QCOMPARE(c.s->MsgBox("Save the file?", vbYesNoCancel, "KORVEX 2000"), int(vbCancel));
        QCOMPARE(c.failures.size(), 1);
        QVERIFY(c.failures[0].contains("Save the file?"));
        // Nothing left in the script: any prompt fails.
        QCOMPARE(c.s->MsgBox("Value out of range", vbOKCancel, "INPUT ERROR"), int(vbCancel));
        QCOMPARE(c.s->InputBox("Name?", "", ""), std::optional<QString>());
        FileDialogRequest open;
        open.title = "Open inp. File";
        QVERIFY(!c.s->FileDialog(open).fileName);
        QVERIFY(!c.s->PrinterDialog());
        QCOMPARE(c.failures.size(), 5);
        QCOMPARE(c.s->messages().size(), std::size_t(2));  // every box is logged with its answer
    }

    void scriptedAnswerMustBeAButtonOfTheBox() {
        Collected c(ui);
        c.s->expectMsgBox("Are you sure?", vbOKOnly, "", vbYes);
        QCOMPARE(c.failures.size(), 1);
        c.s->verifyDone();
    }

    void unusedStepsAreReported() {
        Collected c(ui);
        c.s->expectMsgBox("Never asked", vbOKOnly, "", vbOK).expectPrinterDialog(true);
        QCOMPARE(c.s->remainingScript().size(), 2);
        QVERIFY(!c.s->verifyDone());
        QCOMPARE(c.failures.size(), 2);
        QVERIFY(c.s->verifyDone());
    }

    void escapeAnswer_data() {
        QTest::addColumn<int>("buttons");
        QTest::addColumn<int>("answer");
        QTest::newRow("OK only") << int(vbOKOnly + vbExclamation) << int(vbOK);
        QTest::newRow("OK Cancel") << int(vbOKCancel) << int(vbCancel);
        QTest::newRow("Yes No Cancel") << int(vbYesNoCancel + vbDefaultButton2) << int(vbCancel);
        QTest::newRow("Yes No") << int(vbYesNo + vbQuestion) << int(vbNo);
        QTest::newRow("Retry Cancel") << int(vbRetryCancel) << int(vbCancel);
        QTest::newRow("Abort Retry Ignore") << int(vbAbortRetryIgnore) << int(vbAbort);
    }
    void escapeAnswer() {
        QFETCH(int, buttons);
        QFETCH(int, answer);
        QCOMPARE(korvex::escapeAnswer(buttons), answer);
    }

    void qtMessageBoxClosedWithEscape() {
        // The real box, closed by a key press: OK/Cancel gives Cancel, OK only gives OK.
        QtServices qt;
        for (auto [buttons, expected] : {std::pair{int(vbOKCancel), int(vbCancel)}, std::pair{int(vbOKOnly), int(vbOK)}}) {
            QString title = "no box";
            QTimer::singleShot(0, [&] {
                if (QWidget* box = QApplication::activeModalWidget()) {
                    title = box->windowTitle();
                    QTest::keyClick(box, Qt::Key_Escape);
                }
            });
            QCOMPARE(qt.MsgBox("Value out of range", buttons, buttons == vbOKCancel ? "INPUT ERROR" : ""), expected);
            QCOMPARE(title, buttons == vbOKCancel ? QString("INPUT ERROR") : QString("KORVEX 2000"));
        }
    }

    void qtNameFilters_data() {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("project") << "Inp|*.inp|All Files|*.*|" << QStringList{"Inp (*.inp *.INP)", "All Files (*.*)"};
        QTest::newRow("no trailing bar") << "ZON|*.ZON" << QStringList{"ZON (*.ZON *.zon)"};
        QTest::newRow("two patterns") << "Files|*.etf;*.ETF|" << QStringList{"Files (*.etf *.ETF)"};
        QTest::newRow("mixed case") << "Zone|*.Zon|" << QStringList{"Zone (*.Zon *.zon *.ZON)"};
        QTest::newRow("empty") << "" << QStringList{};
    }
    void qtNameFilters() {
        QFETCH(QString, filter);
        QFETCH(QStringList, expected);
        QCOMPARE(korvex::qtNameFilters(filter), expected);
    }

    // The program's own open dialog, accepted on the name it offers or on a name the user types, by
    // the Open button or by Enter in the name box: a name without the chosen filter's extension
    // opens the file that has it (in any letter case); a name found in neither form gets the
    // dialog's "file not found" note, and the dialog stays open until it is cancelled. A save dialog
    // takes the name as it is.
    void openDialogCompletesTheFilterExtension_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("filterIndex");
        QTest::addColumn<QString>("offered");
        QTest::addColumn<QString>("opened");  // empty: the note, and the dialog stays open
        QTest::addColumn<QString>("how");     // "button", "Enter", or "typed": the name typed, then Enter
        const int open = FileDialogRequest::Open, save = FileDialogRequest::Save;
        for (const char* how : {"button", "Enter", "typed"}) {
            const auto row = [how](const char* name) -> QTestData& { return QTest::addRow("%s, %s", how, name); };
            row("extension as the filter's") << open << 1 << "r5_3" << "r5_3.ETF" << how;
            row("extension in lower case") << open << 1 << "route" << "route.etf" << how;
            row("the name as it is, where it exists") << open << 1 << "plain" << "plain" << how;
            row("with its extension") << open << 1 << "r5_3.ETF" << "r5_3.ETF" << how;
            row("the name's own letters only") << open << 1 << "R5_3" << "" << how;
            row("no extension in the filter") << open << 2 << "r5_3" << "" << how;
            row("in neither form") << open << 1 << "missing" << "" << how;
            row("save: the name as it is") << save << 1 << "r5_3" << "r5_3" << how;
        }
    }
    void openDialogCompletesTheFilterExtension() {
        QFETCH(int, mode);
        QFETCH(int, filterIndex);
        QFETCH(QString, offered);
        QFETCH(QString, opened);
        QFETCH(QString, how);
        QTemporaryDir folder;
        const QDir dir(folder.path());
        for (const char* name : {"r5_3.ETF", "route.etf", "plain", "plain.ETF"}) {
            QFile f(dir.filePath(name));
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        FileDialogRequest request;
        request.mode = static_cast<FileDialogRequest::Mode>(mode);
        request.filter = "ETF File (*.ETF)|*.ETF|All Files|*.*|";
        request.filterIndex = filterIndex;
        request.title = "Open etf. File";
        // Typed: the dialog offers another name, which the user replaces.
        request.initDir = folder.path();
        request.fileName = how == "typed" ? QString("plain") : offered;

        const auto [answer, seen] = acceptRealDialog(request, how, offered, QMessageBox::Ok);
        if (opened.isEmpty()) {
            QVERIFY(!answer.fileName);
            QVERIFY(seen->stayedOpen);
            QCOMPARE(seen->boxes.size(), 1);
            const QString& note = seen->boxes[0];
            QVERIFY2(note.contains(offered) && note.contains("not found", Qt::CaseInsensitive), qPrintable(note));
        } else {
            QCOMPARE(answer.fileName, std::optional<QString>(QDir::toNativeSeparators(dir.filePath(opened))));
            QVERIFY(seen->boxes.isEmpty());
        }
    }

    // The "Print to PDF File" dialog: a name typed without ".pdf" (in any letter case) gets it, and
    // the question before a file is replaced is asked about the name with the extension; No there
    // leaves the dialog open, Yes takes the file. A folder of the completed name is no file to save.
    void saveDialogAddsTheRequiredExtension_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("saved");  // empty: the dialog stays open
        QTest::addColumn<QString>("box");    // how the box the dialog shows begins; empty: none
        QTest::addColumn<int>("answer");     // the button that answers it
        const QString replace = "taken.pdf already exists.";
        QTest::newRow("a bare name") << "report" << "report.pdf" << "" << 0;
        QTest::newRow("with the extension") << "report.pdf" << "report.pdf" << "" << 0;
        QTest::newRow("the extension in capitals") << "report.PDF" << "report.PDF" << "" << 0;
        QTest::newRow("another extension") << "my.report" << "my.report.pdf" << "" << 0;
        QTest::newRow("a file there, No") << "taken" << "" << replace << int(QMessageBox::No);
        QTest::newRow("a file there, Yes") << "taken" << "taken.pdf" << replace << int(QMessageBox::Yes);
        QTest::newRow("a file there by its full name, Yes") << "taken.pdf" << "taken.pdf" << replace << int(QMessageBox::Yes);
        QTest::newRow("a folder of the completed name") << "shelf" << "" << "shelf.pdf is a folder." << int(QMessageBox::Ok);
    }
    void saveDialogAddsTheRequiredExtension() {
        QFETCH(QString, typed);
        QFETCH(QString, saved);
        QFETCH(QString, box);
        QFETCH(int, answer);
        QTemporaryDir folder;
        const QDir dir(folder.path());
        QFile taken(dir.filePath("taken.pdf"));
        QVERIFY(taken.open(QIODevice::WriteOnly));
        taken.close();
        QVERIFY(dir.mkdir("shelf.pdf"));
        FileDialogRequest request = pdfSaveRequest();
        request.flags = CommonDialog::cdlOFNOverwritePrompt;
        request.initDir = folder.path();
        request.fileName = dir.filePath("KORVEX 2000.pdf");

        const auto [chosen, seen] = acceptRealDialog(request, "typed", typed, QMessageBox::StandardButton(answer));
        if (saved.isEmpty()) {
            QVERIFY(!chosen.fileName);
            QVERIFY(seen->stayedOpen);
        } else {
            QCOMPARE(chosen.fileName, std::optional<QString>(QDir::toNativeSeparators(dir.filePath(saved))));
        }
        QCOMPARE(seen->boxes.size(), box.isEmpty() ? 0 : 1);
        if (!box.isEmpty()) QVERIFY2(seen->boxes[0].startsWith(box), qPrintable(seen->boxes[0]));
    }

    // A dialog shows the folder of the name it proposes and offers the name alone there. Where that
    // folder is not there, it shows the nearest folder above it that is, never the proposed path
    // as a name inside another folder; Enter saves the name in the folder shown.
    void dialogOpensInAFolderThatIsThere_data() {
        QTest::addColumn<QString>("initDir");   // in the test's folder; "-" for none
        QTest::addColumn<QString>("fileName");  // a name beginning "/" is taken in the test's folder
        QTest::addColumn<QString>("shown");     // the folder shown, in the test's folder
        QTest::newRow("a whole path in a missing folder") << "" << "/gone/deeper/a.pdf" << "";
        QTest::newRow("a name alone in a missing folder") << "gone" << "a.pdf" << "";
        QTest::newRow("a name in a folder below the request's") << "" << "sub/a.pdf" << "sub";
        QTest::newRow("a whole path in another folder") << "sub" << "/a.pdf" << "";
        QTest::newRow("the request's folder, missing, beside the name's") << "gone" << "/sub/a.pdf" << "sub";
    }
    void dialogOpensInAFolderThatIsThere() {
        QFETCH(QString, initDir);
        QFETCH(QString, fileName);
        QFETCH(QString, shown);
        QTemporaryDir folder;
        const QDir dir(folder.path());
        QVERIFY(dir.mkdir("sub"));
        FileDialogRequest request = pdfSaveRequest();
        request.initDir = dir.filePath(initDir);
        request.fileName = fileName.startsWith('/') ? folder.path() + fileName : fileName;
        const QString shownFolder = QDir::cleanPath(dir.filePath(shown));

        const auto [chosen, seen] = acceptRealDialog(request, "Enter", {}, QMessageBox::Ok);
        QCOMPARE(seen->folder, shownFolder);
        QCOMPARE(seen->name, QString("a.pdf"));
        QCOMPARE(chosen.fileName, std::optional<QString>(QDir::toNativeSeparators(QDir(shownFolder).filePath("a.pdf"))));
        QVERIFY(seen->boxes.isEmpty());
    }

    void sharedDialogSettingsPersistBetweenUsers() {
        QVERIFY(!forms().isLoaded<Form1>());
        CommonDialog& dlg = form<Form1>().CommonDialog1;
        QCOMPARE(form<Form1>().Caption(), QString("Form1"));
        QVERIFY(!form<Form1>().isVisible());

        // The save sets everything and proposes a name.
        dlg.CancelError = true;
        dlg.Filter = "Inp|*.inp|All Files|*.*|";
        dlg.DialogTitle = "Save inp. File";
        dlg.InitDir = "/projects";
        dlg.FileName = "A.inp";
        ui.script().expectFileDialog(FileDialogRequest::Save, "Save inp. File", QString("/projects/B.inp"));
        QVERIFY(dlg.ShowSave());
        QCOMPARE(dlg.FileName, QString("/projects/B.inp"));
        QCOMPARE(dlg.FileTitle, QString("B.inp"));

        // The next user changes only the title: the rest is as the last user left it.
        form<Form1>().CommonDialog1.DialogTitle = "Open inp. File";
        ui.script().expectFileDialog(FileDialogRequest::Open, "Open inp. File", std::nullopt);
        QVERIFY(!form<Form1>().CommonDialog1.ShowOpen());
        const FileDialogRequest& asked = ui.script().fileDialogs().back();
        QCOMPARE(asked.filter, QString("Inp|*.inp|All Files|*.*|"));
        QCOMPARE(asked.initDir, QString("/projects"));
        QCOMPARE(asked.fileName, QString("/projects/B.inp"));  // proposes the name left there
        QCOMPARE(dlg.FileName, QString("/projects/B.inp"));    // a cancel leaves it
        QVERIFY(dlg.CancelError);

        // Dialogs are independent of one another.
        QCOMPARE(form<Form1>().CommonDialog2.Filter, QString());
        ui.script().expectPrinterDialog(false).expectPrinterDialog(true);
        QVERIFY(!form<Form1>().CommonDialog4.ShowPrinter());
        QVERIFY(form<Form1>().CommonDialog4.ShowPrinter());
    }

    void waitMessageShowsTheRegisteredLabelAndTheHourglass() {
        HideWaitMessage();  // without a Show: only the pointer, back to the default
        QVERIFY(!services().WaitPointer());
        ShowWaitMessage();  // no main window registered: the pointer only
        QVERIFY(services().WaitPointer());
        HideWaitMessage();

        QWidget window;
        auto* label = new QLabel("Calculation is in progress .... Please wait", &window);
        label->hide();
        window.show();
        setWaitLabel(label);
        ShowWaitMessage();
        QVERIFY(label->isVisible());
        QVERIFY(services().WaitPointer());
        ShowWaitMessage();
        HideWaitMessage();
        QVERIFY(!label->isVisible());
        QVERIFY(!services().WaitPointer());
        setWaitLabel(nullptr);
    }

    void helpOpensTheFileBesideTheProgramOrSaysItIsMissing() {
        QTemporaryDir folder;
        setProgramFolder(folder.path());
        const QString missing = QDir(folder.path()).filePath(kHelpFileName);
        ui.script().expectMsgBox("Cannot find the help file " + QDir::toNativeSeparators(missing) + ".",
                                 vbExclamation, "", vbOK);
        ShowHelp(kHelpFileName, 100);
        QVERIFY(ui.script().helpCalls().empty());

        QFile file(missing);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        ShowHelp(kHelpFileName, 100);
        QCOMPARE(ui.script().helpCalls().size(), std::size_t(1));
        QCOMPARE(ui.script().helpCalls()[0], std::make_pair(missing, 100));
        setProgramFolder({});
    }

    void helpWithNoViewerSaysSoNotThatTheFileIsMissing() {
        // The offscreen platform starts no desktop programs: the viewer cannot be started.
        struct RecordingServices : QtServices {
            QStringList prompts;
            int MsgBox(const QString& prompt, int, const QString&) override {
                prompts << prompt;
                return vbOK;
            }
        } services;
        QTemporaryDir folder;
        const QString help = QDir(folder.path()).filePath(kHelpFileName);
        QFile file(help);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        services.OpenHelp(help, 100);
        QCOMPARE(services.prompts,
                 QStringList{"No help viewer could be started to show the help file " +
                             QDir::toNativeSeparators(help) + "."});
    }

    void workbookIsWrittenWholeThenOpened() {
        QTemporaryDir folder;
        const QString path = QDir(folder.path()).filePath("results.xlsx");
        Workbook book;
        book.setCell(1, 1, "Mile Post");
        book.setBold(1, 1);
        book.setCell(2, 1, 12.5);
        book.setColumnWidth(1, 12);
        QCOMPARE(std::get<double>(*book.cell(2, 1)), 12.5);
        QVERIFY(!book.cell(3, 1));
        QVERIFY(book.saveAndOpen(path));
        QCOMPARE(ui.script().spreadsheets(), QStringList{path});
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(file.read(2) == "PK");  // an .xlsx is a zip archive
        QVERIFY(!QFile::exists(path + ".part"));

        // A folder that does not exist: a message that says so, nothing opened.
        const QString bad = QDir(folder.path()).filePath("missing/results.xlsx");
        ui.script().expectMsgBox("Cannot write the workbook " + QDir::toNativeSeparators(bad) +
                                     " (cannot create a file beside " + bad + ": " + QString::fromLocal8Bit(std::strerror(ENOENT)) + "). "
                                     "A file that was there is kept as it was.",
                                 vbExclamation, "", vbOK);
        QVERIFY(!book.saveAndOpen(bad));
        QCOMPARE(ui.script().spreadsheets().size(), 1);
    }

    // A workbook the spreadsheet library refuses to build, before writing (a sheet name it does
    // not take), at a cell (a text longer than a cell holds) or when it closes the workbook (its
    // zip archive cannot be written in full): the message gives the library's own reason. One
    // the library builds with a part cut short is refused as well, naming the part. The workbook
    // saved before at that name keeps its bytes.
    void aWorkbookTheLibraryRefusesSaysWhyAndKeepsTheOldOne() {
        QTemporaryDir folder;
        const QString path = QDir(folder.path()).filePath("results.xlsx");
        Workbook good;
        good.setCell(1, 1, "Mile Post");
        QVERIFY(good.save(path));
        QFile saved(path);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        const QByteArray before = saved.readAll();
        saved.close();

        Workbook badName(QStringLiteral("Mile/Post"));
        badName.setCell(1, 1, 12.5);
        Workbook longText;
        longText.setCell(1, 1, "Mile Post");
        longText.setCell(2, 1, QString(32768, 'x'));
        longText.setCell(3, 1, 12.5);
        // Every cell goes in, but the files of the process may not grow to the size of its zip
        // archive. The library builds each part of the archive in a scratch file first, and does
        // not notice when one of those is cut short: each part (the texts, the numbers, the number
        // formats) stays well below the limit, about 50 KB of 64 KB, and only the archive, some
        // 84 KB, outgrows it. Random characters and digits keep the parts from shrinking much.
        std::minstd_rand random(2000);
        const QByteArray letters = "!#$%'()*+,-./0123456789:;=?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[]^_`abcdefghijklmnopqrstuvwxyz{|}~";
        const auto randomText = [&](int length) {
            QString text(length, ' ');
            for (QChar& ch : text) ch = QChar(letters[static_cast<qsizetype>(random() % letters.size())]);
            return text;
        };
        Workbook large;
        for (int row = 1; row <= 2; ++row) large.setCell(row, 1, randomText(25000));
        for (int i = 0; i < 1100; ++i) {
            const int row = 1 + i / 8, column = 2 + i % 8;
            large.setCell(row, column, static_cast<double>(random()) + static_cast<double>(random()) / 2147483648.0);
            if (i < 200) large.setNumberFormat(row, column, randomText(120));
        }
        constexpr rlim_t limit = 64 * 1024;
        {
            QTemporaryDir unlimited;
            const QString whole = unlimited.filePath("large.xlsx");
            QVERIFY(large.save(whole));
            QVERIFY(QFileInfo(whole).size() > qint64(limit) * 6 / 5);
            const auto parts = testing::readZipEntries(whole);
            QVERIFY(parts);
            for (const auto& [name, bytes] : *parts) QVERIFY2(bytes.size() < qsizetype(limit) * 4 / 5, qPrintable(name));
        }
        // A sheet whose part outgrows a smaller limit while the archive, which packs its like
        // cells well, stays below it: the library packs the part cut short and says nothing.
        Workbook repeated;
        for (int row = 1; row <= 2000; ++row)
            for (int column = 1; column <= 4; ++column) repeated.setCell(row, column, 12.5 * column);
        constexpr rlim_t smallLimit = 16 * 1024;
        const auto library = [](lxw_error e) { return QString::fromUtf8(lxw_strerror(e)); };
        const struct {
            const Workbook& book;
            QString reason;
            rlim_t fileSizeLimit;  // none when 0
        } cases[] = {
            {badName, library(LXW_ERROR_INVALID_SHEETNAME_CHARACTER), 0},
            {longText, library(LXW_ERROR_MAX_STRING_LENGTH_EXCEEDED), 0},
            {large, library(LXW_ERROR_ZIP_FILE_OPERATION), limit},
            {repeated, "the spreadsheet library could not write the part xl/worksheets/sheet1.xml of the workbook in full",
             smallLimit},
        };
        for (const auto& c : cases) {
            const QString message = "Cannot write the workbook " + QDir::toNativeSeparators(path) + " (" + c.reason +
                                    "). A file that was there is kept as it was.";
            // What went wrong, nothing when the save failed with that message and opened nothing.
            const auto save = [&]() -> QString {
                Collected collected(ui);
                ui.script().expectMsgBox(message, vbExclamation, "", vbOK);
                if (c.book.saveAndOpen(path)) collected.failures << "the workbook was saved";
                ui.script().verifyDone();
                if (!ui.script().spreadsheets().isEmpty()) collected.failures << "a spreadsheet was opened";
                return collected.failures.join('\n');
            };
            const QString failures = c.fileSizeLimit ? underFileSizeLimit(c.fileSizeLimit, save) : save();
            QVERIFY2(failures.isEmpty(), qPrintable(c.reason + ": " + failures));
            QVERIFY(saved.open(QIODevice::ReadOnly));
            QCOMPARE(saved.readAll(), before);
            saved.close();
            QVERIFY(ui.script().spreadsheets().isEmpty());
            QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"results.xlsx"});
        }
    }

    // The question before a save that would lose characters: which texts, which characters (each
    // once, the first twelve), and the answer decides.
    void unstorableTextsAreNamedWithTheirCharacters() {
        QVERIFY(ConfirmUnstorableTexts({{"the name", "Caf\u00e9 \u2013 \u20ac"}, {"the path", ""}}));  // all fit: no question
        QVERIFY(ui.script().messages().empty());
        const std::vector<NamedText> texts = {{"the section description", "\u0391\u0392\u0393\u0394\u0395\u0396\u0397"},
                                              {"the name", "fits"},
                                              {"the .ETF file path", "/\u0391\u0398\u0399\u039a\u039b\u039c\u039d/x"},
                                              {"the report", "\u2192"}};
        const QString prompt = QString::fromUtf8(
            "The section description, the .ETF file path and the report hold characters that cannot be saved in "
            "this file (\u0391 \u0392 \u0393 \u0394 \u0395 \u0396 \u0397 \u0398 \u0399 \u039a \u039b \u039c ...); they "
            "will be replaced by ?\n\nDo you want to save anyway?");
        ui.script().expectMsgBox(prompt, vbYesNo + vbExclamation, "Warning Message", vbNo);
        QVERIFY(!ConfirmUnstorableTexts(texts));
        ui.script().expectMsgBox(prompt, vbYesNo + vbExclamation, "Warning Message", vbYes);
        QVERIFY(ConfirmUnstorableTexts(texts));
    }

    void workbookNeverWritesThroughANameBesideIt() {
        // Names a writer might take for its temporary file, each a link to a file of the user's:
        // the user's file must keep its bytes, and nothing but the workbook may be added.
        QTemporaryDir folder;
        const QDir dir(folder.path());
        const QString path = dir.filePath("results.xlsx");
        const QString victim = dir.filePath("notes.txt");
        {
            QFile f(victim);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("the user's own notes\r\n");
        }
        QStringList links = {"results.xlsx.part", ".results.xlsx.part", "results.xlsx.tmp", "~$results.xlsx"};
        for (const QString& link : links) QVERIFY(QFile::link(victim, dir.filePath(link)));
        // The names the program's own writer takes; two saves, so that one of them meets a link.
        for (const std::string& link : testing::linksAtTemporaryNames(folder.path().toStdString(), "notes.txt"))
            links << QString::fromStdString(link);
        Workbook book;
        book.setCell(1, 1, "Mile Post");
        QVERIFY(book.save(path));
        QVERIFY(book.save(path));
        QFile notes(victim);
        QVERIFY(notes.open(QIODevice::ReadOnly));
        QCOMPARE(notes.readAll(), QByteArray("the user's own notes\r\n"));
        QFile saved(path);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        QVERIFY(saved.read(2) == "PK");
        QStringList expected = links;
        expected << "notes.txt" << "results.xlsx";
        expected.sort();
        QCOMPARE(dir.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name), expected);
        for (const QString& link : links) QVERIFY(QFileInfo(dir.filePath(link)).isSymLink());
    }

    // A folder, pipe, socket or device at the chosen name: the message, and the node stays.
    void workbookIsNeverWrittenInPlaceOfAnotherKindOfNode() {
        const testing::ScratchFolder folder("korvex_workbook_nodes");
        const testing::OwnNodes own = testing::ownNotRegularNodes(folder);
        if (!own.leftOut.empty()) qInfo("%s", own.leftOut.c_str());
        Workbook book;
        book.setCell(1, 1, "Mile Post");
        for (const auto& [what, node] : own.nodes) {
            const QString path = QString::fromStdString(node.string());
            const unsigned kind = testing::nodeKind(node);
            const QString why = what == "a folder" ? QString::fromLocal8Bit(std::strerror(EISDIR)) : QString("it is not a regular file");
            ui.script().expectMsgBox("Cannot write the workbook " + QDir::toNativeSeparators(path) + " (cannot write " +
                                         path + ": " + why + "). A file that was there is kept as it was.",
                                     vbExclamation, "", vbOK);
            QVERIFY2(!book.saveAndOpen(path), what.c_str());
            QVERIFY2(testing::nodeKind(node) == kind, what.c_str());
        }
        QVERIFY(ui.script().spreadsheets().isEmpty());
    }

    // A window's image on a page; no printer or PDF file chosen is a cancel, a printer that cannot
    // start the document a failure.
    void printFormWritesAPage() {
        QWidget window;
        window.resize(200, 100);
        QCOMPARE(PrintForm(&window), PrintOutcome::Printed);
        QCOMPARE(ui.script().printedDocuments().size(), 1);
        QFile pdf(ui.script().printedDocuments()[0]);
        QVERIFY(pdf.open(QIODevice::ReadOnly));
        QVERIFY(pdf.read(4) == "%PDF");

        ui.script().setPrinterAvailable(false);
        QCOMPARE(PrintForm(&window), PrintOutcome::Cancelled);
        ui.script().setPrinterAvailable(true);
        ui.script().setPrinterFails(true);
        QCOMPARE(PrintForm(&window), PrintOutcome::Failed);
        QCOMPARE(ui.script().printedDocuments().size(), 1);
    }

    // A document goes to a PDF file only when a dialog has named the file for it: the printer
    // dialog for the next document, else "Print to PDF File", preset with the last name and asking
    // before it replaces a file, as every save does. A later print never writes the file the
    // dialog named for an earlier one unasked.
    void printingToAFileAsksForTheFileEachTime() {
        QTemporaryDir folder;
        const QString strains = folder.filePath("strains.pdf"), other = folder.filePath("other.pdf");
        auto owned = std::make_unique<PrintingServices>();
        PrintingServices& s = *owned;
        std::unique_ptr<Services> session = installServices(std::move(owned));
        const auto restore = qScopeGuard([&session] { installServices(std::move(session)); });
        QWidget window;
        window.resize(200, 100);
        const auto bytes = [](const QString& file) {
            QFile f(file);
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        };

        s.dialogChoosesFile(strains);
        QCOMPARE(PrintForm(&window), PrintOutcome::Printed);
        QVERIFY(s.script.fileDialogs().empty());
        const QByteArray first = bytes(strains);
        QVERIFY(first.startsWith("%PDF"));

        // Cancelled: nothing printed, the first file as it was.
        s.script.expectFileDialog(FileDialogRequest::Save, "Print to PDF File", std::nullopt);
        QCOMPARE(PrintForm(&window), PrintOutcome::Cancelled);
        // Another name: that file is written.
        s.script.expectFileDialog(FileDialogRequest::Save, "Print to PDF File", other);
        QCOMPARE(PrintForm(&window), PrintOutcome::Printed);
        QVERIFY(bytes(other).startsWith("%PDF"));
        QCOMPARE(bytes(strains), first);
        QCOMPARE(s.script.fileDialogs().size(), std::size_t(2));
        for (const FileDialogRequest& asked : s.script.fileDialogs()) {
            QCOMPARE(asked.fileName, strains);  // the last name; a cancel changes nothing
            QCOMPARE(asked.filter, QString("PDF|*.pdf|"));
            QCOMPARE(asked.requiredExtension, QString("pdf"));
            QVERIFY(asked.flags & CommonDialog::cdlOFNOverwritePrompt);
        }
        // The same again: preset with the file just written.
        s.script.expectFileDialog(FileDialogRequest::Save, "Print to PDF File", std::nullopt);
        QCOMPARE(PrintForm(&window), PrintOutcome::Cancelled);
        QCOMPARE(s.script.fileDialogs().back().fileName, other);

        QVERIFY(s.script.verifyDone());

        // A machine without a printer, and no file named yet: every document asks, preset with
        // the program's name in the documents folder.
        PrintingServices bare;
        bare.printers = false;
        for (int i = 0; i < 2; ++i) {
            bare.script.expectFileDialog(FileDialogRequest::Save, "Print to PDF File", std::nullopt);
            QVERIFY(!bare.Printer());
            QVERIFY(bare.script.fileDialogs().back().fileName.endsWith("/KORVEX 2000.pdf"));
        }
        QVERIFY(bare.script.verifyDone());
    }

    // With no printer, the first "Print to PDF File" proposes the program's name as a whole path in
    // a folder that is there: the documents folder, else the home folder. The dialog shows that
    // folder with the name alone, and Enter writes the document there.
    void pdfFileProposedInAFolderThatIsThere_data() {
        QTest::addColumn<bool>("documents");
        QTest::newRow("no documents folder") << false;
        QTest::newRow("a documents folder") << true;
    }
    void pdfFileProposedInAFolderThatIsThere() {
        QFETCH(bool, documents);
        const testing::TemporaryHome home(documents);
        const QString folder = documents ? home.filePath("Documents") : home.path();
        const QString file = QDir(folder).filePath("KORVEX 2000.pdf");
        testing::PdfPrintingSession pdf;
        QWidget window;
        window.resize(200, 100);

        pdf->answers.push_back({"Enter"});
        QCOMPARE(PrintForm(&window), PrintOutcome::Printed);
        QCOMPARE(pdf->requests.size(), std::size_t(1));
        QCOMPARE(pdf->requests[0].title, QString("Print to PDF File"));
        QCOMPARE(pdf->requests[0].fileName, file);
        const auto& seen = pdf->seen[0];
        QVERIFY(seen->shown);
        QCOMPARE(seen->folder, folder);
        QCOMPARE(seen->name, QString("KORVEX 2000.pdf"));
        QVERIFY(seen->boxes.isEmpty());
        QFile pdfFile(file);
        QVERIFY(pdfFile.open(QIODevice::ReadOnly));
        QVERIFY(pdfFile.read(4) == "%PDF");
    }

    // A PDF file that cannot be written (its folder is not there) fails the print, and the printer
    // tells why. The next "Print
    // to PDF File" does not propose that file again, nor its path taken as a name inside another
    // folder: it proposes the file's name as a whole path in the home folder (there is no documents
    // folder), where Enter writes it; the print after that proposes the file just written.
    void aFailedPdfFileIsNotProposedAgain() {
        const testing::TemporaryHome home(false);
        const QString gone = home.filePath("gone/report.pdf");
        const QString written = home.filePath("report.pdf");
        testing::PdfPrintingSession pdf;
        QWidget window;
        window.resize(200, 100);

        pdf->answers.push_back({"typed", gone});
        QCOMPARE(PrintForm(&window), PrintOutcome::Failed);
        QVERIFY(pdf->seen[0]->shown && !pdf->seen[0]->stayedOpen);
        QVERIFY(!QFileInfo::exists(home.filePath("gone")));
        // The box of the failure says why on a second line: the file, and the file system's reason.
        const QStringList box = printerErrorText().split('\n');
        QCOMPARE(box.size(), 2);
        QCOMPARE(box[0], QString("Printer error..please check printer"));
        QVERIFY2(box[1].startsWith("The file " + QDir::toNativeSeparators(gone) + " cannot be written: "),
                 qPrintable(box[1]));

        for (int i = 0; i < 2; ++i) {
            // The second time the file is there: the dialog asks before it is replaced.
            pdf->answers.push_back({"Enter", {}, QMessageBox::Yes});
            QCOMPARE(PrintForm(&window), PrintOutcome::Printed);
            const auto& seen = pdf->seen.back();
            QCOMPARE(pdf->requests.back().fileName, written);
            QCOMPARE(seen->folder, home.path());
            QCOMPARE(seen->name, QString("report.pdf"));
            QCOMPARE(seen->boxes.size(), i);
            QFile pdfFile(written);
            QVERIFY(pdfFile.open(QIODevice::ReadOnly));
            QVERIFY(pdfFile.read(4) == "%PDF");
        }
        QCOMPARE(pdf->requests.size(), std::size_t(3));
    }

    // The printer dialog after a print to a PDF file: a file that could not be written (its folder
    // is not there) is not offered again, which the dialog would refuse until the user retyped it,
    // but its name as a whole path in a folder that is there, as "Print to PDF File" proposes it;
    // so after a Cancel and at every later opening. A file that was written is offered as it was
    // named.
    void printerDialogOffersAFileThatCanBeWritten_data() {
        QTest::addColumn<bool>("documents");
        QTest::addColumn<QString>("target");   // in the home folder, named in "Print to PDF File"
        QTest::addColumn<bool>("printed");
        QTest::addColumn<QString>("offered");  // in the home folder
        QTest::newRow("missing folder, no documents folder") << false << "gone/s.pdf" << false << "s.pdf";
        QTest::newRow("missing folder, a documents folder") << true << "gone/s.pdf" << false << "Documents/s.pdf";
        QTest::newRow("written") << true << "out/s.pdf" << true << "out/s.pdf";
    }
    void printerDialogOffersAFileThatCanBeWritten() {
        QFETCH(bool, documents);
        QFETCH(QString, target);
        QFETCH(bool, printed);
        QFETCH(QString, offered);
        const testing::TemporaryHome home(documents);
        QVERIFY(QDir(home.path()).mkdir("out"));
        testing::PdfPrintingSession pdf;
        QWidget window;
        window.resize(200, 100);

        pdf->answers.push_back({"typed", home.filePath(target)});
        QCOMPARE(PrintForm(&window), printed ? PrintOutcome::Printed : PrintOutcome::Failed);
        for (int i = 0; i < 2; ++i) {
            const auto seen = testing::answerNextPrinterDialog(false);
            QVERIFY(!services().PrinterDialog());
            QVERIFY(seen->shown);
            QCOMPARE(seen->file, home.filePath(offered));
        }
    }
};

QTEST_MAIN(TestServices)
#include "test_services.moc"
