#include "run/ui/frminput.h"

#include "app/project_data.h"
#include "app/ui/pictures.h"
#include "app/ui/services.h"
#include "app/ui/shell_routes.h"
#include "input/ui/data_entry_routes.h"
#include "input/ui/frmpave.h"
#include "run/ui/etf_load.h"

namespace korvex {

namespace {

// Where the two lamps stand, in twips.
constexpr double kLampLeft = 4335, kLampTop = 240, kLampWidth = 690, kLampHeight = 1710;

// The pavement form's boxes of the existing layers that the design case decides: the moduli of
// the old asphalt, base, subbase and subgrade, the thicknesses of the layers above the subgrade,
// and the pavement temperature. Each box's change handler stores what it is given.
void setExistingLayerBoxes(frmpave& pave, bool enabled, const QString& text) {
    for (TextBox* box : {pave.Text1[1], pave.Text1[2], pave.Text1[3], pave.Text1[4], pave.Text3[1], pave.Text3[2],
                         pave.Text3[3], pave.Text5}) {
        box->setEnabled(enabled);
        box->setText(text);
    }
}

}  // namespace

std::function<void(bool)> FRMINPUT::loadEtfRoute = FRMINPUT::loadEtfFileStep;
std::function<void(bool)> FRMINPUT::resetRoute = ResetAllData;
std::function<void(bool)> FRMINPUT::pavementRoute = showPavementForm;

FRMINPUT::FRMINPUT(const QString& name, bool metric) : Form(name), metric_(metric) {
    setCaption("SELECT A DESIGN CASE");
    setFont(designFont("MS Sans Serif", 8.25));
    setClientSize(5385, 3255);

    const QFont bold = designFont("MS Sans Serif", 8.25, true);
    MANUALLY = new OptionButton(this, "SINGLE LOCATION");
    MANUALLY->Move(360, 300, 3255, 330);
    MANUALLY->setFont(bold);
    AUTO = new OptionButton(this, "MULTIPLE LOCATIONS");
    AUTO->Move(360, 780, 3255, 330);
    AUTO->setFont(bold);
    Label1 = new Label(this, "(Requires .ETF file)");
    Label1->Move(660, 1110, 2655, 255);

    lbl_ETF = new Label(this, "Load ETF file ");
    lbl_ETF->Move(360, 1665, 1455, 255);
    Command2 = new CommandButton(this, "Load File");
    Command2->Move(1860, 1560, 1275, 420);
    txt_ETF = new TextBox(this);
    txt_ETF->Move(360, 2175, 4665, 315);
    for (QWidget* w : std::initializer_list<QWidget*>{lbl_ETF, Command2, txt_ETF}) w->hide();

    Command1 = new CommandButton(this, "OK");
    Command1->Move(3945, 2670, 1080, 420);
    Command1->setDefaultButton();

    imgRed = new Image(this);
    imgGreen = new Image(this);
    for (const bool green : {false, true}) {
        Image* lamp = green ? imgGreen : imgRed;
        lamp->Move(kLampLeft, kLampTop, kLampWidth, kLampHeight);
        lamp->setPicture(trafficLight(green, lamp->size()));
    }
    imgGreen->hide();

    connect(MANUALLY, &OptionButton::Click, this, &FRMINPUT::MANUALLY_Click);
    connect(AUTO, &OptionButton::Click, this, &FRMINPUT::AUTO_Click);
    connect(Command1, &CommandButton::Click, this, &FRMINPUT::Command1_Click);
    connect(Command2, &CommandButton::Click, this, &FRMINPUT::Command2_Click);
}

void FRMINPUT::Form_Load() {
    CenterForm(*this);
    MANUALLY->setValue(false);
    AUTO->setValue(false);
    imgRed->show();
    imgGreen->hide();
}

frmpave& FRMINPUT::pavementForm() const { return twin<frmpave, frmpave_Metric>(metric_); }

void FRMINPUT::SetLampGreen() {
    if (imgRed->isHidden()) return;
    imgRed->hide();
    imgGreen->show();
}

// One location: its moduli, thicknesses and temperature are typed on the pavement form, which
// loses anything typed there before; no file belongs to the project any more.
void FRMINPUT::MANUALLY_Click() {
    projectData().InputMode = 0;
    setExistingLayerBoxes(pavementForm(), true, QString());
    lbl_ETF->hide();
    txt_ETF->hide();
    txt_ETF->setText(QString());
    SharedState& s = sharedState();
    s.EtfPath = "";
    s.NumLocations = 0;
    s.LoadedEtfPath = "";
    Command2->hide();
    pavementForm().Frame1->setEnabled(true);
    mainWindowOf(metric_).setSummaryEnabled(false);
    SetLampGreen();
}

// Many locations: the existing layers come from the file, so their boxes are locked and read
// " N/A"; the file already loaded, if any, stays.
void FRMINPUT::AUTO_Click() {
    projectData().InputMode = 1;
    setExistingLayerBoxes(pavementForm(), false, QStringLiteral(" N/A"));
    lbl_ETF->show();
    txt_ETF->show();
    Command2->show();
    pavementForm().Frame1->setEnabled(false);
    SetLampGreen();
}

void FRMINPUT::Command2_Click() { loadEtfRoute(metric_); }

void FRMINPUT::loadEtfFileStep(bool metric) {
    const std::optional<QString> shown = LoadEtfFile(metric);
    if (!shown) return;
    twin<FRMINPUT, FRMINPUT_Metric>(metric).txt_ETF->setText(*shown);
}

void FRMINPUT::Command1_Click() {
    if (!MANUALLY->Value() && !AUTO->Value()) {
        if (services().MsgBox("You have to select a design condition", vbRetryCancel, "Selection Error") == vbCancel)
            Hide();
        return;
    }
    if (AUTO->Value() && txt_ETF->text().isEmpty()) {
        if (services().MsgBox("Please load the ETF file", vbRetryCancel, "Missing ETF file") == vbCancel) {
            Hide();
            resetRoute(metric_);
        }
        return;
    }
    Hide();
    if (AUTO->Value()) {
        // The file's layer count decides the structure, which then cannot be changed by hand.
        frmpave& pave = pavementForm();
        const double layers = projectData().PavementLayers.NumLayers.number();
        if (layers == 5)
            pave.Option1[0]->setValue(true);
        else if (layers == 4)
            pave.Option1[1]->setValue(true);
        else if (layers == 3)
            pave.Option1[2]->setValue(true);
        pave.Frame1->setEnabled(false);
    }
    pavementRoute(metric_);
}

}  // namespace korvex
