#pragma once
// Data-entry form 5 of 5, MODULUS - TEMPERATURE ADJUSTMENT: the relationship between the modulus
// of the asphalt and its temperature, of which the engine uses the slope (TempSlope). The
// engineer keeps the default relationship or builds one of his own from 3 to 18 measured points
// (typed into the point table and fitted by "Calculate", or read from an .ETR file), keeps it in
// a file, and finishes the data entry.
//
// The metric twin holds its points in MPa and degrees C exactly as typed; its fit takes them to
// ksi and F first, so that TempSlope is always in the engine's units.
#include <array>
#include <cstdint>

#include "app/ui/form.h"
#include "input/temperature_relationship.h"

namespace korvex {

class tempadj : public Form {
    Q_OBJECT
public:
    tempadj() : tempadj("tempadj", false) {}

    Label* Label4 = nullptr;            // "Name of the Relationship"
    TextBox* txt_ETR = nullptr;         // the relationship's name
    OptionButton* Option3 = nullptr;    // "Use the Default Equation (SHRP)"
    OptionButton* Option4 = nullptr;    // "User Input Relationship"
    CommandButton* Command6 = nullptr;  // "New Relationship"
    CommandButton* Command3 = nullptr;  // "Load an Existing Relationship"
    CommandButton* Command4 = nullptr;  // "Save This Relationship"
    CommandButton* Command2 = nullptr;  // "Previous"
    CommandButton* Command1 = nullptr;  // "Calculate"
    CommandButton* Command5 = nullptr;  // "Finish"

    // The point table: the count with its scroll arrows, and 18 rows in two columns of nine.
    Frame* Frame2 = nullptr;            // "Number of Data Points"
    TextBox* Text2 = nullptr;           // the point count
    ScrollBar* VScroll1 = nullptr;      // steps the count, 3 to 18
    Frame* Frame3 = nullptr;            // the rows
    std::array<TextBox*, temprel::kMaxPoints> Text3{};  // E of rows 1..18
    std::array<TextBox*, temprel::kMaxPoints> Text4{};  // T of rows 1..18
    std::array<Label*, temprel::kMaxPoints + 1> Label3{};  // row numbers: item 0 row 1, item r row r (no item 1)
    std::array<Label*, 2> Label1{};     // E headers of columns 1 and 2
    std::array<Label*, 2> Label2{};     // T headers of columns 1 and 2

    // The points of the last fit or load, in the window's units: element i is row i+1.
    double PointCount = temprel::kMinPoints;
    std::array<std::int16_t, temprel::kMaxPoints + 1> PointE{};
    std::array<double, temprel::kMaxPoints + 1> PointT{};
    // The sums of the last fit (in ksi and F) and its signed slope.
    temprel::Sums FitSums;
    double FitSlope = 0;

    // Shows rows 1 to n (3 to 18) and hides the others; the second column's headers from 10 on.
    void ShowPointRows(int n);

protected:
    tempadj(const QString& name, bool metric);
    void Form_Load() override;
    void Form_Activate() override;
    // The close box hides the window like "Previous" without opening form 4; the table stays.
    void Form_QueryUnload(int& Cancel, int UnloadMode) override;

private:
    void Option3_Click();
    void Option4_Click();
    void Command6_Click();
    void txt_ETR_Change();
    void Command2_Click();
    void Command5_Click();
    void Command1_Click();
    void Command3_Click();
    void Command4_Click();
    void Text2_Change();
    void Text2_LostFocus();
    void Text3_Change(int index);
    void Text4_Change(int index);
    void VScroll1_Change();

    // Enables the boxes of rows 1 to n (never beyond row 18); disables none.
    void enableRows(double n);
    void hideRelationshipControls();
    // "New Relationship" and "Load an Existing Relationship" offered, "Save This Relationship"
    // hidden until a fit.
    void showRelationshipCommands();
    // The relationship in force: its signed slope, and for the engine the slope's size and the
    // intercept.
    void useLine(const temprel::Line& line);

    const bool metric_;
};

class tempadj_Metric : public tempadj {
    Q_OBJECT
public:
    tempadj_Metric() : tempadj("tempadj_Metric", true) {}
};

}  // namespace korvex
