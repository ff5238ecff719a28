#include "input/ui/frmpave.h"

#include <QScopedValueRollback>
#include <algorithm>
#include <vector>

#include "app/project_data.h"
#include "app/textfile.h"
#include "app/ui/services.h"
#include "input/ui/data_entry_exit.h"
#include "input/ui/frmgen.h"
#include "input/ui/print_this_form.h"

namespace korvex {

using pavement::Quantity;

namespace {

// What the two unit systems label differently. The metric form's boxes are wider by boxExtra.
struct UnitTexts {
    const char* caption;
    const char* modulusLabel;
    const char* modulusHeading;
    const char* overlayTempLabel;
    const char* paveTempLabel;
    const char* minThicknessLabel;
    const char* incrementLabel;
    const char* thicknessHeading;
    const char* gravelLabel;
    int boxExtra;
};

const UnitTexts kUsTexts{"Date Entry Form (1/5): PAVEMENT DATA ",
                         "E (ksi)",
                         "(ksi)",
                         "TEMP.(F)",
                         "PAVE. TEMP(F)",
                         "  Minimum        Thickness  (in.)",
                         "  Thickness      Increment  (in.)",
                         "(in.)",
                         "Old AC, Revert to Gravel with     E (ksi) =",
                         0};
const UnitTexts kMetricTexts{"Date Entry Form (1/5): PAVEMENT DATA",
                             "E (MPa)",
                             "(MPa)",
                             "TEMP.(C)",
                             "PAVE. TEMP(C)",
                             "  Minimum        Thickness  (mm)",
                             "  Thickness      Increment  (mm)",
                             "(mm)",
                             "Old AC, Revert to Gravel with     E (MPa) =",
                             200};

const QString kCheckCaption = QStringLiteral("Warning Message: Data Validation Check");
const QString kSubgrade = QStringLiteral("  SUBGRADE");

void setBackColour(QWidget* w, const QColor& c) {
    QPalette p = w->palette();
    p.setColor(QPalette::Window, c);
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

// The layer count of a structure button: 5 "BS AND SBS", 4 "BS ONLY", 3 "FULL AC".
constexpr std::array<int, 3> kStructureLayers = {5, 4, 3};

}  // namespace

// ---------------------------------------------------------------- building the window

frmpave::frmpave() : frmpave(false, QStringLiteral("frmpave")) {}

frmpave::frmpave(bool metric, const QString& name) : Form(name), metric_(metric) {
    build();
    applyColours();
    applyTabOrder();
}

frmpave::~frmpave() {
    // The boxes outlive this part of the window while it is destroyed: no handler may run then.
    for (QWidget* w : findChildren<QWidget*>()) w->blockSignals(true);
}

frmpave_Metric::frmpave_Metric() : frmpave(true, QStringLiteral("frmpave_Metric")) {}

void frmpave::build() {
    const UnitTexts& t = metric_ ? kMetricTexts : kUsTexts;
    const int box = 1000 + t.boxExtra;    // modulus, thickness and temperature boxes
    const int ratio = 800 + t.boxExtra;   // Poisson's ratio boxes
    setCaption(t.caption);
    setClientSize(11520, 6840);

    Command1 = new CommandButton(this, "Next");
    Command1->Move(10140, 6060, 1260, 450);
    Command1->setToolTip("To Material Types Data Entry Form");

    // The overlay, on the right.
    Frame3 = new Frame(this, "OVERLAY");
    Frame3->Move(6360, 60, 3660, 6660);
    Command2 = new CommandButton(Frame3, "Exit");
    Command2->Move(120, 6000, 1500, 450);
    cmdPrint = new CommandButton(Frame3, "Print This form");
    cmdPrint->Move(1740, 6000, 1780, 450);
    Frame4 = new Frame(Frame3);
    Frame4->Move(120, 240, 3420, 1440);
    Text6 = new TextBox(Frame4);
    Text6->Move(1380, 810, box, 285);
    Text1[0] = new TextBox(Frame4);
    Text1[0]->Move(1380, 270, box, 285);
    Label3 = new Label(Frame4, t.overlayTempLabel);
    Label3->Move(120, 840, 1200, 255);
    Label1[0] = new Label(Frame4, t.modulusLabel);
    Label1[0]->Move(120, 300, 1200, 255);
    Label1[1] = new Label(Frame3, " Poisson's Ratio");
    Label1[1]->Move(120, 2040, 1700, 255);
    Label1[2] = new Label(Frame3, t.minThicknessLabel);
    Label1[2]->Move(120, 2580, 1700, 480);
    Label1[3] = new Label(Frame3, t.incrementLabel);
    Label1[3]->Move(120, 3300, 1700, 480);
    Text3[0] = new TextBox(Frame3);
    Text3[0]->Move(1880, 2640, box, 285);
    Text2[0] = new TextBox(Frame3);
    Text2[0]->Move(1880, 2010, ratio, 285);
    Text4 = new TextBox(Frame3);
    Text4->Move(1880, 3360, box, 285);

    // The pavement section, on the left.
    Frame2 = new Frame(this, "PAVEMENT SECTION");
    Frame2->Move(120, 60, 6120, 6660);
    revertogravel = new CheckBox(Frame2, "Treat Old AC as Gravel");
    revertogravel->Move(2280, 1080, 2400, 285);
    Frame5 = new Frame(Frame2, "FAILURE MODE");
    Frame5->Move(180, 4680, 5820, 1800);
    Text7 = new TextBox(Frame5);
    Text7->Move(4740, 330, 820 + t.boxExtra, 285);
    Text7->hide();
    Option4 = new OptionButton(Frame5, "Consider Failure in New Overlay or Old Asphalt");
    Option4->Move(120, 960, 2700, 480);
    Option3 = new OptionButton(Frame5, "Consider Failure in Old Asphalt Only");
    Option3->Move(2880, 960, 2800, 480);
    Option2 = new OptionButton(Frame5, "Consider Failure in New Overlay Only");
    Option2->Move(120, 300, 2700, 480);
    Label5 = new Label(Frame5, t.gravelLabel);
    Label5->Move(2880, 300, 1800, 480);
    Label5->hide();
    DESCRIPTION = new MultiLineTextBox(Frame2);
    DESCRIPTION->Move(1560, 270, 4400, 600);
    DESCRIPTION->setTabChangesFocus(true);
    Text9 = new TextBox(Frame2);
    Text9->Move(3720, 1860, box, 285);
    Text9->setText("N/A");
    Text9->hide();
    Text9->setEnabled(false);
    Text5 = new TextBox(Frame2);
    Text5->Move(3720, 1500, box, 285);
    Frame1 = new Frame(Frame2, "OPTIONS");
    Frame1->Move(180, 1020, 1900, 1260);
    const char* structures[] = {"BS AND SBS", "BS ONLY", "FULL AC"};
    for (int i = 0; i < 3; ++i) {
        Option1[i] = new OptionButton(Frame1, structures[i]);
        Option1[i]->Move(120, 300 + i * 300, 1600, 255);
    }
    Label4 = new Label(Frame2, "Do not use  , or ;");
    Label4->Move(180, 600, 1300, 255);
    Label12 = new Label(Frame2, "DESCRIPTION");
    Label12->Move(180, 300, 1300, 255);
    Label2[0] = new Label(Frame2, t.paveTempLabel);
    Label2[0]->Move(2280, 1560, 1400, 255);
    Label2[1] = new Label(Frame2, "CRACK INDEX");
    Label2[1]->Move(2280, 1920, 1400, 255);
    Label2[1]->hide();

    // The grid: modulus, Poisson's ratio and thickness columns, one row per existing layer.
    const int modulusLeft = 1900, ratioLeft = 3200, thicknessLeft = 4300;
    Label11 = new Label(Frame2, t.thicknessHeading);
    Label11->Move(thicknessLeft, 2640, box, 240);
    Label10 = new Label(Frame2, "Thick.");
    Label10->Move(thicknessLeft, 2400, box, 240);
    Label9 = new Label(Frame2, "Ratio");
    Label9->Move(ratioLeft, 2640, ratio, 240);
    Label7 = new Label(Frame2, "Pois.");
    Label7->Move(ratioLeft, 2400, ratio, 240);
    Label8 = new Label(Frame2, t.modulusHeading);
    Label8->Move(modulusLeft, 2640, box, 240);
    Label6 = new Label(Frame2, "E");
    Label6->Move(modulusLeft, 2400, box, 240);
    SUGL = new Label(Frame2, "  SUBGRADE ");
    SBASEL = new Label(Frame2, "  SUB-BASE LAYER");
    BASEL = new Label(Frame2, "  BASE LAYER");
    OLDP = new Label(Frame2, "  OLD AC LAYER");
    const std::array<Label*, 5> rowLabels = {nullptr, OLDP, BASEL, SBASEL, SUGL};
    for (int row = 1; row <= 4; ++row) {
        const int top = 2940 + (row - 1) * 400;
        rowLabels[row]->Move(180, top + 30, 1650, 255);
        Text1[row] = new TextBox(Frame2);
        Text1[row]->Move(modulusLeft, top, box, 285);
        Text2[row] = new TextBox(Frame2);
        Text2[row]->Move(ratioLeft, top, ratio, 285);
        if (row <= 3) {
            Text3[row] = new TextBox(Frame2);
            Text3[row]->Move(thicknessLeft, top, box, 285);
        }
    }

    connect(DESCRIPTION, &MultiLineTextBox::Change, this, &frmpave::DESCRIPTION_Change);
    connectArray(Text1, &TextBox::Change, this, &frmpave::Text1_Change);
    connectArray(Text2, &TextBox::Change, this, &frmpave::TEXT2_Change);
    connectArray(Text3, &TextBox::Change, this, &frmpave::Text3_Change);
    connect(Text4, &TextBox::Change, this, &frmpave::Text4_Change);
    connect(Text5, &TextBox::Change, this, &frmpave::Text5_Change);
    connect(Text6, &TextBox::Change, this, &frmpave::Text6_Change);
    connect(Text7, &TextBox::Change, this, &frmpave::Text7_Change);
    connect(Text9, &TextBox::Change, this, &frmpave::Text9_Change);
    connectArray(Text1, &TextBox::LostFocus, this, &frmpave::Text1_LostFocus);
    connectArray(Text2, &TextBox::LostFocus, this, &frmpave::Text2_LostFocus);
    connectArray(Text3, &TextBox::LostFocus, this, &frmpave::Text3_LostFocus);
    connect(Text4, &TextBox::LostFocus, this, &frmpave::Text4_LostFocus);
    connect(Text5, &TextBox::LostFocus, this, &frmpave::Text5_LostFocus);
    connect(Text6, &TextBox::LostFocus, this, &frmpave::Text6_LostFocus);
    connect(Text7, &TextBox::LostFocus, this, &frmpave::Text7_LostFocus);
    connect(Option2, &OptionButton::Click, this, &frmpave::Option2_Click);
    connect(Option3, &OptionButton::Click, this, &frmpave::Option3_Click);
    connect(Option4, &OptionButton::Click, this, &frmpave::Option4_Click);
    connect(revertogravel, &CheckBox::Click, this, &frmpave::revertogravel_Click);
    connectArray(Option1, &OptionButton::Click, this, &frmpave::option1_Click);
    connect(cmdPrint, &CommandButton::Click, this, &frmpave::cmdPrint_Click);
    connect(Command1, &CommandButton::Click, this, &frmpave::Command1_Click);
    connect(Command2, &CommandButton::Click, this, &frmpave::Command2_Click);
}

void frmpave::applyColours() {
    const QColor grey(192, 192, 192), red(255, 0, 0), blue(0, 0, 255), darkBlue(0, 0, 128), darkRed(128, 0, 0);
    setBackColour(client(), grey);
    // A frame's colour is for its caption only: what lies inside keeps the text colour.
    for (Frame* f : {Frame2, Frame3, Frame5}) f->setForeColor(red);
    Frame1->setForeColor(blue);
    for (OptionButton* o : Option1) o->setForeColor(darkBlue);
    for (Label* l : {Label6, Label7, Label8, Label9, Label10, Label11}) {
        l->setForeColor(Qt::white);
        l->setBackColor(darkRed);
    }
    for (Label* l : {OLDP, BASEL, SBASEL, SUGL, Label2[0], Label2[1]}) l->setForeColor(darkRed);
    Label4->setBackColor(QColor(255, 255, 0));
}

void frmpave::applyTabOrder() {
    const std::vector<QWidget*> order = {
        DESCRIPTION, Text5,                                        // the section
        Text1[1], Text2[1], Text3[1], Text1[2], Text2[2], Text3[2],  // the grid, row by row
        Text1[3], Text2[3], Text3[3], Text1[4], Text2[4],
        Text1[0], Text6, Text2[0], Text3[0], Text4,                // the overlay
        Text9, Option1[0], Option1[1], Option1[2], Command1, Option2, Option3, Option4,
        revertogravel, cmdPrint, Command2, Text7};
    for (std::size_t i = 1; i < order.size(); ++i) QWidget::setTabOrder(order[i - 1], order[i]);
}

// ---------------------------------------------------------------- load and restore

void frmpave::Form_Load() {
    CenterForm(*this);
    SharedState& s = sharedState();
    ProjectData& d = projectData();
    s.PaveLoadCount = s.PaveLoadCount.number() + 1;
    // Creating this form arms the refill of the materials and general-data forms.
    s.MatLoadCount = 1;
    s.GenLoadCount = 1;
    if (s.PaveLoadCount.number() != 1) {
        PavementLayersRecord& l = d.PavementLayers;
        // While row i is written, the row handlers store row i only, so the rows not written yet
        // keep their stored values.
        for (int i = 0; i <= 4; ++i) {
            s.EditFirstLayer = i;
            s.EditLastLayer = i;
            restore(Text1[i], l.LayerModulus[i], Quantity::Modulus);
            restore(Text2[i], l.LayerPoisson[i], Quantity::Plain);
        }
        for (int i = 0; i <= 3; ++i) restore(Text3[i], l.LayerThickness[i], Quantity::Thickness);
        restore(Text4, d.ThicknessIncrement, Quantity::Thickness);
        restore(Text5, d.PavementTemp, Quantity::Temperature);
        restore(Text6, d.OverlayModulusTemp, Quantity::Temperature);
        restore(Text9, d.CrackIndex, Quantity::Plain);
        DESCRIPTION->setText(QString::fromStdString(d.SectionDescription.text()));
    }
    s.EditFirstLayer = 0;
    s.EditLastLayer = 4;
}

// Shows a stored value in its box, in the form's units (a stored 0 as an empty box). The box's
// change handler runs, but the stored value stays exactly as it was (a metric value shown with 15
// digits and converted back could differ in its last bit).
void frmpave::restore(TextBox* box, Value& field, Quantity q) {
    const Value kept = field;
    const double v = kept.number();
    box->setText(v == 0 ? QString() : QString::fromStdString(textfile::signForm(pavement::toShown(q, v, metric_))));
    field = kept;
}

// ---------------------------------------------------------------- change handlers

// The value of a box's text in US units: its leading number, converted on the metric form.
double frmpave::stored(Quantity q, const TextBox* box) const {
    return pavement::toStored(q, textfile::val(box->text().toStdString()), metric_);
}

namespace {
// The rows that the row handlers store: EditFirstLayer .. EditLastLayer, within the boxes there are.
std::pair<int, int> editRows(int lastBox) {
    const SharedState& s = sharedState();
    return {std::max(0, static_cast<int>(s.EditFirstLayer.number())),
            std::min(lastBox, static_cast<int>(s.EditLastLayer.number()))};
}
}  // namespace

void frmpave::DESCRIPTION_Change() { projectData().SectionDescription = DESCRIPTION->text().toStdString(); }

// Any change in a column stores every row of it, whichever box changed.
void frmpave::Text1_Change(int) {
    const auto [first, last] = editRows(4);
    for (int r = first; r <= last; ++r)
        projectData().PavementLayers.LayerModulus[r] = stored(Quantity::Modulus, Text1[r]);
}

void frmpave::TEXT2_Change(int) {
    const auto [first, last] = editRows(4);
    for (int r = first; r <= last; ++r)
        projectData().PavementLayers.LayerPoisson[r] = stored(Quantity::Plain, Text2[r]);
}

// One row fewer than the other columns: there is no subgrade thickness.
void frmpave::Text3_Change(int) {
    const auto [first, last] = editRows(4);
    for (int r = first; r <= std::min(last - 1, 3); ++r)
        projectData().PavementLayers.LayerThickness[r] = stored(Quantity::Thickness, Text3[r]);
}

void frmpave::Text4_Change() { projectData().ThicknessIncrement = stored(Quantity::Thickness, Text4); }
void frmpave::Text5_Change() { projectData().PavementTemp = stored(Quantity::Temperature, Text5); }
void frmpave::Text6_Change() { projectData().OverlayModulusTemp = stored(Quantity::Temperature, Text6); }
void frmpave::Text7_Change() { projectData().GravelModulus = stored(Quantity::Modulus, Text7); }
void frmpave::Text9_Change() { projectData().CrackIndex = stored(Quantity::Plain, Text9); }

// Clearing an option runs nothing, so the failure mode keeps its value until another is chosen.
void frmpave::Option2_Click() { projectData().FailureMode = 1; }
void frmpave::Option3_Click() { projectData().FailureMode = 2; }
void frmpave::Option4_Click() { projectData().FailureMode = 3; }

// "Treat Old AC as Gravel": the failure is then considered in the new overlay only.
void frmpave::revertogravel_Click() {
    if (revertogravel->Value() == CheckBox::Checked) {
        Option2->setValue(true);
        Option3->setEnabled(false);
        Option3->setValue(false);
        Option4->setEnabled(false);
        Option4->setValue(false);
        Label5->show();
        Text7->show();
        Text7_Change();
    } else {
        Option3->setEnabled(true);
        Option4->setEnabled(true);
        Text7->hide();
        Text7->setText("");
        Label5->hide();
        projectData().GravelModulus = 0;
    }
}

// The layer structure: records it and reshapes the grid, moving the subgrade's modulus and
// Poisson's ratio up into the subgrade's row. Nothing is moved back for a longer structure.
void frmpave::option1_Click(int) {
    PavementLayersRecord& l = projectData().PavementLayers;
    for (int i = 0; i < 3; ++i) l.StructureOption[i] = Option1[i]->Value() ? 1 : 0;
    const int layers = Option1[1]->Value() ? 4 : Option1[2]->Value() ? 3 : 5;
    const int subgradeRow = layers - 1;
    if (subgradeRow < 4) {
        Text1[subgradeRow]->setText(Text1[4]->text());
        Text2[subgradeRow]->setText(Text2[4]->text());
    }
    BASEL->setCaption(subgradeRow == 2 ? kSubgrade : QStringLiteral("  BASE LAYER"));
    BASEL->show();
    SBASEL->setVisible(subgradeRow >= 3);
    if (subgradeRow >= 3) SBASEL->setCaption(subgradeRow == 3 ? kSubgrade : QStringLiteral("  SUBBASE LAYER"));
    SUGL->setVisible(subgradeRow == 4);
    if (subgradeRow == 4) SUGL->setCaption(kSubgrade);
    for (int r = 3; r <= 4; ++r) {
        Text1[r]->setVisible(r <= subgradeRow);
        Text2[r]->setVisible(r <= subgradeRow);
    }
    for (int r = 2; r <= 3; ++r) Text3[r]->setVisible(r < subgradeRow);
    l.NumLayers = layers;
    if (layers == 3 && l.LayerMaterial[2].number() >= 4) l.LayerMaterial[2] = 0;  // no base: no treated base
    l.SubgradeIndex = layers - 1;
    // The climatic zone chosen on the general-data form again: its base row depends on the
    // structure and, in the wet zones, its subgrade factors on the subgrade just moved.
    twin<FRMGEN, FRMGEN_Metric>(metric_).applyStructureSwitch();
}

void frmpave::cmdPrint_Click() { printThisForm(*this); }

void frmpave::Command2_Click() { ExitDataEntry(metric_, DataEntryForm::Pavement); }

// ---------------------------------------------------------------- focus-leaving checks

// The focus moves that a check makes (back into a refused box, on to the next box) make the box
// that the focus was going to lose it again; that must not start another check, which would ask
// a second question or send the focus back and forth between boxes.
template <class Check>
void frmpave::runFocusCheck(Check check) {
    if (checking_) return;
    QScopedValueRollback<bool> running(checking_, true);
    check();
}

void frmpave::Text1_LostFocus(int) {
    runFocusCheck([this] { checkColumn(Column::Modulus); });
}
void frmpave::Text2_LostFocus(int) {
    runFocusCheck([this] { checkColumn(Column::Poisson); });
}
void frmpave::Text3_LostFocus(int) {
    runFocusCheck([this] { checkColumn(Column::Thickness); });
}
void frmpave::Text4_LostFocus() {
    runFocusCheck([this] {
        checkBox(Text4, projectData().ThicknessIncrement.number(), pavement::ranges(metric_).increment);
    });
}
void frmpave::Text5_LostFocus() {
    // Each location of a moduli-and-thickness file brings its own temperature.
    if (projectData().InputMode.number() == 1) return;
    runFocusCheck(
        [this] { checkBox(Text5, projectData().PavementTemp.number(), pavement::ranges(metric_).temperature); });
}
void frmpave::Text6_LostFocus() {
    runFocusCheck([this] {
        checkBox(Text6, projectData().OverlayModulusTemp.number(), pavement::ranges(metric_).temperature);
    });
}
// An empty gravel box is refused too; the focus moves on.
void frmpave::Text7_LostFocus() {
    runFocusCheck([this] {
        const pavement::Ranges& r = pavement::ranges(metric_);
        if (Text7->isHidden() || projectData().GravelModulus.number() > r.gravelAbove) return;
        services().MsgBox(QString::fromStdString(r.gravelMessage), vbOKOnly, kCheckCaption);
        Text7->setText("");
    });
}

// A box of its own: a refused value is emptied and the focus goes back into the box.
void frmpave::checkBox(TextBox* box, double value, const pavement::Range& range) {
    if (box->text().isEmpty() || !range.refuses(value)) return;
    services().MsgBox(QString::fromStdString(range.message), vbOKOnly, kCheckCaption);
    box->setText("");
    box->SetFocus();
}

// A column: the existing layers of each structure whose button is chosen or whose layer count
// NumLayers holds (normally one), then the overlay row. The first refused value ends the check.
void frmpave::checkColumn(Column c) {
    const ProjectData& d = projectData();
    const pavement::Ranges& ranges = pavement::ranges(metric_);
    // In the multiple-location case the existing layers' moduli and thicknesses come from the
    // moduli-and-thickness file.
    if (c == Column::Poisson || d.InputMode.number() != 1) {
        const int numLayers = static_cast<int>(d.PavementLayers.NumLayers.number());
        for (int b = 0; b < 3; ++b) {
            const int layers = kStructureLayers[b];
            if (numLayers != layers && !Option1[b]->Value()) continue;
            const int lastRow = c == Column::Thickness ? layers - 2 : layers - 1;
            RowCheck result = RowCheck::Passed;
            for (int row = 1; row <= lastRow; ++row) {
                const pavement::Range& range = c == Column::Modulus     ? pavement::modulusRange(ranges, layers, row)
                                               : c == Column::Thickness ? pavement::thicknessRange(ranges, row)
                                                                        : ranges.poisson;
                result = checkRow(c, row, range);
                if (result == RowCheck::Refused) return;
            }
            // A last box left empty (or a subgrade modulus kept) ends the structures' rows.
            if (result == RowCheck::Skipped) break;
        }
    }
    checkRow(c, 0,
             c == Column::Modulus     ? ranges.overlayModulus
             : c == Column::Thickness ? ranges.overlayThickness
                                      : ranges.poisson);
}

// One row of a column. A modulus out of range may be kept (No): its row is then not asked again.
frmpave::RowCheck frmpave::checkRow(Column c, int row, const pavement::Range& range) {
    PavementLayersRecord& l = projectData().PavementLayers;
    TextBox* box = c == Column::Modulus ? Text1[row] : c == Column::Poisson ? Text2[row] : Text3[row];
    Value& accepted = sharedState().ModulusAccepted[row];
    if (box->text().isEmpty() || (c == Column::Modulus && accepted.number() == 1)) return RowCheck::Skipped;
    const double value = (c == Column::Modulus ? l.LayerModulus : c == Column::Poisson ? l.LayerPoisson
                                                                                     : l.LayerThickness)[row]
                             .number();
    if (!range.refuses(value)) return RowCheck::Passed;
    const QString message = QString::fromStdString(range.message);
    if (c == Column::Modulus) {
        if (services().MsgBox(message, vbYesNo, kCheckCaption) != vbYes) {
            accepted = 1;  // before the focus moves on, so that the move cannot ask again
            (row == 0 ? Text6 : Text2[row])->SetFocus();
            return RowCheck::Kept;
        }
    } else {
        services().MsgBox(message, vbOKOnly, kCheckCaption);
    }
    box->setText("");
    box->SetFocus();
    return RowCheck::Refused;
}

// ---------------------------------------------------------------- Next

// Every box that the chosen structure needs holds some text (a blank or " N/A" counts) and a
// failure mode is chosen; with the old asphalt treated as gravel, its modulus box holds text.
bool frmpave::formComplete() const {
    if (revertogravel->Value() == CheckBox::Checked && Text7->text().isEmpty()) return false;
    for (int b = 0; b < 3; ++b) {
        if (!Option1[b]->Value()) continue;
        const int layers = kStructureLayers[b];
        std::vector<const TextBox*> needed = {Text5, Text4, Text6};
        for (int i = 0; i < layers; ++i) needed.insert(needed.end(), {Text1[i], Text2[i]});
        for (int i = 0; i < layers - 1; ++i) needed.push_back(Text3[i]);
        const bool anyEmpty =
            std::any_of(needed.begin(), needed.end(), [](const TextBox* t) { return t->text().isEmpty(); });
        if (anyEmpty || !(Option2->Value() || Option3->Value() || Option4->Value())) return false;
    }
    return true;
}

// Writes the form into the project's data once more, in US units. The rows that the structure
// no longer has are emptied first.
void frmpave::storeForm() {
    ProjectData& d = projectData();
    PavementLayersRecord& l = d.PavementLayers;
    d.SectionDescription = DESCRIPTION->text().toStdString();
    if (Option1[1]->Value()) {
        l.NumLayers = 4;
        l.StructureOption = {0, 1, 0};
        for (TextBox* t : {Text1[4], Text2[4], Text3[3]}) t->setText("");
    }
    if (Option1[2]->Value()) {
        l.NumLayers = 3;
        l.StructureOption = {0, 0, 1};
        for (TextBox* t : {Text1[3], Text2[3], Text1[4], Text2[4], Text3[3], Text3[2]}) t->setText("");
    }
    if (Option2->Value()) d.FailureMode = 1;
    if (Option3->Value()) d.FailureMode = 2;
    if (Option4->Value()) d.FailureMode = 3;
    if (revertogravel->Value() != CheckBox::Checked)
        d.GravelModulus = 0;
    else if (metric_)
        d.GravelModulus = stored(Quantity::Modulus, Text7);
    else
        d.GravelModulus = Text7->text().toStdString();  // the US form keeps the text as typed
    const int layers = std::min(static_cast<int>(l.NumLayers.number()), 5);
    for (int i = 0; i < layers; ++i) {
        l.LayerModulus[i] = stored(Quantity::Modulus, Text1[i]);
        l.LayerPoisson[i] = stored(Quantity::Plain, Text2[i]);
    }
    for (int i = 0; i < layers - 1; ++i) l.LayerThickness[i] = stored(Quantity::Thickness, Text3[i]);
    if (metric_) d.PavementTemp = stored(Quantity::Temperature, Text5);
    d.OverlayModulusTemp = stored(Quantity::Temperature, Text6);
    d.ThicknessIncrement = stored(Quantity::Thickness, Text4);
}

// "Next": checks the form, stores it, hides it and shows the materials form modally.
void frmpave::Command1_Click() {
    if (!formComplete()) {
        AbandonDataEntry(metric_, DataEntryForm::Pavement);
        return;
    }
    storeForm();
    Hide();
    materialsRoute(metric_);
}

// ---------------------------------------------------------------- the step to this form

// Shown modally from the design-case window, the materials form's Previous and the main window's
// Modify Data menu.
void showPavementForm(bool metric) {
    if (metric)
        form<frmpave_Metric>().showModal();
    else
        form<frmpave>().showModal();
}

}  // namespace korvex
