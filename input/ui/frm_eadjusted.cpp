/*
 * Builds the adjusted-moduli window of either unit system and fills it when it loads. The
 * constructor lays out four season columns: a heading row, an air-temperature row and five modulus
 * rows of text boxes. Form_Load reads the moduli file in the program folder for the project's
 * layer count and takes the structure from the pavement form's options. It then writes the
 * formatted table into the grid and sets filled_ only after the file has been read.
 * showAdjustedModuli checks that flag on the window it gets: when it is false it unloads the
 * window and shows a message instead.
 */
#include "input/ui/frm_eadjusted.h"

#include <QDir>

#include "app/project_data.h"
#include "app/ui/services.h"
#include "input/adjusted_moduli.h"
#include "input/ui/frmpave.h"
#include "app/engine_outputs.h"

namespace korvex {

frm_EAdjusted::frm_EAdjusted() : frm_EAdjusted("frm_EAdjusted", false) {}

frm_EadjustedMet::frm_EadjustedMet() : frm_EAdjusted("frm_EadjustedMet", true) {}

frm_EAdjusted::frm_EAdjusted(const QString& name, bool metric) : Form(name), metric_(metric) {
    setCaption("Adjusted Moduli Values");
    setClientSize(8460, 4335);
    client()->setFont(designFont("MS Sans Serif", 8.25, true));

    // Column s starts at kCellLeft + s * (kCellWidth + kCellGap), so Fall (s = 3) starts at 1860 +
    // 3 * 1620 = 6720. Every row uses the same columns.
    constexpr double kHeadingLeft = 120, kHeadingWidth = 1620, kCellLeft = 1860, kCellWidth = 1560, kCellGap = 60;
    const char* seasons[] = {"Winter", "Spring", "Summer", "Fall"};
    Label** seasonLabels[] = {&Label1, &Label2, &Label3, &Label4};
    for (int s = 0; s < 4; ++s) {
        *seasonLabels[s] = new Label(this, seasons[s]);
        (*seasonLabels[s])->Move(kCellLeft + s * (kCellWidth + kCellGap), 120, kCellWidth, 285);
        (*seasonLabels[s])->setAlignment(Qt::AlignHCenter);
    }
    Label11 = new Label(this, metric ? "Air Temp. (C)" : "Air Temp. (F)");
    Label11->Move(kHeadingLeft, 480, kHeadingWidth, 285);
    for (int s = 0; s < 4; ++s) {
        Label10[s] = new Label(this);
        Label10[s]->Move(kCellLeft + s * (kCellWidth + kCellGap), 480, kCellWidth, 285);
        Label10[s]->setAlignment(Qt::AlignHCenter);
    }
    // The fields are references to the member pointers, so the loop below assigns Label5..Label9
    // and Text1..Text5 themselves.
    struct Row {
        Label*& heading;
        const char* caption;
        std::array<TextBox*, 4>& boxes;
    };
    const Row rows[] = {
        {Label5, "E (Overlay)", Text1},  {Label6, "E (Existing AC)", Text2}, {Label7, "E (Base)", Text3},
        {Label8, "E (Subbase)", Text4},  {Label9, "E (Subgrade)", Text5},
    };
    for (int r = 0; r < 5; ++r) {
        // Rows are 405 apart from 840, so the subgrade row (r = 4) sits at 2460. Each heading sits
        // 30 lower to line up with its box's text.
        const double top = 840 + r * 405;
        rows[r].heading = new Label(this, rows[r].caption);
        rows[r].heading->Move(kHeadingLeft, top + 30, kHeadingWidth, 285);
        for (int s = 0; s < 4; ++s) {
            rows[r].boxes[s] = new TextBox(this);
            rows[r].boxes[s]->Move(kCellLeft + s * (kCellWidth + kCellGap), top, kCellWidth, 345);
            rows[r].boxes[s]->setAlignment(Qt::AlignHCenter);
        }
    }
    Label12 = new Label(this, metric ? "E values are in MPa" : "E values are in ksi ");
    Label12->Move(kHeadingLeft, 2940, 8220, 285);
    Label13 = new Label(this, "E values for AC layers are computed based on the mid depth temperature");
    Label13->Move(kHeadingLeft, 3240, 8220, 285);
    Command1 = new CommandButton(this, "OK");
    Command1->Move(3630, 3660, 1200, 495);
    Command1->setDefaultButton();
    connect(Command1, &CommandButton::Click, this, &frm_EAdjusted::Command1_Click);
}

void frm_EAdjusted::Form_Load() {
    CenterForm(*this);
    const ProjectData& d = projectData();
    const int layers = static_cast<int>(d.PavementLayers.NumLayers.number());
    const auto moduli = run::readSeasonModuli(QDir(programFolder()).filePath(run::kModuliFile).toStdString(), layers);
    // An unreadable file leaves filled_ false and every box empty.
    if (!moduli) return;
    filled_ = true;

    const frmpave& pave = twin<frmpave, frmpave_Metric>(metric_);
    // The structure stays -1 when none of the three options is set; when several are set, the last
    // one wins.
    int structure = -1;
    for (int i = 0; i < 3; ++i)
        if (pave.Option1[i]->Value()) structure = i;
    const adjusted_moduli::Table t = adjusted_moduli::table(*moduli, structure, d.SeasonData.SeasonAirTemp, metric_);
    // The row order, overlay to subgrade, must match the row index of t.rows.
    const std::array<TextBox*, 4>* rows[] = {&Text1, &Text2, &Text3, &Text4, &Text5};
    for (int s = 0; s < 4; ++s) {
        Label10[s]->setCaption(QString::fromStdString(t.airTemp[s]));
        for (int r = 0; r < 5; ++r) (*rows[r])[s]->setText(QString::fromStdString(t.rows[r][s]));
    }
}

void frm_EAdjusted::Command1_Click() { Unload(); }

void showAdjustedModuli(bool metric) {
    frm_EAdjusted& w = twin<frm_EAdjusted, frm_EadjustedMet>(metric);
    if (!w.filled()) {
        w.Unload();
        services().MsgBox(run::kModuliUnreadable, vbOKOnly);
        return;
    }
    w.showModal();
}

}  // namespace korvex
