#pragma once
// The strain windows: the depth of each critical point of the section and, season by season, the
// strain there (microstrain) and the allowable load repetitions (ESALs) of its failure model,
// beside a drawing of the section with its thicknesses and the dual-tire load. The windows of a
// single-location run show its results; the station windows (names ending in M) show one location
// of the last multiple-location run at a time, with its station number and mile post, and step
// through the locations the run completed.
//
// There is one window per layer structure and base type, in each unit system. They share one
// design: StrainWindow, configured by the window's row of the table in strain_window.cpp (points
// shown, drawing, label names, a few captions). The designed names are thin subclasses. The metric
// windows show every distance in millimetres and the loading as typed in kN, mm and kPa.
#include <QPixmap>
#include <QString>
#include <array>
#include <optional>

#include "app/ui/form.h"

namespace korvex {

// The five layouts, one per structure and base type.
enum class StrainLayout {
    BsAndSbsBituminous,  // frm_strains, frm_StrMet: overlay, old asphalt, bituminous base, subbase
    BsAndSbs,            // frm_strainsN, frm_StrMetN: overlay, old asphalt, base, subbase
    BsOnlyBituminous,    // frm_strains3lay, frm_StrMet3lay: overlay, old asphalt, bituminous base
    BsOnly,              // frm_strains3layN, frm_StrMet3layN: overlay, old asphalt, base
    FullAc,              // frm_strains2layN, frm_StrMet2layN: overlay, old asphalt
};

// Where a window's values come from: the last single-location run, or one station (location) of the
// last multiple-location run, which the window steps through.
enum class StrainSource { Single, Multiple };

// The critical points: 1 bottom of the overlay, 2 bottom of the old asphalt, 3 bottom of the
// bituminous base, 4 top of the subgrade.
inline constexpr int kStrainPoints = 4;

class StrainWindow : public Form {
    Q_OBJECT
public:
    StrainWindow(StrainLayout layout, bool metric, const QString& name,
                 StrainSource source = StrainSource::Single);

    StrainLayout layout() const { return layout_; }
    bool isMetric() const { return metric_; }
    StrainSource source() const { return source_; }
    // Whether the window shows critical point p (1..4).
    bool showsPoint(int point) const;

    // Value boxes by point: strain Text1/Text3/Text5/Text7, life Text2/Text4/Text6/Text8; box i is
    // season number i + 1. Boxes of a point the window does not show are null.
    std::array<TextBox*, 4> Text1{}, Text2{}, Text3{}, Text4{}, Text5{}, Text6{}, Text7{}, Text8{};
    std::array<Label*, 4> Label6{};   // life-row heads "Nf(1)", "Nf(2)", "Nf(3)", "Nr"
    std::array<Label*, 4> Label19{};  // depth marks on the drawing
    CommandButton* Command1 = nullptr;  // "OK"
    CommandButton* Command2 = nullptr;  // "Print a Report  for Strains"
    CommandButton* Command3 = nullptr;  // "Print this Form"; stations: "Go To First Station"
    CommandButton* Command4 = nullptr;  // stations: "Print this Form"
    CommandButton* cmd_next = nullptr;  // stations: "Next Station"

    // The strain and life boxes of a point (1..4).
    std::array<TextBox*, 4>& strainBoxes(int point);
    std::array<TextBox*, 4>& lifeBoxes(int point);
    // The labels that receive values (null where the window has none): the depth of a point
    // (1..4), the overlay thickness, the thickness of the old asphalt, base and subbase (1..3),
    // the load, spacing and pressure (0..2), the unit note, and the section drawing.
    Label* depthLabel(int point) const { return depth_[point - 1]; }
    Label* depthCaption(int point) const { return depthCaption_[point - 1]; }
    Label* overlayLabel() const { return overlay_; }
    Label* thicknessLabel(int layer) const { return thickness_[layer - 1]; }
    Label* loadingLabel(int i) const { return loading_[i]; }
    Label* unitNote() const { return unitNote_; }
    PictureBox* drawing() const { return drawing_; }
    // Stations: the station number and mile post on screen (null in a single-location window).
    Label* stationLabel() const { return station_; }
    Label* milePostLabel() const { return milePost_; }
    // A control by its designed name (null when the window has none).
    QWidget* control(const QString& name) const;

protected:
    // Centres the window and fills it from the run's results and the data-entry windows.
    void Form_Load() override;

private:
    // The window's controls, made step by step from its row of the layouts.
    struct Plan;
    void build();
    void buildStationColumn(const Plan& p);
    void buildDrawing(const Plan& p);
    void buildLegend(const Plan& p);
    void buildDepthMarks(const Plan& p);
    void buildTable(const Plan& p);
    void buildButtons(const Plan& p);
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Command4_Click();
    void cmd_next_Click();
    void showSingle();
    // Fills the window with station k (1 to the stations the last run completed).
    void ShowStation(int k);
    void showLoading();

    StrainLayout layout_;
    bool metric_;
    StrainSource source_;
    Label* station_ = nullptr;
    Label* milePost_ = nullptr;
    std::array<Label*, 4> depth_{}, depthCaption_{};
    Label* overlay_ = nullptr;
    std::array<Label*, 3> thickness_{};
    std::array<Label*, 3> loading_{};
    Label* unitNote_ = nullptr;
    PictureBox* drawing_ = nullptr;
};

// The windows by their designed names.
class frm_strains : public StrainWindow {
public:
    frm_strains() : StrainWindow(StrainLayout::BsAndSbsBituminous, false, "frm_strains") {}
};
class frm_strainsN : public StrainWindow {
public:
    frm_strainsN() : StrainWindow(StrainLayout::BsAndSbs, false, "frm_strainsN") {}
};
class frm_strains3lay : public StrainWindow {
public:
    frm_strains3lay() : StrainWindow(StrainLayout::BsOnlyBituminous, false, "frm_strains3lay") {}
};
class frm_strains3layN : public StrainWindow {
public:
    frm_strains3layN() : StrainWindow(StrainLayout::BsOnly, false, "frm_strains3layN") {}
};
class frm_strains2layN : public StrainWindow {
public:
    frm_strains2layN() : StrainWindow(StrainLayout::FullAc, false, "frm_strains2layN") {}
};
class frm_StrMet : public StrainWindow {
public:
    frm_StrMet() : StrainWindow(StrainLayout::BsAndSbsBituminous, true, "frm_StrMet") {}
};
class frm_StrMetN : public StrainWindow {
public:
    frm_StrMetN() : StrainWindow(StrainLayout::BsAndSbs, true, "frm_StrMetN") {}
};
class frm_StrMet3lay : public StrainWindow {
public:
    frm_StrMet3lay() : StrainWindow(StrainLayout::BsOnlyBituminous, true, "frm_StrMet3lay") {}
};
class frm_StrMet3layN : public StrainWindow {
public:
    frm_StrMet3layN() : StrainWindow(StrainLayout::BsOnly, true, "frm_StrMet3layN") {}
};
class frm_StrMet2layN : public StrainWindow {
public:
    frm_StrMet2layN() : StrainWindow(StrainLayout::FullAc, true, "frm_StrMet2layN") {}
};

// The windows of the stations of a multiple-location run.
class frm_strainsM : public StrainWindow {
public:
    frm_strainsM() : StrainWindow(StrainLayout::BsAndSbsBituminous, false, "frm_strainsM", StrainSource::Multiple) {}
};
class frm_strainsNM : public StrainWindow {
public:
    frm_strainsNM() : StrainWindow(StrainLayout::BsAndSbs, false, "frm_strainsNM", StrainSource::Multiple) {}
};
class frm_strains3layM : public StrainWindow {
public:
    frm_strains3layM() : StrainWindow(StrainLayout::BsOnlyBituminous, false, "frm_strains3layM", StrainSource::Multiple) {}
};
class frm_strains3layNM : public StrainWindow {
public:
    frm_strains3layNM() : StrainWindow(StrainLayout::BsOnly, false, "frm_strains3layNM", StrainSource::Multiple) {}
};
class frm_strains2layNM : public StrainWindow {
public:
    frm_strains2layNM() : StrainWindow(StrainLayout::FullAc, false, "frm_strains2layNM", StrainSource::Multiple) {}
};
class frm_StrMetM : public StrainWindow {
public:
    frm_StrMetM() : StrainWindow(StrainLayout::BsAndSbsBituminous, true, "frm_StrMetM", StrainSource::Multiple) {}
};
class frm_StrMetNM : public StrainWindow {
public:
    frm_StrMetNM() : StrainWindow(StrainLayout::BsAndSbs, true, "frm_StrMetNM", StrainSource::Multiple) {}
};
class frm_StrMet3layM : public StrainWindow {
public:
    frm_StrMet3layM() : StrainWindow(StrainLayout::BsOnlyBituminous, true, "frm_StrMet3layM", StrainSource::Multiple) {}
};
class frm_StrMet3layNM : public StrainWindow {
public:
    frm_StrMet3layNM() : StrainWindow(StrainLayout::BsOnly, true, "frm_StrMet3layNM", StrainSource::Multiple) {}
};
class frm_StrMet2layNM : public StrainWindow {
public:
    frm_StrMet2layNM() : StrainWindow(StrainLayout::FullAc, true, "frm_StrMet2layNM", StrainSource::Multiple) {}
};

// The picture of a strain's symbol: a Greek epsilon with its subscript ("t1", "t2", "t3", "c"), or
// a bare epsilon. It heads the strain rows and the legend lines and stands beside the point marks
// of the drawing.
QPixmap strainSymbol(const QString& subscript);

// The strain window that "Show Strains" opens, from the structure and base options of the
// data-entry windows of its unit system as they stand; nothing when no structure is selected.
std::optional<StrainLayout> strainLayoutFor(bool metric);
// The window of a layout, unit system and source, created afresh (its loading fills it).
StrainWindow& freshStrainWindow(StrainLayout layout, bool metric, StrainSource source);
// Opens the single-location window of the structure modally, afresh, and returns when it is
// closed; does nothing when no structure is selected.
void showStrainWindow(bool metric);
// The same for the stations of the last multiple-location run ("Show Strains" of the location
// results windows): opens the window of the structure modally, afresh, at station 1; does nothing
// when no structure is selected or the run completed no location.
void showStationStrainWindow(bool metric);

}  // namespace korvex
