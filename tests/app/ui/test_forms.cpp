// Windows: created on first touch with one Form_Load, hidden windows keep their values, unloaded
// windows are built afresh, modal windows nest, activation, centring and twips.
#include <QtTest>

#include "tests/support/scripted_qtest.h"

using namespace korvex;

namespace {

struct Counts {
    int constructed = 0, loads = 0, activates = 0, queryUnloads = 0, unloads = 0;
};

// A window that counts its events; Tag tells the classes apart.
template <int Tag>
class Probe : public Form {
public:
    // One Counts exists per Probe instantiation, so frmA and frmB tally apart; frmA_Metric derives
    // from frmA and so adds to frmA's counts.
    static inline Counts counts;
    Probe() : Form(QString("frmProbe%1").arg(Tag)) {
        ++counts.constructed;
        setClientSize(3000, 1500);
        // Form_Load writes into the second box, so a test can tell from its text whether Form_Load
        // ran on the instance it holds.
        for (auto& t : Text1) t = new TextBox(this);
        Text1[1]->Move(120, 600, 1200, 285);
    }
    std::array<TextBox*, 2> Text1{};
    // Form_QueryUnload copies this into Cancel; nonzero keeps the window loaded when it is closed,
    // as closeBoxUnloadsUnlessCancelled checks.
    int cancelQuery = 0;

protected:
    void Form_Load() override {
        ++counts.loads;
        Text1[1]->setText("set by Form_Load");
    }
    void Form_Activate() override { ++counts.activates; }
    void Form_QueryUnload(int& Cancel, int) override {
        ++counts.queryUnloads;
        Cancel = cancelQuery;
    }
    void Form_Unload(int&) override { ++counts.unloads; }
};
using frmA = Probe<1>;
using frmB = Probe<2>;

// A metric twin is its own window.
class frmA_Metric : public frmA {};

}  // namespace

// The example window of form.h, as written there.
namespace korvex {
class frmdemo : public Form {
    Q_OBJECT
public:
    // The rows of text boxes and options stand at 120 + i * 400 twips, that is 120 and 520, and
    // the OK button sits below them at 1200.
    frmdemo() : Form("frmdemo") {
        setCaption("Demo");
        setClientSize(4800, 3600);
        for (int i = 0; i < 2; ++i) {
            Text1[i] = new TextBox(this);
            Text1[i]->Move(120, 120 + i * 400, 1200, 285);
            Option1[i] = new OptionButton(this, i == 0 ? "SINGLE" : "MULTIPLE");
            Option1[i]->Move(1800, 120 + i * 400, 1500, 285);
        }
        Command1 = new CommandButton(this, "&OK");
        Command1->Move(120, 1200, 1200, 450);
        connectArray(Text1, &TextBox::Change, this, &frmdemo::Text1_Change);
        connectArray(Option1, &OptionButton::Click, this, &frmdemo::Option1_Click);
        connect(Command1, &CommandButton::Click, this, &frmdemo::Command1_Click);
    }
    std::array<TextBox*, 2> Text1{};
    std::array<OptionButton*, 2> Option1{};
    CommandButton* Command1 = nullptr;
    QStringList log;

protected:
    void Form_Load() override { CenterForm(*this); }

private:
    void Text1_Change(int index) { log << QString("Text1_Change(%1)").arg(index); }
    void Option1_Click(int index) { log << QString("Option1_Click(%1)").arg(index); }
    // Hiding is what ends showModal in exampleWindowWorksAsDocumented, and the window stays loaded
    // afterwards.
    void Command1_Click() { Hide(); }
};
}  // namespace korvex

namespace {

// Unload leaves the window's deletion to a posted deferred delete; sending those events now lets a
// QPointer to the old window read null.
void processDeferredDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

}  // namespace

class TestForms : public QObject {
    Q_OBJECT
    testing::UiSession ui;

private slots:
    // The counts are static and would carry over from one test to the next without this reset.
    void init() {
        ui.start();
        frmA::counts = {};
        frmB::counts = {};
    }
    void cleanup() { ui.finish(); }

    void firstTouchOfAControlLoadsOnceHidden() {
        QVERIFY(!forms().isLoaded<frmA>());
        form<frmA>().Text1[0]->setText("5");
        QVERIFY(forms().isLoaded<frmA>());
        QCOMPARE(frmA::counts.loads, 1);
        QVERIFY(!form<frmA>().isVisible());
        QCOMPARE(form<frmA>().Text1[1]->text(), QString("set by Form_Load"));

        form<frmA>().Show();
        form<frmA>().Hide();
        form<frmA>().Show();
        form<frmA>().Hide();
        QCOMPARE(frmA::counts.loads, 1);
        QCOMPARE(frmA::counts.constructed, 1);
        QCOMPARE(form<frmA>().Text1[0]->text(), QString("5"));  // hidden windows keep their values
        QVERIFY(!forms().isLoaded<frmB>());                       // touching one loads no other
    }

    void exampleWindowWorksAsDocumented() {
        form<frmdemo>().Text1[1]->setText("5");
        form<frmdemo>().Option1[1]->setValue(true);
        QCOMPARE(form<frmdemo>().log, QStringList({"Text1_Change(1)", "Option1_Click(1)"}));
        // The click is queued before showModal because showModal only returns once the window is
        // hidden; the zero-delay timer runs it inside the modal loop.
        QTimer::singleShot(0, [] { form<frmdemo>().Command1->click(); });
        form<frmdemo>().showModal();
        QVERIFY(!form<frmdemo>().isVisible());
        QCOMPARE(form<frmdemo>().Caption(), QString("Demo"));
    }

    void twinIsASeparateWindow() {
        form<frmA>().Text1[0]->setText("US");
        form<frmA_Metric>().Text1[0]->setText("metric");
        // The cast brings both addresses to frmA* so they can be compared; a twin is a distinct
        // instance and not the same window seen as a base.
        QVERIFY(&form<frmA>() != static_cast<frmA*>(&form<frmA_Metric>()));
        QCOMPARE(form<frmA>().Text1[0]->text(), QString("US"));
        // Two loads: one for frmA and one for frmA_Metric, which shares frmA's static counts.
        QCOMPARE(frmA::counts.loads, 2);
    }

    void unloadThenTouchBuildsAfresh() {
        form<frmA>().Text1[0]->setText("kept until unloaded");
        QPointer<frmA> first = &form<frmA>();
        QVERIFY(first->Unload());
        QCOMPARE(frmA::counts.unloads, 1);
        QVERIFY(!forms().isLoaded<frmA>());
        processDeferredDeletes();
        QVERIFY(first.isNull());

        QCOMPARE(form<frmA>().Text1[0]->text(), QString());
        QCOMPARE(frmA::counts.loads, 2);
        QCOMPARE(frmA::counts.constructed, 2);
        QVERIFY(forms().unload<frmA>());
        // Unloading a class that is not loaded still returns true and runs no Form_Unload, so
        // unloads stays at 2.
        QVERIFY(forms().unload<frmA>());  // not loaded: nothing to do
        QCOMPARE(frmA::counts.unloads, 2);
    }

    void closeBoxUnloadsUnlessCancelled() {
        form<frmA>().Show();
        form<frmA>().cancelQuery = 1;
        // With cancelQuery 1 the query runs but cancels, so the window stays loaded and visible
        // and Form_Unload does not run.
        form<frmA>().close();
        QVERIFY(forms().isLoaded<frmA>());
        QVERIFY(form<frmA>().isVisible());
        QCOMPARE(frmA::counts.unloads, 0);

        form<frmA>().cancelQuery = 0;
        form<frmA>().close();
        QVERIFY(!forms().isLoaded<frmA>());
        QCOMPARE(frmA::counts.queryUnloads, 2);
        QCOMPARE(frmA::counts.unloads, 1);
    }

    void modalWindowsNest() {
        QStringList log;
        bool watchdogFired = false;
        // If nesting broke, a showModal call could wait forever; after 5 s the watchdog hides
        // every loaded window so the calls return and the test fails on watchdogFired.
        QTimer watchdog;  // never hang the run if nesting breaks
        watchdog.setSingleShot(true);
        connect(&watchdog, &QTimer::timeout, [&] {
            watchdogFired = true;
            for (Form* f : forms().loaded()) f->Hide();
        });
        watchdog.start(5000);
        bool bShownModally = false;
        // The timers nest so each step runs inside the modal loop opened before it: A's loop shows
        // B, B's loop hides A and then B. The log must then unwind B before A.
        QTimer::singleShot(0, [&] {
            log << "A shown";
            QTimer::singleShot(0, [&] {
                log << "B shown";
                bShownModally = form<frmB>().isShownModal();
                // Hiding A first does not end A's showing while B, opened from it, is open.
                form<frmA>().Hide();
                QTimer::singleShot(0, [&] { form<frmB>().Hide(); });
            });
            form<frmB>().showModal();
            log << "B returned";
        });
        form<frmA>().showModal();
        log << "A returned";
        QVERIFY(!watchdogFired);
        QVERIFY(bShownModally);
        QCOMPARE(log, QStringList({"A shown", "B shown", "B returned", "A returned"}));
        QVERIFY(!form<frmA>().isShownModal());
        // Once showModal returns, the window's modality is back to non-modal.
        QCOMPARE(form<frmA>().windowModality(), Qt::NonModal);
    }

    void showModalEndsWhenTheWindowUnloads() {
        // Unloading, not only hiding, also ends the modal loop.
        QTimer::singleShot(0, [] { form<frmA>().Unload(); });
        form<frmA>().showModal();
        QVERIFY(!forms().isLoaded<frmA>());
    }

    void activationRunsOnShowAndWhenAModalChildCloses() {
        form<frmA>().Show();
        QCOMPARE(frmA::counts.activates, 1);
        form<frmA>().Show();  // already the active window
        QCOMPARE(frmA::counts.activates, 1);

        QTimer::singleShot(0, [] { form<frmB>().Hide(); });
        form<frmB>().showModal();
        QCOMPARE(frmB::counts.activates, 1);
        // Closing the modal B activates A again, so A counts a second activation while a repeated
        // Show of an already active window counted none.
        QCOMPARE(frmA::counts.activates, 2);  // A is the active window again
        QCOMPARE(Form::activeForm(), static_cast<Form*>(&form<frmA>()));
    }

    void centredPositionInTwips() {
        // Each coordinate is half the screen size minus the window size: (15360 - 7185) / 2 =
        // 4087.5 and (11520 - 5760) / 2 = 2880; for the wide window (15360 - 20000) / 2 = -2320.
        const QPointF p = centredPosition(7185, 5760, 15360, 11520);
        QCOMPARE(p.x(), 4087.5);
        QCOMPARE(p.y(), 2880.0);
        const QPointF wide = centredPosition(20000, 3000, 15360, 11520);
        QCOMPARE(wide.x(), -2320.0);  // overhangs the left edge by half the excess, not clamped
        QCOMPARE(wide.y(), 4260.0);
    }

    void centerFormPlacesTheWindowOnItsScreen() {
        frmA& f = form<frmA>();
        CenterForm(f);
        const QSize screen = f.screen()->geometry().size();
        // A one-pixel allowance covers rounding when the spare width or height is odd.
        QVERIFY(qAbs(f.frameGeometry().x() - (screen.width() - f.frameGeometry().width()) / 2) <= 1);
        QVERIFY(qAbs(f.frameGeometry().y() - (screen.height() - f.frameGeometry().height()) / 2) <= 1);
    }

    // At 15 twips a pixel, rounded to nearest: 1189 / 15 = 79.27 gives 79, 7.5 / 15 = 0.5 rounds
    // up to 1, and -2320 / 15 = -154.67 gives -155.
    void twipsToPixels_data() {
        QTest::addColumn<double>("twips");
        QTest::addColumn<int>("pixels");
        QTest::newRow("zero") << 0.0 << 0;
        QTest::newRow("one pixel") << 15.0 << 1;
        QTest::newRow("just under half") << 7.0 << 0;
        QTest::newRow("half rounds up") << 7.5 << 1;
        QTest::newRow("button left") << 1189.0 << 79;
        QTest::newRow("client width") << 9810.0 << 654;
        QTest::newRow("negative") << -2320.0 << -155;
    }
    void twipsToPixels() {
        QFETCH(double, twips);
        QFETCH(int, pixels);
        QCOMPARE(korvex::twipsToPixels(twips), pixels);
    }

    void controlAndClientGeometryInTwips() {
        frmA& f = form<frmA>();
        f.setClientSize(9810, 7305);
        // 9810 and 7305 twips divide by 15 to 654 and 487 pixels, while ScaleWidth still reports
        // the twips set.
        QCOMPARE(f.client()->size(), QSize(654, 487));
        QCOMPARE(f.ScaleWidth(), 9810);
        TextBox* box = f.Text1[0];
        QCOMPARE(box->parentWidget(), f.client());
        box->Move(105, 135, 825, 450);
        // Each twips value divided by 15: 105, 135, 825 and 450 become 7, 9, 55 and 30 pixels;
        // controls sit in the client widget, not on the window itself.
        QCOMPARE(box->geometry(), QRect(7, 9, 55, 30));
        QCOMPARE(box->Left(), 105);
        QCOMPARE(box->Width(), 825);
        box->setLeft(1189);
        // 1189 twips round to 79 pixels, and reading back gives 79 * 15 = 1185, so positions hold
        // only whole pixels.
        QCOMPARE(box->Left(), 1185);  // whole pixels
    }
};

QTEST_MAIN(TestForms)
#include "test_forms.moc"
