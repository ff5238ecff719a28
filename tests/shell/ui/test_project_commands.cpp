// The project-file commands of the main windows: save, load, the unit switch, and their routes.
#include <QtTest>

#include <functional>

#include "app/project_file.h"
#include "app/textfile.h"
#include "app/ui/form1.h"
#include "input/ui/frmgen.h"
#include "input/ui/frmmat.h"
#include "input/ui/frmmodels.h"
#include "input/ui/frmpave.h"
#include "run/ui/frminput.h"
#include "shell/ui/main1.h"
#include "shell/ui/reset_all_data.h"
#include "shell/ui/shell_links.h"
#include "tests/support/files.h"
#include "tests/support/modal_step.h"
#include "tests/support/scripted_qtest.h"

using namespace korvex;
using testing::twin;
namespace fs = std::filesystem;

namespace {

// Reads a file from the test-data folder as a byte string. Byte-for-byte comparisons with a saved
// file therefore also cover its line endings and blanks.
std::string fixture(const char* name) { return textfile::readFile(fs::path(KORVEX_TEST_DATA) / name); }

// The worked example: a single-location "FULL AC" section, both criteria on with the library
// models 6 and 3, not reverted to gravel.
ProjectFile fullAc() { return parseProjectFile(fixture("full_ac.inp")); }

// Writes the bytes under the given name in the folder and returns the full path. Tests use it to
// plant an earlier file, which a later save must replace or must leave alone.
QString writeInp(const QTemporaryDir& dir, const QString& name, const std::string& bytes) {
    const QString path = dir.filePath(name);
    textfile::writeFileAtomically(path.toStdString(), bytes);
    return path;
}
// Formats the project file first, so a test can edit the parsed worked example field by field and
// write it back as a file the program will open.
QString writeInp(const QTemporaryDir& dir, const QString& name, const ProjectFile& file) {
    return writeInp(dir, name, formatProjectFile(file));
}

// Picks the main window of one unit system. The metric window is returned through its Main1 base,
// so every test drives both windows with the same calls.
Main1& mainWindow(bool metric) {
    if (metric) return form<Main1_Metric>();
    return form<Main1>();
}

// These texts must match the scripted message boxes character for character, including the blanks
// at both ends of the save question.
const QString kSaveQuestion = " Do you want to save current Data as [*.INP] file? ";
const QString kLostWarning = "The current Data may be lost. Are you sure?";
const QString kReview = "The file is loaded successfully. Do you want to review and edit the data?";

// The windows and the record as the data entry leaves them for the worked example.
void enterWorkedExample(bool metric) {
    // Choosing MANUALLY gives the project a design case. That is what makes Open and Save As
    // propose a single-location name and makes Open ask the save question first.
    twin<FRMINPUT, FRMINPUT_Metric>(metric).MANUALLY->setValue(true);
    frmpave& pave = twin<frmpave, frmpave_Metric>(metric);
    // The choices go through the controls, so their handlers run as they would during data entry.
    // The record they leave is then replaced wholesale below; only the windows keep these
    // settings.
    pave.Option1[2]->setValue(true);
    pave.revertogravel->setValue(CheckBox::Unchecked);
    frmmodels& models = twin<frmmodels, frmmodels_Metric>(metric);
    models.Check1->setValue(CheckBox::Checked);
    models.Check2->setValue(CheckBox::Checked);
    // These windows are only referenced, so that they exist before the record is replaced and
    // their captions can be checked after a save.
    twin<frmmat, frmmat_Metric>(metric);
    twin<FRMGEN, FRMGEN_Metric>(metric);
    // The handlers above changed the record; it now becomes the example's exactly.
    applyProjectFile(fullAc(), projectData(), sharedState());
}

}  // namespace

// Each slot runs against a fresh UI session. The temporary folder is shared by all of them for the
// life of the test object, so files written by one test can still be there in the next.
class TestProjectCommands : public QObject {
    Q_OBJECT
    testing::UiSession ui;
    // Its contents are removed only when the test object is destroyed. Each test therefore writes
    // its files under its own names, or compares folder listings rather than expecting an empty
    // folder.
    QTemporaryDir dir;
    // Filled by the reset hook installed in init. It tells whether a command reset all data, how
    // many times, and in which unit system.
    std::vector<bool> resets;  // the unit system of each reset of all data, true for metric

private slots:
    // The session's start folder is this temporary folder, so the file dialogs propose it as their
    // initial directory. The input mode is cleared so no earlier choice of locations carries over.
    void init() {
        ui.startAfresh(dir.path());
        shell::setInputMode(std::nullopt);
        resets.clear();
        // The hook logs the reset and then runs the real reset. Behaviour is unchanged, but every
        // reset becomes visible to the tests.
        Main1::resetStep = [this](bool metric) {
            resets.push_back(metric);
            ResetAllData(metric);
        };
    }
    // Putting the plain reset back matters. The hook captures this object, and in unitSwitch it
    // captures locals by reference; a later reset must never call those captures once they are
    // gone.
    void cleanup() {
        ui.finish();
        Main1::resetStep = ResetAllData;
        restoreStartUpState();
    }

    // ---------------------------------------------------------------- save

    void saveWritesTheWorkedExample() {
        // Saves the worked example entered through the windows, then checks the file bytes, the
        // dialog request, and every caption the save updates.
        Main1& m = mainWindow(false);
        enterWorkedExample(false);
        // A single-location project proposes the file last loaded as the save name; this sets that
        // path so the proposal can be checked.
        sharedState().InputFilePath = dir.filePath("last.inp").toStdString();
        const QString path = dir.filePath("full.inp");
        // An older file already stands at the target, so the save must replace it rather than
        // create it.
        writeInp(dir, "full.inp", std::string("an older project\r\n"));
        ui.script().expectFileDialog(FileDialogRequest::Save, "Save inp. File", path);
        ui.script().expectMsgBox("Input File is saved correctly", vbOKOnly, "", vbOK);
        // The scripted dialog returns the path and the success box is answered OK. Any other
        // dialog or message fails the script.
        m.MNUFILESAVEFILE_CLICK();

        // The formatted worked example has to equal the stored fixture exactly, which ties the
        // writer to the reader's test data.
        QCOMPARE(textfile::readFile(path.toStdString()), fixture("full_ac.inp"));
        const FileDialogRequest& asked = ui.script().fileDialogs().at(0);
        QCOMPARE(asked.fileName, dir.filePath("last.inp"));  // single location: the file last loaded
        QCOMPARE(asked.filter, QString("Inp|*.inp|All Files|*.*|"));
        QCOMPARE(asked.initDir, dir.path());
        QVERIFY(asked.flags & CommonDialog::cdlOFNOverwritePrompt);  // replacing a file is confirmed
        QCOMPARE(sharedState().SavedFileTitle, Value("full.inp"));
        // Each data-entry window's caption gets the saved file's title after a run of blanks. The
        // length of that run differs per window: 67, 66, 69 and 50.
        QCOMPARE(form<frmpave>().Caption(),
                 "Date Entry Form (1/5): PAVEMENT DATA" + QString(67, ' ') + "File: full.inp");
        QCOMPARE(form<frmmat>().Caption(),
                 "Data Entry Form (2/5): MATERIAL TYPES" + QString(66, ' ') + "File: full.inp");
        QCOMPARE(form<FRMGEN>().Caption(), "Date Entry Form (4/5): GENERAL DATA" + QString(69, ' ') + "File: full.inp");
        QCOMPARE(form<frmmodels>().Caption(), "Date Entry Form (3/5): MODELS" + QString(50, ' ') + "File: full.inp");
        // After a successful save the shared dialog's file name is emptied. Compare the failed
        // saves further down, where it is kept.
        QVERIFY(form<Form1>().CommonDialog1.FileName.isEmpty());
        QCOMPARE(m.Caption(), QString("KORVEX 2000"));
    }

    // The criteria follow the models window's check boxes; a model without a value becomes the
    // Asphalt Institute model, in the file and in the record.
    void saveNormalisesTheModelChoice() {
        // The saved criteria come from the models window's check boxes, not from the record.
        // Fatigue is unchecked here while the record says fatigue 1 and rutting 0, and the save
        // flips both.
        Main1& m = mainWindow(false);
        enterWorkedExample(false);
        form<frmmodels>().Check1->setValue(CheckBox::Unchecked);
        ModelChoiceRecord& choice = projectData().ModelChoice;
        choice.FatigueCriterion = 1;
        choice.RuttingCriterion = 0;
        // Both models are emptied. The save fills in 6 and 3 in the record even though only
        // rutting is written.
        choice.FatigueModel = Value();
        choice.RuttingModel = Value();
        const QString path = dir.filePath("normalised.inp");
        ui.script().expectFileDialog(FileDialogRequest::Save, "Save inp. File", path);
        ui.script().expectMsgBox("Input File is saved correctly", vbOKOnly, "", vbOK);
        m.MNUFILESAVEFILE_CLICK();
        QCOMPARE(choice.FatigueCriterion, Value(0));
        QCOMPARE(choice.RuttingCriterion, Value(1));
        QCOMPARE(choice.FatigueModel, Value(6));
        QCOMPARE(choice.RuttingModel, Value(3));
        // Read back, the file holds a rutting model line and no fatigue model line, because only
        // the rutting criterion is on.
        const ProjectFile saved = loadProjectFile(path.toStdString());
        QCOMPARE(saved.FatigueCriterion, Value(0));
        QCOMPARE(saved.RuttingCriterion, Value(1));
        QCOMPARE(saved.RuttingModel, FileItem(Value(3)));
        QVERIFY(!saved.FatigueModel);  // one criterion: its model line only
    }

    void saveCancelledWritesNothing() {
        Main1& m = mainWindow(false);
        enterWorkedExample(false);
        sharedState().SavedFileTitle = "earlier.inp";
        const QString caption = form<frmpave>().Caption();
        // The folder's file list is taken before the save. A cancelled dialog must leave it as it
        // was, whatever earlier tests left behind.
        const QStringList files = QDir(dir.path()).entryList(QDir::Files);
        ui.script().expectFileDialog(FileDialogRequest::Save, "Save inp. File", std::nullopt);
        m.MNUFILESAVEFILE_CLICK();
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), files);
        // A cancelled dialog shows no message at all, not even a failure.
        QVERIFY(ui.script().messages().empty());
        QCOMPARE(sharedState().SavedFileTitle, Value("earlier.inp"));
        QCOMPARE(form<frmpave>().Caption(), caption);
        QVERIFY(form<Form1>().CommonDialog1.FileName.isEmpty());

        // Multiple locations: the name proposed is the moduli-and-thickness file's, less its extension.
        form<FRMINPUT>().AUTO->setValue(true);
        sharedState().EtfPath = "/data/route 7";
        ui.script().expectFileDialog(FileDialogRequest::Save, "Save inp. File", std::nullopt);
        m.MNUFILESAVEFILE_CLICK();
        QCOMPARE(ui.script().fileDialogs().back().fileName, QString("/data/route 7"));
    }

    // Texts with characters the file's code page lacks: the user is told which, and saves them
    // with "?" in their place, or saves nothing, as after a cancelled dialog.
    void textsBeyondTheCodePageAreSavedOnlyWhenAccepted_data() {
        QTest::addColumn<bool>("metric");
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("etfPath");
        QTest::addColumn<int>("answer");
        // An empty prompt means the save must ask nothing and go straight to writing.
        QTest::addColumn<QString>("prompt");  // empty: no question
        // Shared end of every code-page question: the replacement rule and then the Yes/No
        // question.
        const QString tail = QString::fromUtf8("; they will be replaced by ?\n\nDo you want to save anyway?");
        const QString description = QString::fromUtf8("\u0141\u00f3d\u017a \u2013 \u5317 road");
        const QString path = QString::fromUtf8("/data/\u0141\u00f3d\u017a/route");
        // The prompt lists each character the code page lacks once, separated by blanks, in order
        // of appearance. Characters in the same text that the code page has are not listed.
        QTest::newRow("description, declined")
            << false << description << QString() << int(vbNo)
            << "The section description holds characters that cannot be saved in this file (" +
                   QString::fromUtf8("\u0141 \u017a \u5317)") + tail;
        // Only the .ETF path carries such characters here, in a metric window. The prompt names
        // that text alone and uses "holds".
        QTest::newRow(".ETF path, metric, accepted")
            << true << QString("Route 9") << path << int(vbYes)
            << "The .ETF file path holds characters that cannot be saved in this file (" +
                   QString::fromUtf8("\u0141 \u017a)") + tail;
        // With both texts affected there is still one question. It names both texts with "hold"
        // and merges their characters without repeating any.
        QTest::newRow("both, accepted")
            << false << description << path << int(vbYes)
            << "The section description and the .ETF file path hold characters that cannot be saved in this "
               "file (" + QString::fromUtf8("\u0141 \u017a \u5317)") + tail;
        // Every character fits the code page, so no question is scripted and the Yes answer only
        // leads to the success message.
        QTest::newRow("both in the code page") << false << QString::fromUtf8("M\u00fcller \u2013 \u20ac 5")
                                               << QString::fromUtf8("/data/caf\u00e9") << int(vbYes) << QString();
    }
    void textsBeyondTheCodePageAreSavedOnlyWhenAccepted() {
        QFETCH(bool, metric);
        QFETCH(QString, description);
        QFETCH(QString, etfPath);
        QFETCH(int, answer);
        QFETCH(QString, prompt);
        Main1& m = mainWindow(metric);
        enterWorkedExample(metric);
        projectData().SectionDescription = description.toStdString();
        sharedState().EtfPath = etfPath.isEmpty() ? Value() : Value(etfPath.toStdString());
        // The model is emptied so the row also shows when the save normalises it. A declined save
        // leaves it empty; an accepted one makes it 6.
        projectData().ModelChoice.FatigueModel = Value();  // the save makes it 6
        sharedState().SavedFileTitle = "earlier.inp";
        const QString path = dir.filePath("texts.inp");
        // Earlier contents at the target. A declined save must leave these exact bytes behind.
        writeInp(dir, "texts.inp", std::string("the earlier project\r\n"));
        const QString caption = (twin<frmpave, frmpave_Metric>(metric).Caption());

        ui.script().expectFileDialog(FileDialogRequest::Save, "Save inp. File", path);
        // The question box uses the Yes/No buttons with the exclamation style, added to one value
        // as the message-box call expects.
        if (!prompt.isEmpty()) ui.script().expectMsgBox(prompt, vbYesNo + vbExclamation, "Warning Message", answer);
        if (answer == vbYes) ui.script().expectMsgBox("Input File is saved correctly", vbOKOnly, "", vbOK);
        m.MNUFILESAVEFILE_CLICK();
        // The dialog's file name is emptied whether the user accepted or declined.
        QVERIFY(form<Form1>().CommonDialog1.FileName.isEmpty());
        if (answer == vbNo) {
            QCOMPARE(textfile::readFile(path.toStdString()), std::string("the earlier project\r\n"));
            QCOMPARE(sharedState().SavedFileTitle, Value("earlier.inp"));
            QCOMPARE((twin<frmpave, frmpave_Metric>(metric).Caption()), caption);
            QCOMPARE(projectData().ModelChoice.FatigueModel, Value());
            return;
        }
        // What cannot be stored comes back as "?", the rest as it was.
        const auto stored = [](const QString& text) {
            QString out;
            for (char32_t c : text.toUcs4())
                out += c == 0x0141 || c == 0x017a || c == 0x5317 ? QString("?") : QString::fromUcs4(&c, 1);
            return out.toStdString();
        };
        const ProjectFile saved = loadProjectFile(path.toStdString());
        QCOMPARE(saved.SectionDescription, Value(stored(description)));
        QCOMPARE(saved.EtfPath, etfPath.isEmpty() ? Value() : Value(stored(etfPath)));
        QCOMPARE(sharedState().SavedFileTitle, Value("texts.inp"));
        QCOMPARE(projectData().ModelChoice.FatigueModel, Value(6));
    }

    // Texts the file cannot carry as typed: the user is told what changes, in the same one question
    // as for characters beyond the code page, and the file then holds them in a form that loads
    // back; declined, nothing is written.
    void textsTheFileCannotCarryAsTypedAreSavedOnlyWhenAccepted_data() {
        // Each row types a description, a coefficient and a gravel modulus, then gives the single
        // prompt expected, the answer, and what the file must read back as.
        QTest::addColumn<bool>("metric");
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("coefficient");  // the first coefficient of the user's fatigue model
        QTest::addColumn<QString>("gravel");       // the gravel modulus as typed; empty: not gravel
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("prompt");
        QTest::addColumn<QString>("savedDescription");
        QTest::addColumn<double>("savedCoefficient");
        const QString question = "\n\nDo you want to save anyway?";
        const QString lineBreaks = "In the section description, line breaks will be saved as blanks";
        const QString leading = "the blanks and tabs at its start will be left out";
        // A declined save writes nothing, so the expected saved values of this row are never
        // compared.
        QTest::newRow("line break, declined")
            << false << "Test\r\nnorth" << "1E-05" << QString() << int(vbNo) << lineBreaks + "." + question
            << QString() << 0.0;
        // Worked example: " \tTest\nnorth\r" loses its leading blank and tab, and each line break
        // becomes a blank. It reads back as "Test north " with the trailing blank.
        QTest::newRow("line breaks and leading blanks, metric, accepted")
            << true << " \tTest\nnorth\r" << "1E-05" << QString() << int(vbYes)
            << lineBreaks + " and " + leading + "." + question << "Test north " << 1e-05;
        // Separators inside a number are dropped: "0.07\n96" is stored as 0.0796 and "60 ksi" as
        // 60. Each field gets its own paragraph in the one question.
        QTest::newRow("coefficient and gravel modulus with separators, accepted")
            << false << "Test section A" << "0.07\n96" << "60 ksi" << int(vbYes)
            << "In the model coefficients, a value holding a blank, a tab, a comma or a line break will be saved as "
               "the number it reads as (0.0796).\n\nIn the gravel modulus, a value holding a blank, a tab, a comma "
               "or a line break will be saved as the number it reads as (60)." + question
            << "Test section A" << 0.0796;
        // The code-page part comes first in the question and the line-break part follows.
        // "Łódź\nroad" therefore reads back as "?ód? road".
        QTest::newRow("beyond the code page and a line break, accepted")
            << false << QString::fromUtf8("\u0141\u00f3d\u017a\nroad") << "1E-05" << QString() << int(vbYes)
            << QString::fromUtf8("The section description holds characters that cannot be saved in this file "
                                 "(\u0141 \u017a); they will be replaced by ?\n\n") + lineBreaks + "." + question
            << QString::fromUtf8("?\u00f3d? road") << 1e-05;
        // Commas, quotes and inner blanks in the description, and a plain "60", are carried as
        // typed, so the save asks nothing.
        QTest::newRow("all carried as typed") << false << "I-94, MP 12,5 \"north\"" << "1E-05" << "60" << int(vbYes)
                                              << QString() << "I-94, MP 12,5 \"north\"" << 1e-05;
    }
    void textsTheFileCannotCarryAsTypedAreSavedOnlyWhenAccepted() {
        QFETCH(bool, metric);
        QFETCH(QString, description);
        QFETCH(QString, coefficient);
        QFETCH(QString, gravel);
        QFETCH(int, answer);
        QFETCH(QString, prompt);
        QFETCH(QString, savedDescription);
        QFETCH(double, savedCoefficient);
        Main1& m = mainWindow(metric);
        enterWorkedExample(metric);
        frmmodels& models = twin<frmmodels, frmmodels_Metric>(metric);
        // "Other" makes the model's own coefficients part of the save, so the typed coefficient
        // reaches the file.
        models.Option16->setValue(true);  // "Other": the user's own coefficients
        // The gravel modulus only counts when the old asphalt reverts to gravel, so the box is
        // checked only for rows that give one.
        if (!gravel.isEmpty()) twin<frmpave, frmpave_Metric>(metric).revertogravel->setValue(CheckBox::Checked);
        ProjectData& d = projectData();
        d.SectionDescription = description.toStdString();
        d.ModelChoice.FatigueF1 = coefficient.toStdString();
        if (!gravel.isEmpty()) d.GravelModulus = gravel.toStdString();
        const QString path = dir.filePath("texts.inp");
        writeInp(dir, "texts.inp", std::string("the earlier project\r\n"));

        ui.script().expectFileDialog(FileDialogRequest::Save, "Save inp. File", path);
        if (!prompt.isEmpty()) ui.script().expectMsgBox(prompt, vbYesNo + vbExclamation, "Warning Message", answer);
        if (answer == vbYes) ui.script().expectMsgBox("Input File is saved correctly", vbOKOnly, "", vbOK);
        m.MNUFILESAVEFILE_CLICK();
        if (answer == vbNo) {
            QCOMPARE(textfile::readFile(path.toStdString()), std::string("the earlier project\r\n"));
            return;
        }
        // The record keeps what was typed; the file loads back with the stored forms.
        QCOMPARE(d.SectionDescription, Value(description.toStdString()));
        const ProjectFile saved = loadProjectFile(path.toStdString());
        QCOMPARE(saved.SectionDescription, Value(savedDescription.toStdString()));
        QCOMPARE(saved.FatigueF1->number(), savedCoefficient);
        if (!gravel.isEmpty()) QCOMPARE(saved.GravelModulus, FileItem(Value(60)));
        // The temperature slope and the empty .ETF path are checked as well, so the other lines of
        // the accepted save are shown to be intact.
        QCOMPARE(saved.TempSlope, Value(0.12692));
        QCOMPARE(saved.EtfPath, Value());
    }

    // A file that cannot be written gets the message; the file there before keeps its bytes and
    // the title of the last saved file stays.
    void saveFailureKeepsTheEarlierFile() {
        Main1& m = mainWindow(false);
        enterWorkedExample(false);
        sharedState().SavedFileTitle = "earlier.inp";
        // A folder with something inside stands at the target name, and a folder cannot be
        // replaced by a file.
        QVERIFY(QDir(dir.path()).mkpath("taken/inside"));  // a folder cannot be replaced by a file
        // The second target lies in a folder that does not exist.
        QStringList targets = {dir.filePath("taken"), dir.filePath("missing/a.inp")};
        // An existing file reached through more links than any path may take: its replacement
        // cannot even begin, whoever runs the program.
        QTemporaryDir other;
        // The third target is a chain of links longer than paths may follow, ending at a real
        // file. The helper returns empty when it cannot build one, and the check fails the test
        // then.
        const QString kept = writeInp(other, "kept.inp", std::string("the good project\r\n"));
        const QString chain = testing::pastTheLinkLimit(kept, ".inp");
        QVERIFY(!chain.isEmpty());
        targets << chain;
        // Each target gets the failure message. Afterwards the main caption is "MAIN : ", the last
        // saved title is kept, and the chosen name stays in the dialog for another try.
        for (const QString& target : targets) {
            ui.script().expectFileDialog(FileDialogRequest::Save, "Save inp. File", target);
            ui.script().expectMsgBox("Can't save the file", vbOKOnly, "", vbOK);
            m.MNUFILESAVEFILE_CLICK();
            QCOMPARE(m.Caption(), QString("MAIN : "));
            QCOMPARE(sharedState().SavedFileTitle, Value("earlier.inp"));
            QCOMPARE(form<Form1>().CommonDialog1.FileName, target);  // the name stays for another try
        }
        // The blocking folder's contents and the linked file's bytes both survive the failed
        // saves.
        QVERIFY(QDir(dir.filePath("taken")).exists("inside"));
        QCOMPARE(textfile::readFile(kept.toStdString()), std::string("the good project\r\n"));
    }

    // ---------------------------------------------------------------- round trips

    // A save right after start-up, and a description holding a comma, load back.
    void savedFilesLoadBack() {
        // With no design case at start-up, Save goes straight to the dialog without the save
        // question.
        Main1& m = mainWindow(false);
        const QString startUp = dir.filePath("startup.inp");
        ui.script().expectFileDialog(FileDialogRequest::Save, "Save inp. File", startUp);
        ui.script().expectMsgBox("Input File is saved correctly", vbOKOnly, "", vbOK);
        m.MNUFILESAVEFILE_CLICK();
        // The save created the data-entry windows first: the counters of their first loading
        // (the pavement window arms the other two, which then count their own) are in the file.
        const ProjectFile saved = loadProjectFile(startUp.toStdString());
        // Load counters as the save found them. Worked through: the pavement window counts 1 and
        // arms the other two, which then count their own first load, so each of them holds 2.
        QCOMPARE(saved.PaveLoadCount, Value(1));
        QCOMPARE(saved.GenLoadCount, Value(2));
        QCOMPARE(saved.MatLoadCount, Value(2));
        ui.script().expectFileDialog(FileDialogRequest::Open, "Open inp. File", startUp);
        ui.script().expectMsgBox(kReview, vbYesNo, "Open an Existing File", vbNo);
        // Opening the start-up file and answering No to review brings the main window to its
        // loaded caption and records the path.
        m.mnuFileOpen_Click();
        QCOMPARE(m.Caption(), QString("KORVEX 2000"));
        QCOMPARE(sharedState().InputFilePath, Value(startUp.toStdString()));

        // The worked example now sets a design case. The next Open therefore asks the save
        // question first, and Yes saves before the open dialog appears.
        enterWorkedExample(false);
        projectData().SectionDescription = "Main St, north of 5th";
        // The description goes both into the record and into the box, so both views can be checked
        // after the load.
        form<frmpave>().DESCRIPTION->setText("Main St, north of 5th");
        const QString comma = dir.filePath("comma.inp");
        ui.script().expectMsgBox(kSaveQuestion, vbYesNoCancel, "NEW FILE MESSAGE", vbYes);
        ui.script().expectFileDialog(FileDialogRequest::Save, "Save inp. File", comma);
        ui.script().expectMsgBox("Input File is saved correctly", vbOKOnly, "", vbOK);
        ui.script().expectFileDialog(FileDialogRequest::Open, "Open inp. File", comma);
        ui.script().expectMsgBox(kReview, vbYesNo, "Open an Existing File", vbNo);
        m.mnuFileOpen_Click();
        // The comma inside the description survives the save and the load, in the record and in
        // the box.
        QCOMPARE(projectData().SectionDescription, Value("Main St, north of 5th"));
        QCOMPARE(form<frmpave>().DESCRIPTION->text(), QString("Main St, north of 5th"));
        QCOMPARE(projectData().TempSlope, Value(0.12692));
    }

    // ---------------------------------------------------------------- load

    // Each case from the command to its end state: the save question's answers, the dialog, the
    // design cases, and the items the load does not keep as the file holds them.
    void loadCases() {
        // One row per Open scenario, from the command to its end state. The same steps run each
        // row after a fresh start.
        struct Case {
            const char* name;
            bool designCaseSet;
            std::vector<int> questionAnswers;  // save question, warning, save question, ...
            // With no edit no file is written, the path stays empty, and the scripted open dialog
            // is cancelled.
            std::function<void(ProjectFile&)> edit;  // the file; no file: the dialog is cancelled
            bool loads;
            std::function<void(Main1&)> check;
        };
        // An edit that changes nothing, so the worked example is opened exactly as stored.
        const auto single = [](ProjectFile&) {};
        const Case cases[] = {
            {"no design case: no question", false, {}, single, true,
             [](Main1& m) {
                 frmpave& pave = form<frmpave>();
                 QVERIFY(form<FRMINPUT>().MANUALLY->Value());
                 QVERIFY(pave.Text1[1]->isEnabled() && pave.Text3[1]->isEnabled() && pave.Text5->isEnabled());
                 // Loaded numbers appear in the boxes with a leading blank: " 400", " 77".
                 QCOMPARE(pave.Text1[1]->text(), QString(" 400"));
                 QCOMPARE(pave.Text5->text(), QString(" 77"));
                 // A single-location project runs from the record, so Run is enabled and Run File
                 // is not. The multiple-locations case below has the opposite.
                 QVERIFY(m.MNURESRUN->isEnabled() && !m.mnurunfile->isEnabled());
                 QVERIFY(!m.cmdRun_S->isHidden() && !m.cmdModels->isHidden() && !m.cmdSave->isHidden());
                 QVERIFY(m.cmdRun_M->isHidden() && m.cmdShow->isHidden() && m.cmdPrint->isHidden());
                 QVERIFY(m.temadjmnt->isEnabled() && m.mnufilesavefile->isEnabled() && !m.MNURESPRN->isEnabled());
             }},
            {"No, then Yes: loads without saving", true, {vbNo, vbYes}, single, true, {}},
            {"Yes: saves first (dialog cancelled), then loads", true, {vbYes}, single, true, {}},
            {"multiple locations", false, {},
             [](ProjectFile& f) {
                 // Mode 1 selects multiple locations. The zero temperature, modulus and thickness
                 // then show as "N/A" in the disabled boxes. Note the two blanks in front of the
                 // layer boxes' "N/A" and the one blank in front of the temperature's.
                 f.InputMode = 1;
                 f.PavementTemp = 0;
                 f.LayerModulus[1] = Value(0);
                 f.LayerThickness[1] = Value(0);
                 f.EtfPath = "/data/route 7";
             },
             true,
             [](Main1& m) {
                 frmpave& pave = form<frmpave>();
                 QVERIFY(form<FRMINPUT>().AUTO->Value());
                 QVERIFY(!pave.Frame1->isEnabled() && !pave.Text1[1]->isEnabled());
                 QCOMPARE(pave.Text5->text(), QString(" N/A"));
                 QCOMPARE(pave.Text1[1]->text(), QString("  N/A"));
                 QCOMPARE(pave.Text3[1]->text(), QString("  N/A"));
                 // The .ETF box stays empty while the shared state keeps the path from the file.
                 QCOMPARE(form<FRMINPUT>().txt_ETF->text(), QString());
                 QCOMPARE(sharedState().EtfPath, Value("/data/route 7"));
                 QVERIFY(m.mnurunfile->isEnabled() && m.mnuETFAnother->isEnabled() && !m.MNURESRUN->isEnabled());
                 QVERIFY(m.mnuEditETF->isVisible());
                 QVERIFY(!m.cmdRun_M->isHidden() && m.cmdRun_S->isHidden() && !m.cmdSave->isHidden());
             }},
            {"past ESALs, crack index and mix pairs are not kept", false, {},
             [](ProjectFile& f) {
                 // Past ESALs, the crack index and the old mix pair are read but not kept. Checked
                 // below: they reset to 0, 0 and 11/5, while the future ESALs in the neighbouring
                 // entry keep the file's 1000000.
                 f.TrafficData[4] = 250000;
                 f.CrackIndex = 3;
                 f.OldAcMix = {Value(9), Value(4)};
             },
             true,
             [](Main1&) {
                 FRMGEN& gen = form<FRMGEN>();
                 QCOMPARE(projectData().TrafficData[4], Value(0));
                 QVERIFY(gen.Text1[4]->isHidden() && gen.Check1->isHidden());
                 QCOMPARE(projectData().CrackIndex, Value(0));
                 QCOMPARE(form<frmpave>().Text9->text(), QString("N/A"));
                 QCOMPARE(projectData().OldAcMix[0], Value(11));
                 QCOMPARE(projectData().OldAcMix[1], Value(5));
                 QCOMPARE(projectData().TrafficData[3], Value(1000000));
             }},
            {"user-defined models 9 and 6", false, {},
             [](ProjectFile& f) {
                 // Models 9 and 6 are the user-defined ones. The file's coefficients go into the
                 // enabled boxes, in the form the windows print them, such as "1.05E-09".
                 f.FatigueModel = Value(9);
                 f.RuttingModel = Value(6);
                 f.FatigueF1 = Value(0.0796);
                 f.FatigueF2 = Value(3.291);
                 f.FatigueF3 = Value(0.854);
                 f.RuttingF4 = Value(1.05e-9);
                 f.RuttingF5 = Value(4.5);
             },
             true,
             [](Main1&) {
                 frmmodels& w = form<frmmodels>();
                 QVERIFY(w.Option16->Value() && w.Option17->Value());
                 QCOMPARE(w.txt_f1->text(), QString("0.0796"));
                 QCOMPARE(w.txt_f4->text(), QString("1.05E-09"));
                 QVERIFY(w.txt_f1->isEnabled() && w.txt_f5->isEnabled());
                 const ModelChoiceRecord& m = projectData().ModelChoice;
                 QCOMPARE(m.FatigueModel.number(), 9.0);
                 QCOMPARE(m.RuttingModel.number(), 6.0);
                 QCOMPARE(m.FatigueF1.number(), 0.0796);
                 QCOMPARE(m.FatigueF3.number(), 0.854);
                 QCOMPARE(m.RuttingF4.number(), 1.05e-9);
                 QCOMPARE(m.RuttingF5.number(), 4.5);
             }},
            {"library models 2 and 5", false, {},
             [](ProjectFile& f) {
                 // For library models 2 and 5 the record ends up with that library's coefficients,
                 // including a 0 third fatigue coefficient.
                 f.FatigueModel = Value(2);
                 f.RuttingModel = Value(5);
             },
             true,
             [](Main1&) {
                 frmmodels& w = form<frmmodels>();
                 QVERIFY(w.Option3->Value() && w.Option15->Value());
                 QVERIFY(!w.Option7->Value() && !w.Option13->Value());
                 const ModelChoiceRecord& m = projectData().ModelChoice;
                 QCOMPARE(m.FatigueModel.number(), 2.0);
                 QCOMPARE(m.FatigueF1.number(), 4.92e-14);
                 QCOMPARE(m.FatigueF2.number(), 4.76);
                 QCOMPARE(m.FatigueF3.number(), 0.0);
                 QCOMPARE(m.RuttingModel.number(), 5.0);
                 QCOMPARE(m.RuttingF4.number(), 1.337e-9);
                 QCOMPARE(m.RuttingF5.number(), 4.484);
             }},
            {"rutting criterion alone", false, {},
             [](ProjectFile& f) {
                 // No fatigue criterion and no fatigue model line. The record still gets model 6,
                 // while the window hides the fatigue frame and leaves its box unchecked.
                 f.FatigueCriterion = 0;
                 f.FatigueModel.reset();
                 f.RuttingModel = Value(2);
             },
             true,
             [](Main1&) {
                 frmmodels& w = form<frmmodels>();
                 QCOMPARE(projectData().ModelChoice.FatigueModel, Value(6));
                 QCOMPARE(projectData().ModelChoice.RuttingModel.number(), 2.0);
                 QVERIFY(w.Check1->Value() == CheckBox::Unchecked && w.Frame1->isHidden());
                 QVERIFY(w.Check2->Value() == CheckBox::Checked && !w.Frame2->isHidden());
                 QVERIFY(w.Option12->Value());
             }},
            {"neither criterion", false, {},
             [](ProjectFile& f) {
                 // Neither criterion: both frames are hidden and the window shrinks to 1770 - 405
                 // = 1365, with its button moved up to 720.
                 f.FatigueCriterion = 0;
                 f.RuttingCriterion = 0;
                 f.FatigueModel.reset();
                 f.RuttingModel.reset();
             },
             true,
             [](Main1&) {
                 frmmodels& w = form<frmmodels>();
                 QCOMPARE(w.ScaleHeight(), 1770 - 405);  // the window less its caption
                 QCOMPARE(w.Command1->Top(), 720);
                 QVERIFY(w.Frame1->isHidden() && w.Frame2->isHidden());
             }},
            {"old asphalt treated as gravel", false, {},
             [](ProjectFile& f) {
                 // Reverting to gravel forces failure mode 3 down to 1, disables the two options
                 // that need asphalt, and shows the gravel modulus of 50.
                 f.RevertFlag = 1;
                 f.GravelModulus = Value(50);
                 f.FailureMode = 3;
             },
             true,
             [](Main1&) {
                 frmpave& pave = form<frmpave>();
                 QCOMPARE(projectData().FailureMode, Value(1));
                 QVERIFY(pave.Option2->Value() && !pave.Option3->Value() && !pave.Option4->Value());
                 QVERIFY(!pave.Option3->isEnabled() && !pave.Option4->isEnabled());
                 QCOMPARE(pave.Text7->text(), QString("50"));
                 QVERIFY(!pave.Text7->isHidden());
                 QCOMPARE(projectData().GravelModulus.number(), 50.0);
             }},
            {"dialog cancelled", false, {}, {}, false,
             [](Main1& m) {
                 // A cancelled open dialog leaves no input path and keeps every data, run, save
                 // and print command off.
                 QCOMPARE(sharedState().InputFilePath, Value(""));
                 for (MenuItem* i : {m.mnudatapave, m.MNURESRUN, m.temadjmnt, m.mnufilesavefile, m.MNURESPRN})
                     QVERIFY2(!i->isEnabled(), qPrintable(i->objectName()));
                 for (CommandButton* b : {m.cmdModels, m.cmdRun_S, m.cmdSave, m.cmdPrint}) QVERIFY(b->isHidden());
             }},
        };
        // Each case starts from a fresh session. QtTest runs init and cleanup only around the
        // whole function, so they are called here by hand.
        for (const Case& c : cases) {
            qInfo("case: %s", c.name);  // names the case if a check below fails
            // cleanup also puts back the plain reset, and init then installs the logging hook
            // again.
            cleanup();
            init();
            Main1& m = mainWindow(false);
            m.Show();
            if (c.designCaseSet) form<FRMINPUT>().MANUALLY->setValue(true);
            // The answers alternate: even places answer the save question, odd places the warning.
            // A Yes to the save question brings a save dialog, cancelled here, before Open goes
            // on.
            for (std::size_t i = 0; i < c.questionAnswers.size(); ++i) {
                const bool warning = i % 2 == 1;
                ui.script().expectMsgBox(warning ? kLostWarning : kSaveQuestion, warning ? vbYesNo : vbYesNoCancel,
                                         warning ? "Warning Message" : "NEW FILE MESSAGE", c.questionAnswers[i]);
                if (!warning && c.questionAnswers[i] == vbYes)
                    ui.script().expectFileDialog(FileDialogRequest::Save, "Save inp. File", std::nullopt);
            }
            std::optional<QString> path;
            if (c.edit) {
                ProjectFile f = fullAc();
                c.edit(f);
                path = writeInp(dir, "case.inp", f);
            }
            ui.script().expectFileDialog(FileDialogRequest::Open, "Open inp. File", path);
            if (c.loads) ui.script().expectMsgBox(kReview, vbYesNo, "Open an Existing File", vbNo);
            m.mnuFileOpen_Click();
            // Every scripted box and dialog has to have been shown. Otherwise a case could pass
            // without reaching the question it scripts.
            QVERIFY2(ui.script().scriptUsedUp(), c.name);
            // Exactly one US reset per Open that got past the questions, even when the file dialog
            // is then cancelled.
            QCOMPARE(resets, std::vector<bool>{false});
            QCOMPARE(m.Caption(), QString("KORVEX 2000"));
            if (c.loads) {
                QCOMPARE(sharedState().InputFilePath, Value(path->toStdString()));
                QCOMPARE(sharedState().OpenedFileTitle, Value("case.inp"));
                QCOMPARE(form<frmmodels>().Caption(), "Date Entry Form (3/5): MODELS" + QString(50, ' ') + "File: case.inp");
            }
            if (c.check) c.check(m);
            // A failing QVERIFY inside a check lambda returns only from that lambda. The loop
            // therefore stops here so later cases do not run after a failure.
            if (QTest::currentTestFailed()) return;
        }
    }

    // Yes to the review question opens the pavement form of the window's own unit system.
    void reviewOpensThePavementForm() {
        for (const bool metric : {false, true}) {
            Main1& m = mainWindow(metric);
            // The same file name is rewritten for each unit system. The worked example's numbers
            // are all that matters for this check.
            const QString path = writeInp(dir, "review.inp", fullAc());
            ui.script().expectFileDialog(FileDialogRequest::Open, "Open inp. File", path);
            ui.script().expectMsgBox(kReview, vbYesNo, "Open an Existing File", vbYes);
            // Yes to the review question has to show the pavement form of the window's own system
            // modally.
            QVERIFY(metric ? testing::showsModally<frmpave_Metric>([&] { m.mnuFileOpen_Click(); })
                           : testing::showsModally<frmpave>([&] { m.mnuFileOpen_Click(); }));
        }
    }

    // Cancel at the save question changes nothing; No and No asks again.
    void cancelAtTheSaveQuestionChangesNothing() {
        // A design case is set, so Open asks the save question before anything else.
        Main1& m = mainWindow(false);
        form<FRMINPUT>().MANUALLY->setValue(true);
        sharedState().InputFilePath = "kept.inp";
        ui.script().expectMsgBox(kSaveQuestion, vbYesNoCancel, "NEW FILE MESSAGE", vbNo);
        ui.script().expectMsgBox(kLostWarning, vbYesNo, "Warning Message", vbNo);
        ui.script().expectMsgBox(kSaveQuestion, vbYesNoCancel, "NEW FILE MESSAGE", vbCancel);
        // No, then No to the warning, returns to the save question. Cancel there ends Open with no
        // reset, no file dialog, and the old input path kept.
        m.mnuFileOpen_Click();
        QVERIFY(resets.empty());
        QVERIFY(ui.script().fileDialogs().empty());
        QCOMPARE(sharedState().InputFilePath, Value("kept.inp"));
    }

    // A US file: the record applyProjectFile stores, with what the windows' handlers change.
    void usFileIsStoredThroughTheWindows() {
        Main1& m = mainWindow(false);
        const ProjectFile file = fullAc();
        const QString path = writeInp(dir, "full.inp", file);
        ui.script().expectFileDialog(FileDialogRequest::Open, "Open inp. File", path);
        ui.script().expectMsgBox(kReview, vbYesNo, "Open an Existing File", vbNo);
        m.mnuFileOpen_Click();

        // The expected record is the loaded one with the file applied once more, so every field
        // the file sets directly matches. The checks further down show where the windows' handlers
        // differ from it.
        ProjectData expected = projectData();
        SharedState expectedShared = sharedState();
        applyProjectFile(file, expected, expectedShared);
        const ProjectData& d = projectData();
        const PavementLayersRecord& p = d.PavementLayers;
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(p.LayerModulus[i], expected.PavementLayers.LayerModulus[i]);
            QCOMPARE(p.LayerPoisson[i], expected.PavementLayers.LayerPoisson[i]);
        }
        QCOMPARE(p.LayerThickness[0], Value(2));
        QCOMPARE(p.LayerThickness[1], Value(6));
        QCOMPARE(p.NumLayers, Value(3));
        QCOMPARE(p.SubgradeIndex, Value(2));
        QCOMPARE(p.StructureOption, expected.PavementLayers.StructureOption);
        QCOMPARE(p.SubgradeK[0], Value(0));
        QCOMPARE(d.SubgradeMaterialNo, Value(3));
        QCOMPARE(d.ThicknessIncrement, Value(0.5));
        QCOMPARE(d.PavementTemp, Value(77));
        QCOMPARE(d.OverlayModulusTemp, Value(70));
        // Entry 4, the past ESALs, is left out because the load drops it; it is checked separately
        // below.
        for (int i : {0, 1, 2, 3, 5, 6}) QCOMPARE(d.TrafficData[i], expected.TrafficData[i]);
        QCOMPARE(d.SeasonData.TrafficSeasonFactor, expected.SeasonData.TrafficSeasonFactor);
        QCOMPARE(d.ModelChoice.FatigueModel, Value(6));
        QCOMPARE(d.ModelChoice.RuttingModel, Value(3));
        QCOMPARE(d.FailureMode, Value(3));
        QCOMPARE(d.ClimaticZone, Value(3));
        QCOMPARE(d.SoilClass, Value(2));
        QCOMPARE(d.SectionDescription, Value("Test section A"));
        QCOMPARE(d.TempSlope, Value(0.12692));
        QCOMPARE(d.GravelModulus, Value(0));
        // The handlers' changes: past ESALs and crack index dropped, the zone's refill counted.
        QCOMPARE(d.TrafficData[4], Value(0));
        QCOMPARE(d.CrackIndex, Value(0));
        // The general window counts 2 because choosing the file's zone refills it, while the
        // pavement and material windows count 1.
        QCOMPARE(sharedState().GenLoadCount, Value(2));
        QCOMPARE(sharedState().PaveLoadCount, Value(1));
        QCOMPARE(sharedState().MatLoadCount, Value(1));
        QCOMPARE(sharedState().PastTrafficIncluded, Value(0));
        QVERIFY(form<FRMGEN>().ZONE[2]->Value());
        QVERIFY(form<FRMGEN>().SUGCLASS[1]->Value());
        QVERIFY(form<frmpave>().Option1[2]->Value() && form<frmpave>().Option4->Value());
        QVERIFY(form<frmmat>().Option1[2]->Value());
        // Loaded fractions show without a leading zero and with the leading blank: " .5", " .35".
        QCOMPARE(form<frmpave>().Text4->text(), QString(" .5"));
        QCOMPARE(form<frmpave>().Text2[0]->text(), QString(" .35"));
    }

    // A file cut off, with a count, code or option number the save never writes, with a material
    // code the materials form never stores for its layer, or larger than any project file stores
    // nothing and fills no window.
    void unreadableFileStoresNothing() {
        const std::string whole = fixture("full_ac.inp");
        // Replaces the first occurrence of a marker. Each marker must occur in the fixture, or
        // find returns npos and replace throws.
        const auto replaced = [&](const std::string& from, const std::string& to) {
            std::string bytes = whole;
            bytes.replace(bytes.find(from), from.size(), to);
            return bytes;
        };
        // The marker is the layer-count line followed by the first modulus line, so the rows can
        // change the count alone.
        const std::string threeLayers = "\r\n 3 \r\n 500";
        const std::string zoneAndSoil = "\r\n 3 \r\n 2 \r\n 0 \r\nTest";
        const struct {
            const char* name;
            std::string bytes;
        } files[] = {
            {"cut off", whole.substr(0, whole.size() / 2)},
            {"seven layers", replaced(threeLayers, "\r\n 7 \r\n 500")},
            {"-3E+09 layers", replaced(threeLayers, "\r\n-3E+09 \r\n 500")},
            {"zone 7", replaced(zoneAndSoil, "\r\n 7 \r\n 2 \r\n 0 \r\nTest")},
            {"zone beyond any double", replaced(zoneAndSoil, "\r\n 10E9223372036854775807 \r\n 2 \r\n 0 \r\nTest")},
            {"failure mode 4", replaced("\r\n 3 \r\n 1             1             1", "\r\n 4 \r\n 1             1             1")},
            {"a subgrade coded as a treated base", replaced(" .45 \r\n 0 \r\n 3 \r\n", " .45 \r\n 5 \r\n 0 \r\n")},
            {"larger than a project file", whole + std::string(kMaxProjectFileBytes, ' ')},
        };
        for (const auto& c : files) {
            qInfo("case: %s", c.name);
            cleanup();
            init();
            Main1& m = mainWindow(false);
            // The state the load's own reset leaves. A reset after a reset leaves the Asphalt
            // Institute coefficients at 0 (their options are selected already), so two are run.
            ResetAllData(false);
            ResetAllData(false);
            // The windows are created now, so their captions and boxes exist in the snapshot the
            // failed load has to leave untouched.
            form<FRMINPUT>();
            form<frmpave>();
            form<frmmat>();
            form<frmmodels>();
            form<FRMGEN>();
            // A path from an earlier load must survive a refused file.
            sharedState().InputFilePath = "earlier.inp";
            const ProjectData data = projectData();
            const SharedState shared = sharedState();
            const QString paveCaption = form<frmpave>().Caption();
            const QString text1 = form<frmpave>().Text1[0]->text();
            const QString path = writeInp(dir, "bad.inp", c.bytes);
            ui.script().expectFileDialog(FileDialogRequest::Open, "Open inp. File", path);
            ui.script().expectMsgBox("Can't open the file", vbOKOnly, "", vbOK);
            m.mnuFileOpen_Click();
            // The record, the shared state, a caption and a box all equal the snapshot. The main
            // caption shows "MAIN : " and the data commands stay off.
            QVERIFY(projectData() == data);
            QVERIFY(sharedState() == shared);
            QCOMPARE(form<frmpave>().Caption(), paveCaption);
            QCOMPARE(form<frmpave>().Text1[0]->text(), text1);
            QCOMPARE(m.Caption(), QString("MAIN : "));
            QVERIFY(!m.mnudatapave->isEnabled() && m.cmdSave->isHidden());
        }
    }

    // ---------------------------------------------------------------- metric

    void metricSaveAndLoad() {
        Main1& m = mainWindow(true);
        ProjectFile f = fullAc();
        // A four-layer section with a bitumen-treated base, in metric units.
        f.NumLayers = 4;
        f.StructureOption = {Value(0), Value(1), Value(0)};
        f.LayerModulus = {Value(3447.5), Value(2758), Value(1000), Value(68.95)};
        f.LayerPoisson = {Value(0.35), Value(0.35), Value(0.4), Value(0.45)};
        f.LayerMaterial = {std::nullopt, std::nullopt, Value(5), Value(0)};
        f.SubgradeMaterialNo = Value(3);
        f.BaseMaterialNo = Value(4);
        f.BaseK = {Value(11), Value(5)};
        f.SubgradeK = {Value(0), Value(0)};
        f.LayerThickness = {Value(50.8), Value(152.4), Value(254)};
        f.ThicknessIncrement = 12.7;
        // 0 degrees Celsius must come through as 32 °F, and must not be read as "no value" in the
        // box.
        f.PavementTemp = 0;
        f.OverlayModulusTemp = 21.1111111111111;
        f.TrafficData[0] = 20.016;
        f.TrafficData[1] = 342.9;
        f.TrafficData[2] = 551.6;
        // With zone 0 ("OTHER") the seasonal rows are kept as read. That makes the seasonal air
        // temperatures checkable.
        f.ClimaticZone = 0;  // "OTHER": the seasonal rows stay as read
        f.SoilClass = 0;
        f.SeasonAirTemp = {Value(-10), Value(10), Value(25), Value(10)};
        const QString in = writeInp(dir, "metric.inp", f);
        ui.script().expectFileDialog(FileDialogRequest::Open, "Open inp. File", in);
        ui.script().expectMsgBox(kReview, vbYesNo, "Open an Existing File", vbNo);
        m.mnuFileOpen_Click();

        const ProjectData& d = projectData();
        const PavementLayersRecord& p = d.PavementLayers;
        // Metric values become US ones in the record. Moduli are divided by 6.895 (3447.5 gives
        // 500), lengths by 25.4 (152.4 gives 6, 12.7 gives 0.5), and temperatures go through ×9/5
        // + 32 (-10 gives 14, 25 gives 77).
        QCOMPARE(p.LayerModulus[0].number(), 3447.5 / 6.895);
        QCOMPARE(p.LayerThickness[1].number(), 152.4 / 25.4);
        QCOMPARE(d.ThicknessIncrement.number(), 12.7 / 25.4);
        QCOMPARE(d.OverlayModulusTemp.number(), 21.1111111111111 * 9 / 5 + 32);
        QCOMPARE(d.PavementTemp.number(), 32.0);
        QCOMPARE(form<frmpave_Metric>().Text5->text(), QString(" 0"));  // 0 C is not "no value"
        // The metric window's boxes still show the metric numbers as entered.
        QCOMPARE(form<frmpave_Metric>().Text1[0]->text(), QString(" 3447.5"));
        QCOMPARE(d.SeasonData.SeasonAirTemp[0].number(), 14.0);
        QCOMPARE(d.SeasonData.SeasonAirTemp[2].number(), 77.0);
        // The base's two values are not converted, and neither is the first traffic entry.
        QCOMPARE(p.BaseK[0], Value(11));  // the bitumen volume is not a modulus
        QCOMPARE(p.BaseK[1], Value(5));
        QCOMPARE(d.TrafficData[0], Value(20.016));  // the tire data stay as entered

        // Saved again: the file's numbers come back to the last of their 15 digits.
        const QString out = dir.filePath("again.inp");
        ui.script().expectFileDialog(FileDialogRequest::Save, "Save inp. File", out);
        ui.script().expectMsgBox("Input File is saved correctly", vbOKOnly, "", vbOK);
        m.MNUFILESAVEFILE_CLICK();
        // A second save converts back. The file values return as first written, within the file's
        // 15 significant digits.
        const ProjectFile again = loadProjectFile(out.toStdString());
        QCOMPARE(again.LayerModulus[0], FileItem(Value(3447.5)));
        QCOMPARE(again.OverlayModulusTemp, Value(21.1111111111111));
        QCOMPARE(again.LayerThickness[1], FileItem(Value(152.4)));
        QCOMPARE(again.BaseK[0], FileItem(Value(11)));
        QCOMPARE(again.TrafficData[2], Value(551.6));
        QCOMPARE(again.SeasonAirTemp[0], Value(-10));
        QCOMPARE(form<frmpave_Metric>().Caption(),
                 "Date Entry Form (1/5): PAVEMENT DATA" + QString(67, ' ') + "File: again.inp");
    }

    // A US file in the metric window: its numbers taken as metric ones, without a word.
    void usFileReadAsMetric() {
        Main1& m = mainWindow(true);
        const QString path = writeInp(dir, "us.inp", fullAc());
        ui.script().expectFileDialog(FileDialogRequest::Open, "Open inp. File", path);
        ui.script().expectMsgBox(kReview, vbYesNo, "Open an Existing File", vbNo);
        m.mnuFileOpen_Click();
        // Only the metric reset runs, and the file's numbers are converted as if they were metric.
        // A 2 in thickness becomes 2/25.4 and a 500 modulus becomes 500/6.895; no message is
        // shown.
        QCOMPARE(resets, std::vector<bool>{true});
        const ProjectData& d = projectData();
        QCOMPARE(d.PavementLayers.LayerThickness[0].number(), 2 / 25.4);
        QCOMPARE(d.PavementLayers.LayerModulus[0].number(), 500 / 6.895);
        QCOMPARE(d.TrafficData[0], Value(4500));
        QCOMPARE(form<FRMGEN_Metric>().Text1[0]->text(), QString(" 4500"));
        QVERIFY(form<FRMINPUT_Metric>().MANUALLY->Value());
        // The US pavement window is never created by a load in the metric window.
        QVERIFY(!forms().isLoaded<frmpave>());
    }

    // ---------------------------------------------------------------- unit switch and routes

    void unitSwitch() {
        Main1& us = mainWindow(false);
        us.Show();
        ui.script().expectMsgBox("If you go to Metric System, your data will be lost, if any. Are you sure?", vbYesNo,
                                 "Warning Message", vbNo);
        // No to the warning leaves everything as it was: no reset, no metric window, and the US
        // window still showing.
        us.mnuSystem_Click();
        QVERIFY(resets.empty());
        QVERIFY(!forms().isLoaded<Main1_Metric>());
        QVERIFY(us.isVisible());

        // The reset runs before the other main window exists, so its start-up values come last.
        std::vector<bool> metricLoadedAtReset;
        // This hook also notes whether the metric window existed at each reset. It captures locals
        // by reference, which cleanup makes harmless by restoring the plain reset.
        Main1::resetStep = [&](bool metric) {
            resets.push_back(metric);
            metricLoadedAtReset.push_back(forms().isLoaded<Main1_Metric>());
            ResetAllData(metric);
        };
        // Typing 7 in the second thickness box goes through its handler into the record, as the
        // check just after shows.
        projectData().PavementLayers.NumLayers = 3;
        form<frmpave>().Text3[1]->setText("7");  // a US thickness typed before the switch
        const Value usThickness = projectData().PavementLayers.LayerThickness[1];
        QCOMPARE(usThickness, Value(7));
        ui.script().expectMsgBox("If you go to Metric System, your data will be lost, if any. Are you sure?", vbYesNo,
                                 "Warning Message", vbYes);
        us.mnuSystem_Click();
        // One metric reset, run before the metric window is created. The window's own start-up
        // values are therefore applied after it, as with the 5 layers checked below.
        QCOMPARE(resets, std::vector<bool>{true});
        QCOMPARE(metricLoadedAtReset, std::vector<bool>{false});
        // The unit system reads 2 after switching to metric and 1 after switching back, as the two
        // checks in this test show.
        QCOMPARE(shell::UnitSystem(), std::optional<qint16>(2));
        QCOMPARE(projectData().PavementLayers.NumLayers, Value(5));
        Main1& metric = form<Main1_Metric>();
        QVERIFY(metric.isVisible() && !us.isVisible());

        // The English-system warning ends in two question marks, and the script has to match it
        // exactly.
        ui.script().expectMsgBox("If you go to English System, your data will be lost, if any. Are you sure??",
                                 vbYesNo, "Warning Message", vbYes);
        metric.mnuSystem_Click();
        QCOMPARE(resets, std::vector<bool>({true, false}));
        QCOMPARE(shell::UnitSystem(), std::optional<qint16>(1));
        QVERIFY(us.isVisible() && !metric.isVisible());
        // Back in US units the data typed before is gone, from the box and from the project.
        QCOMPARE(form<frmpave>().Text3[1]->text(), QString());
        QVERIFY(projectData().PavementLayers.LayerThickness[1] != usThickness);
    }

    void routesReachTheCommands() {
        for (const bool metric : {false, true}) {
            Main1& m = mainWindow(metric);
            // The menu item, the button and the toolbar's "load" key each have to reach Open. Each
            // gets a cancelled open dialog.
            const std::vector<std::function<void()>> loads = {[&] { m.mnufileopen->trigger(); },
                                                              [&] { m.cmdOpen->click(); },
                                                              [&] { m.Toolbar1->button("load")->trigger(); }};
            for (const auto& load : loads) {
                ui.script().expectFileDialog(FileDialogRequest::Open, "Open inp. File", std::nullopt);
                load();
            }
            // These are turned on by hand so that the save routes are enabled and visible.
            m.mnufilesavefile->setEnabled(true);
            m.cmdSave->setVisible(true);
            for (const auto& save : {std::function<void()>([&] { m.mnufilesavefile->trigger(); }),
                                     std::function<void()>([&] {
                                         m.cmdSave->setVisible(true);
                                         m.cmdSave->click();
                                     })}) {
                ui.script().expectFileDialog(FileDialogRequest::Save, "Save inp. File", std::nullopt);
                save();
            }
            // No is scripted so the switch route reaches its question without resetting or
            // changing windows.
            ui.script().expectMsgBox(metric ? "If you go to English System, your data will be lost, if any. Are you sure??"
                                            : "If you go to Metric System, your data will be lost, if any. Are you sure?",
                                     vbYesNo, "Warning Message", vbNo);
            m.mnuSystem->trigger();
            // Every expected dialog was used, so each route really reached its command.
            QVERIFY(ui.script().scriptUsedUp());
        }
    }
};

// QtTest runs each private slot in turn, with init before it and cleanup after it.
QTEST_MAIN(TestProjectCommands)
#include "test_project_commands.moc"
