#include "app/ui/frmedit.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include "app/project_data.h"
#include "app/ui/services.h"

namespace korvex {

frmedit::frmedit() : Form("frmedit") {
    // A fixed dialog border without a close box.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setCaption("ETF File Editor");
    setClientSize(5460, 3285);

    Label1 = new Label(this, "Header of the File");
    Label1->Move(165, 285, 1605, 315);  // up to the text box, so that the caption shows whole
    Text1 = new TextBox(this);
    Text1->setObjectName("Text1");
    Text1->Move(1785, 240, 3465, 330);
    Frame1 = new Frame(this, "No. of Layers for Existing Pavement");
    Frame1->Move(465, 855, 4530, 1410);  // wider than drawn, still centred: its caption shows whole
    // The options are a little larger than drawn, so that their captions show whole.
    Option1 = new OptionButton(Frame1, "4 Layers");
    Option1->Move(300, 270, 1500, 285);
    Option2 = new OptionButton(Frame1, "3 Layers");
    Option2->Move(300, 630, 1500, 285);
    Option3 = new OptionButton(Frame1, "2 Layers");
    Option3->Move(300, 990, 1500, 285);
    Command1 = new CommandButton(this, "OK");
    Command1->Move(990, 2580, 1425, 450);
    Command2 = new CommandButton(this, "Cancel");
    Command2->Move(2865, 2580, 1425, 450);

    connect(Command1, &CommandButton::Click, this, &frmedit::Command1_Click);
    connect(Command2, &CommandButton::Click, this, &frmedit::Command2_Click);
    connect(Text1, &TextBox::Change, this, &frmedit::Text1_Change);
}

void frmedit::Text1_Change() { sharedState().NewEtfHeader = Text1->text().toStdString(); }

void frmedit::Command1_Click() {
    if (!Option1->Value() && !Option2->Value() && !Option3->Value()) {
        services().MsgBox("Please Select the Number of Layers");
        return;
    }
    if (Text1->text().isEmpty()) {  // blanks are a header
        services().MsgBox("Please Write the Header");
        return;
    }
    answer(Option1->Value() ? 1 : Option2->Value() ? 2 : 3);
    Unload();
}

void frmedit::Command2_Click() {
    answer(kCancelled);
    Unload();
}

void frmedit::answer(int layers) {
    answered_ = true;
    sharedState().NewEtfLayers = layers;
    emit answered(layers);
}

void frmedit::Form_Unload(int& /*Cancel*/) {
    // Closed without either button: the earlier answer does not stand.
    if (!answered_) answer(kCancelled);
}

Workbook etfTemplate(int layersAnswer, const QString& header) {
    Workbook book;
    if (layersAnswer < 1 || layersAnswer > 3) return book;
    const int layers = 5 - layersAnswer;
    QStringList headings = {"Temp.(F)", "Mile Post"};
    for (int i = 1; i <= layers; ++i) headings << QString("E%1(ksi)").arg(i);
    for (int i = 1; i < layers; ++i) headings << QString("H%1(in)").arg(i);
    for (int column = 1; column <= headings.size(); ++column) book.setCell(1, column, headings[column - 1]);
    book.setCell(2, 1,
                 "Enter the data for the headings shown above starting from Row 4. Then copy the data cells from A3 "
                 "to the end of data range into the ETF editor screen.");
    book.setCell(3, 1, static_cast<double>(layers));
    book.setCell(3, 2, header);
    return book;
}

QString openAsNewWorkbook(const Workbook& book, const QString& folder) {
    const QString dirPath =
        folder.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) : folder;
    QDir dir(dirPath);
    if (!dir.exists()) dir.mkpath(".");
    // A name no file has yet: the user's earlier workbooks stay as they are.
    QString path = dir.filePath("New ETF File.xlsx");
    for (int n = 2; QFileInfo::exists(path) || QFileInfo(path).isSymLink(); ++n)
        path = dir.filePath(QString("New ETF File %1.xlsx").arg(n));
    return book.saveAndOpen(path) ? path : QString();
}

}  // namespace korvex
