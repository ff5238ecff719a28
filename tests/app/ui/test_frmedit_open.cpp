// The moduli-and-thickness file editor: the bytes it saves, opening, the states its commands leave,
// failed reads and writes, the save question, Font, and starting a new file from the template.
#include <QtTest>

#include <cerrno>
#include <cstring>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>

#include <sys/stat.h>

#include "app/project_data.h"
#include "app/textfile.h"
#include "app/ui/frmedit.h"
#include "app/ui/frmedit_open.h"
#include "app/etf_file.h"
#include "run/ui/frminput.h"
#include "tests/support/files.h"
#include "tests/support/scripted_qtest.h"

using namespace korvex;

namespace {

// Expected texts of the editor's questions. kCloseQuestion belongs to the Close command only,
// while kSaveQuestion is expected for Exit, the close box and the new-file command.
const QString kSaveQuestion = "Some changes happened in this ETF file. Do you want to save the file?";
const QString kCloseQuestion = "Some changes happened in this ETF file. Do you want to close the file without saving?";
const QString kWarning = "Warning Message";
// The note expected after the new-file dialog is answered with an option and a header. Refused and
// cancelled answers never show it.
const QString kNote =
    "Note: This option will open the Excel Data Sheet. After entering the data, you have to copy all your data "
    "and bring it back to the ETF editor screen to save it as ETF type";

// Reads the whole file as raw bytes, so line endings and single-byte characters are compared
// exactly. An unreadable path yields a marker text that no expected byte array equals, so the
// comparison fails and prints the marker instead of an empty value.
QByteArray bytesOf(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return "<unreadable>";
    return f.readAll();
}

// Truncate ensures a fixture written twice holds only its last bytes. QVERIFY returns from this
// helper only: a failed open is recorded as a failure, but the caller goes on.
void writeBytes(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// The text area and the three file commands, as a short word for comparing states.
QString state(const frmEdit_Open& e) {
    // The enabled word for the text area, then each menu command as 0 or 1. For example, kOpened
    // reads "enabled save=0 saveAs=1 close=1". Comparing whole strings reports all four values in
    // one failure message.
    return QString("%1 save=%2 saveAs=%3 close=%4")
        .arg(e.txtEdit->isEnabled() ? "enabled" : "disabled")
        .arg(e.mnuFileSave->isEnabled())
        .arg(e.mnuFileSaveAs->isEnabled())
        .arg(e.mnuFileClose->isEnabled());
}
// The editor right after loading, with nothing open, so even Save As and Close are off.
const QString kEmpty = "disabled save=0 saveAs=0 close=0";
// After a successful open or save with no edit since: Save stays off until the next change.
const QString kOpened = "enabled save=0 saveAs=1 close=1";
// After an edit: only now is Save on.
const QString kChanged = "enabled save=1 saveAs=1 close=1";
// Same content as kOpened. It is kept apart to name the state that an accepted new-file dialog
// leaves.
const QString kNew = "enabled save=0 saveAs=1 close=1";

// Runs `action`, answering the modal dialog of the new-file command when it shows: the option
// (1 to 3 for Option1 to Option3), the header, then OK. Whether the dialog showed modally.
bool answersNewFileDialog(const std::function<void()>& action, int option, const QString& header) {
    // Stays false when the dialog was not loaded at the moment the timer fired; the caller's
    // QVERIFY then fails.
    bool shown = false;
    QTimer answer;  // destroyed with this call, so it never fires after it
    answer.setSingleShot(true);
    QObject::connect(&answer, &QTimer::timeout, [&] {
        if (!forms().isLoaded<frmedit>()) return;
        frmedit& d = form<frmedit>();
        // Read before answering, while the dialog is still showing.
        shown = d.isShownModal();
        if (option == 1) d.Option1->setValue(true);
        if (option == 2) d.Option2->setValue(true);
        if (option == 3) d.Option3->setValue(true);
        // The header is typed after the option is chosen, so OK is clicked with both in place.
        d.Text1->setText(header);
        d.Command1->click();
    });
    // A zero-interval timer fires at the first event processing after action() starts. When the
    // dialog blocks modally, that is inside the dialog's own loop, so the answer lands while the
    // dialog is up.
    answer.start(0);
    action();
    return shown;
}

}  // namespace

// Each test gets a fresh UI session and a new temporary folder in init(), and the session is
// finished in cleanup(). home_ lives for the whole run and serves as the user's home, so workbooks
// the editor writes to the documents folder stay inside it.
class TestEtfEditor : public QObject {
    Q_OBJECT
    testing::UiSession ui;
    // Created once. initTestCase points HOME and XDG_CONFIG_HOME at it.
    QTemporaryDir home_;
    // Replaced in init(), so every test function and data row starts with an empty folder.
    // Assigning the new one deletes the previous folder.
    std::unique_ptr<QTemporaryDir> dir_;

    // Absolute path of a name inside the current test's folder.
    QString path(const QString& name) const { return QDir(dir_->path()).filePath(name); }
    frmEdit_Open& editor() { return form<frmEdit_Open>(); }
    // Types a text into the editor as the user would after a paste.
    frmEdit_Open& withText(const QString& text) {
        frmEdit_Open& e = editor();
        // A freshly loaded editor has its text area disabled (kEmpty), so it is enabled as typing
        // would need.
        e.txtEdit->setEnabled(true);
        // Setting the text with one extra character first makes the second setText a real change,
        // so the editor's change handling runs whatever the box held before.
        e.txtEdit->setText(text + "x");
        e.txtEdit->setText(text);  // a change even when the text is empty
        return e;
    }
    void expectSaveDialog(const std::optional<QString>& answer) {
        // A std::nullopt answer stands for a cancelled dialog, as in the "cancelled" rows below.
        ui.script().expectFileDialog(FileDialogRequest::Save, "Save File", answer);
    }
    void expectSaved(const QString& file) {
        // The success message names only the file name, without its folder, and is expected after
        // every completed save.
        ui.script().expectMsgBox(QFileInfo(file).fileName() + " has been saved.", vbOKOnly, "", vbOK);
    }

private slots:
    void initTestCase() {
        // The template's workbooks go to the documents folder of a home of our own.
        QVERIFY(home_.isValid());
        // Set before any test runs, so the documents folder resolves inside home_.
        // theEditorsCommandSavesTheTemplateInTheDocumentsFolder checks that the workbook path
        // starts with home_.path().
        qputenv("HOME", home_.path().toLocal8Bit());
        qputenv("XDG_CONFIG_HOME", QDir(home_.path()).filePath(".config").toLocal8Bit());
    }
    void init() {
        ui.start();
        dir_ = std::make_unique<QTemporaryDir>();
        // EditorFileName is static and outlives the window (see saveOfANewFileAsksForAName).
        // Clearing it here stops one test's file from reaching the next.
        frmEdit_Open::EditorFileName.clear();
        // The shared state also survives between tests, so each field the editor reads or writes
        // is reset to an empty Value.
        sharedState().EtfPath = Value();
        sharedState().NewEtfLayers = Value();
        sharedState().NewEtfHeader = Value();
    }
    void cleanup() { ui.finish(); }

    void loadsEmptyAndSized() {
        frmEdit_Open& e = editor();
        QCOMPARE(e.Caption(), QString("ETF File Editor"));
        QCOMPARE(state(e), kEmpty);
        QCOMPARE(e.txtEdit->text(), QString());
        // The default size of a freshly loaded window. Opening a file changes it to 10 (see
        // openedFileSavedAsAnIdenticalCopy).
        QCOMPARE(e.FontSize(), 8.25);
        QVERIFY(e.txtEdit->font().fixedPitch());
        // One pixel of slack allows for rounding when the design size is converted to pixels.
        QVERIFY(e.txtEdit->geometry().right() <= e.client()->width() + 1);
        // The text area is still disabled here, yet setting text counts as a change.
        e.txtEdit->setText("1");
        QCOMPARE(state(e), QString("disabled save=1 saveAs=1 close=1"));  // any change enables the commands
    }

    // Every caption whole, and nothing outside its window or frame.
    void captionsShowWhole() {
        // Covers both the editor and the new-file dialog.
        for (Form* f : std::initializer_list<Form*>{&editor(), &form<frmedit>()}) {
            for (auto* w : f->findChildren<QLabel*>())
                QVERIFY2(w->width() >= w->fontMetrics().horizontalAdvance(w->text()), qPrintable(w->text()));
            for (auto* w : f->findChildren<QAbstractButton*>()) {
                // Buttons, option buttons included, need at least their size hint's width. Buttons
                // with a caption also need one line of font height.
                QVERIFY2(w->width() >= w->sizeHint().width(), qPrintable(w->text()));
                if (!w->text().isEmpty())
                    QVERIFY2(w->height() >= w->fontMetrics().height(), qPrintable(w->text()));
            }
            for (auto* w : f->findChildren<QGroupBox*>())
                QVERIFY2(w->width() >= w->fontMetrics().horizontalAdvance(w->title()) + 16, qPrintable(w->title()));
            for (QWidget* w : f->findChildren<QWidget*>()) {
                // Top-level windows and parentless widgets are skipped, because their geometry is
                // not relative to a frame.
                if (!w->parentWidget() || w->isWindow()) continue;
                // Only direct children of a Frame or of the form's client area are checked, each
                // against its own parent's width.
                if (qobject_cast<Frame*>(w->parentWidget()) || w->parentWidget() == f->client())
                    QVERIFY2(w->geometry().right() <= w->parentWidget()->width(), qPrintable(w->objectName()));
            }
        }
        QCOMPARE(form<frmedit>().client()->size(), QSize(364, 219));  // 5460 x 3285 twips
    }

    // After a save, each line ends in CR LF, a missing final break is added and blank lines are
    // kept. Empty text still writes one CR LF.
    void savedBytes_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("ends with a line break") << "2\t10\n70 1.0 500 30 10\n" << QByteArray("2\t10\r\n70 1.0 500 30 10\r\n");
        QTest::newRow("last line without one") << "2 A\n12.5" << QByteArray("2 A\r\n12.5\r\n");
        QTest::newRow("two line breaks kept") << "2 A\n\n" << QByteArray("2 A\r\n\r\n");
        QTest::newRow("empty text") << "" << QByteArray("\r\n");
        // Each of the two non-ASCII characters becomes a single byte, and no question is asked.
        QTest::newRow("code page") << QString::fromUtf8("Route 9 \u00b0F \u20ac") << QByteArray("Route 9 \xb0" "F \x80\r\n");
    }
    void savedBytes() {
        QFETCH(QString, text);
        QFETCH(QByteArray, bytes);
        frmEdit_Open& e = withText(text);
        const QString file = path("a.etf");
        // The first Save As of unnamed text opens the dialog with an empty file name (checked
        // below).
        expectSaveDialog(file);
        expectSaved(file);
        e.mnuFileSaveAs->trigger();
        QCOMPARE(bytesOf(file), bytes);
        // After the write, the chosen path becomes the editor's file and its caption.
        QCOMPARE(frmEdit_Open::EditorFileName, file);
        QCOMPARE(e.Caption(), file);
        QCOMPARE(state(e), kOpened);
        // back() is the dialog that was just answered.
        const FileDialogRequest& dialog = ui.script().fileDialogs().back();
        // The filter uses the "description|pattern|" form with a trailing bar. The open dialog's
        // filter differs in case (*.ETF).
        QCOMPARE(dialog.filter, QString("ETF File (*.etf)|*.etf|All Files|*.*|"));
        QCOMPARE(dialog.fileName, QString());
        QVERIFY(dialog.flags & CommonDialog::cdlOFNOverwritePrompt);  // replacing a file is confirmed
        // The open-file control's own name stays empty: the path is kept in EditorFileName only.
        QCOMPARE(e.OpenFile1.FileName, QString());
    }

    // Characters the file's code page lacks: the user is asked first; Yes saves them as "?", No
    // writes nothing and keeps the text to be changed, as a failed save does.
    void charactersBeyondTheCodePageAreSavedOnlyWhenAccepted_data() {
        QTest::addColumn<int>("answer");
        QTest::newRow("saved as ?") << int(vbYes);
        QTest::newRow("not saved") << int(vbNo);
    }
    void charactersBeyondTheCodePageAreSavedOnlyWhenAccepted() {
        QFETCH(int, answer);
        // Two characters lie outside the code page, and one of them appears twice. The expected
        // message lists each of them once, in order of first appearance: № then ✓.
        const QString text = QString::fromUtf8("2 Route \u2116 9 \u2713\n70 1 \u2713 \u00b0F\n");
        frmEdit_Open& e = withText(text);
        const QString file = path("a.etf");
        expectSaveDialog(file);
        ui.script().expectMsgBox(QString::fromUtf8("The text holds characters that cannot be saved in this file (\u2116 "
                                                   "\u2713); they will be replaced by ?\n\nDo you want to save anyway?"),
                                 vbYesNo + vbExclamation, "Warning Message", answer);
        if (answer == vbYes) expectSaved(file);
        e.mnuFileSaveAs->trigger();
        if (answer == vbYes) {
            // All three ✓ and the № become ?, and ° is kept as its single byte.
            QCOMPARE(bytesOf(file), QByteArray("2 Route ? 9 ?\r\n70 1 ? \xb0" "F\r\n"));
            QCOMPARE(state(e), kOpened);
        } else {
            // On No nothing is created, not even an empty file.
            QVERIFY(!QFileInfo::exists(file));
            QCOMPARE(e.txtEdit->text(), text);
            QVERIFY(e.mnuFileSave->isEnabled());
            // Name and caption stay as before the attempt, because no file was written.
            QCOMPARE(frmEdit_Open::EditorFileName, QString());
            QCOMPARE(e.Caption(), QString("ETF File Editor"));
        }
        // A text the code page holds is saved without a question.
        e.txtEdit->setText(QString::fromUtf8("2 Route 9 \u00b0F \u20ac"));
        expectSaveDialog(file);
        expectSaved(file);
        e.mnuFileSaveAs->trigger();
        QCOMPARE(bytesOf(file), QByteArray("2 Route 9 \xb0" "F \x80\r\n"));
    }

    void openedFileSavedAsAnIdenticalCopy_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QByteArray>("copy");
        QTest::newRow("CR LF") << QByteArray("2 I-94\r\n70 1.0 500 30 10 3\r\n") << QByteArray("2 I-94\r\n70 1.0 500 30 10 3\r\n");
        QTest::newRow("LF alone") << QByteArray("2 I-94\n70 1\n") << QByteArray("2 I-94\r\n70 1\r\n");
        QTest::newRow("CR alone, no end") << QByteArray("2 I-94\r70 1") << QByteArray("2 I-94\r\n70 1\r\n");
    }
    void openedFileSavedAsAnIdenticalCopy() {
        QFETCH(QByteArray, file);
        QFETCH(QByteArray, copy);
        const QString original = path("SECTION.ETF");
        writeBytes(original, file);
        // A project path without an extension. The open dialog offers it as the file name, as
        // checked below.
        sharedState().EtfPath = path("PROJECT").toStdString();
        // Unsaved text that the open replaces. No message box is scripted, so none may appear.
        frmEdit_Open& e = withText("unsaved changes are replaced without a question");

        ui.script().expectFileDialog(FileDialogRequest::Open, "Open File", original);
        e.mnuFileOpen->trigger();
        const FileDialogRequest& dialog = ui.script().fileDialogs().back();
        QCOMPARE(dialog.fileName, path("PROJECT"));  // the project's file without its extension
        QCOMPARE(dialog.filter, QString("ETF File (*.ETF)|*.ETF|All Files|*.*|"));
        QCOMPARE(state(e), kOpened);
        QCOMPARE(e.Caption(), original);
        // Opening a file sets the size to 10, while a freshly loaded window has 8.25.
        QCOMPARE(e.FontSize(), 10.0);
        QCOMPARE(frmEdit_Open::EditorFileName, original);

        const QString target = path("copy.etf");
        expectSaveDialog(target);
        expectSaved(target);
        e.mnuFileSaveAs->trigger();
        // The copy normalizes line endings: a bare LF or a bare CR becomes CR LF and a final break
        // is added, so a CR LF file is copied byte for byte.
        QCOMPARE(bytesOf(target), copy);
        // Save As writes only the new target and leaves the opened file untouched.
        QCOMPARE(bytesOf(original), file);
    }

    // A failed or cancelled open changes nothing but the text area, which it disables.
    void failedOrCancelledOpen_data() {
        QTest::addColumn<QString>("chosen");  // empty: cancelled
        QTest::newRow("cancelled") << QString();
        QTest::newRow("missing file") << "missing.ETF";
        QTest::newRow("a folder") << "folder.ETF";
        QTest::newRow("a pipe nothing writes to") << "pipe.ETF";
        QTest::newRow("larger than any .ETF") << "large.ETF";
    }
    void failedOrCancelledOpen() {
        QFETCH(QString, chosen);
        // All four unreadable choices are made in every row, so each row sees the same folder
        // contents.
        QDir(dir_->path()).mkdir("folder.ETF");
        ::mkfifo(path("pipe.ETF").toLocal8Bit().constData(), 0600);
        // Five bytes beyond kMaxEtfFileBytes: the "1 A\r\n" line plus exactly that many spaces.
        writeBytes(path("large.ETF"), "1 A\r\n" + QByteArray(static_cast<qsizetype>(run::kMaxEtfFileBytes), ' '));
        const QString current = path("current.etf");
        writeBytes(current, "1 A\r\n");
        frmEdit_Open& e = editor();
        // A readable file is opened and edited first, so a failed open can be shown to keep the
        // name, caption and text.
        ui.script().expectFileDialog(FileDialogRequest::Open, "Open File", current);
        e.mnuFileOpen->trigger();
        e.txtEdit->setText("1 A\nedited\n");
        // Recorded after the edit, so it includes save=1.
        const QString before = state(e);

        if (chosen.isEmpty()) {
            // A cancelled dialog: no message box follows.
            ui.script().expectFileDialog(FileDialogRequest::Open, "Open File", std::nullopt);
        } else {
            ui.script().expectFileDialog(FileDialogRequest::Open, "Open File", path(chosen));
            // The failure message shows the path with native separators.
            ui.script().expectMsgBox("Cannot read the file " + QDir::toNativeSeparators(path(chosen)) + ".",
                                     vbExclamation, "", vbOK);
        }
        e.mnuFileOpen->trigger();
        QCOMPARE(frmEdit_Open::EditorFileName, current);  // set only by a successful read
        QCOMPARE(e.Caption(), current);
        QCOMPARE(e.txtEdit->text(), QString("1 A\nedited\n"));
        QVERIFY(!e.txtEdit->isEnabled());
        // section(' ', 1) drops the enabled word and compares only the three commands, which must
        // be unchanged.
        QCOMPARE(state(e).section(' ', 1), before.section(' ', 1));
        QCOMPARE(e.OpenFile1.FileName, QString());
    }

    // A write that fails names the file, keeps "&Save File" enabled and the earlier file intact,
    // and stops whatever was to follow the save.
    void failedWrite_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<bool>("existingTarget");
        for (const char* c : {"Save", "Save As", "Exit", "close box", "new file"}) {
            QTest::newRow(c) << c << false;
            QTest::newRow(qPrintable(QString(c) + ", over a file")) << c << true;
        }
    }
    void failedWrite() {
        QFETCH(QString, command);
        QFETCH(bool, existingTarget);
        // A readable file is opened and then edited, so the failed write has an earlier file and
        // unsaved text to keep.
        const QString good = path("good.etf");
        writeBytes(good, "1 A\r\n");
        frmEdit_Open& e = editor();
        // Shown because the test checks afterwards that the window is still visible.
        e.Show();
        ui.script().expectFileDialog(FileDialogRequest::Open, "Open File", good);
        e.mnuFileOpen->trigger();
        e.txtEdit->setText("1 B\n");
        // A folder is never replaced by a file; nor is a file reached through more links than
        // any path may take, whoever runs the program.
        QString bad = path("taken.etf");
        if (existingTarget) {
            writeBytes(path("old.etf"), "9 OLD\r\n");
            // A path that reaches old.etf through more links than the system follows. An empty
            // result means no such path could be made here.
            bad = testing::pastTheLinkLimit(path("old.etf"), ".etf");
            QVERIFY(!bad.isEmpty());
        } else {
            // mkpath creates taken.etf as a folder with something inside it, so a file of that
            // name cannot be written.
            QDir(dir_->path()).mkpath("taken.etf/inside");
        }
        // Save writes to EditorFileName without a dialog, so the bad path is placed there
        // directly. The other commands get it from the save dialog below.
        if (command == "Save") frmEdit_Open::EditorFileName = bad;
        const QString fileBefore = frmEdit_Open::EditorFileName;

        // These three ask the save question first. Yes leads into the same save that then fails.
        if (command == "Exit" || command == "close box" || command == "new file")
            ui.script().expectMsgBox(kSaveQuestion, vbYesNo, kWarning, vbYes);
        if (command != "Save") expectSaveDialog(bad);
        ui.script().expectMsgBox("The file " + QDir::toNativeSeparators(bad) +
                                     " could not be written. The text is not saved.",
                                 vbExclamation, "", vbOK);
        if (command == "Save") e.mnuFileSave->trigger();
        if (command == "Save As") e.mnuFileSaveAs->trigger();
        if (command == "Exit") e.mnuExit->trigger();
        if (command == "close box") e.close();
        if (command == "new file") e.mnuCreateEtf->trigger();

        // The failed write stops the command: the window stays loaded and visible, and no new-file
        // dialog has opened.
        QVERIFY(forms().isLoaded<frmEdit_Open>());
        QVERIFY(e.isVisible());
        QVERIFY(!forms().isLoaded<frmedit>());
        QVERIFY(e.mnuFileSave->isEnabled());
        QCOMPARE(e.txtEdit->text(), QString("1 B\n"));
        QCOMPARE(bytesOf(good), QByteArray("1 A\r\n"));
        QCOMPARE(frmEdit_Open::EditorFileName, fileBefore);
        QCOMPARE(e.Caption(), good);
        // The file behind the links keeps its bytes. Otherwise the folder is still a folder.
        if (existingTarget) QCOMPARE(bytesOf(path("old.etf")), QByteArray("9 OLD\r\n"));
        else QVERIFY(QFileInfo(bad).isDir());
    }

    // After "Create a New ETF File" the text has no file: "&Save File" asks for one, also when a
    // file was opened or saved before, and also after the window was closed and loaded again.
    void saveOfANewFileAsksForAName() {
        const QString earlier = path("earlier.etf");
        writeBytes(earlier, "1 A\r\n");
        frmEdit_Open& e = editor();
        ui.script().expectFileDialog(FileDialogRequest::Open, "Open File", earlier);
        e.mnuFileOpen->trigger();
        // Nothing changed since the open, so no question is scripted.
        e.close();  // nothing changed: no question
        QVERIFY(!forms().isLoaded<frmEdit_Open>());
        // Runs pending deferred deletions, so the closed window is gone before editor() is called
        // again.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        frmEdit_Open& again = editor();
        QCOMPARE(again.Caption(), QString("ETF File Editor"));
        QCOMPARE(again.FontSize(), 8.25);
        QCOMPARE(state(again), kEmpty);
        QCOMPARE(frmEdit_Open::EditorFileName, earlier);  // kept for the whole run

        ui.script().expectMsgBox(kNote, vbOKOnly, "", vbOK);
        // Option3 is the answer that templateCells shows with two E columns.
        QVERIFY(answersNewFileDialog([&] { again.mnuCreateEtf->trigger(); }, 3, "I-94 WB"));
        QCOMPARE(state(again), kNew);
        again.txtEdit->setText("2 I-94 WB\n70 1.0 500 30 10\n");
        QCOMPARE(state(again), kChanged);

        const QString named = path("new.etf");
        expectSaveDialog(named);
        expectSaved(named);
        // Although a file was opened earlier in the run, the new text has no file, so Save opens
        // the save dialog.
        again.mnuFileSave->trigger();
        // The earlier file is not overwritten by the save of the new text.
        QCOMPARE(bytesOf(earlier), QByteArray("1 A\r\n"));
        QCOMPARE(bytesOf(named), QByteArray("2 I-94 WB\r\n70 1.0 500 30 10\r\n"));
        QCOMPARE(frmEdit_Open::EditorFileName, named);

        // Once named, Save writes there without asking.
        again.txtEdit->setText("2 I-94 WB\n");
        // No save dialog is scripted this time, only the success message.
        expectSaved(named);
        again.mnuFileSave->trigger();
        QCOMPARE(bytesOf(named), QByteArray("2 I-94 WB\r\n"));
    }

    // A file written with the editor is one the design-case window then loads.
    void aWrittenFileLoadsInTheDesignCaseWindow() {
        frmEdit_Open& e = editor();
        ui.script().expectMsgBox(kNote, vbOKOnly, "", vbOK);
        QVERIFY(answersNewFileDialog([&] { e.mnuCreateEtf->trigger(); }, 3, "I-94 WB"));
        e.txtEdit->setText("2 I-94 WB\n70 1.0 500 30 10\n68 1.5 450 25 12\n");
        const QString named = path("i94.etf");
        expectSaveDialog(named);
        expectSaved(named);
        e.mnuFileSave->trigger();

        // The design-case window, which reads the file through its own open dialog once AUTO is
        // set.
        FRMINPUT& design = form<FRMINPUT>();
        design.AUTO->setValue(true);
        ui.script().expectFileDialog(FileDialogRequest::Open, "Open etf. File", named);
        ui.script().expectMsgBox(run::kEtfLoaded, vbOKOnly, "", vbOK);
        design.Command2->click();
        // The design window shows the chosen path without its .etf extension.
        QCOMPARE(design.txt_ETF->text(), path("i94"));
        // Two locations, matching both the leading 2 of the header and the two data lines. A file
        // made after Option3 loads with NumLayers 3.
        QCOMPARE(sharedState().NumLocations, Value(2));
        QCOMPARE(projectData().PavementLayers.NumLayers, Value(3));
    }

    // The save question of Exit and of the close box, and Close's own question.
    void questionsOnLeavingUnsavedText_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("chooseFile");
        QTest::addColumn<bool>("shown");     // the window afterwards
        QTest::addColumn<QString>("text");   // the text afterwards (when shown)
        QTest::addColumn<QString>("after");  // the state afterwards (when shown)
        QTest::addColumn<bool>("saved");
        // The text area disabled with all three commands still on.
        const QString t = "70 1.0 500\n";
        const QString kept = "disabled save=1 saveAs=1 close=1";
        // No hides the window, discards the text and saves nothing.
        QTest::newRow("Exit, No") << "Exit" << int(vbNo) << false << false << "" << kEmpty << false;
        // Cancelling the save dialog cancels the Exit as well: the window stays with its text.
        QTest::newRow("Exit, Yes, cancelled") << "Exit" << int(vbYes) << false << true << t << kept << false;
        QTest::newRow("Exit, Yes, saved") << "Exit" << int(vbYes) << true << false << "" << kEmpty << true;
        // The close box closes the window even when the save dialog is cancelled. The test returns
        // early for these rows.
        QTest::newRow("close box, Yes, cancelled") << "close box" << int(vbYes) << false << false << "" << "" << false;
        QTest::newRow("close box, Yes, saved") << "close box" << int(vbYes) << true << false << "" << "" << true;
        // Close asks the inverted question: No keeps the text and Yes discards it without saving.
        QTest::newRow("Close, No") << "Close" << int(vbNo) << false << true << t << kChanged << false;
        QTest::newRow("Close, Yes") << "Close" << int(vbYes) << false << true << "" << kEmpty << false;
        // The new-file command: No clears the text unsaved (then the dialog, cancelled here).
        QTest::newRow("new file, No") << "new file" << int(vbNo) << false << true << "" << kEmpty << false;
        // Yes followed by a cancelled save keeps the text and opens no dialog.
        QTest::newRow("new file, Yes, cancelled") << "new file" << int(vbYes) << false << true << t << kChanged << false;
    }
    void questionsOnLeavingUnsavedText() {
        QFETCH(QString, command);
        QFETCH(int, answer);
        QFETCH(bool, chooseFile);
        QFETCH(bool, shown);
        QFETCH(QString, text);
        QFETCH(QString, after);
        QFETCH(bool, saved);
        frmEdit_Open& e = withText("70 1.0 500\n");
        e.Show();
        const QString file = path("left.etf");
        ui.script().expectMsgBox(command == "Close" ? kCloseQuestion : kSaveQuestion, vbYesNo, kWarning, answer);
        // Close's Yes discards without a dialog, while every other command's Yes asks for a file.
        if (answer == vbYes && command != "Close") {
            expectSaveDialog(chooseFile ? std::optional<QString>(file) : std::nullopt);
            if (chooseFile) expectSaved(file);
        }
        if (command == "Exit") e.mnuExit->trigger();
        if (command == "close box") e.close();
        if (command == "Close") e.mnuFileClose->trigger();
        bool dialogShown = false;
        if (command == "new file") {
            QString textWhenShown;
            // Fires inside the dialog's modal loop if the dialog opens. Otherwise it fires at the
            // processEvents call after the trigger.
            QTimer::singleShot(0, [&] {
                dialogShown = forms().isLoaded<frmedit>();
                if (!dialogShown) return;
                textWhenShown = e.txtEdit->text();
                // Command2 cancels the dialog, as in newFileDialog.
                form<frmedit>().Command2->click();
            });
            e.mnuCreateEtf->trigger();
            QCoreApplication::processEvents();
            // The dialog opens only after No. Yes with a cancelled save stops the command before
            // it.
            QCOMPARE(dialogShown, answer == vbNo);
            QCOMPARE(textWhenShown, QString());  // cleared before the dialog shows
        }

        QCOMPARE(QFileInfo::exists(file), saved);
        if (saved) QCOMPARE(bytesOf(file), QByteArray("70 1.0 500\r\n"));
        // After the close box the window is unloaded, so e must not be touched further.
        if (command == "close box") {
            QVERIFY(!forms().isLoaded<frmEdit_Open>());
            return;
        }
        QCOMPARE(e.isVisible(), shown);
        QCOMPARE(e.txtEdit->text(), text);
        QCOMPARE(state(e), after);
    }

    // Exit only hides the window: the next showing has the caption, font and file it had.
    void exitKeepsTheWindowForTheNextShowing() {
        const QString file = path("kept.etf");
        writeBytes(file, "1 A\r\n");
        frmEdit_Open& e = editor();
        ui.script().expectFileDialog(FileDialogRequest::Open, "Open File", file);
        e.mnuFileOpen->trigger();
        // The input box answer 12 sets the font size that the next showing must keep.
        ui.script().expectInputBox("Set Font Size", "Set Font", QString("12"));
        e.mnuFont->trigger();
        // Queued rather than called directly, so Exit acts on the window that showEtfEditor has
        // shown.
        QTimer::singleShot(0, [&] { e.mnuExit->trigger(); });  // nothing changed: no question
        showEtfEditor(false);
        QVERIFY(forms().isLoaded<frmEdit_Open>());
        QVERIFY(!e.isVisible());
        // Exit clears the text and disables the area and commands, while caption, font and file
        // name stay.
        QCOMPARE(state(e), kEmpty);
        QCOMPARE(e.txtEdit->text(), QString());
        QCOMPARE(e.Caption(), file);
        QCOMPARE(e.FontSize(), 12.0);
        QCOMPARE(frmEdit_Open::EditorFileName, file);
    }

    // Only a leading number counts: "12pt" gives 12 and " 9.5" gives 9.5 after the blank. Zero,
    // negatives, words, empty text, Cancel and anything above 200 keep 8.25, and exactly 200 is
    // accepted.
    void fontTakesTheLeadingNumber_data() {
        QTest::addColumn<std::optional<QString>>("answer");
        QTest::addColumn<double>("size");
        QTest::newRow("0") << std::optional<QString>("0") << 8.25;
        QTest::newRow("negative") << std::optional<QString>("-3") << 8.25;
        QTest::newRow("a word") << std::optional<QString>("large") << 8.25;
        QTest::newRow("empty") << std::optional<QString>("") << 8.25;
        QTest::newRow("Cancel") << std::optional<QString>() << 8.25;
        QTest::newRow("over 200 pt") << std::optional<QString>("250") << 8.25;
        QTest::newRow("12 and letters") << std::optional<QString>("12pt") << 12.0;
        QTest::newRow("fraction") << std::optional<QString>(" 9.5") << 9.5;
        QTest::newRow("200 pt") << std::optional<QString>("200") << 200.0;
    }
    void fontTakesTheLeadingNumber() {
        QFETCH(std::optional<QString>, answer);
        QFETCH(double, size);
        frmEdit_Open& e = editor();
        ui.script().expectInputBox("Set Font Size", "Set Font", answer);
        e.mnuFont->trigger();
        QCOMPARE(e.FontSize(), size);
        // Compares the actual pixel size, so the font itself changed and not only the stored size.
        QCOMPARE(e.txtEdit->font().pixelSize(), designPixelSize(size));
        // Courier New, resolved through QFont so the comparison holds whatever family the system
        // substitutes.
        QCOMPARE(e.txtEdit->font().family(), QFont("Courier New").family());
    }

    // frmedit's checks, and how the dialog's answer leaves the editor.
    void newFileDialog_data() {
        QTest::addColumn<int>("option");
        QTest::addColumn<QString>("header");
        QTest::addColumn<QString>("how");  // "OK", "Cancel", "close box"
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<int>("layers");   // NewEtfLayers afterwards
        QTest::addRow("no option, no header") << 0 << "" << "OK" << QStringList{"Please Select the Number of Layers"} << 4;
        QTest::addRow("no header") << 2 << "" << "OK" << QStringList{"Please Write the Header"} << 4;
        QTest::addRow("blanks are a header") << 2 << "   " << "OK" << QStringList{kNote} << 2;
        QTest::addRow("4 layers") << 1 << "US-23" << "OK" << QStringList{kNote} << 1;
        QTest::addRow("Cancel") << 1 << "US-23" << "Cancel" << QStringList{} << 4;
        QTest::addRow("closed another way") << 1 << "US-23" << "close box" << QStringList{} << 4;
    }
    void newFileDialog() {
        QFETCH(int, option);
        QFETCH(QString, header);
        QFETCH(QString, how);
        QFETCH(QStringList, messages);
        QFETCH(int, layers);
        // Rows that do not end with a valid OK expect 4 afterwards, not this 1.
        sharedState().NewEtfLayers = 1;  // an earlier answer does not stand
        frmEdit_Open& e = editor();
        for (const QString& m : messages) ui.script().expectMsgBox(m, vbOKOnly, "", vbOK);
        // How the dialog shows, read while it is open and compared once it is closed.
        QString caption = "not shown", text;
        bool optionSelected = false;
        QTimer::singleShot(0, [&] {
            frmedit& d = form<frmedit>();
            caption = d.Caption();
            // The dialog must open with no option chosen and an empty header.
            optionSelected = d.Option1->Value() || d.Option2->Value() || d.Option3->Value();
            text = d.Text1->text();
            if (option == 1) d.Option1->setValue(true);
            if (option == 2) d.Option2->setValue(true);
            d.Text1->setText(header);
            if (how == "OK") d.Command1->click();
            if (how == "Cancel") d.Command2->click();
            if (how == "close box") d.close();
            // A refused OK leaves the dialog loaded after its message, so Cancel closes it and the
            // trigger can return.
            if (forms().isLoaded<frmedit>()) d.Command2->click();  // a refused OK: leave by Cancel
        });
        e.mnuCreateEtf->trigger();
        QVERIFY(!forms().isLoaded<frmedit>());
        QCOMPARE(caption, QString("ETF File Editor"));
        QVERIFY(!optionSelected);
        QCOMPARE(text, QString());
        // After a valid OK this is the chosen option number: option 2 gives 2 and option 1 gives
        // 1. Refused or cancelled dialogs leave 4.
        QCOMPARE(sharedState().NewEtfLayers, Value(layers));
        // The header follows the box's changes; an empty box was never changed.
        QCOMPARE(sharedState().NewEtfHeader, header.isEmpty() ? Value() : Value(header.toStdString()));
        // The commands turn on, and one workbook opens, only for an accepted dialog.
        QCOMPARE(state(e), layers == 4 ? kEmpty : kNew);
        QCOMPARE(ui.script().spreadsheets().size(), layers == 4 ? 0 : 1);
    }

    void templateCells_data() {
        QTest::addColumn<int>("answer");
        QTest::addColumn<QStringList>("row1");
        QTest::addColumn<double>("a3");
        QTest::newRow("4 layers") << 1
                                  << QStringList{"Temp.(F)", "Mile Post", "E1(ksi)", "E2(ksi)", "E3(ksi)", "E4(ksi)",
                                                 "H1(in)", "H2(in)", "H3(in)"}
                                  << 4.0;
        QTest::newRow("3 layers") << 2
                                  << QStringList{"Temp.(F)", "Mile Post", "E1(ksi)", "E2(ksi)", "E3(ksi)", "H1(in)",
                                                 "H2(in)"}
                                  << 3.0;
        QTest::newRow("2 layers") << 3 << QStringList{"Temp.(F)", "Mile Post", "E1(ksi)", "E2(ksi)", "H1(in)"} << 2.0;
        QTest::newRow("no answer") << 0 << QStringList{} << 0.0;
        QTest::newRow("cancelled") << 4 << QStringList{} << 0.0;
    }
    void templateCells() {
        QFETCH(int, answer);
        QFETCH(QStringList, row1);
        QFETCH(double, a3);
        // Answers 1 to 3 give headings for 4, 3 and 2 layers. Answers 0 and 4 give a sheet without
        // headings or rows.
        const Workbook book = etfTemplate(answer, "12");
        QCOMPARE(book.sheetName(), QString("sheet1"));
        // Columns past the last heading, up to column 10, must be empty.
        for (int column = 1; column <= 10; ++column) {
            const auto cell = book.cell(1, column);
            if (column > row1.size()) {
                QVERIFY2(!cell, qPrintable(QString("column %1").arg(column)));
                continue;
            }
            QVERIFY(cell);
            QCOMPARE(std::get<QString>(*cell), row1[column - 1]);
        }
        if (row1.isEmpty()) {
            // Without headings, the instruction row and the third row are empty too.
            QVERIFY(!book.cell(2, 1) && !book.cell(3, 1) && !book.cell(3, 2));
            return;
        }
        QCOMPARE(std::get<QString>(*book.cell(2, 1)),
                 QString("Enter the data for the headings shown above starting from Row 4. Then copy the data "
                         "cells from A3 to the end of data range into the ETF editor screen."));
        // A3 holds the layer count as a number: answer 1 gives 4.0 and answer 3 gives 2.0.
        QCOMPARE(std::get<double>(*book.cell(3, 1)), a3);
        QCOMPARE(std::get<QString>(*book.cell(3, 2)), QString("12"));  // the header as text, even a number
        // Row 3 has only A3 and B3, and row 4 is left empty for the user's data.
        QVERIFY(!book.cell(3, 3) && !book.cell(4, 1));
    }

    // Each template is a new workbook: a name no file has yet, opened for the user.
    void templatesAreNewWorkbooks() {
        const Workbook book = etfTemplate(1, "A");
        // Each call writes the book under a name not yet taken in the folder and opens it. The
        // opened paths are collected in spreadsheets().
        const QString first = openAsNewWorkbook(book, dir_->path());
        const QString second = openAsNewWorkbook(book, dir_->path());
        QVERIFY(!first.isEmpty() && !second.isEmpty());
        QVERIFY(first != second);
        QVERIFY(QFileInfo(first).size() > 0 && QFileInfo(second).size() > 0);
        QCOMPARE(ui.script().spreadsheets(), QStringList({first, second}));
        // Exactly the two workbooks: no temporary or partial file is left beside them.
        QCOMPARE(QDir(dir_->path()).entryList(QDir::Files).size(), 2);

        // A folder that cannot hold it: a message, nothing opened.
        const QString blocked = path("blocked");
        // A plain file stands where the folder should be, so creating anything inside it fails
        // with ENOTDIR.
        writeBytes(blocked, "a file where the folder should be");
        const QString blockedBook = blocked + "/New ETF File.xlsx";
        ui.script().expectMsgBox("Cannot write the workbook " + QDir::toNativeSeparators(blockedBook) +
                                     " (cannot create a file beside " + blockedBook +
                                     ": " + QString::fromLocal8Bit(std::strerror(ENOTDIR)) + "). A file that was there is kept as it was.",
                                 vbExclamation, "", vbOK);
        // The failure returns an empty path and adds no spreadsheet entry.
        QCOMPARE(openAsNewWorkbook(book, blocked), QString());
        QCOMPARE(ui.script().spreadsheets().size(), 2);
    }

    void theEditorsCommandSavesTheTemplateInTheDocumentsFolder() {
        ui.script().expectMsgBox(kNote, vbOKOnly, "", vbOK);
        QVERIFY(answersNewFileDialog([&] { editor().mnuCreateEtf->trigger(); }, 2, "SR 25"));
        QCOMPARE(ui.script().spreadsheets().size(), 1);
        const QString book = ui.script().spreadsheets().front();
        // The workbook lands under home_ because initTestCase pointed HOME there.
        QVERIFY(book.startsWith(home_.path()));
        QVERIFY(QFileInfo(book).size() > 0);
        // Removed so the home folder holds no workbook after this test.
        QFile::remove(book);
    }
};

// Creates the application and runs every private slot, data rows included, with init and cleanup
// around each test function.
QTEST_MAIN(TestEtfEditor)
#include "test_frmedit_open.moc"
