#pragma once
// Starting a new moduli-and-thickness file: the dialog frmedit asks for the number of existing
// pavement layers and the file's header, and a workbook template is written with the column
// headings of one location per row, an instruction, and in row 3 the file's two header items.
// The user fills the rows from row 4 on, copies the block from A3 to the end of the data, pastes
// it into the editor and saves it there. The program never reads the workbook back.
//
// The answer goes to the shared NewEtfLayers (1 = 4 layers, 2 = 3 layers, 3 = 2 layers,
// 4 = cancelled) and NewEtfHeader. The dialog is loaded afresh for each use and unloaded by its
// buttons; closed in any other way, it counts as Cancel.

#include <QString>

#include "app/ui/form.h"
#include "app/ui/workbook.h"

namespace korvex {

class frmedit : public Form {
    Q_OBJECT
public:
    frmedit();

    Label* Label1 = nullptr;
    TextBox* Text1 = nullptr;
    Frame* Frame1 = nullptr;
    OptionButton* Option1 = nullptr;  // "4 Layers"
    OptionButton* Option2 = nullptr;  // "3 Layers"
    OptionButton* Option3 = nullptr;  // "2 Layers"
    CommandButton* Command1 = nullptr;  // OK
    CommandButton* Command2 = nullptr;  // Cancel

    // NewEtfLayers when the user cancels.
    static constexpr int kCancelled = 4;

signals:
    // OK accepted or Cancel pressed: the answer stored in NewEtfLayers.
    void answered(int layers);

protected:
    void Form_Load() override { CenterForm(*this); }
    void Form_Unload(int& Cancel) override;

private:
    void Command1_Click();
    void Command2_Click();
    void Text1_Change();
    void answer(int layers);

    bool answered_ = false;
};

// The template for the answer of frmedit (1 = 4 layers, 2 = 3 layers, 3 = 2 layers) on sheet
// "sheet1": row 1 the headings (temperature, mile post, E1..Em, H1..H(m-1)), A2 the instruction,
// A3 the number of layers m, B3 the header as text. Another answer gives an empty sheet.
Workbook etfTemplate(int layersAnswer, const QString& header);

// Saves the workbook as a new .xlsx file with a name not yet taken in `folder` (the user's
// documents folder when empty) and opens it with the desktop's default application. Returns the
// file's path; empty, after a message, when it cannot be written or opened.
QString openAsNewWorkbook(const Workbook& book, const QString& folder = {});

}  // namespace korvex
