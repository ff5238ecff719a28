// The single-location run from the main windows of both unit systems, with an engine of the
// test's own or the real CALCORE, and the results, strains and adjusted-moduli windows it leads to.
#include <QtTest>
#include <QTemporaryDir>
#include <QLibrary>
#include <QLineEdit>
#include <QMouseEvent>

#include "app/project_data.h"
#include "app/textfile.h"
#include "shell/ui/main1.h"
#include "shell/ui/shell_links.h"
#include "input/ui/frm_eadjusted.h"
#include "input/ui/frmgen.h"
#include "input/ui/frmmat.h"
#include "input/ui/frmpave.h"
#include "results/ui/strain_window.h"
#include "app/engine_outputs.h"
#include "run/ui/engine_call.h"
#include "run/ui/frminput.h"
#include "run/ui/frmresult.h"
#include "run/ui/single_run.h"
#include "tests/run/sections.h"
#include "tests/support/files.h"
#include "tests/support/modal_step.h"
#include "tests/support/scripted_qtest.h"

using namespace korvex;
using run::test::kSections;
using testing::writeBytes;

namespace {

const char* const kDone = "Note: The calculation is successfully completed";
const char* const kPastDamageWarning =
    "Damage due to past traffic in the existing asphalt layer is more than 1.0 (no remaining life). The program "
    "has reverted the existing AC layer to gravel with E=100 ksi. It is recommended that you re-design using the "
    "feature of revert to gravel in the 'PAVEMENT' screen and enter your choice of design E-Revert value.";

std::string readText(const QString& path) {
    try {
        return textfile::readFile(path.toStdString());
    } catch (const textfile::Error&) {
        return {};
    }
}

// An OLAY.TMP line as the engine writes it.
std::string overlayLine(double thickness, double dama2, double dama22) {
    char line[128];
    std::snprintf(line, sizeof line, "%5.2f  %8.5f  %8.5f  %8.5f  %8.5f  %8.5f\r\n", thickness, 0.91234, dama2, 0.0,
                  0.12345, dama22);
    return line;
}

frmpave& pave(bool metric) { return testing::twin<frmpave, frmpave_Metric>(metric); }
Main1& mainWindow(bool metric) { return testing::twin<Main1, Main1_Metric>(metric); }
FRMResult& results(bool metric) { return testing::twin<FRMResult, FRMResult_Metric>(metric); }
FRMINPUT& designCaseWindow(bool metric) { return testing::twin<FRMINPUT, FRMINPUT_Metric>(metric); }

QStringList labels(const FRMResult& w) {
    QStringList out;
    for (const Label* l : w.Label2) out << l->Caption();
    return out;
}

// A modal window that closes at once: the main window then becomes active again and runs its
// activation step.
class frmProbe : public Form {
    Q_OBJECT
public:
    frmProbe() : Form("frmProbe") {}
};
void activateAgain() {
    QTimer::singleShot(0, [] { form<frmProbe>().Hide(); });
    form<frmProbe>().showModal();
}

}  // namespace

class TestSingleRun : public QObject {
    Q_OBJECT
    testing::UiSession ui;
    QTemporaryDir folder;
    QString pastedPave;  // PAVE.DAT as the engine found it

    QString file(const char* name) const { return folder.filePath(name); }

    // The main window shown and a project of a reference section, its structure selected on the
    // pavement form (which the run reads) and the gravel box as asked.
    Main1& prepare(bool metric, int section = 0, bool gravel = false) {
        Main1& m = mainWindow(metric);
        m.Show();
        frmpave& p = pave(metric);
        p.Option1[kSections[section].structure]->setValue(true);
        p.revertogravel->setValue(gravel ? CheckBox::Checked : CheckBox::Unchecked);
        projectData() = run::test::project(kSections[section]);
        if (metric) {
            // The metric run reads the tire data from the general-data form's boxes; storing one box
            // stores them all, so the texts are taken before the first is typed.
            const ProjectData project = projectData();
            FRMGEN& general = form<FRMGEN_Metric>();
            for (std::size_t i = 0; i < 7; ++i)
                general.Text1[i]->setText(QString::fromStdString(project.TrafficData[i].text()));
        }
        return m;
    }

    // An engine that writes the given OLAY.TMP line (nothing when empty) and says `said`.
    void engineWrites(const std::string& olay, const std::string& said = {}) {
        setEngineEntry([this, olay, said] {
            pastedPave = QString::fromStdString(readText("PAVE.DAT"));
            if (!olay.empty()) writeBytes("OLAY.TMP", olay);
            if (!said.empty()) std::printf("%s\n", said.c_str());
            std::fflush(stdout);
        });
    }

    // Runs from the menu; the results window, when the run opens it, is closed at once.
    bool runShowsResults(bool metric) {
        Main1& m = mainWindow(metric);
        return metric ? testing::showsModally<FRMResult_Metric>([&] { m.MNURESRUN_Click(); })
                      : testing::showsModally<FRMResult>([&] { m.MNURESRUN_Click(); });
    }

    void expectRunError(const QString& text) { ui.script().expectMsgBox(text, vbOKOnly, "RUN ERROR", vbOK); }

    // The one message box an action shows, for texts that carry the system's own wording of a
    // failure: the box is not scripted, but its caption and buttons are checked here.
    QString onlyRunError(const std::function<void()>& action) {
        QStringList unexpected;
        ui.script().setFailureHandler([&](const QString& f) { unexpected << f; });
        const std::size_t before = ui.script().messages().size();
        action();
        ui.script().setFailureHandler(testing::failTest());
        const auto& shown = ui.script().messages();
        if (shown.size() != before + 1 || unexpected.size() != 1) return "(not one box)";
        if (shown.back().caption != "RUN ERROR" || shown.back().buttons != vbOKOnly) return "(not a RUN ERROR box)";
        return shown.back().prompt;
    }

private slots:
    void initTestCase_data() { testing::addUnitSystemRows(); }
    void init() {
        ui.startAfresh(folder.path());
        setEngineEntry({});
        pastedPave.clear();
        for (const char* name : {"PAVE.DAT", "OLAY.TMP", "LIFE.OUT", "RESULTS.OUT"}) QFile::remove(file(name));
    }
    void cleanup() {
        ui.finish();
        setEngineEntry({});
    }

    // First of all, while no library is bound yet.
    void aMissingLibraryIsARunError() {
        QFETCH_GLOBAL(bool, metric);
        Main1& m = prepare(metric);
        bool shown = true;
        const QString text = onlyRunError([&] { shown = runShowsResults(metric); });
        QVERIFY(!shown);
        QVERIFY2(text.startsWith("The engine library CALCORE cannot be loaded"), qPrintable(text));
        QVERIFY(!m.lbl_Wait_Msg->isVisible());
        QVERIFY(!services().WaitPointer());
    }

    void resultLabelsOfTheRun_data() {
        QTest::addColumn<double>("dama22");
        QTest::addColumn<bool>("gravel");
        QTest::addColumn<QString>("oldAc");
        QTest::addColumn<bool>("warns");
        QTest::addColumn<QString>("pastDamage");
        QTest::newRow("past damage 1.5") << 1.5 << false << "N/A" << true << "1.5";
        QTest::newRow("past damage 1") << 1.0 << false << "0.45" << false << "1";
        QTest::newRow("treated as gravel") << 1.5 << true << " N/A" << false << "1.5";
        QTest::newRow("treated as gravel, intact") << 0.25 << true << " N/A" << false << "0.25";
    }
    void resultLabelsOfTheRun() {
        QFETCH_GLOBAL(bool, metric);
        QFETCH(double, dama22);
        QFETCH(bool, gravel);
        QFETCH(QString, oldAc);
        QFETCH(bool, warns);
        QFETCH(QString, pastDamage);
        Main1& m = prepare(metric, 0, gravel);
        engineWrites(overlayLine(3.5, 0.45, dama22));
        ui.script().expectMsgBox(kDone, vbOKOnly, "", vbOK);
        if (warns) ui.script().expectMsgBox(kPastDamageWarning, vbOKOnly, "", vbOK);
        QVERIFY(runShowsResults(metric));
        const QStringList shown = labels(results(metric));
        QCOMPARE(shown.at(0), metric ? QString("88.90") : QString("3.5"));
        QCOMPARE(shown.mid(1), QStringList({"0.91234", oldAc, "0", "0.12345", pastDamage}));
        QCOMPARE(sharedState().OverlayResult.Dama22, Value(dama22));
        QCOMPARE(m.StatusBar1->panelText(2), QString("Finished"));
        QVERIFY(!m.lbl_Wait_Msg->isVisible());
        QVERIFY(!services().WaitPointer());
        QCOMPARE(shell::InputMode(), std::optional<qint16>(0));
        // The engine read the project's file, written before the call.
        QCOMPARE(pastedPave.count("\r\n"), 38);
    }

    void noOverlayAndMetricTireData() {
        QFETCH_GLOBAL(bool, metric);
        prepare(metric);
        if (metric) {
            // Typed on the metric general-data form, which stores them as typed.
            FRMGEN& general = form<FRMGEN_Metric>();
            general.Text1[0]->setText("20.016");
            general.Text1[1]->setText("342.9");
            general.Text1[2]->setText("551.6");
            QCOMPARE(projectData().TrafficData[0], Value(20.016));
        }
        // Two runs in a row: each converts what the boxes hold, never the converted values again.
        for (int run = 0; run < 2; ++run) {
            engineWrites(overlayLine(0, 0.45, 0.25));
            ui.script().expectMsgBox(kDone, vbOKOnly, "", vbOK);
            QVERIFY(runShowsResults(metric));
            QCOMPARE(results(metric).Label2[0]->Caption(), metric ? QString(".00") : QString("0"));
            const QStringList lines = pastedPave.split("\r\n");
            QCOMPARE(lines.at(3), metric ? QString(" 4500  13.5  80  1000000  0  18.4  4 ")
                                         : QString(" 6000  14  120  1000000  0  18.4  4 "));
        }
        if (metric) {
            QCOMPARE(sharedState().TrafficInUsUnits, Value(1));
            // The form stores a box again: the project holds the three as typed once more.
            form<FRMGEN_Metric>().Text1[3]->setText("2000000");
            QCOMPARE(sharedState().TrafficInUsUnits, Value(0));
            QCOMPARE(projectData().TrafficData[0], Value(20.016));
            QCOMPARE(projectData().TrafficData[2], Value(551.6));
        }
    }

    void neverAnEarlierResult_data() {
        QTest::addColumn<QString>("olay");
        QTest::addColumn<QString>("said");
        QTest::addColumn<QString>("reason");
        QTest::newRow("engine could not read its input")
            << "" << "FILE WAS NOT FOUND: PAVE.DAT" << "FILE WAS NOT FOUND: PAVE.DAT";
        QTest::newRow("asterisks") << " 3.50  ********   0.45000   0.00000   0.12345   0.25000\r\n" << ""
                                   << "A RESULT IS TOO LARGE TO BE REPORTED";
        QTest::newRow("short") << " 3.50   0.91234\r\n" << "" << "THE RESULT FILE IS INCOMPLETE";
        QTest::newRow("nothing written, nothing said") << "" << "" << "NO RESULT FILE WAS WRITTEN";
    }
    void neverAnEarlierResult() {
        QFETCH_GLOBAL(bool, metric);
        QFETCH(QString, olay);
        QFETCH(QString, said);
        QFETCH(QString, reason);
        Main1& m = prepare(metric);
        // The last run's result and its file.
        OverlayResultRecord last;
        last.OverlayThickness = 2;
        last.Dama22 = 0.5;
        sharedState().OverlayResult = last;
        writeBytes(file("OLAY.TMP"), overlayLine(2, 0.1, 0.5));
        engineWrites(olay.toStdString(), said.toStdString());
        expectRunError(QString("DAMAGE RATIOS CAN NOT BE REPORTED\n") + reason);
        QVERIFY(!runShowsResults(metric));
        QCOMPARE(sharedState().OverlayResult, last);
        QVERIFY(!forms().isLoaded<FRMResult>() && !forms().isLoaded<FRMResult_Metric>());
        QVERIFY(!m.lbl_Wait_Msg->isVisible());
        QVERIFY(!services().WaitPointer());
        // The result commands came on all the same.
        QVERIFY(m.MNURESSHOW->isVisible() && m.MNURESPRN->isEnabled() && !m.Summary->isEnabled());
    }

    void inputErrorEndsTheRunBeforeTheEngine() {
        QFETCH_GLOBAL(bool, metric);
        Main1& m = prepare(metric);
        writeBytes(file("PAVE.DAT"), "last run\r\n");
        projectData().TrafficData[5] = 0;
        bool called = false;
        setEngineEntry([&] { called = true; });
        ui.script().expectMsgBox("INVALID SHIFT FACTOR", vbOKCancel, "INPUT ERROR", vbCancel);
        QVERIFY(!runShowsResults(metric));
        QVERIFY(!called);
        QVERIFY(!QFile::exists(file("PAVE.DAT")));
        QVERIFY(!m.lbl_Wait_Msg->isVisible());
        QVERIFY(!services().WaitPointer());
        QVERIFY(m.cmdShow->isVisibleTo(&m) && m.cmdPrint->isVisibleTo(&m));
    }

    // A folder where the run must delete a result file or write its engine input: the run ends
    // before the engine with the reason, and the wait label and pointer are put back.
    void aFileTheRunCannotReplace_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("reason");
        QTest::newRow("result file") << "RESULTS.OUT" << "The result file RESULTS.OUT of the last run cannot be deleted";
        QTest::newRow("engine input") << "PAVE.DAT" << "The engine input file PAVE.DAT cannot be written";
    }
    void aFileTheRunCannotReplace() {
        QFETCH_GLOBAL(bool, metric);
        QFETCH(QString, name);
        QFETCH(QString, reason);
        Main1& m = prepare(metric);
        QDir(folder.path()).mkdir(name);
        bool called = false;
        setEngineEntry([&] { called = true; });
        bool shown = true;
        const QString text = onlyRunError([&] { shown = runShowsResults(metric); });
        QVERIFY(!shown);
        QVERIFY(!called);
        QVERIFY2(text.startsWith(reason), qPrintable(text));
        QVERIFY(!m.lbl_Wait_Msg->isVisible());
        QVERIFY(!services().WaitPointer());
        QDir(folder.filePath(name)).removeRecursively();
    }

    void resultsWindowLoadStepAndWarning() {
        QFETCH_GLOBAL(bool, metric);
        prepare(metric);
        engineWrites(overlayLine(2.5, 0.45, 1.00001));
        ui.script().expectMsgBox(kDone, vbOKOnly, "", vbOK).expectMsgBox(kPastDamageWarning, vbOKOnly, "", vbOK);
        QVERIFY(runShowsResults(metric));
        QCOMPARE(results(metric).Label2[0]->Caption(), metric ? QString("63.50") : QString("2.5"));

        // The close box discards the window; Show Results builds it afresh from the overlay result.
        FRMResult& w = results(metric);
        w.close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!forms().isLoaded<FRMResult>() && !forms().isLoaded<FRMResult_Metric>());
        ui.script().expectMsgBox(kPastDamageWarning, vbOKOnly, "", vbOK);
        Main1& m = mainWindow(metric);
        const bool shown = metric ? testing::showsModally<FRMResult_Metric>([&] { m.MNURESSHOW_Click(); })
                                  : testing::showsModally<FRMResult>([&] { m.MNURESSHOW_Click(); });
        QVERIFY(shown);
        QCOMPARE(labels(results(metric)),
                 QStringList({metric ? " 63.5" : " 2.5", " .91234", " .45", " 0", " .12345", " 1.00001"}));

        // OK hides it with its labels and clears the status text.
        m.StatusBar1->setPanelText(2, "Finished");
        results(metric).Command1_Click();
        QVERIFY(!results(metric).isVisible());
        QCOMPARE(m.StatusBar1->panelText(2), QString());
    }

    void showResultsBeforeAnyRun() {
        QFETCH_GLOBAL(bool, metric);
        Main1& m = prepare(metric);
        ui.script().expectMsgBox(kNoResultsYet, vbOKOnly, "", vbOK);
        m.MNURESSHOW_Click();
        QVERIFY(!forms().isLoaded<FRMResult>() && !forms().isLoaded<FRMResult_Metric>());
    }

    void showStrainsReadsWhatTheRunWrote() {
        QFETCH_GLOBAL(bool, metric);
        prepare(metric, 1);  // bitumen-treated base
        testing::twin<frmmat, frmmat_Metric>(metric).Option2[3]->setValue(true);
        projectData().PavementLayers.LayerMaterial[2] = 5;
        OverlayResultRecord r;
        r.OverlayThickness = 3.5;
        r.Dama22 = 0.5;
        sharedState().OverlayResult = r;
        FRMResult& w = results(metric);
        const auto showStrains = [&] {
            return testing::twinShowsModally<frm_strains, frm_StrMet>(metric, [&] { w.cmd_strain_Click(); });
        };

        // Four groups a season, as the engine writes them for this section.
        std::string life;
        for (int s = 1; s <= 4; ++s)
            for (int g = 1; g <= 4; ++g) life += " " + std::to_string(g) + " " + std::to_string(10 * s + g) + " 1E+12\r\n";
        writeBytes(file("LIFE.OUT"), life);
        QVERIFY(showStrains());
        QCOMPARE(sharedState().StrainResult.StrainEt3[2], Value(23));
        QCOMPARE(sharedState().StrainResult.StrainEc[4], Value(44));

        // Past damage as written: 1.00000 means the engine wrote no old-asphalt groups; the file
        // of four groups is not this run's, and no strain window opens.
        sharedState().OverlayResult.Dama22 = 1.0;
        ui.script().expectMsgBox(run::kStrainsUnreadable, vbOKOnly, "", vbOK);
        QVERIFY(!showStrains());
        QCOMPARE(sharedState().StrainResult.StrainEc[4], Value(44));
    }

    void adjustedModuliWindow() {
        QFETCH_GLOBAL(bool, metric);
        prepare(metric, 2);  // "BS ONLY"
        const std::string line = "         0.350E+06   0.457E+05   0.200E+05   0.800E+04   \r\n";
        writeBytes(file("RESULTS.OUT"), line + line + line + line);
        // What the window shows, read while it is open; it is closed before anything is compared.
        bool shown = false;
        QStringList texts;
        const auto read = [&](frm_EAdjusted& w) {
            shown = w.isVisible();
            texts = {w.Text1[0]->text(), w.Text2[1]->text(), w.Text3[2]->text(),
                     w.Text4[3]->text(), w.Text5[3]->text(), w.Label10[1]->Caption()};
            w.Command1_Click();
        };
        QTimer::singleShot(0, [&] {
            if (metric) read(form<frm_EadjustedMet>());
            else read(form<frm_EAdjusted>());
        });
        results(metric).Label3_Click();
        QVERIFY(shown);
        QCOMPARE(texts, (metric ? QStringList{"2413.25", "315.1", "137.9", "N/A", "55.16", "12.7777777777778"}
                                : QStringList{"350", "45.7", "20", "N/A", "8", "55"}));

        QFile::remove(file("RESULTS.OUT"));
        ui.script().expectMsgBox(run::kModuliUnreadable, vbOKOnly, "", vbOK);
        results(metric).Label3_Click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!forms().isLoaded<frm_EAdjusted>() && !forms().isLoaded<frm_EadjustedMet>());
    }

    // The design case decides which run the main window offers; a single-location run gives the
    // existing layers' boxes back to the pavement form.
    void designCasePaths() {
        QFETCH_GLOBAL(bool, metric);
        Main1& m = prepare(metric);
        designCaseWindow(metric).AUTO->setValue(true);
        activateAgain();
        QVERIFY(!m.MNURESRUN->isEnabled());
        shell::setInputMode(1);
        QStringList routes;
        connect(&m, &Main1::routeTaken, [&](const QString& t) { routes << t; });
        m.holdBuiltRoutes = true;
        m.MNURESSHOW_Click();  // the location results are not this window's
        m.holdBuiltRoutes = false;
        QCOMPARE(routes, QStringList{metric ? "frm_Output_Metric" : "frm_Output_M"});

        // The multiple-location case had disabled the existing layers' moduli and the temperature.
        designCaseWindow(metric).MANUALLY->setValue(true);  // empties the existing layers' boxes
        projectData() = run::test::project(kSections[0]);
        frmpave& p = pave(metric);
        for (int i = 1; i <= 4; ++i) p.Text1[i]->setEnabled(false);
        p.Text5->setEnabled(false);
        activateAgain();
        QVERIFY(m.MNURESRUN->isEnabled());
        engineWrites(overlayLine(3.5, 0.45, 0.25));
        ui.script().expectMsgBox(kDone, vbOKOnly, "", vbOK);
        const bool shown = metric ? testing::showsModally<FRMResult_Metric>([&] { m.MNURESRUN->trigger(); })
                                  : testing::showsModally<FRMResult>([&] { m.MNURESRUN->trigger(); });
        QVERIFY(shown);
        QCOMPARE(shell::InputMode(), std::optional<qint16>(0));
        for (int i = 1; i <= 4; ++i) QVERIFY(p.Text1[i]->isEnabled());
        QVERIFY(p.Text5->isEnabled());
    }

    void captionsShowWhole() {
        QFETCH_GLOBAL(bool, metric);
        prepare(metric);
        OverlayResultRecord r;
        r.OverlayThickness = 12.5;
        r.Dama1 = r.Dama2 = r.Dama3 = r.Dama4 = r.Dama22 = 0.12345;
        sharedState().OverlayResult = r;
        const std::string line = "         0.350E+06   0.457E+05   0.200E+05   0.800E+04   0.100E+05   \r\n";
        writeBytes(file("RESULTS.OUT"), line + line + line + line);
        projectData().SeasonData.SeasonAirTemp[1] = 55;
        FRMResult& w = results(metric);
        QWidget* adjusted = metric ? static_cast<QWidget*>(&form<frm_EadjustedMet>()) : &form<frm_EAdjusted>();
        const auto check = [](QWidget* window) {
            for (QWidget* c : window->findChildren<QWidget*>()) {
                const auto* label = qobject_cast<QLabel*>(c);
                const auto* button = qobject_cast<QAbstractButton*>(c);
                const auto* box = qobject_cast<QLineEdit*>(c);
                if (!label && !button && !box) continue;
                const QString text = label ? label->text() : button ? button->text() : box->text();
                if (text.isEmpty()) continue;
                const int needed = label ? label->sizeHint().width() : c->fontMetrics().horizontalAdvance(text) + 8;
                QVERIFY2(needed <= c->width(), qPrintable(window->objectName() + ": " + text));
                QVERIFY2(c->geometry().right() < c->parentWidget()->width(), qPrintable(text));
                QVERIFY2(c->geometry().bottom() < c->parentWidget()->height(), qPrintable(text));
            }
        };
        check(&w);
        // The link at its hover look.
        QMouseEvent move(QEvent::MouseMove, QPointF(2, 2), w.Label3->mapToGlobal(QPointF(2, 2)), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(w.Label3, &move);
        QVERIFY(w.Label3->font().bold());
        check(&w);
        // Back over the frame: regular again.
        QMouseEvent away(QEvent::MouseMove, QPointF(2, 2), w.Frame1->mapToGlobal(QPointF(2, 2)), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(w.Frame1, &away);
        QVERIFY(!w.Label3->font().bold());
        check(adjusted);
    }

    // After a run the user prints the report from the menu, "Print Results" and the results
    // window, saves it as text, and opens the strain window and prints it.
    void afterARunTheReportsAndStrainsAreAtHand() {
        QFETCH_GLOBAL(bool, metric);
        designCaseWindow(metric).MANUALLY->setValue(true);  // a single location
        Main1& m = prepare(metric, 1);                      // five layers, bitumen-treated base
        testing::twin<frmmat, frmmat_Metric>(metric).Option2[3]->setValue(true);
        std::string moduli, life;
        for (int s = 1; s <= 4; ++s) {
            moduli += "         0.123E+07   0.200E+06   0.150E+06   0.300E+05   0.100E+05   \r\n";
            for (int g = 1; g <= 4; ++g) life += " " + std::to_string(g) + " " + std::to_string(10 * s + g) + " 1E+12\r\n";
        }
        setEngineEntry([=] {
            writeBytes("OLAY.TMP", overlayLine(3.5, 0.45, 0.25));
            writeBytes("RESULTS.OUT", moduli);
            writeBytes("LIFE.OUT", life);
        });
        ui.script().expectMsgBox(kDone, vbOKOnly, "", vbOK);
        QVERIFY(runShowsResults(metric));

        const auto documentsOf = [&](const std::function<void()>& action) {
            const int before = ui.script().printedDocuments().size();
            action();
            return ui.script().printedDocuments().mid(before);
        };
        QCOMPARE(documentsOf([&] { m.MNURESPRN->trigger(); }).size(), 2);
        ui.script().expectPrinterDialog(true);
        QCOMPARE(documentsOf([&] { m.cmdPrint->click(); }).size(), 2);
        ui.script().setPdfOutput(true);
        ui.script().expectPrinterDialog(true);
        const QStringList pdf = documentsOf([&] { results(metric).Command3->click(); });
        QCOMPARE(pdf.size(), 1);
        QCOMPARE(ScriptedServices::pageCount(pdf.first()), 2);

        const QString text = file("report.txt");
        ui.script().expectFileDialog(FileDialogRequest::Save, "Save Output File (*.txt)", text);
        results(metric).Command4->click();
        QVERIFY(readText(text).find(metric ? "E (MPa)       8480.85       8480.85" : "E (ksi)        1230          1230 ") !=
                std::string::npos);

        bool shown = false;
        QStringList printed;
        QTimer::singleShot(0, [&] {
            StrainWindow& s = metric ? static_cast<StrainWindow&>(form<frm_StrMet>()) : form<frm_strains>();
            shown = s.isShownModal() && s.strainBoxes(3)[1]->text() == "23";
            printed = documentsOf([&] { s.Command3->click(); });
            s.Command1->click();
        });
        results(metric).cmd_strain->click();
        QVERIFY(shown);
        QCOMPARE(printed.size(), 1);
        QVERIFY(ui.script().messages().size() == 1);  // the run's note only
    }

    // Last: binds the real library, which stays bound.
    void oneRunWithTheRealEngine() {
        QFETCH_GLOBAL(bool, metric);
        const QString library = file("libCALCORE.so");
        if (!QFile::exists(library)) QVERIFY(QFile::copy(QDir(KORVEX_BIN_DIR).filePath("libCALCORE.so"), library));
        prepare(metric);
        ui.script().expectMsgBox(kDone, vbOKOnly, "", vbOK);
        QVERIFY(runShowsResults(metric));
        QVERIFY(sharedState().OverlayResult.OverlayThickness.number() >= 5.5);
        for (const char* name : {"OLAY.TMP", "LIFE.OUT", "RESULTS.OUT"}) QVERIFY2(QFile::exists(file(name)), name);
    }

    // The real engine that cannot read its input says what it could not read, and the run shows
    // it under its error: a value no 32-bit real holds, or an input file gone before the engine
    // reads it.
    void theRealEngineSaysWhatItCouldNotRead_data() {
        QTest::addColumn<bool>("inputGone");
        QTest::addColumn<QString>("reason");
        QTest::newRow("future ESALs of 1E300")
            << false << "PAVE.DAT CANNOT BE READ: LINE 4, ITEM 4: 1E+300 IS NOT A NUMBER A 32-BIT REAL CAN HOLD";
        QTest::newRow("no input file") << true << "FILE WAS NOT FOUND: PAVE.DAT";
    }
    void theRealEngineSaysWhatItCouldNotRead() {
        QFETCH_GLOBAL(bool, metric);
        QFETCH(bool, inputGone);
        QFETCH(QString, reason);
        const QString library = file("libCALCORE.so");
        if (!QFile::exists(library)) QVERIFY(QFile::copy(QDir(KORVEX_BIN_DIR).filePath("libCALCORE.so"), library));
        Main1& m = prepare(metric);
        if (inputGone) {
            // The library the run binds, called once the input it wrote is gone.
            QLibrary engine(library);
            const auto fortdll = reinterpret_cast<void (*)()>(engine.resolve("FORTDLL"));
            QVERIFY(fortdll);
            setEngineEntry([fortdll] {
                QFile::remove("PAVE.DAT");
                fortdll();
            });
        } else {
            projectData().TrafficData[3] = 1e300;
        }
        expectRunError("DAMAGE RATIOS CAN NOT BE REPORTED\n" + reason);
        QVERIFY(!runShowsResults(metric));
        QVERIFY(!QFile::exists(file("OLAY.TMP")));
        QVERIFY(!m.lbl_Wait_Msg->isVisible());
    }
};

QTEST_MAIN(TestSingleRun)
#include "test_single_run.moc"
