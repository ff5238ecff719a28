// The design-case window in both unit systems: its first state, the two options and what they do
// to the pavement form, the lamp, OK with its two questions, the structure taken from a loaded
// file, the state kept between visits and the close box, and the commands the main window offers
// after each visit.
#include <QtTest>
#include <QTemporaryDir>

#include "app/project_data.h"
#include "shell/ui/main1.h"
#include "shell/ui/shell_links.h"
#include "input/ui/frmpave.h"
#include "app/etf_file.h"
#include "shell/ui/reset_all_data.h"
#include "run/ui/frminput.h"
#include "tests/input/ui/pave_test_support.h"
#include "tests/support/modal_step.h"
#include "tests/support/scripted_qtest.h"

using namespace korvex;
using testing::pave;
using testing::twin;

namespace {

FRMINPUT& designWindow(bool metric) { return twin<FRMINPUT, FRMINPUT_Metric>(metric); }

Main1& showMain(bool metric) {
    Main1& main = twin<Main1, Main1_Metric>(metric);
    main.Show();
    return main;
}

// Shows the design-case window modally, as New does, and runs `steps` inside it. Returns whether
// the window was still open after the steps (it is then hidden, so that the visit ends).
bool visit(FRMINPUT& w, const std::function<void()>& steps) {
    bool stayed = false;
    QTimer::singleShot(0, [&] {
        steps();
        stayed = w.isVisible();
        if (stayed) w.Hide();
    });
    w.showModal();
    return stayed;
}

// The commands of the main window that follow the design case, by name, as they are enabled.
QStringList enabledCommands(const Main1& m) {
    QStringList on;
    for (const MenuItem* i : {m.mnudatapave, m.MNUDATAMAT, m.Models, m.mnudatagen, m.temadjmnt, m.mnufilesavefile,
                              m.MNURESRUN, m.mnurunfile, m.mnuETFAnother, m.Summary})
        if (i->isEnabled()) on << i->objectName();
    return on;
}

const QStringList kDataCommands = {"mnudatapave", "MNUDATAMAT", "Models", "mnudatagen", "temadjmnt", "mnufilesavefile"};

QStringList commandsFor(const QString& designCase, bool summary) {
    QStringList on;
    if (designCase == "single") on = kDataCommands + QStringList{"MNURESRUN"};
    if (designCase == "multiple") on = kDataCommands + QStringList{"mnurunfile", "mnuETFAnother"};
    if (summary) on << "Summary";
    return on;
}

// The pavement form's boxes of the existing layers that the design case decides.
QList<TextBox*> existingLayerBoxes(frmpave& p) {
    return {p.Text1[1], p.Text1[2], p.Text1[3], p.Text1[4], p.Text3[1], p.Text3[2], p.Text3[3], p.Text5};
}

// Every box with the same text and the same enabled state: that text, else "<mixed>".
QString commonText(const QList<TextBox*>& boxes, bool enabled) {
    for (TextBox* b : boxes)
        if (b->text() != boxes.front()->text() || b->isEnabled() != enabled) return "<mixed>";
    return boxes.front()->text();
}

// What the loader leaves after an accepted file: the location data, the layer structure's
// NumLayers and the path shown in the window of its unit system.
struct FakeLoader {
    QList<bool> calls;
    int layers = 5;
    void operator()(bool metric) {
        calls << metric;
        SharedState& s = sharedState();
        s.NumLocations = 2;
        s.EtfPath = "/data/route";
        projectData().PavementLayers.NumLayers = layers;
        designWindow(metric).txt_ETF->setText("/data/route");
    }
};

// The lamp shown (while the window is) and the colour of the lamp lit in its picture (sampled at the top and the
// bottom lamp).
QString shownLamp(const FRMINPUT& w) {
    const Image* lamp = w.imgRed->isHidden() ? w.imgGreen : w.imgRed;
    if (w.imgRed->isHidden() == w.imgGreen->isHidden()) return "both or none";
    const QImage picture = lamp->Picture().toImage();
    const double step = picture.height() * 0.82 / 3;
    const QColor top = picture.pixelColor(picture.width() / 2, int(1 + step * 0.5));
    const QColor bottom = picture.pixelColor(picture.width() / 2, int(1 + step * 2.5));
    QString lit;
    if (top.red() > 200 && top.green() < 80) lit += "red";
    if (bottom.green() > 180 && bottom.red() < 80) lit += "green";
    return lit;
}

}  // namespace

class TestFrminput : public QObject {
    Q_OBJECT
    testing::UiSession ui;
    FakeLoader loader;
    QList<bool> resets;         // the unit systems of the resets asked for
    QList<bool> openAtReset;    // whether the design-case window was still open then
    QList<bool> pavementSteps;  // the unit systems of the steps to the pavement form
    QList<bool> openAtPavement;

private slots:
    void initTestCase_data() {
        QTest::addColumn<bool>("metric");
        QTest::newRow("FRMINPUT") << false;
        QTest::newRow("FRMINPUT_Metric") << true;
    }

    void init() {
        ui.startAfresh();
        loader = FakeLoader{};
        resets.clear();
        openAtReset.clear();
        pavementSteps.clear();
        openAtPavement.clear();
        FRMINPUT::loadEtfRoute = [this](bool metric) { loader(metric); };
        FRMINPUT::resetRoute = [this](bool metric) {
            resets << metric;
            openAtReset << designWindow(metric).isVisible();
        };
        FRMINPUT::pavementRoute = [this](bool metric) {
            pavementSteps << metric;
            openAtPavement << designWindow(metric).isVisible();
        };
    }
    void cleanup() {
        ui.finish();
        FRMINPUT::loadEtfRoute = FRMINPUT::loadEtfFileStep;
        FRMINPUT::resetRoute = ResetAllData;
        FRMINPUT::pavementRoute = showPavementForm;
    }

    // Load File with the real loader: an accepted file shows in the file box, a refused one leaves
    // the box and the loaded file as they were, and OK then takes the structure from the file.
    void loadFileShowsTheAcceptedFile() {
        QFETCH_GLOBAL(bool, metric);
        QTemporaryDir folder;
        const auto write = [&](const QString& name, const char* bytes) {
            QFile f(folder.filePath(name));
            f.open(QIODevice::WriteOnly);
            f.write(bytes);
            return folder.filePath(name);
        };
        FRMINPUT::loadEtfRoute = FRMINPUT::loadEtfFileStep;
        FRMINPUT& w = designWindow(metric);
        w.AUTO->setValue(true);
        ui.script().expectFileDialog(FileDialogRequest::Open, "Open etf. File",
                                     write("route.etf", "4 Route 7\r\n68 1.5 450 60 25 12 4.5 8 10\r\n"));
        ui.script().expectMsgBox(run::kEtfLoaded, vbOKOnly, "", vbOK);
        w.Command2->click();
        QCOMPARE(w.txt_ETF->text(), folder.filePath("route"));
        QCOMPARE(sharedState().EtfPath, Value(folder.filePath("route").toStdString()));

        ui.script().expectFileDialog(FileDialogRequest::Open, "Open etf. File",
                                     write("short.etf", "4 Route 8\r\n68 1.5 450\r\n"));
        ui.script().expectMsgBox(run::kEtfIncorrect, vbOKOnly, "", vbOK);
        w.Command2->click();
        QCOMPARE(w.txt_ETF->text(), folder.filePath("route"));

        w.Command1->click();
        QCOMPARE(pavementSteps, QList<bool>{metric});
        QVERIFY(pave(metric).Option1[0]->Value());  // four existing layers: BS AND SBS
    }

    void firstUse() {
        QFETCH_GLOBAL(bool, metric);
        FRMINPUT& w = designWindow(metric);
        QCOMPARE(w.Caption(), QString("SELECT A DESIGN CASE"));
        QVERIFY(!w.MANUALLY->Value() && !w.AUTO->Value());
        QCOMPARE(shownLamp(w), QString("red"));
        QCOMPARE(w.imgRed->geometry(), w.imgGreen->geometry());
        QVERIFY(w.lbl_ETF->isHidden() && w.Command2->isHidden() && w.txt_ETF->isHidden());
        QVERIFY(w.txt_ETF->text().isEmpty());
        QVERIFY(!w.Label1->isHidden() && !w.Command1->isHidden());
        const QList<std::pair<QAbstractButton*, QString>> captions = {
            {w.MANUALLY, "SINGLE LOCATION"}, {w.AUTO, "MULTIPLE LOCATIONS"}, {w.Command2, "Load File"}, {w.Command1, "OK"}};
        for (const auto& [button, caption] : captions) {
            QCOMPARE(button->text(), caption);
            // Shown whole: an option with its indicator, a button's text within its frame.
            const int needed = qobject_cast<QRadioButton*>(button)
                                   ? button->sizeHint().width()
                                   : button->fontMetrics().horizontalAdvance(caption) + 12;
            QVERIFY2(needed <= button->width(), qPrintable(caption));
        }
        for (const Label* l : {w.Label1, w.lbl_ETF})
            QVERIFY2(l->fontMetrics().horizontalAdvance(l->text()) <= l->width(), qPrintable(l->text()));
        QCOMPARE(w.Label1->Caption(), QString("(Requires .ETF file)"));
        QCOMPARE(w.lbl_ETF->Caption(), QString("Load ETF file "));
        // Every control inside the client area.
        for (const QWidget* c : w.client()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            QVERIFY2(w.client()->rect().contains(c->geometry()), qPrintable(c->metaObject()->className()));
        // Reading the design case does not choose one.
        QCOMPARE(shell::designCase(metric).MANUALLY || shell::designCase(metric).AUTO, false);
    }

    // A sequence of option clicks (S single, M multiple), starting from typed pavement boxes, a
    // loaded file and an enabled "Excel Summary" (as after a run), then OK; the pavement form, the
    // file controls, the shared values, the lamp and the main window's commands afterwards.
    void optionsPrepareThePavementForm_data() {
        QTest::addColumn<QString>("clicks");
        QTest::addColumn<QString>("designCase");
        QTest::addColumn<bool>("summary");  // "Excel Summary" still enabled
        QTest::newRow("single") << "S" << "single" << false;
        QTest::newRow("multiple") << "M" << "multiple" << true;
        QTest::newRow("multiple, then single") << "MS" << "single" << false;
        QTest::newRow("single, then multiple") << "SM" << "multiple" << false;
        QTest::newRow("multiple, single, multiple") << "MSM" << "multiple" << false;
    }
    void optionsPrepareThePavementForm() {
        QFETCH_GLOBAL(bool, metric);
        QFETCH(QString, clicks);
        QFETCH(QString, designCase);
        QFETCH(bool, summary);
        Main1& main = showMain(metric);
        frmpave& p = pave(metric);
        testing::fillBoxes(p, {"Text1(0)=400", "Text1(1)=350", "Text1(4)=12", "Text3(0)=1.5", "Text3(1)=4",
                               "Text3(3)=8", "Text5=70", "Text2(1)=.35"});
        FRMINPUT& w = designWindow(metric);
        w.Command2->setVisible(true);  // a loaded file, as a project load leaves it
        w.Command2->click();
        w.Command2->setVisible(false);
        main.Summary->setEnabled(true);
        const bool multiple = designCase == "multiple";
        // The file: kept by MULTIPLE LOCATIONS alone, dropped by any SINGLE LOCATION.
        const bool fileKept = !clicks.contains('S');
        if (multiple && !fileKept)  // OK asks for the file (see okQuestions)
            ui.script().expectMsgBox("Please load the ETF file", vbRetryCancel, "Missing ETF file", vbRetry);

        visit(w, [&] {
            QCOMPARE(shownLamp(w), QString("red"));
            for (QChar c : clicks) {
                (c == 'S' ? w.MANUALLY : w.AUTO)->click();
                QCOMPARE(shownLamp(w), QString("green"));  // at the first click, and it stays
            }
            w.Command1->click();
        });

        QCOMPARE(w.MANUALLY->Value(), !multiple);
        QCOMPARE(w.AUTO->Value(), multiple);
        QCOMPARE(shell::InputMode(), std::optional<qint16>(multiple ? 1 : 0));
        QCOMPARE(commonText(existingLayerBoxes(p), !multiple), multiple ? QString(" N/A") : QString());
        QCOMPARE(p.Frame1->isEnabled(), !multiple);
        // The overlay row and the Poisson's ratios are the engineer's in both cases.
        QCOMPARE(p.Text1[0]->text(), QString("400"));
        QCOMPARE(p.Text3[0]->text(), QString("1.5"));
        QCOMPARE(p.Text2[1]->text(), QString(".35"));
        QVERIFY(p.Text1[0]->isEnabled() && p.Text3[0]->isEnabled());
        for (const QWidget* c : {static_cast<QWidget*>(w.lbl_ETF), static_cast<QWidget*>(w.txt_ETF),
                                 static_cast<QWidget*>(w.Command2)})
            QCOMPARE(c->isHidden(), !multiple);
        QCOMPARE(w.txt_ETF->text(), fileKept ? QString("/data/route") : QString());
        QCOMPARE(sharedState().EtfPath, fileKept ? Value("/data/route") : Value(""));
        QCOMPARE(sharedState().NumLocations, Value(fileKept ? 2 : 0));
        if (multiple && !fileKept) {
            QCOMPARE(pavementSteps, QList<bool>());
        } else {
            QCOMPARE(pavementSteps, QList<bool>{metric});
            QCOMPARE(openAtPavement, QList<bool>{false});
        }
        QCOMPARE(enabledCommands(main), commandsFor(designCase, summary));
        // The other unit system's window and main window are not touched.
        QVERIFY(metric ? !forms().isLoaded<Main1>() && !forms().isLoaded<frmpave>()
                       : !forms().isLoaded<Main1_Metric>() && !forms().isLoaded<frmpave_Metric>());
    }

    // OK by design case and answer: the question, whether the window stays, the reset and the step
    // to the pavement form. Only the text of the file box counts as a loaded file.
    void okQuestions_data() {
        QTest::addColumn<QString>("clicks");  // option clicks before OK; L a loaded file
        QTest::addColumn<QString>("question");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("stays");
        QTest::addColumn<bool>("reset");
        QTest::addColumn<bool>("pavementForm");
        QTest::addColumn<QString>("designCase");  // as the main window reads it afterwards
        const QString none = "You have to select a design condition";
        const QString noFile = "Please load the ETF file";
        QTest::newRow("no case, Retry") << "" << none << int(vbRetry) << true << false << false << "none";
        QTest::newRow("no case, Cancel") << "" << none << int(vbCancel) << false << false << false << "none";
        QTest::newRow("no file, Retry") << "M" << noFile << int(vbRetry) << true << false << false << "multiple";
        QTest::newRow("no file, Cancel") << "M" << noFile << int(vbCancel) << false << true << false << "multiple";
        QTest::newRow("file dropped by single, Cancel") << "LSM" << noFile << int(vbCancel) << false << true << false
                                                         << "multiple";
        QTest::newRow("file loaded") << "ML" << "" << 0 << false << false << true << "multiple";
        QTest::newRow("file loaded before the option") << "LM" << "" << 0 << false << false << true << "multiple";
        QTest::newRow("single") << "S" << "" << 0 << false << false << true << "single";
    }
    void okQuestions() {
        QFETCH_GLOBAL(bool, metric);
        QFETCH(QString, clicks);
        QFETCH(QString, question);
        QFETCH(int, answer);
        QFETCH(bool, stays);
        QFETCH(bool, reset);
        QFETCH(bool, pavementForm);
        QFETCH(QString, designCase);
        Main1& main = showMain(metric);
        FRMINPUT& w = designWindow(metric);
        sharedState().NumLocations = 7;  // a count without a file shown decides nothing
        if (!question.isEmpty()) {
            const QString caption = question.startsWith("Please") ? "Missing ETF file" : "Selection Error";
            ui.script().expectMsgBox(question, vbRetryCancel, caption, answer);
        }

        const bool stayed = visit(w, [&] {
            for (QChar c : clicks) {
                if (c == 'L') {
                    w.Command2->setVisible(true);
                    w.Command2->click();
                } else {
                    (c == 'S' ? w.MANUALLY : w.AUTO)->click();
                }
            }
            w.Command1->click();
        });

        QCOMPARE(stayed, stays);
        QCOMPARE(resets, reset ? QList<bool>{metric} : QList<bool>());
        QCOMPARE(openAtReset, reset ? QList<bool>{false} : QList<bool>());  // hidden first
        QCOMPARE(pavementSteps, pavementForm ? QList<bool>{metric} : QList<bool>());
        QCOMPARE(loader.calls, QList<bool>(clicks.count('L'), metric));
        QCOMPARE(enabledCommands(main), commandsFor(designCase, false));
        if (designCase == "none") QCOMPARE(shell::InputMode(), std::optional<qint16>());
    }

    // A loaded file's layer count picks the structure on OK, through the structure switch, and
    // locks the structure frame; a count that fits no structure picks nothing.
    void okSelectsTheFilesStructure_data() {
        QTest::addColumn<int>("layers");     // NumLayers as the loader set it
        QTest::addColumn<int>("before");     // structure selected on the pavement form before
        QTest::addColumn<int>("selected");   // structure selected after OK
        QTest::addColumn<int>("subgrade");   // SubgradeIndex after OK
        QTest::newRow("4 existing layers") << 5 << 2 << 0 << 4;
        QTest::newRow("3 existing layers") << 4 << 0 << 1 << 3;
        QTest::newRow("2 existing layers") << 3 << 0 << 2 << 2;
        QTest::newRow("other count") << 6 << 1 << 1 << 3;
    }
    void okSelectsTheFilesStructure() {
        QFETCH_GLOBAL(bool, metric);
        QFETCH(int, layers);
        QFETCH(int, before);
        QFETCH(int, selected);
        QFETCH(int, subgrade);
        showMain(metric);
        frmpave& p = pave(metric);
        p.Option1[before]->click();
        FRMINPUT& w = designWindow(metric);
        loader.layers = layers;

        visit(w, [&] {
            w.AUTO->click();
            w.Command2->click();
            w.Command1->click();
        });

        for (int i = 0; i < 3; ++i) QCOMPARE(p.Option1[i]->Value(), i == selected);
        const PavementLayersRecord& l = projectData().PavementLayers;
        QCOMPARE(l.SubgradeIndex, Value(subgrade));
        for (int i = 0; i < 3; ++i) QCOMPARE(l.StructureOption[i], Value(i == selected ? 1 : 0));
        QVERIFY(!p.Frame1->isEnabled());
        QCOMPARE(pavementSteps, QList<bool>{metric});
    }

    // The real step: OK hides the window and shows the pavement form of its unit system modally.
    void okOpensThePavementForm() {
        QFETCH_GLOBAL(bool, metric);
        FRMINPUT::pavementRoute = showPavementForm;
        showMain(metric);
        FRMINPUT& w = designWindow(metric);
        bool designWindowOpen = true;
        bool shown = false;
        visit(w, [&] {
            w.MANUALLY->click();
            // Runs first inside the pavement form's modal loop.
            QTimer::singleShot(0, [&] { designWindowOpen = w.isVisible(); });
            shown = testing::twinShowsModally<frmpave, frmpave_Metric>(metric, [&] { w.Command1->click(); });
        });
        QVERIFY(shown);
        QVERIFY(!designWindowOpen);
    }

    // OK only hides the window, so the next visit finds the case chosen and the file shown; the
    // close box unloads it: the visit ends, and the next use finds a fresh window with no design
    // case, so the main window offers no data commands.
    void hiddenKeepsItsStateClosedStartsAfresh() {
        QFETCH_GLOBAL(bool, metric);
        Main1& main = showMain(metric);
        FRMINPUT* w = &designWindow(metric);
        visit(*w, [&] {
            w->AUTO->click();
            w->Command2->click();
            w->Command1->click();
        });
        QCOMPARE(&designWindow(metric), w);
        const bool stayed = visit(*w, [&] {
            QVERIFY(w->AUTO->Value() && !w->MANUALLY->Value());
            QCOMPARE(shownLamp(*w), QString("green"));
            QCOMPARE(w->txt_ETF->text(), QString("/data/route"));
            QVERIFY(w->txt_ETF->isVisible() && w->Command2->isVisible());
            w->close();
        });
        QVERIFY(!stayed);
        QCOMPARE(pavementSteps, QList<bool>{metric});  // from the first visit only
        QVERIFY(resets.isEmpty());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        FRMINPUT& fresh = designWindow(metric);
        QVERIFY(!fresh.MANUALLY->Value() && !fresh.AUTO->Value());
        QCOMPARE(shownLamp(fresh), QString("red"));
        QVERIFY(fresh.Command2->isHidden() && fresh.txt_ETF->text().isEmpty());
        QCOMPARE(enabledCommands(main), QStringList());
    }
};

QTEST_MAIN(TestFrminput)
#include "test_frminput.moc"
