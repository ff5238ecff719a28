/*
 * Runs data-entry form 5, in a US and a metric window (`tempadj`, `tempadj_Metric`), where the
 * user keeps the default modulus-temperature relationship or builds one from measured points. The
 * constructor lays out every control and wires its handlers. Form_Load and Form_Activate then
 * reset the window and react to a slope already stored. "Calculate" checks the point table, fits a
 * line in engine units through `useLine`, and keeps the sums and points that "Save This
 * Relationship" later writes. "Load" reads the same kind of file back into those members and the
 * boxes. The enabled state of "Calculate" works as the "changed since the last fit or load" flag
 * that "Finish" consults.
 */
#include "input/ui/tempadj.h"

#include <cmath>
#include <filesystem>

#include "app/project_data.h"
#include "app/textfile.h"
#include "app/ui/form1.h"
#include "app/ui/services.h"
#include "input/ui/data_entry_routes.h"

namespace korvex {

using namespace temprel;

namespace {

// The client area, in the same units as every Move call below.
constexpr double kClientWidth = 9105;
constexpr double kClientHeight = 5670;

// Bar-separated pairs of description and pattern: .etr files first, then any file.
const QString kEtrFilter = QStringLiteral("ETR|*.etr|All Files|*.*|");

QString qs(const std::string& s) { return QString::fromStdString(s); }

// Widens a one-line control whose caption is wider than its designed width in the font at hand,
// keeping its left edge, so that the caption always reads whole.
void fitCaption(QWidget* w) {
    // Wrapping is turned off first so that the size hint measures the caption on one line rather
    // than a width reached by breaking it.
    if (auto* label = qobject_cast<QLabel*>(w)) label->setWordWrap(false);
    const int needed = w->sizeHint().width();
    // Only widens and keeps the height. A control already wide enough is left as designed.
    if (w->width() < needed) w->resize(needed, w->height());
}

}  // namespace

// The metric flag decides the offsets, the frame positions, the unit headers and the header
// widths. Everything else is shared by both windows.
tempadj::tempadj(const QString& name, bool metric) : Form(name), metric_(metric) {
    setCaption("Data Entry form (5/5): MODULUS - TEMPERATURE ADJUSTMENT");
    setFont(designFont("MS Sans Serif", 8.25));
    setClientSize(kClientWidth, kClientHeight);
    // The metric window's controls sit a little higher and further left, in the same arrangement.
    const double dx = metric ? -60 : 0;
    // For example, "Name of the Relationship" sits at (210, 165) in the US window and at (150, 45)
    // in the metric one.
    const double dy = metric ? -120 : 0;

    Label4 = new Label(this, "Name of the Relationship");
    Label4->setFont(designFont("MS Sans Serif", 9.75));
    Label4->Move(210 + dx, 165 + dy, 2550, 285);
    txt_ETR = new TextBox(this);
    txt_ETR->Move(2865 + dx, 150 + dy, 4995, 390);
    Option3 = new OptionButton(this, "Use the Default Equation (SHRP)");
    Option3->Move(195 + dx, 795 + dy, 2760, 315);
    Option4 = new OptionButton(this, "User Input Relationship");
    Option4->Move(195 + dx, 1185 + dy, 2220, 375);
    Command6 = new CommandButton(this, "New Relationship");
    Command6->Move(195 + dx, 1695 + dy, 2550, 495);
    Command3 = new CommandButton(this, "Load an Existing Relationship");
    Command3->Move(195 + dx, 2325 + dy, 2550, 495);
    Command4 = new CommandButton(this, "Save This Relationship");
    Command4->Move(195 + dx, 3015 + dy, 2550, 495);
    Command2 = new CommandButton(this, "Previous");
    Command2->setToolTip("To General Data Entry Form");
    Command2->Move(3840 + dx, 5085 + dy, 1215, 525);
    Command1 = new CommandButton(this, "Calculate");
    Command1->Move(5310 + dx, 5085 + dy, 1215, 525);
    Command5 = new CommandButton(this, "Finish");
    Command5->Move(6720 + dx, 5085 + dy, 1215, 525);

    // The count.
    Frame2 = new Frame(this, "Number of Data Points");
    // The frames are placed by hand. Frame2 gets the same -60/-120 shift as dx/dy, while Frame3
    // below moves up by 150 instead of 120.
    if (metric) Frame2->Move(210, 3660, 2415, 1095);
    else Frame2->Move(270, 3780, 2415, 1095);
    // The count box and its arrows are placed relative to Frame2, so they follow the frame.
    Text2 = new TextBox(Frame2);
    Text2->Move(585, 480, 735, 375);
    Text2->setText(QString::number(kMinPoints));
    VScroll1 = new ScrollBar(Frame2, Qt::Vertical);
    VScroll1->Move(1320, 480, 255, 375);
    // The upper arrow raises the count, as on a spin box: the largest count is at the top.
    VScroll1->setMinMax(kMaxPoints, kMinPoints);
    VScroll1->setSingleStep(1);
    VScroll1->setPageStep(1);
    VScroll1->setValue(kMinPoints);

    // The rows, nine to a column.
    Frame3 = new Frame(this);
    if (metric) Frame3->Move(3075, 570, 5535, 4095);
    else Frame3->Move(3135, 720, 5535, 4095);
    // All 18 rows are built at once. ShowPointRows decides which are visible, and only the first
    // kMinPoints start enabled. For example, i = 11 goes to the second column with top = 720 + 360
    // * 2 = 1440, so its E box is at x = 3480.
    for (int i = 0; i < kMaxPoints; ++i) {
        const auto k = static_cast<std::size_t>(i);
        const bool second = i >= 9;
        const double top = 720 + 360 * (i % 9);
        Text3[k] = new TextBox(Frame3);
        Text3[k]->Move(second ? 3480 : 600, top, 735, 375);
        Text4[k] = new TextBox(Frame3);
        Text4[k]->Move(second ? 4680 : 1800, top, 735, 375);
        const bool enabled = i < kMinPoints;
        Text3[k]->setEnabled(enabled);
        Text4[k]->setEnabled(enabled);
        // Row 1 takes item 0 and row r takes item r, leaving item 1 empty. For example, i = 4 (row
        // 5) goes to item 5. ShowPointRows and the null check further down depend on this mapping.
        const std::size_t labelIndex = i == 0 ? 0 : k + 1;
        Label3[labelIndex] = new Label(Frame3, QString::number(i + 1));
        if (second) Label3[labelIndex]->Move(3090, top + 60, 210, 240);
        else Label3[labelIndex]->Move(255, top + 45, 180, 285);
        Label3[labelIndex]->setForeColor(Qt::blue);
    }
    const QString eHeader = metric ? "E (MPa)" : "E (ksi)";
    const QString tHeader = metric ? "T (C)" : "T (F)";
    // There is one E and one T header per column. The second pair is only shown from 10 rows on.
    for (std::size_t c = 0; c < 2; ++c) {
        Label1[c] = new Label(Frame3, eHeader);
        Label2[c] = new Label(Frame3, tHeader);
        for (Label* l : {Label1[c], Label2[c]}) {
            l->setFont(designFont("MS Sans Serif", 12, true));
            l->setForeColor(Qt::red);
        }
    }
    if (metric) {
        Label1[0]->Move(435, 360, 1020, 300);
        Label1[1]->Move(3285, 390, 1005, 315);
    } else {
        Label1[0]->Move(555, 360, 900, 300);
        Label1[1]->Move(3465, 390, 825, 315);
    }
    Label2[0]->Move(1815, 375, 720, 270);
    Label2[1]->Move(4665, 405, 720, 315);

    // Captions are fitted after every font is set, because the size hint depends on the font.
    for (QWidget* w : std::initializer_list<QWidget*>{Label4, Option3, Option4, Command6, Command3, Command4,
                                                      Command2, Command1, Command5, Label1[0], Label1[1], Label2[0],
                                                      Label2[1]})
        fitCaption(w);
    // Skips the empty item 1 of Label3.
    for (Label* l : Label3)
        if (l) fitCaption(l);

    connect(Option3, &OptionButton::Click, this, &tempadj::Option3_Click);
    connect(Option4, &OptionButton::Click, this, &tempadj::Option4_Click);
    connect(Command6, &CommandButton::Click, this, &tempadj::Command6_Click);
    connect(txt_ETR, &TextBox::Change, this, &tempadj::txt_ETR_Change);
    connect(Command2, &CommandButton::Click, this, &tempadj::Command2_Click);
    connect(Command5, &CommandButton::Click, this, &tempadj::Command5_Click);
    connect(Command1, &CommandButton::Click, this, &tempadj::Command1_Click);
    connect(Command3, &CommandButton::Click, this, &tempadj::Command3_Click);
    connect(Command4, &CommandButton::Click, this, &tempadj::Command4_Click);
    connect(Text2, &TextBox::Change, this, &tempadj::Text2_Change);
    connect(Text2, &TextBox::LostFocus, this, &tempadj::Text2_LostFocus);
    connectArray(Text3, &TextBox::Change, this, &tempadj::Text3_Change);
    connectArray(Text4, &TextBox::Change, this, &tempadj::Text4_Change);
    connect(VScroll1, &ScrollBar::Change, this, &tempadj::VScroll1_Change);
}

// ---------------------------------------------------------------- creation and activation

void tempadj::Form_Load() {
    // Each load starts from the default relationship with no pending change: the shared name is
    // cleared, the user controls are hidden and the table is back to kMinPoints rows.
    Option3->setValue(true);
    sharedState().RelationshipName = "";
    CenterForm(*this);
    Command1->setEnabled(false);
    Option4->setValue(false);
    hideRelationshipControls();
    Command5->setEnabled(true);
    PointCount = kMinPoints;
    ShowPointRows(kMinPoints);
}

void tempadj::Form_Activate() {
    // With the default chosen there is nothing to calculate, so "Calculate" cannot stay enabled.
    if (Option3->Value()) Command1->setEnabled(false);
    // A slope not yet decided (nothing has stored one) is the default.
    const Value& slope = projectData().TempSlope;
    // A stored slope that differs from kDefaultTempSlope comes from a fit or a load. Answering Yes
    // switches the default option off, so "Finish" will not overwrite that slope. Answering No
    // selects the default again.
    if (slope.isEmpty() || slope.number() == kDefaultTempSlope) return;
    const int answer = services().MsgBox("The Relationship for This File is not the Default. Do you want to keep it?",
                                         vbYesNo, "Warning Message");
    if (answer == vbYes) Option3->setValue(false);
    else Option3->setValue(true);
    Command5->setEnabled(true);
}

void tempadj::Form_QueryUnload(int& Cancel, int UnloadMode) {
    // Only a close from the window's control menu is cancelled and turned into a hide. Any other
    // unload mode goes ahead.
    if (UnloadMode != vbFormControlMenu) return;
    Cancel = 1;
    Hide();
}

// ---------------------------------------------------------------- the choice of relationship

void tempadj::hideRelationshipControls() {
    for (QWidget* w : std::initializer_list<QWidget*>{txt_ETR, Label4, Frame3, Frame2, Command6, Command3, Command4})
        w->hide();
    // Disabling "Calculate" too means "Finish" sees no pending change.
    for (QWidget* w : std::initializer_list<QWidget*>{Command1, Command6, Command3, Command4}) w->setEnabled(false);
}

void tempadj::showRelationshipCommands() {
    Command6->show();
    Command3->show();
    // "Save" reappears only after a successful "Calculate".
    Command4->hide();
    Command6->setEnabled(true);
    Command3->setEnabled(true);
    Command4->setEnabled(false);
}

void tempadj::Option3_Click() {
    // With the default chosen, "Finish" stores kDefaultTempSlope unless a change is pending.
    Command5->setEnabled(true);
    hideRelationshipControls();
}

void tempadj::Option4_Click() {
    // "Finish" stays off until a fit or a load enables it again.
    Command5->setEnabled(false);
    for (QWidget* w : std::initializer_list<QWidget*>{txt_ETR, Label4, Frame3, Frame2}) w->hide();
    showRelationshipCommands();
    Command1->setEnabled(false);
}

void tempadj::Command6_Click() {
    // A new relationship cannot be finished before "Calculate" succeeds, which turns "Finish" back
    // on.
    Command5->setEnabled(false);
    txt_ETR->show();
    Label4->show();
    txt_ETR->setText("");
    // The other unit system's window may have named a relationship since this box last changed.
    sharedState().RelationshipName = "";
    Frame3->show();
    Frame2->show();
    showRelationshipCommands();
    Command1->setEnabled(true);
    // Clears only the rows of the current count. For example, a PointCount of 4.5 clears rows 1 to
    // 4.
    for (int r = 1; r <= kMaxPoints && r <= PointCount; ++r) {
        Text3[static_cast<std::size_t>(r - 1)]->setText("");
        Text4[static_cast<std::size_t>(r - 1)]->setText("");
    }
    txt_ETR->SetFocus();
}

void tempadj::txt_ETR_Change() {
    // Every edit copies the name into the shared state, from which "Save" takes it. The edit also
    // counts as a pending change.
    sharedState().RelationshipName = txt_ETR->text().toStdString();
    Command1->setEnabled(true);
}

void tempadj::Command2_Click() {
    // Hides this window before the step to form 4, in the same unit system.
    Hide();
    showGeneralDataForm(metric_);
}

void tempadj::Command5_Click() {
    // An enabled "Calculate" means the table or name changed since the last fit or load. Answering
    // Yes finishes without storing anything new. With no pending change and the user option
    // chosen, the slope from the last `useLine` stays.
    if (Command1->isEnabled()) {
        if (services().MsgBox("Some changes happened. Do you want to finish without calculation?", vbYesNo,
                              "Warning Message") != vbYes)
            return;
    } else if (Option3->Value()) {
        projectData().TempSlope = kDefaultTempSlope;
    }
    Hide();
    services().MsgBox("Data Entry is completed. Select Run command from the menu", vbOKOnly, "");
}

// ---------------------------------------------------------------- the point table

void tempadj::ShowPointRows(int n) {
    // Sets the visibility of all 18 rows. For example, n = 12 shows rows 1 to 12, their labels
    // (item 0 and items 2 to 12), and the second column's headers.
    for (int r = 1; r <= kMaxPoints; ++r) {
        const auto i = static_cast<std::size_t>(r - 1);
        const bool shown = r <= n;
        Text3[i]->setVisible(shown);
        Text4[i]->setVisible(shown);
        Label3[r == 1 ? 0 : i + 1]->setVisible(shown);
    }
    Label1[1]->setVisible(n >= 10);
    Label2[1]->setVisible(n >= 10);
}

void tempadj::enableRows(double n) {
    // A fractional count stops at the whole rows below it. For example, 5.7 enables rows 1 to 5,
    // and anything under 1 enables none. Rows enabled earlier stay enabled when the count drops.
    for (int r = 1; r <= kMaxPoints && r <= n; ++r) {
        Text3[static_cast<std::size_t>(r - 1)]->setEnabled(true);
        Text4[static_cast<std::size_t>(r - 1)]->setEnabled(true);
    }
}

void tempadj::Text2_Change() {
    // The saved fit no longer matches the table, so "Save" is hidden. PointCount takes whatever
    // the text reads as. Rows are re-shown only for a whole count from kMinPoints to kMaxPoints,
    // so "20" or "4.5" leaves the visible rows as they were.
    Command4->hide();
    Command1->setEnabled(true);
    PointCount = textfile::val(Text2->text().toStdString());
    if (PointCount >= kMinPoints && PointCount <= kMaxPoints && PointCount == std::floor(PointCount))
        ShowPointRows(static_cast<int>(PointCount));
    enableRows(PointCount);
}

void tempadj::Text2_LostFocus() {
    // The range checks happen when the box is left. An out-of-range count is cleared and the box
    // takes the focus back. Rows are still enabled up to the count that was read, capped at 18.
    PointCount = textfile::val(Text2->text().toStdString());
    if (PointCount < kMinPoints) {
        services().MsgBox("Please Enter AT Least Three Data Points", vbOKOnly, "");
        Text2->setText("");
        Text2->SetFocus();
    }
    if (PointCount > kMaxPoints) {
        services().MsgBox("Please Enter Not More Than 18 Data Points", vbOKOnly, "");
        Text2->setText("");
        Text2->SetFocus();
    }
    enableRows(PointCount);
}

// Any edit of a modulus marks a pending change.
void tempadj::Text3_Change(int) { Command1->setEnabled(true); }

// Editing a temperature stores nothing in the point arrays: they hold the points of the last fit
// or load, which is what "Save This Relationship" writes.
void tempadj::Text4_Change(int) { Command1->setEnabled(true); }

void tempadj::VScroll1_Change() {
    // The scroll bar's value is mirrored in the count box.
    Text2->setText(QString::number(VScroll1->Value()));
    Command1->setEnabled(true);
}

// ---------------------------------------------------------------- Calculate

void tempadj::useLine(const temprel::Line& line) {
    // The signed slope stays in the window, while the engine gets only its size. For example, a
    // slope of -0.0153 stores TempSlope 0.0153.
    FitSlope = line.slope;
    projectData().TempSlope = std::abs(line.slope);
    sharedState().TempIntercept = line.intercept;
}

void tempadj::Command1_Click() {
    // The raw text of all 18 rows is gathered, visible or not. checkTable decides from the count
    // which rows take part.
    TableText table;
    table.count = Text2->text().toStdString();
    for (std::size_t i = 0; i < Text3.size(); ++i) {
        table.e[i] = Text3[i]->text().toStdString();
        table.t[i] = Text4[i]->text().toStdString();
    }
    // Every row is checked before anything changes: a refused table leaves the last fit standing.
    const auto checked = checkTable(table, metric_);
    if (const auto* refusal = std::get_if<Refusal>(&checked)) {
        services().MsgBox(qs(refusal->message), vbOKOnly, "");
        return;
    }
    const CheckedPoints& points = std::get<CheckedPoints>(checked);

    // "Save" and "Finish" become available only after a table is accepted.
    Command4->show();
    Command4->setEnabled(true);
    Command5->setEnabled(true);

    std::vector<Point> engineUnits;
    std::vector<std::int16_t> traceE;
    std::vector<double> traceT;
    for (std::size_t i = 0; i < points.size(); ++i) {
        // PointE and PointT keep the points in the window's own units for "Save". Only the fit
        // uses the engine-unit copies.
        PointE[i] = *wholeModulus(points[i].e);
        PointT[i] = points[i].t;
        traceE.push_back(PointE[i]);
        traceT.push_back(PointT[i]);
        engineUnits.push_back(toEngineUnits(points[i], metric_));
    }
    // FitSums is kept so that "Save" can rebuild the same line without re-reading the boxes.
    FitSums = sumsOf(engineUnits);
    const temprel::Line line = lineOf(FitSums);
    useLine(line);

    // The trace goes to the current folder; a folder that cannot take it does not undo the fit.
    try {
        // Each calculation rewrites slope.log in the current working folder.
        textfile::writeFileAtomically(std::filesystem::current_path() / "slope.log", traceFile(traceE, traceT, line));
    } catch (const std::exception& e) {
        services().MsgBox(QString("The calculation trace slope.log could not be written (%1).").arg(e.what()),
                          vbOKOnly, "");
    }
    services().MsgBox("Note: The calculation for this relationship is successfully completed", vbOKOnly, "");
    // Clearing the pending-change flag lets "Finish" go ahead without a warning.
    Command1->setEnabled(false);
}

// ---------------------------------------------------------------- the relationship file

void tempadj::Command4_Click() {
    // The dialog belongs to Form1 and is shared, so every setting this save depends on is set
    // here.
    CommonDialog& dlg = form<Form1>().CommonDialog7;
    dlg.Filter = kEtrFilter;
    dlg.DialogTitle = "Save E Vs T Relationship (*.ETR) File";
    dlg.InitDir = programFolder();
    dlg.FileName = "";
    // A cancelled dialog or an empty name writes nothing.
    if (!dlg.ShowSave() || dlg.FileName.isEmpty()) return;
    // A name the file cannot hold as it is: saved only when the user agrees; else as a cancel.
    if (!ConfirmUnstorableTexts({{"the relationship name", sharedState().RelationshipName.text()}})) return;

    // The line again from the sums of the last fit.
    const temprel::Line line = lineOf(FitSums);
    // Rebuilt from the sums of the last fit, not from the boxes, so edits made since "Calculate"
    // are not saved.
    useLine(line);

    RelationshipFile file;
    file.count = PointCount;
    // Writes rows 1 to PointCount from the point arrays, never more than 18.
    for (int i = 0; i < kMaxPoints && i < PointCount; ++i) {
        file.e.push_back(PointE[static_cast<std::size_t>(i)]);
        file.t.push_back(PointT[static_cast<std::size_t>(i)]);
    }
    file.line = line;
    file.name = sharedState().RelationshipName.text();
    try {
        // The file is written atomically, so a failed write leaves any existing file as it was.
        textfile::writeFileAtomically(dlg.FileName.toStdString(), relationshipBytes(file));
    } catch (const std::exception& e) {
        services().MsgBox(QString("The relationship could not be saved (%1). The file was not changed.").arg(e.what()),
                          vbOKOnly, "");
    }
}

void tempadj::Command3_Click() {
    CommonDialog& dlg = form<Form1>().CommonDialog7;
    // Asks the dialog to report a cancel. A cancel clears the remembered name and loads nothing.
    dlg.CancelError = true;
    dlg.Filter = kEtrFilter;
    dlg.DialogTitle = "Open E Vs T Relationship (*.ETR) File";
    dlg.InitDir = programFolder();
    if (!dlg.ShowOpen()) {
        dlg.FileName = "";
        return;
    }
    if (dlg.FileName.isEmpty()) return;

    // The whole file is read before anything changes, so a bad file leaves the window and the
    // relationship as they were.
    RelationshipFile file;
    try {
        file = readRelationship(dlg.FileName.toStdString());
    } catch (const std::exception& e) {
        dlg.FileName = "";
        services().MsgBox(QString("The relationship file could not be loaded (%1). Nothing was changed.").arg(e.what()),
                          vbOKOnly, "");
        return;
    }

    // The file's contents replace the count, the point arrays, the slope, the intercept and the
    // shared name. Only rows present in the file are overwritten.
    PointCount = file.count;
    for (std::size_t i = 0; i < file.e.size(); ++i) {
        PointE[i] = file.e[i];
        PointT[i] = file.t[i];
    }
    useLine(file.line);
    sharedState().RelationshipName = file.name;

    // The table and name become visible, but "Save" stays hidden because showRelationshipCommands
    // hides it.
    for (QWidget* w : std::initializer_list<QWidget*>{txt_ETR, Label4, Frame3, Frame2}) w->show();
    showRelationshipCommands();
    Command1->setEnabled(false);
    Command5->setEnabled(true);
    // The boxes are refilled from the arrays just loaded, and the count and name boxes are set
    // afterwards.
    for (std::size_t i = 0; i < file.e.size(); ++i) {
        Text3[i]->setText(QString::number(PointE[i]));
        Text4[i]->setText(qs(textfile::plainForm(PointT[i])));
    }
    Text2->setText(qs(textfile::plainForm(file.count)));
    enableRows(file.count);
    txt_ETR->setText(qs(file.name));
    services().MsgBox("The file is loaded successfully", vbOKOnly, "");
    // "Calculate" is turned off again after the boxes are filled, in case their change handlers
    // enabled it, so the loaded relationship counts as settled.
    Command1->setEnabled(false);
}

// ---------------------------------------------------------------- the step to this form

void showTemperatureAdjustmentForm(bool metric) { twin<tempadj, tempadj_Metric>(metric).showModal(); }

}  // namespace korvex
