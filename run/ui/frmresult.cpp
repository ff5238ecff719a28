#include "run/ui/frmresult.h"

#include <QEvent>

#include "app/project_data.h"
#include "app/textfile.h"
#include "app/ui/services.h"
#include "app/ui/shell_routes.h"
#include "app/units.h"
#include "input/ui/frm_eadjusted.h"
#include "input/ui/frmpave.h"
#include "reports/ui/single_location_output.h"
#include "results/ui/strain_window.h"
#include "app/engine_outputs.h"

namespace korvex {

namespace {

const QColor kCaptionBlue(0, 0, 192);
const QColor kLinkBlue(0, 0, 255);

QString qs(const std::string& s) { return QString::fromStdString(s); }

}  // namespace

FRMResult::FRMResult() : FRMResult("FRMResult", false) {}

FRMResult_Metric::FRMResult_Metric() : FRMResult("FRMResult_Metric", true) {}

FRMResult::FRMResult(const QString& name, bool metric) : Form(name), metric_(metric) {
    setCaption("Results");
    setClientSize(7080, 3945);
    client()->setFont(designFont("MS Sans Serif", 8.25, true));
    QPalette grey = client()->palette();
    grey.setColor(QPalette::Window, QColor(192, 192, 192));
    client()->setPalette(grey);
    client()->setAutoFillBackground(true);

    Frame1 = new Frame(this);
    Frame1->Move(120, 60, 6840, 3075);

    // Rows from the top, with the caption index each row carries.
    struct Row {
        int caption;
        const char* text;
    };
    const Row rows[] = {
        {0, metric ? "OVERLAY THICKNESS (mm)         =" : "OVERLAY THICKNESS (in.)         ="},
        {1, "FATIGUE DAMAGE ON NEW AC  ="},
        {2, "FATIGUE DAMAGE ON OLD AC   ="},
        {4, "FATIGUE DAMAGE ON BTB        ="},
        {3, "DAMAGE RATIO DUE RUTTING  ="},
        {6, "DAMAGE DUE PAST TRAFFIC     ="},
    };
    for (int i = 0; i < 6; ++i) {
        const int top = 300 + i * 390;
        Label* caption = new Label(Frame1, rows[i].text);
        caption->Move(240, top, 3960, 300);
        caption->setForeColor(kCaptionBlue);
        Label1[rows[i].caption] = caption;

        Label2[i] = new Label(Frame1);
        Label2[i]->Move(4380, top - 30, 2160, 330);
        Label2[i]->setBackColor(Qt::white);
        Label2[i]->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        Label2[i]->setForeColor(i == 0 ? QColor(255, 0, 0) : kCaptionBlue);
        if (i == 0) Label2[i]->setFont(designFont("MS Sans Serif", 9.75, true));
    }

    Label3 = new Label(Frame1, "Click here to show adjusted moduli values");
    Label3->Move(240, 2655, 5400, 330);
    Label3->setForeColor(kLinkBlue);
    Label3->setCursor(Qt::PointingHandCursor);

    cmd_strain = new CommandButton(this, "Show Strains");
    cmd_strain->Move(120, 3255, 1455, 495);
    Command4 = new CommandButton(this, "Save Report in Text File");
    Command4->Move(1680, 3255, 2535, 495);
    Command3 = new CommandButton(this, "Print a Report");
    Command3->Move(4320, 3255, 1575, 495);
    Command1 = new CommandButton(this, "OK");
    Command1->Move(6000, 3255, 960, 495);
    Command1->setDefaultButton();

    // The link's hover look follows the pointer over the link, the frame and the window.
    for (QWidget* w : {static_cast<QWidget*>(Label3), static_cast<QWidget*>(Frame1), client()}) {
        w->setMouseTracking(true);
        w->installEventFilter(this);
    }

    connect(cmd_strain, &CommandButton::Click, this, &FRMResult::cmd_strain_Click);
    connect(Command4, &CommandButton::Click, this, &FRMResult::Command4_Click);
    connect(Command3, &CommandButton::Click, this, &FRMResult::Command3_Click);
    connect(Command1, &CommandButton::Click, this, &FRMResult::Command1_Click);
    connect(Label3, &Label::Click, this, &FRMResult::Label3_Click);
}

void FRMResult::Form_Load() {
    CenterForm(*this);
    // Each value as its number's text with a blank in place of a plus sign; a text (a report may
    // have stored "N/A") unchanged. No "N/A" rule here: the run applies its own.
    const OverlayResultRecord& r = sharedState().OverlayResult;
    const Value thickness = metric_ && r.OverlayThickness.isNumber()
                                ? Value(units::inToMm(r.OverlayThickness.number()))
                                : r.OverlayThickness;
    const Value* values[] = {&thickness, &r.Dama1, &r.Dama2, &r.Dama3, &r.Dama4, &r.Dama22};
    for (int i = 0; i < 6; ++i) Label2[i]->setCaption(qs(textfile::signForm(*values[i])));
    // The metric window leaves the link in the window's font until the pointer first moves.
    if (!metric_) setLinkLook(false);
}

void FRMResult::Form_Activate() {
    // The existing asphalt had no life left and the user did not choose to treat it as gravel:
    // the engine reverted it itself. Said at every activation while it holds.
    if (twin<frmpave, frmpave_Metric>(metric_).revertogravel->Value() != CheckBox::Checked &&
        sharedState().OverlayResult.Dama22.number() > 1)
        services().MsgBox(
            "Damage due to past traffic in the existing asphalt layer is more than 1.0 (no remaining life). The "
            "program has reverted the existing AC layer to gravel with E=100 ksi. It is recommended that you "
            "re-design using the feature of revert to gravel in the 'PAVEMENT' screen and enter your choice of "
            "design E-Revert value.",
            vbOKOnly);
}

void FRMResult::setLinkLook(bool hover) {
    Label3->setForeColor(kLinkBlue);
    Label3->setFont(designFont("MS Sans Serif", hover ? 11 : 8, hover));
}

bool FRMResult::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseMove) {
        setLinkLook(watched == Label3);
        // A move over the link ends there: passed on to the frame it would reset the look.
        if (watched == Label3) return true;
    }
    return Form::eventFilter(watched, event);
}

void FRMResult::cmd_strain_Click() {
    // LIFE.OUT of the run whose results these are, read by the groups that run wrote.
    if (!run::readBackStrains(programFolder().toStdString(), projectData(), sharedState())) {
        services().MsgBox(run::kStrainsUnreadable, vbOKOnly);
        return;
    }
    showStrainWindow(metric_);
}

void FRMResult::Command4_Click() { SaveReportTextFile(); }

void FRMResult::SaveReportTextFile() {
    // The moduli first: a results file that does not fit the section is said before the file
    // dialog, and nothing is written.
    const auto moduli = readReportSeasonModuli();
    if (!moduli) return;
    korvex::SaveReportTextFile(metric_, *moduli);
}

void FRMResult::Command3_Click() { mainWindowOf(metric_).printReportOfDesignCase(true); }

void FRMResult::Command1_Click() {
    mainWindowOf(metric_).setStatusText(QString());
    Hide();
}

void FRMResult::Label3_Click() { showAdjustedModuli(metric_); }

}  // namespace korvex
