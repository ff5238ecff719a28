#include "input/ui/frmgen.h"

#include <cmath>

#include "app/project_data.h"
#include "app/textfile.h"
#include "app/ui/form1.h"
#include "app/ui/services.h"
#include "app/units.h"
#include "input/climatic_zones.h"
#include "input/ui/data_entry_exit.h"
#include "input/ui/frm_orvana_zones.h"
#include "input/ui/frmpave.h"
#include "input/ui/print_this_form.h"

namespace korvex {

namespace {

constexpr double kClientWidth = 9720;
constexpr double kButtonTop = 7200;
constexpr double kStatusBarHeight = 315;
constexpr double kClientHeight = kButtonTop + 450 + 120 + kStatusBarHeight;

const QString kZoneFilter = QStringLiteral("ZON|*.ZON|All Files|*.*|");

QString qs(const std::string& s) { return QString::fromStdString(s); }
double valOf(const TextBox* box) { return textfile::val(box->text().toStdString()); }
bool flag(const Value& v) { return v.number() != 0; }

// The subgrade modulus as the pavement form stored it, ksi.
double subgradeModulus() {
    const PavementLayersRecord& l = projectData().PavementLayers;
    const Value& index = l.SubgradeIndex.isEmpty() ? Value(l.NumLayers.number() - 1) : l.SubgradeIndex;
    const int i = static_cast<int>(index.number());
    return i >= 0 && i < static_cast<int>(l.LayerModulus.size()) ? l.LayerModulus[static_cast<std::size_t>(i)].number()
                                                                  : 0;
}

}  // namespace

FRMGEN::FRMGEN(const QString& name, bool metric) : Form(name), metric_(metric) {
    build();
    layOut();
}

// ---------------------------------------------------------------- building

void FRMGEN::build() {
    setCaption("Date Entry Form (4/5): GENERAL DATA");
    setFont(designFont("MS Sans Serif", 8.25));
    setClientSize(kClientWidth, metric_ ? kClientHeight - kStatusBarHeight : kClientHeight);

    Frame4 = new Frame(this, "COMMERCIAL TRAFFIC");
    Label1 = new Label(Frame4, metric_ ? "DUAL TIRE LOAD(kN) " : "DUAL TIRE LOAD(lb) ");
    Label13 = new Label(Frame4, metric_ ? "DUAL TIRE SPACING                          (mm)"
                                        : "DUAL TIRE SPACING                           (in)");
    Label2 = new Label(Frame4, metric_ ? "TIRE PRESSURE(kPa)" : "TIRE PRESSURE (psi)");
    Label14 = new Label(Frame4, "ESTIMATED FUTURE ESALs");
    Check1 = new CheckBox(Frame4, "INCLD. PAST TRAFFIC");
    Label12 = new Label(Frame4, "PAST ESAL");
    for (std::size_t i = 0; i < 5; ++i) Text1[i] = new TextBox(Frame4);
    Label19 = new Label(this,
                        "Note: Use Number in General and Scientific formats only (e.g. enter 3.5 millions as "
                        "3500000 or 3.5E6, but do not enter it as 3,500,000)");
    Frame5 = new Frame(this, "FATIGUE SHIFT FACTORS (FSF)");
    Label15 = new Label(Frame5, "NEW AC");
    Label16 = new Label(Frame5, "OLD AC");
    Text1[5] = new TextBox(Frame5);
    Text1[6] = new TextBox(Frame5);
    Label18 = new Label(this,
                        "Note: Make sure that you enter the appropriate shift factors based on the selected "
                        "fatigue model");

    Frame1 = new Frame(this, "SEASONAL VARIATION");
    Frame3 = new Frame(Frame1, "Orvana Climatic Zones");
    for (std::size_t i = 0; i < 7; ++i)
        ZONE[i] = new OptionButton(Frame3, i < 6 ? QString::number(i + 1) : QStringLiteral("OTHER"));
    Command3 = new CommandButton(Frame3, "Show Map");
    cmd_load_zone = new CommandButton(Frame3, "Load Another Zone");
    cmd_Save_As = new CommandButton(Frame3, "Save Zone As...");
    cmd_Clear = new CommandButton(Frame3, "Clear Cells");
    SUGFRAM = new Frame(Frame3, "Subgrade Classification");
    for (std::size_t i = 0; i < 4; ++i) SUGCLASS[i] = new OptionButton(SUGFRAM, zones::kSoilClassCaptions[i]);
    Label17 = new Label(Frame3, "Seasonal Adjustment Factors (SAF)");
    Label8 = new Label(Frame3, "WIN.");
    Label9 = new Label(Frame3, "SPR.");
    Label10 = new Label(Frame3, "SUM.");
    Label11 = new Label(Frame3, "FALL.");
    for (Label*& l : win) l = new Label(Frame3);
    Label3 = new Label(Frame3, " SUBGRADE");
    Label4 = new Label(Frame3, " BASE/SUBBASE");
    Label5 = new Label(Frame3, " TRAFFIC");
    Label6 = new Label(Frame3, metric_ ? " AIR TEMPERATURE  (C)" : " AIR TEMPERATURE  (F)");
    Label7 = new Label(Frame3, " PERIOD (MONTHS)");
    for (auto* row : {&Text2, &Text3, &Text4, &Text5, &Text6})
        for (TextBox*& box : *row) box = new TextBox(Frame3);

    Command4 = new CommandButton(this, "Exit");
    cmdPrint = new CommandButton(this, "Print This Form");
    Command2 = new CommandButton(this, "Previous");
    Command2->setToolTip(metric_ ? "To Fatigue and Rutting Models Form" : "To  Fatigue and Rutting Models Form");
    Command1 = new CommandButton(this, "Next");
    Command1->setToolTip("To Temperature Adjustment Form");
    Command1->setDefaultButton();
    if (!metric_) {
        StatusBar1 = new StatusBar(this, kStatusBarHeight);
        StatusBar1->addPanel(StatusBar::Text, 0);
    }

    // As created: no past traffic, no zone file commands until "OTHER", no soil classes until a
    // wet zone; only the traffic row of the grid is in the tab order.
    for (QWidget* w : std::initializer_list<QWidget*>{Check1, Label12, Text1[4], SUGFRAM}) w->hide();
    cmd_load_zone->setEnabled(false);
    cmd_Clear->setEnabled(false);
    for (const auto* row : {&Text2, &Text3, &Text5, &Text6})
        for (TextBox* box : *row) setTabStop(box, false);
    for (Frame* f : {Frame4, Frame5, Frame1, Frame3, SUGFRAM}) f->setForeColor(Qt::blue);
    for (Label* l : {Label17, Label8, Label9, Label10, Label11}) l->setForeColor(Qt::darkRed);

    connectArray(Text1, &TextBox::Change, this, &FRMGEN::Text1_Change);
    connectArray(Text2, &TextBox::Change, this, &FRMGEN::TEXT2_Change);
    connectArray(Text3, &TextBox::Change, this, &FRMGEN::Text3_Change);
    connectArray(Text4, &TextBox::Change, this, &FRMGEN::Text4_Change);
    connectArray(Text5, &TextBox::Change, this, &FRMGEN::Text5_Change);
    connectArray(Text6, &TextBox::Change, this, &FRMGEN::Text6_Change);
    connectArray(ZONE, &OptionButton::Click, this, &FRMGEN::ZONE_Click);
    connectArray(SUGCLASS, &OptionButton::Click, this, &FRMGEN::SUGCLASS_CLICK);
    connect(cmd_Clear, &CommandButton::Click, this, &FRMGEN::cmd_Clear_Click);
    connect(Command1, &CommandButton::Click, this, &FRMGEN::Command1_Click);
    connect(Command2, &CommandButton::Click, this, &FRMGEN::Command2_Click);
    connect(Command3, &CommandButton::Click, this, &FRMGEN::Command3_Click);
    connect(Command4, &CommandButton::Click, this, &FRMGEN::Command4_Click);
    connect(cmdPrint, &CommandButton::Click, this, &FRMGEN::cmdPrint_Click);
    connect(cmd_Save_As, &CommandButton::Click, this, &FRMGEN::cmd_Save_As_Click);
    connect(cmd_load_zone, &CommandButton::Click, this, &FRMGEN::cmd_Load_Zone_Click);
}

void FRMGEN::layOut() {
    // Traffic: a label and its box per row.
    Frame4->Move(120, 60, 5520, 2160);
    const std::array<Label*, 4> trafficLabels = {Label1, Label13, Label2, Label14};
    for (std::size_t i = 0; i < 4; ++i) {
        const double top = 300 + static_cast<double>(i) * 360;
        trafficLabels[i]->Move(120, top + 30, 3420, 255);
        Text1[i]->Move(3660, top, 1680, 285);
    }
    Check1->Move(120, 1740, 2160, 255);
    Label12->Move(2400, 1770, 1140, 255);
    Text1[4]->Move(3660, 1740, 1680, 285);
    Label19->Move(120, 2280, 9480, 510);

    Frame5->Move(5760, 60, 3840, 1080);
    Label15->Move(240, 300, 1500, 255);
    Label16->Move(2040, 300, 1500, 255);
    Text1[5]->Move(240, 600, 1500, 285);
    Text1[6]->Move(2040, 600, 1500, 285);
    Label18->Move(5760, 1260, 3840, 900);

    Frame1->Move(120, 2880, 9480, 4200);
    Frame3->Move(120, 240, 9240, 3840);
    for (std::size_t i = 0; i < 6; ++i) ZONE[i]->Move(240 + static_cast<double>(i) * 600, 300, 540, 285);
    ZONE[6]->Move(3840, 300, 1020, 285);
    Command3->Move(240, 720, 1260, 375);
    cmd_load_zone->Move(1620, 720, 1800, 375);
    cmd_Save_As->Move(3540, 720, 1620, 375);
    cmd_Clear->Move(5280, 720, 1260, 375);
    SUGFRAM->Move(6720, 180, 2400, 1380);
    for (std::size_t i = 0; i < 4; ++i) SUGCLASS[i]->Move(150, 270 + static_cast<double>(i) * 270, 2100, 255);
    Label17->Move(240, 1260, 4200, 255);
    const std::array<Label*, 4> heads = {Label8, Label9, Label10, Label11};
    for (std::size_t s = 0; s < 4; ++s) {
        const double left = 2880 + static_cast<double>(s) * 1200;
        heads[s]->Move(left, 1620, 1080, 255);
        win[s]->Move(left, 1890, 1080, 255);
    }
    const std::array<Label*, 5> rowLabels = {Label3, Label4, Label5, Label6, Label7};
    const std::array<std::array<TextBox*, 4>*, 5> rows = {&Text2, &Text3, &Text4, &Text5, &Text6};
    for (std::size_t r = 0; r < 5; ++r) {
        const double top = 2190 + static_cast<double>(r) * 315;
        rowLabels[r]->Move(240, top + 30, 2580, 255);
        for (std::size_t s = 0; s < 4; ++s) (*rows[r])[s]->Move(2880 + static_cast<double>(s) * 1200, top, 1080, 285);
    }
    for (Label* l : {Label1, Label13, Label2, Label14, Label12, Label15, Label16, Label17, Label3, Label4, Label5,
                     Label6, Label7})
        l->setWordWrap(false);

    const std::array<CommandButton*, 4> buttons = {Command4, cmdPrint, Command2, Command1};
    for (std::size_t i = 0; i < 4; ++i) buttons[i]->Move(1560 + static_cast<double>(i) * 1920, kButtonTop, 1680, 450);
}

void FRMGEN::setTabStop(TextBox* box, bool on) { box->setFocusPolicy(on ? Qt::StrongFocus : Qt::ClickFocus); }

void FRMGEN::setSeasonRange(int first, int last) {
    EditFirstSeason = first;
    EditLastSeason = last;
}

// ---------------------------------------------------------------- what the window reads

bool FRMGEN::fullAcSelected() const {
    // The pavement form is read only when it exists: reading it must not create it, which would
    // reset this window's load counter in the middle of a load.
    if (metric_ && forms().isLoaded<frmpave_Metric>()) return form<frmpave_Metric>().Option1[2]->Value();
    if (!metric_ && forms().isLoaded<frmpave>()) return form<frmpave>().Option1[2]->Value();
    return flag(projectData().PavementLayers.StructureOption[2]);
}

int FRMGEN::selectedSoilClass() const {
    for (std::size_t i = 0; i < 4; ++i)
        if (SUGCLASS[i]->Value()) return static_cast<int>(i) + 1;
    return 0;
}

bool FRMGEN::seasonGridFilled(bool withBaseRow) const {
    for (const auto* row : {&Text2, &Text3, &Text4, &Text5, &Text6}) {
        if (row == &Text3 && !withBaseRow) continue;
        for (const TextBox* box : *row)
            if (box->text().isEmpty()) return false;
    }
    return true;
}

int FRMGEN::selectedZone() const {
    for (std::size_t i = 0; i < 7; ++i)
        if (ZONE[i]->Value()) return i < 6 ? static_cast<int>(i) + 1 : zones::kOtherZone;
    return -1;
}

// ---------------------------------------------------------------- copy-back

void FRMGEN::Text1_Change(int) {
    for (int i = std::max(0, EditFirstTraffic); i <= std::min(6, EditLastTraffic); ++i)
        projectData().TrafficData[static_cast<std::size_t>(i)] = valOf(Text1[static_cast<std::size_t>(i)]);
    // A metric run left the tire load, spacing and pressure in lb, in and psi. Once this form
    // stores its boxes again the project holds all three as typed (kN, mm, kPa), never a mix.
    Value& inUsUnits = sharedState().TrafficInUsUnits;
    if (metric_ && inUsUnits.number() == 1) {
        for (std::size_t i = 0; i < 3; ++i) projectData().TrafficData[i] = valOf(Text1[i]);
        inUsUnits = 0;
    }
}

namespace {
template <class Convert>
void copyRow(const std::array<TextBox*, 4>& boxes, std::array<Value, 5>& row, int first, int last, Convert convert) {
    for (int i = std::max(0, first); i <= std::min(3, last); ++i)
        row[static_cast<std::size_t>(i)] = convert(valOf(boxes[static_cast<std::size_t>(i)]));
}
double same(double v) { return v; }
}  // namespace

void FRMGEN::TEXT2_Change(int) {
    copyRow(Text2, projectData().SeasonData.SubgradeSeasonFactor, EditFirstSeason, EditLastSeason, same);
}

// A section without base and subbase keeps no base factors, whatever the cells hold.
void FRMGEN::Text3_Change(int) {
    const bool fullAc = fullAcSelected();
    copyRow(Text3, projectData().SeasonData.BaseSeasonFactor, EditFirstSeason, EditLastSeason,
            [fullAc](double v) { return fullAc ? 0.0 : v; });
}

void FRMGEN::Text4_Change(int) {
    copyRow(Text4, projectData().SeasonData.TrafficSeasonFactor, EditFirstSeason, EditLastSeason, same);
}

// Air temperatures are held in F; the metric window takes C.
void FRMGEN::Text5_Change(int) {
    const bool metric = metric_;
    copyRow(Text5, projectData().SeasonData.SeasonAirTemp, EditFirstSeason, EditLastSeason,
            [metric](double v) { return metric ? units::cToF(v) : v; });
}

void FRMGEN::Text6_Change(int) {
    copyRow(Text6, projectData().SeasonData.SeasonMonths, EditFirstSeason, EditLastSeason, same);
}

// ---------------------------------------------------------------- load and activation

QString FRMGEN::airTemperatureText(double fahrenheit) const {
    return metric_ ? qs(textfile::plainForm(units::fToC(fahrenheit))) : qs(textfile::signForm(fahrenheit));
}

// A stored 0 shows as an empty box. The box's copy-back runs (over the narrowed range), but the
// stored number stays exactly as it was, so a metric temperature shown in C does not drift.
void FRMGEN::refill(TextBox* box, Value& field, bool airTemperature) {
    const Value kept = field;
    const double v = kept.number();
    box->setText(v == 0 ? QString() : airTemperature ? airTemperatureText(v) : qs(textfile::signForm(v)));
    field = kept;
}

void FRMGEN::refillBaseRow() {
    const bool noBase = projectData().PavementLayers.NumLayers.number() == 3 || fullAcSelected();
    for (int i = 0; i < 4; ++i) {
        setSeasonRange(i, i);
        TextBox* box = Text3[static_cast<std::size_t>(i)];
        if (noBase) {
            box->setText("N/A");
            box->setEnabled(false);
        } else {
            refill(box, projectData().SeasonData.BaseSeasonFactor[static_cast<std::size_t>(i)]);
        }
    }
}

void FRMGEN::restoreSoilClassButtons() {
    if (!ZONE[2]->Value() && !ZONE[5]->Value()) return;
    for (std::size_t i = 0; i < 4; ++i) SUGCLASS[i]->setValue(flag(projectData().SoilClassOption[i]));
}

void FRMGEN::restoreZoneButtons() {
    for (std::size_t i = 0; i < 7; ++i) ZONE[i]->setValue(flag(projectData().ZoneOption[i]));
}

// A metric run leaves the tire load, spacing and pressure in lb, in and psi. The metric window
// shows them in kN, mm and kPa, so before it refills its boxes the project takes them back in
// those units, each as its 15-digit text reads (the number the box will show and store).
void FRMGEN::tireDataBackToMetric() {
    SharedState& shared = sharedState();
    if (!metric_ || !trafficInUsUnits(shared, true)) return;
    auto& t = projectData().TrafficData;
    const std::array<double (*)(double), 3> back = {units::lbToKn, units::inToMm, units::psiToKpa};
    for (std::size_t i = 0; i < 3; ++i)
        if (t[i].isNumber()) t[i] = textfile::val(textfile::signForm(back[i](t[i].number())));
    shared.TrafficInUsUnits = 0;
}

bool FRMGEN::otherZoneSelected(bool metric) {
    if (metric ? forms().isLoaded<FRMGEN_Metric>() : forms().isLoaded<FRMGEN>())
        return twin<FRMGEN, FRMGEN_Metric>(metric).ZONE[6]->Value();
    // The button a load would show: the load puts the project's zone buttons back once the form is
    // armed for a refill (a count of 1 or more before the load), and leaves them clear before.
    return sharedState().GenLoadCount.number() >= 1 && flag(projectData().ZoneOption[6]);
}

void FRMGEN::Form_Load() {
    CenterForm(*this);
    SharedState& shared = sharedState();
    shared.GenLoadCount = shared.GenLoadCount.number() + 1;
    if (shared.GenLoadCount.number() != 1) {
        ProjectData& d = projectData();
        Check1->setValue(CheckBox::Unchecked);
        Check1->hide();
        Text1[4]->hide();
        tireDataBackToMetric();
        for (int i = 0; i <= 6; ++i) {
            EditFirstTraffic = EditLastTraffic = i;
            refill(Text1[static_cast<std::size_t>(i)], d.TrafficData[static_cast<std::size_t>(i)]);
        }
        SeasonDataRecord& s = d.SeasonData;
        for (std::size_t i = 0; i < 4; ++i) {
            setSeasonRange(static_cast<int>(i), static_cast<int>(i));
            refill(Text2[i], s.SubgradeSeasonFactor[i]);
            refill(Text4[i], s.TrafficSeasonFactor[i]);
            refill(Text5[i], s.SeasonAirTemp[i], true);
            refill(Text6[i], s.SeasonMonths[i]);
        }
        refillBaseRow();
        // The range still covers the fall cell alone, so the frozen-zone factors keep their
        // unrounded values while their cells show them rounded.
        FrozenZoneFactors();
        restoreSoilClassButtons();
        restoreZoneButtons();
    }
    setSeasonRange(0, 3);
    EditFirstTraffic = 0;
    EditLastTraffic = 6;
}

void FRMGEN::Form_Activate() {
    if (ZONE[6]->Value()) {
        cmd_load_zone->setEnabled(true);
        cmd_Clear->setEnabled(true);
    }
    refillBaseRow();
    setSeasonRange(0, 3);
    // Over the whole row: a frozen zone's factors become the shown, rounded values.
    FrozenZoneFactors();
    restoreSoilClassButtons();
    restoreZoneButtons();
}

// ---------------------------------------------------------------- zones

void FRMGEN::closeSoilClasses() {
    SUGFRAM->hide();
    for (OptionButton* o : SUGCLASS) o->setValue(false);
}

void FRMGEN::lockZoneCells() {
    for (const auto* row : {&Text2, &Text3, &Text5, &Text6})
        for (TextBox* box : *row) box->setEnabled(false);
}

void FRMGEN::openOwnTable() {
    cmd_Save_As->show();
    closeSoilClasses();
    cmd_load_zone->setEnabled(true);
    cmd_Clear->setEnabled(true);
    for (Label* l : win) l->setCaption("");
    projectData().ClimaticZone = zones::kOtherZone;
}

// A zone's season grid: its temperatures and factors written through the boxes (so the copy-back
// stores them), and the zone-file buttons off, since a tabled zone is not edited.
void FRMGEN::showZone(int zone, const zones::ZoneTexts& t) {
    projectData().ClimaticZone = zone;
    for (std::size_t s = 0; s < 4; ++s) Text5[s]->setText(qs(t.airTemp[s]));
    for (std::size_t s = 0; s < 4; ++s) Text2[s]->setText(qs(t.subgrade[s]));
    for (std::size_t s = 0; s < 4; ++s) Text3[s]->setText(qs(t.base[s]));
    for (std::size_t s = 0; s < 4; ++s) Text6[s]->setText(qs(t.months[s]));
    cmd_load_zone->setEnabled(false);
    cmd_Clear->setEnabled(false);
}

void FRMGEN::ZONE_Click(int) {
    ProjectData& d = projectData();
    const int zone = selectedZone();
    if (zone < 0) return;
    const bool fullAc = fullAcSelected();
    if (zone != zones::kOtherZone) {
        const zones::ZoneTexts t = zones::zoneTexts(zone, metric_, fullAc);
        for (std::size_t s = 0; s < 4; ++s) win[s]->setCaption(qs(t.captions[s]));
        cmd_Save_As->hide();
        if (zones::isFrozenZone(zone)) {
            closeSoilClasses();
        } else {
            // A wet zone starts without a soil class.
            Text2[1]->setText("");
            for (std::size_t i = 0; i < 4; ++i) {
                SUGCLASS[i]->setValue(false);
                d.SoilClassOption[i] = 0;
            }
            SUGFRAM->show();
        }
        showZone(zone, t);
        lockZoneCells();
    } else {
        // "OTHER": the cells keep what they hold and open for the engineer's own table.
        openOwnTable();
        for (const auto* row : {&Text2, &Text5, &Text6})
            for (TextBox* box : *row) {
                box->setEnabled(true);
                setTabStop(box, true);
            }
        for (TextBox* box : Text3) {
            if (fullAc) box->setText("N/A");
            box->setEnabled(!fullAc);
            setTabStop(box, !fullAc);
        }
    }
    sharedState().GenLoadCount = 1;
    for (std::size_t i = 0; i < 7; ++i) d.ZoneOption[i] = ZONE[i]->Value() ? 1 : 0;
    // The load shows the grid again from the project's data and works out the frozen-zone
    // factors; it also centres the window again.
    Form_Load();
}

// ---------------------------------------------------------------- subgrade factors

void FRMGEN::SUGCLASS_CLICK(int) { soilClassComputation(true); }

void FRMGEN::soilClassComputation(bool narrowCopyRange) {
    ProjectData& d = projectData();
    for (std::size_t i = 0; i < 4; ++i) d.SoilClassOption[i] = SUGCLASS[i]->Value() ? 1 : 0;
    const int soilClass = selectedSoilClass();
    d.SoilClass = soilClass;
    const int zone = ZONE[2]->Value() ? 3 : ZONE[5]->Value() ? 6 : 0;
    if (zone == 0) return;
    std::array<Value, 5>& factor = d.SeasonData.SubgradeSeasonFactor;
    if (const auto w = zones::wetWinterFactor(soilClass, zones::wetZoneIndex(zone, subgradeModulus()))) factor[0] = *w;
    // The winter cell's copy-back puts the shown two-decimal value into the winter factor when the
    // text changes; the spring cell is worked from the winter factor as that leaves it.
    if (narrowCopyRange) setSeasonRange(0, 0);
    Text2[0]->setText(qs(textfile::formatNumber(factor[0].number(), "0.00")));
    if (narrowCopyRange) setSeasonRange(1, 1);
    Text2[1]->setText(qs(textfile::formatNumber((1 + factor[0].number()) / 2, "0.00")));
    if (narrowCopyRange) setSeasonRange(0, 3);
}

void FRMGEN::FrozenZoneFactors() {
    const int zone = selectedZone();
    if (!zones::isFrozenZone(zone)) return;
    std::array<Value, 5>& factor = projectData().SeasonData.SubgradeSeasonFactor;
    const double e = subgradeModulus();
    if (const auto w = zones::frozenWinterFactor(e)) {
        factor[0] = *w;
        Text2[0]->setText(qs(textfile::formatNumber(*w, "0.0")));
    }
    if (const auto s = zones::frozenSpringFactor(e)) factor[1] = *s;
    // A spring factor of 1 (a subgrade above 20 ksi) shows as "1.00" like any other.
    Text2[1]->setText(qs(textfile::formatNumber(factor[1].number(), "0.00")));
}

// ---------------------------------------------------------------- the pavement form's switch

void FRMGEN::applyStructureSwitch() {
    ProjectData& d = projectData();
    const bool fullAc = fullAcSelected();
    const int zone = selectedZone();
    if (zone > 0) {
        const zones::ZoneTexts t = zones::zoneTexts(zone, metric_, fullAc);
        cmd_Save_As->hide();
        const bool wet = zones::isWetZone(zone);
        if (!wet) {
            closeSoilClasses();
        } else if (zone == 3) {
            // The soil class stays as chosen: the buttons win.
            for (std::size_t i = 0; i < 4; ++i) d.SoilClassOption[i] = SUGCLASS[i]->Value() ? 1 : 0;
        } else {
            // Zone 6: the recorded class wins.
            for (std::size_t i = 0; i < 4; ++i) SUGCLASS[i]->setValue(flag(d.SoilClassOption[i]));
        }
        if (wet) SUGFRAM->show();
        showZone(zone, t);
        // The wet zones' factors follow the subgrade of the new structure at once.
        if (wet) soilClassComputation(false);
    }
    if (zone == zones::kOtherZone) {
        openOwnTable();
        const int layers = static_cast<int>(d.PavementLayers.NumLayers.number());
        for (std::size_t i = 0; i < 4; ++i) {
            for (TextBox* box : {Text2[i], Text6[i], Text5[i]}) {
                box->setEnabled(true);
                setTabStop(box, true);
            }
            if (layers == 5 || layers == 4) {
                Text3[i]->setEnabled(true);
                setTabStop(Text3[i], true);
            }
        }
        // The base row: "N/A" without a base, otherwise emptied for the new base.
        for (TextBox* box : Text3) {
            box->setText(fullAc ? "N/A" : "");
            box->setEnabled(!fullAc);
            setTabStop(box, !fullAc);
        }
    } else {
        lockZoneCells();
    }
}

// ---------------------------------------------------------------- commands

void FRMGEN::cmd_Clear_Click() {
    for (std::size_t i = 0; i < 4; ++i)
        for (TextBox* box : {Text2[i], Text4[i], Text5[i], Text6[i]}) box->setText("");
    const int layers = static_cast<int>(projectData().PavementLayers.NumLayers.number());
    if (layers == 5 || layers == 4)
        for (TextBox* box : Text3) box->setText("");
    if (Text2[0]->isEnabled() && Text2[0]->isVisibleTo(this)) Text2[0]->SetFocus();
}

void FRMGEN::Command1_Click() {
    ProjectData& d = projectData();
    const bool fullAc = fullAcSelected();
    bool complete = !Text1[3]->text().isEmpty() && seasonGridFilled(!fullAc);
    if (!Frame5->isHidden()) complete = complete && !Text1[5]->text().isEmpty() && !Text1[6]->text().isEmpty();
    if (!complete) {
        AbandonDataEntry(metric_, DataEntryForm::GeneralData);
        return;
    }
    // Past traffic cannot be entered here.
    d.TrafficData[PastEsals] = 0;
    Text1[4]->setText("");
    if (SUGFRAM->isHidden()) {
        for (std::size_t i = 0; i < 4; ++i) {
            SUGCLASS[i]->setValue(false);
            d.SoilClassOption[i] = 0;
        }
    }
    if (fullAc)
        for (std::size_t i = 0; i < 4; ++i) d.SeasonData.BaseSeasonFactor[i] = 0;
    d.SoilClass = selectedSoilClass();
    if (ZONE[6]->Value()) {
        double months = 0;
        for (const TextBox* box : Text6) months += valOf(box);
        // Rounded to the nearest whole month, a half to the even neighbour.
        if (std::nearbyint(months) != 12) {
            services().MsgBox("The sum of months must be 12", vbOKOnly, "");
            return;
        }
    }
    Hide();
    temperatureRoute(metric_);
}

void FRMGEN::Command2_Click() {
    Hide();
    showModelsForm(metric_);
}

void FRMGEN::Command3_Click() { form<frm_Orvana_zones>().showModal(); }

void FRMGEN::Command4_Click() { ExitDataEntry(metric_, DataEntryForm::GeneralData); }

void FRMGEN::cmdPrint_Click() { printThisForm(*this); }

// ---------------------------------------------------------------- zone files

void FRMGEN::cmd_Save_As_Click() {
    if (!seasonGridFilled(!fullAcSelected())) {
        services().MsgBox("You must complete all the seasonal shift factors", vbOKCancel, "Data Entry Error");
        return;
    }
    CommonDialog& dlg = form<Form1>().CommonDialog5;
    dlg.CancelError = true;
    dlg.Filter = kZoneFilter;
    dlg.FileName = "";
    dlg.DialogTitle = "Save ZON. File";
    dlg.Flags = CommonDialog::cdlOFNOverwritePrompt;
    if (dlg.ShowSave()) {
        sharedState().ZonePath = dlg.FileName.toStdString();
        const SeasonDataRecord& s = projectData().SeasonData;
        zones::ZoneTable table{};
        const std::array<const std::array<Value, 5>*, 5> rows = {&s.SubgradeSeasonFactor, &s.BaseSeasonFactor,
                                                                 &s.TrafficSeasonFactor, &s.SeasonAirTemp,
                                                                 &s.SeasonMonths};
        for (std::size_t r = 0; r < 5; ++r)
            for (std::size_t i = 0; i < 4; ++i) table[r][i] = (*rows[r])[i].number();
        try {
            textfile::writeFileAtomically(dlg.FileName.toStdString(),
                                          zones::writeZoneFile(table));
        } catch (const textfile::Error& e) {
            services().MsgBox(QString("The zone file %1 could not be saved (%2). A file that was there is kept as it was.")
                                  .arg(dlg.FileName, QString::fromStdString(e.what())),
                              vbOKOnly + vbExclamation, "");
        }
    }
    // The metric window leaves the name for the next dialog to propose.
    if (!metric_) dlg.FileName = "";
}

void FRMGEN::cmd_Load_Zone_Click() {
    CommonDialog& dlg = form<Form1>().CommonDialog5;
    dlg.CancelError = true;
    dlg.Filter = kZoneFilter;
    dlg.DialogTitle = "Open ZON. File";
    dlg.Flags = CommonDialog::cdlOFNFileMustExist;
    if (!dlg.ShowOpen()) return;
    // The whole file is read before anything changes: a file that cannot be read changes no value,
    // no cell and not the zone file's name.
    zones::ZoneTable table{};
    try {
        table = zones::loadZoneFile(dlg.FileName.toStdString());
    } catch (const textfile::Error& e) {
        services().MsgBox(QString("The zone file %1 could not be read: %2. Nothing was changed.")
                              .arg(dlg.FileName, QString::fromStdString(e.what())),
                          vbOKOnly + vbExclamation, "");
        return;
    }
    sharedState().ZonePath = dlg.FileName.toStdString();
    ProjectData& d = projectData();
    SeasonDataRecord& s = d.SeasonData;
    const std::array<std::array<TextBox*, 4>*, 5> cells = {&Text2, &Text3, &Text4, &Text5, &Text6};
    const std::array<std::array<Value, 5>*, 5> rows = {&s.SubgradeSeasonFactor, &s.BaseSeasonFactor,
                                                       &s.TrafficSeasonFactor, &s.SeasonAirTemp, &s.SeasonMonths};
    // Each cell copies itself only, and its element then takes the file's number exactly.
    for (std::size_t r = 0; r < 5; ++r) {
        for (std::size_t i = 0; i < 4; ++i) {
            setSeasonRange(static_cast<int>(i), static_cast<int>(i));
            const double v = table[r][i];
            const bool air = r == zones::AirTempRow && metric_;
            (*cells[r])[i]->setText(air ? airTemperatureText(v) : qs(textfile::signForm(v)));
            (*rows[r])[i] = v;
        }
        if (r == zones::BaseRow && d.PavementLayers.NumLayers.number() == 3) {
            for (std::size_t i = 0; i < 4; ++i) {
                setSeasonRange(static_cast<int>(i), static_cast<int>(i));
                Text3[i]->setText("N/A");
                Text3[i]->setEnabled(false);
            }
        }
    }
    setSeasonRange(0, 3);
    cmd_Save_As->show();
}

// ---------------------------------------------------------------- the step to this form

// Shown modally by the models form's Next, the main window's General and the temperature
// adjustment form's Previous.
void showGeneralDataForm(bool metric) { twin<FRMGEN, FRMGEN_Metric>(metric).showModal(); }

}  // namespace korvex
