#pragma once
// Data-entry form 4 of 5, GENERAL DATA: the traffic (dual-tire load, spacing and pressure, the
// future ESALs), the fatigue shift factors, and the seasonal table of four seasons (subgrade,
// base/subbase and traffic factors, air temperature, length in months). A built-in climatic zone
// of Orvana fills and locks the table but for its traffic row; "OTHER" unlocks it for a table of
// the engineer's own, which can be saved to and loaded from a zone file (.ZON).
//
// Every box stores its value into the project's data while it is typed (the copy-back): a change
// in any box copies the whole copy range of its row, which code that fills single boxes narrows
// to the box it fills. Next only checks the form and completes a few values.
//
// FRMGEN works in US customary units; its metric twin FRMGEN_Metric takes the tire load, spacing
// and pressure in kN, mm and kPa (stored as typed) and the air temperatures in C (stored in F).
// A metric run converts the tire data into lb, in and psi; the metric window converts them back
// before it shows them again, so its boxes always hold kN, mm and kPa.
#include <array>
#include <functional>

#include "app/ui/form.h"
#include "input/climatic_zones.h"
#include "input/ui/data_entry_routes.h"

class Value;

namespace korvex {

class FRMGEN : public Form {
    Q_OBJECT
public:
    FRMGEN() : FRMGEN("FRMGEN", false) {}

    bool isMetric() const { return metric_; }

    // "OTHER" as the general-data window of that unit system shows it, read without creating the
    // window (creating it runs its load, whose boxes store their values into the project).
    static bool otherZoneSelected(bool metric);

    // The step that Next takes to the temperature adjustment form. A test may put its own in its
    // place to watch the step without opening that form.
    static inline std::function<void(bool metric)> temperatureRoute = showTemperatureAdjustmentForm;

    // ---- controls
    Frame* Frame4 = nullptr;  // "COMMERCIAL TRAFFIC"
    Label *Label1 = nullptr, *Label13 = nullptr, *Label2 = nullptr, *Label14 = nullptr, *Label12 = nullptr;
    // Tire load, spacing, pressure, future ESALs, past ESALs (never shown), new and old AC shift factors.
    std::array<TextBox*, 7> Text1{};
    CheckBox* Check1 = nullptr;  // "INCLD. PAST TRAFFIC", never shown
    Label* Label19 = nullptr;    // how to type large numbers
    Frame* Frame5 = nullptr;     // "FATIGUE SHIFT FACTORS (FSF)"
    Label *Label15 = nullptr, *Label16 = nullptr, *Label18 = nullptr;
    Frame* Frame1 = nullptr;  // "SEASONAL VARIATION"
    Frame* Frame3 = nullptr;  // "Orvana Climatic Zones"
    std::array<OptionButton*, 7> ZONE{};  // zones 1..6, (6) "OTHER"
    CommandButton* Command3 = nullptr;       // "Show Map"
    CommandButton* cmd_load_zone = nullptr;  // "Load Another Zone"
    CommandButton* cmd_Save_As = nullptr;    // "Save Zone As..."
    CommandButton* cmd_Clear = nullptr;      // "Clear Cells"
    Frame* SUGFRAM = nullptr;                // "Subgrade Classification"
    std::array<OptionButton*, 4> SUGCLASS{};
    Label* Label17 = nullptr;                // "Seasonal Adjustment Factors (SAF)"
    Label *Label8 = nullptr, *Label9 = nullptr, *Label10 = nullptr, *Label11 = nullptr;  // season heads
    std::array<Label*, 4> win{};             // state of each season
    Label *Label3 = nullptr, *Label4 = nullptr, *Label5 = nullptr, *Label6 = nullptr, *Label7 = nullptr;
    // The seasonal grid, one box per season: subgrade, base/subbase, traffic, air temperature, months.
    std::array<TextBox*, 4> Text2{}, Text3{}, Text4{}, Text5{}, Text6{};
    CommandButton* Command4 = nullptr;  // "Exit"
    CommandButton* cmdPrint = nullptr;  // "Print This Form"
    CommandButton* Command2 = nullptr;  // "Previous"
    CommandButton* Command1 = nullptr;  // "Next"
    StatusBar* StatusBar1 = nullptr;    // the US window only

    // ---- procedures other windows run
    // A zone button became selected: fills and locks the grid, then loads the window again.
    void ZONE_Click(int index);
    // A soil-class button became selected: records the class and, in a wet zone, works out the
    // winter and spring subgrade factors.
    void SUGCLASS_CLICK(int index);
    // The pavement form's structure switch: the chosen zone's defaults again for the new structure
    // (the base row depends on it) and, in a wet zone, the soil-class factors for the new subgrade.
    void applyStructureSwitch();
    // Whether every box of the seasonal grid holds text; the base/subbase row counts only
    // `withBaseRow` (a section without base and subbase leaves it aside).
    bool seasonGridFilled(bool withBaseRow) const;

protected:
    FRMGEN(const QString& name, bool metric);
    void Form_Load() override;
    void Form_Activate() override;

private:
    void build();
    void layOut();

    // Copy-back of each row.
    void Text1_Change(int index);
    void TEXT2_Change(int index);
    void Text3_Change(int index);
    void Text4_Change(int index);
    void Text5_Change(int index);
    void Text6_Change(int index);

    void cmd_Clear_Click();
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Command4_Click();
    void cmdPrint_Click();
    void cmd_Save_As_Click();
    void cmd_Load_Zone_Click();

    // The frozen zones' winter and spring subgrade factors from the subgrade modulus.
    void FrozenZoneFactors();
    // The wet zones' soil-class computation; with narrowCopyRange each of the two cells copies
    // itself only (the window's own procedure), otherwise the copy range stays as it is (the
    // pavement form's structure switch).
    void soilClassComputation(bool narrowCopyRange);
    void showZone(int zone, const zones::ZoneTexts& texts);
    // No soil class: its frame hidden and no button selected.
    void closeSoilClasses();
    // A built-in zone's cells take no typing (the traffic row stays open).
    void lockZoneCells();
    // "OTHER": the zone commands open and the soil-class choice closes, for the engineer's own table.
    void openOwnTable();

    // The metric window: tire data that a metric run left in lb, in and psi go back to kN, mm
    // and kPa before a refill shows them.
    void tireDataBackToMetric();
    // Shared steps of Form_Load and Form_Activate.
    void refillBaseRow();
    void restoreSoilClassButtons();
    void restoreZoneButtons();
    // Fills one box from a stored number, keeping the stored number exactly as it is.
    void refill(TextBox* box, Value& field, bool airTemperature = false);
    // The text of a stored air temperature in this window's unit.
    QString airTemperatureText(double fahrenheit) const;

    // "FULL AC" chosen on the pavement form of this unit system.
    bool fullAcSelected() const;
    // 1..6 for a selected built-in zone, 0 for "OTHER", -1 when none is selected.
    int selectedZone() const;
    // 1..4 for the selected soil-class button, 0 when none is selected.
    int selectedSoilClass() const;
    void setTabStop(TextBox* box, bool on);
    void setSeasonRange(int first, int last);

    const bool metric_;
    // The copy ranges: the seasons a grid change copies, the traffic boxes a Text1 change copies.
    int EditFirstSeason = 0, EditLastSeason = 3;
    int EditFirstTraffic = 0, EditLastTraffic = 6;
};

class FRMGEN_Metric : public FRMGEN {
    Q_OBJECT
public:
    FRMGEN_Metric() : FRMGEN("FRMGEN_Metric", true) {}
};

}  // namespace korvex
