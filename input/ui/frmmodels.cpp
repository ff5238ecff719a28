/*
 * Builds data-entry form 3 of 5, where the user ticks the failure criteria (fatigue, rutting in
 * the subgrade) and picks a model for each from its frame. Each criterion is a Law: its checkbox,
 * frame, choosable options, coefficient boxes and the ModelChoice fields they fill. A catalogue
 * choice fills and locks the boxes and stores the catalogue's coefficients, while the Other choice
 * unlocks them and stores what is typed, so the record always follows the screen. Ticking a
 * criterion enlarges the window and shows its frame; unticking the last one shrinks it. Next
 * checks the choice, stores both criteria and checks user coefficients before opening the general
 * data form; Previous checks only the choice and returns to the materials form.
 */
#include "input/ui/frmmodels.h"

#include <QPainter>
#include <QStyleOptionButton>

#include "app/project_data.h"
#include "app/ui/services.h"
#include "input/failure_models.h"
#include "input/ui/data_entry_exit.h"
#include "input/ui/data_entry_routes.h"
#include "input/ui/print_this_form.h"

namespace korvex {

using namespace failure_models;

namespace {

// Sizes of the window, in twips. The outer height is the client area's plus the caption bar of
// the design (6135 - 5730).
constexpr double kClientWidth = 9075;
constexpr double kCaptionHeight = 405;
constexpr double kButtonHeight = 525;
constexpr double kButtonGap = 45;  // below the buttons
// The buttons' top in the design layout, inside the 5730-twip client area the constructor sets;
// the expanded and collapsed layouts replace it with one of the two tops below.
constexpr double kDesignButtonTop = 5160;
constexpr double kExpandedButtonTop = 5566;
constexpr double kCollapsedButtonTop = 720;
// Less the 405-twip caption bar, the collapsed window has a 1365-twip client area, so buttons at
// 720 end at 1245; the expanded height works out to 5566 + 525 + 45 + 405 = 6541.
constexpr double kCollapsedHeight = 1770;
// Tall enough for the buttons at their expanded top.
constexpr double kExpandedHeight = kExpandedButtonTop + kButtonHeight + kButtonGap + kCaptionHeight;

// The length travels with the data, so the view needs no terminating null.
QString qs(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<int>(s.size())); }

// One piece of a formula: its text, and whether it is set as a subscript (-1) or superscript (+1).
struct Piece {
    QString text;
    // Any positive value is drawn as a superscript, since lawPicture tests only the sign.
    int shift = 0;
};

// A law as one line of formula text at the left of a 6 in. by 0.25 in. picture.
QPixmap lawPicture(const std::vector<Piece>& pieces) {
    // 8640 by 360 twips is 6 by 0.25 inches at 1440 twips to the inch; the transparent fill lets
    // the frame show around the text.
    QPixmap picture(twipsToPixels(8640), twipsToPixels(360));
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    QFont base("Times New Roman");
    base.setStyleHint(QFont::Serif);
    base.setPixelSize(15);
    QFont small = base;
    small.setPixelSize(10);
    // Pieces run left to right from x = 2. A subscript sits 4 pixels below the baseline of 16 and
    // a superscript 7 above it, both in the 10-pixel font. x then advances by each piece's width
    // in the font it was drawn in, so pieces never overlap.
    const int baseline = 16;
    int x = 2;
    for (const Piece& p : pieces) {
        const QFont& font = p.shift == 0 ? base : small;
        painter.setFont(font);
        const int y = baseline + (p.shift < 0 ? 4 : p.shift > 0 ? -7 : 0);
        painter.drawText(x, y, p.text);
        x += QFontMetrics(font).horizontalAdvance(p.text);
    }
    return picture;
}

// A catalogue row on a law's controls and in ModelChoice.
template <class Law, class Model>
void applyRow(Law& law, const Model& model) {
    ModelChoiceRecord& choice = projectData().ModelChoice;
    // The law's member pointers choose which ModelChoice fields are written, so one template
    // serves fatigue with three coefficients and rutting with two.
    choice.*law.model = model.number;
    for (std::size_t i = 0; i < law.boxes.size(); ++i) law.boxes[i]->setText(qs(model.f[i].shown));
    // Catalogue coefficients are fixed, so the boxes stay locked until chooseModel unlocks them
    // for Other.
    for (TextBox* box : law.boxes) box->setEnabled(false);
    // The coefficients are stored after the texts are set, so the record keeps these values even
    // where a box's Change handler has already copied its shown text into the same field.
    const auto stored = storedCoefficients(model);
    for (std::size_t i = 0; i < law.coefficients.size(); ++i) choice.*law.coefficients[i] = stored[i];
}

// Narrows an option to its caption and puts a label just after it, on the same row, the label as
// wide as its text: a note beside the caption that covers none of it.
void besideCaption(OptionButton* option, Label* label) {
    constexpr int kGap = 3;  // pixels between the caption and the note
    QStyleOptionButton look;
    look.initFrom(option);
    look.text = option->text();
    const QRect contents = option->style()->subElementRect(QStyle::SE_RadioButtonContents, &look, option);
    // The caption ends where the radio contents start plus the text's advance, plus one pixel;
    // narrowing the option to that keeps it from lying under the label.
    const int captionEnd = contents.left() + option->fontMetrics().horizontalAdvance(option->text()) + 1;
    option->resize(captionEnd + 1, option->height());
    // As high as the option, its text centred as the option's is, so both stand on one line.
    const int noteWidth = label->fontMetrics().horizontalAdvance(label->text()) + 2;
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // The label starts 3 pixels after the caption and takes the option's top and height,
    // vertically centred like the option's text, so both read as one line.
    label->setGeometry(option->x() + captionEnd + kGap, option->y(), noteWidth, option->height());
}

}  // namespace

frmmodels::frmmodels(const QString& name, bool metric) : Form(name), metric_(metric) {
    setCaption("Date Entry Form (3/5): MODELS");
    setFont(designFont("MS Sans Serif", 8.25));
    // The design size; the layout functions later change only the height and keep kClientWidth.
    setClientSize(kClientWidth, 5730);

    Check1 = new CheckBox(this, "Failure Controlled by Fatigue");
    Check1->Move(195, 0, 2655, 495);
    Check2 = new CheckBox(this, "Failure Controlled by Rutting In Subgrade");
    Check2->Move(5400, -15, 3255, 495);
    Frame1 = new Frame(this, "Fatigue Models");
    Frame1->Move(60, 495, 3600, 4620);
    Frame2 = new Frame(this, "Rutting Models");
    Frame2->Move(5190, 480, 3600, 4620);
    for (Frame* f : {Frame1, Frame2}) {
        f->setForeColor(Qt::blue);
        f->hide();
    }

    // The options, listed in each frame in alphabetical order of their makers, "Other" last.
    const std::array<OptionButton**, 9> fatigueOptions = {&Option1, &Option2, &Option3, &Option4, &Option5,
                                                          &Option6, &Option7, &Option8, &Option9};
    // The catalogue options are created in catalogue order, so an option's place in the law's
    // options array matches its catalogue row.
    for (std::size_t m = 0; m < fatigueOptions.size(); ++m)
        *fatigueOptions[m] = new OptionButton(Frame1, qs(kFatigueModels[m].caption));
    Option16 = new OptionButton(Frame1, qs(kOtherCaption));
    // These are built outside the catalogues, so they never join a law's options and no click on
    // them reaches chooseModel.
    Option18 = new OptionButton(Frame1, "CHEVRON");
    const std::array<OptionButton**, 6> ruttingOptions = {&Option10, &Option11, &Option12,
                                                          &Option13, &Option14, &Option15};
    for (std::size_t m = 0; m < ruttingOptions.size(); ++m)
        *ruttingOptions[m] = new OptionButton(Frame2, qs(kRuttingModels[m].caption));
    Option17 = new OptionButton(Frame2, qs(kOtherCaption));
    Option19 = new OptionButton(Frame2, "Arizona DOT");
    Option20 = new OptionButton(Frame2, "Austin Research Engineers");
    Option21 = new OptionButton(Frame2, "Federal HW Adminstration");
    Option22 = new OptionButton(Frame2, "Illinois DOT");

    // The screen order differs from the creation order: each list places its rows top to bottom,
    // 276 twips apart. The eleventh fatigue row ends at 225 + 10 × 276 + 255 = 3240, just above
    // Line1 at 3270, and the eleventh rutting row ends at 3270, above Line2 at 3330.
    const std::array<OptionButton*, 11> fatigueRows = {Option6, Option4, Option3, Option18, Option5, Option1,
                                                       Option8, Option7, Option2, Option9, Option16};
    const std::array<OptionButton*, 11> ruttingRows = {Option19, Option20, Option11, Option15, Option21, Option22,
                                                       Option14, Option13, Option10, Option12, Option17};
    for (std::size_t i = 0; i < 11; ++i) {
        fatigueRows[i]->Move(120, 225 + static_cast<double>(i) * 276, 3360, 255);
        ruttingRows[i]->Move(120, 255 + static_cast<double>(i) * 276, 3360, 255);
    }

    // The entries that cannot be chosen, each with "(Not Available)" just after its caption.
    const std::array<std::pair<OptionButton*, Label**>, 5> unavailable = {
        {{Option18, &Label6}, {Option19, &Label7}, {Option20, &Label8}, {Option21, &Label9}, {Option22, &Label10}}};
    for (const auto& [option, label] : unavailable) {
        // Being disabled, an unavailable entry can never become the selected option of its frame.
        option->setEnabled(false);
        *label = new Label(option->parentWidget(), "(Not Available)");
        (*label)->setForeColor(Qt::red);
        besideCaption(option, *label);
    }

    Line1 = new Line(Frame1);
    Line1->setPoints(0, 3270, 3600, 3270);
    Line2 = new Line(Frame2);
    Line2->setPoints(0, 3330, 3600, 3330);
    Image1 = new Image(Frame1);
    Image1->Move(450, 3315, 8640, 360);
    // The fatigue law, with f1 as its factor and -f2 and -f3 as the exponents of strain and
    // modulus, matching the three boxes below.
    Image1->setPicture(lawPicture({{"N"}, {"f", -1}, {" = f"}, {"1", -1}, {" (\u03B5"}, {"t", -1}, {")"},
                                   {"-f2", 1}, {" (E"}, {"1", -1}, {")"}, {"-f3", 1}}));
    Image2 = new Image(Frame2);
    Image2->Move(960, 3465, 8640, 360);
    // The rutting law, with f4 as its factor and -f5 as the exponent of strain.
    Image2->setPicture(lawPicture({{"N"}, {"R", -1}, {" = f"}, {"4", -1}, {" (\u03B5"}, {"c", -1}, {")"},
                                   {"-f5", 1}}));

    Label1 = new Label(Frame1, "Constant, f1");
    Label2 = new Label(Frame1, "Exponent of Strain, f2");
    Label3 = new Label(Frame1, "Exponent of Modulus, f3");
    txt_f1 = new TextBox(Frame1);
    txt_f2 = new TextBox(Frame1);
    txt_f3 = new TextBox(Frame1);
    const std::array<double, 3> fatigueTops = {3720, 4005, 4275};
    const std::array<std::pair<Label*, TextBox*>, 3> fatigueBoxes = {{{Label1, txt_f1}, {Label2, txt_f2}, {Label3, txt_f3}}};
    for (std::size_t i = 0; i < 3; ++i) {
        fatigueBoxes[i].first->Move(120, fatigueTops[i] + 30, 1845, 255);
        fatigueBoxes[i].second->Move(1965, fatigueTops[i], 1140, 285);
    }
    Label5 = new Label(Frame2, "Constant, f4");
    Label4 = new Label(Frame2, "Exponent of Strain, f5");
    txt_f4 = new TextBox(Frame2);
    txt_f5 = new TextBox(Frame2);
    Label5->Move(120, 4020, 1920, 255);
    Label4->Move(120, 4305, 1920, 255);
    txt_f4->Move(2085, 3990, 1140, 285);
    txt_f5->Move(2085, 4275, 1140, 285);
    // All five boxes are locked until a law's Other option is chosen.
    for (TextBox* box : {txt_f1, txt_f2, txt_f3, txt_f4, txt_f5}) box->setEnabled(false);

    Command4 = new CommandButton(this, "Exit");
    if (!metric_) Command4->setToolTip("Exit");
    cmdPrint = new CommandButton(this, "Print This Form");
    Command2 = new CommandButton(this, "Previous");
    Command2->setToolTip(metric_ ? "To Material Types Data form" : "Go To Material Types Data form");
    Command1 = new CommandButton(this, "Next");
    Command1->setToolTip("To General Data Entry Form");
    Command1->setDefaultButton();
    const std::array<std::pair<CommandButton*, double>, 4> buttons = {
        {{Command4, 2730}, {cmdPrint, 4295}, {Command2, 5875}, {Command1, 7455}}};
    for (const auto& [button, left] : buttons) button->Move(left, kDesignButtonTop, 1500, kButtonHeight);

    // After the options (model-number order, Other last), the boxes and the record fields come the
    // number of the first coefficient (f1), the model number of Other and the model that ticking
    // selects.
    fatigue_ = {Check1,
                Frame1,
                {Option1, Option2, Option3, Option4, Option5, Option6, Option7, Option8, Option9, Option16},
                {txt_f1, txt_f2, txt_f3},
                &ModelChoiceRecord::FatigueModel,
                {&ModelChoiceRecord::FatigueF1, &ModelChoiceRecord::FatigueF2, &ModelChoiceRecord::FatigueF3},
                1,
                kOtherFatigueModel,
                kAsphaltInstituteFatigue};
    rutting_ = {Check2,
                Frame2,
                {Option10, Option11, Option12, Option13, Option14, Option15, Option17},
                {txt_f4, txt_f5},
                &ModelChoiceRecord::RuttingModel,
                {&ModelChoiceRecord::RuttingF4, &ModelChoiceRecord::RuttingF5},
                4,
                kOtherRuttingModel,
                kAsphaltInstituteRutting};

    // chooseModel treats the int a handler receives both as a model number and as an index into
    // the law's options.
    connectArray(fatigue_.options, &OptionButton::Click, this, &frmmodels::FatigueOption_Click);
    connectArray(rutting_.options, &OptionButton::Click, this, &frmmodels::RuttingOption_Click);
    const std::array<TextBox*, 5> coefficientBoxes = {txt_f1, txt_f2, txt_f3, txt_f4, txt_f5};
    // Coefficient_Change receives the box's place in this array, 0 to 4, and maps it back to a
    // law.
    connectArray(coefficientBoxes, &TextBox::Change, this, &frmmodels::Coefficient_Change);
    connect(Check1, &CheckBox::Click, this, &frmmodels::Check1_Click);
    connect(Check2, &CheckBox::Click, this, &frmmodels::Check2_Click);
    connect(Command1, &CommandButton::Click, this, &frmmodels::Command1_Click);
    connect(Command2, &CommandButton::Click, this, &frmmodels::Command2_Click);
    connect(cmdPrint, &CommandButton::Click, this, &frmmodels::cmdPrint_Click);
    connect(Command4, &CommandButton::Click, this, &frmmodels::Command4_Click);
}

// ---------------------------------------------------------------- layout

void frmmodels::setWindowHeight(double twips) { setClientSize(kClientWidth, twips - kCaptionHeight); }

void frmmodels::moveButtons(double top) {
    // Only the tops change; the lefts stay as the constructor set them.
    for (CommandButton* b : {Command1, Command2, Command4, cmdPrint}) b->setTop(top);
}

void frmmodels::setExpandedLayout() {
    setWindowHeight(kExpandedHeight);
    moveButtons(kExpandedButtonTop);
}

void frmmodels::setCollapsedLayout() {
    setWindowHeight(kCollapsedHeight);
    moveButtons(kCollapsedButtonTop);
}

// ---------------------------------------------------------------- model choice

void frmmodels::applyCatalogue(Law& law, int model) {
    // The law's address tells the two laws apart; at() throws on a model number past the
    // catalogue's end instead of reading beyond it.
    if (&law == &fatigue_) applyRow(law, kFatigueModels.at(static_cast<std::size_t>(model)));
    else applyRow(law, kRuttingModels.at(static_cast<std::size_t>(model)));
}

void frmmodels::chooseModel(Law& law, int model) {
    // Every number but Other is a catalogue row.
    if (model != law.other) {
        applyCatalogue(law, model);
        return;
    }
    ModelChoiceRecord& choice = projectData().ModelChoice;
    // For Other, the boxes keep whatever they last showed, typed or from the catalogue, and those
    // texts are stored as the coefficients at once; later typing reaches the record through
    // Coefficient_Change.
    choice.*law.model = law.other;
    for (TextBox* box : law.boxes) box->setEnabled(true);
    for (std::size_t i = 0; i < law.boxes.size(); ++i) choice.*law.coefficients[i] = law.boxes[i]->text().toStdString();
}

void frmmodels::FatigueOption_Click(int model) { chooseModel(fatigue_, model); }
void frmmodels::RuttingOption_Click(int model) { chooseModel(rutting_, model); }

void frmmodels::Coefficient_Change(int f) {
    const Law& law = f < 3 ? fatigue_ : rutting_;
    // For rutting, firstCoefficient is 4, so f = 3 gives 3 - 3 = 0 (txt_f4) and f = 4 gives 1; for
    // fatigue the offset is 0. Every change is stored, whatever model is selected.
    const auto i = static_cast<std::size_t>(f - (law.firstCoefficient - 1));
    projectData().ModelChoice.*law.coefficients[i] = law.boxes[i]->text().toStdString();
}

bool frmmodels::modelChosen(const Law& law) {
    // The unavailable entries are not in law.options, so only choosable entries count.
    for (const OptionButton* o : law.options)
        if (o->Value()) return true;
    return false;
}

// ---------------------------------------------------------------- criteria

void frmmodels::tick(Law& law) {
    // The window grows before the frame appears, and then the buttons move below it.
    setWindowHeight(kExpandedHeight);
    law.frame->show();
    moveButtons(kExpandedButtonTop);
    // Ticking always selects the law's default model and loads its row, replacing any earlier
    // choice for this law in ModelChoice.
    law.options[static_cast<std::size_t>(law.asphaltInstitute)]->setValue(true);
    applyCatalogue(law, law.asphaltInstitute);
}

void frmmodels::untick(Law& law, const Law& other) {
    law.frame->hide();
    // The window collapses only when neither criterion stays ticked; the hidden law's choice is
    // left in ModelChoice.
    if (other.check->Value() != CheckBox::Checked) setCollapsedLayout();
}

void frmmodels::Check1_Click() {
    if (Check1->Value() == CheckBox::Checked) tick(fatigue_);
    else untick(fatigue_, rutting_);
}

void frmmodels::Check2_Click() {
    if (Check2->Value() == CheckBox::Checked) tick(rutting_);
    else untick(rutting_, fatigue_);
}

void frmmodels::Form_Load() {
    ModelChoiceRecord& choice = projectData().ModelChoice;
    const auto restore = [](Value& criterion, CheckBox* check) {
        // Only the number 1 restores a tick; any other value, including a non-number, is rewritten
        // as 0, so from here on the record holds 0 or 1.
        if (criterion.isNumber() && criterion.number() == 1) check->setValue(CheckBox::Checked);
        else criterion = 0;
    };
    restore(choice.FatigueCriterion, Check1);
    restore(choice.RuttingCriterion, Check2);
    CenterForm(*this);
}

// ---------------------------------------------------------------- commands

bool frmmodels::checkChoice() {
    const bool fatigueTicked = Check1->Value() == CheckBox::Checked;
    const bool ruttingTicked = Check2->Value() == CheckBox::Checked;
    const char* problem = nullptr;
    // The checks run in this order, and only the first failure is reported.
    if (!fatigueTicked && !ruttingTicked) problem = "You must choose a failure criteria";
    else if (fatigueTicked && !modelChosen(fatigue_)) problem = "Choose a Fatigue Model";
    else if (ruttingTicked && !modelChosen(rutting_)) problem = "Choose a Rutting Model";
    if (problem) {
        services().MsgBox(problem, vbOKOnly, "");
        return false;
    }
    ModelChoiceRecord& choice = projectData().ModelChoice;
    // An unticked criterion's model is reset to the default, whatever was chosen while it was
    // ticked.
    if (!ruttingTicked) choice.RuttingModel = kAsphaltInstituteRutting;
    if (!fatigueTicked) choice.FatigueModel = kAsphaltInstituteFatigue;
    return true;
}

bool frmmodels::checkOwnCoefficients(const Law& law) {
    // Only a ticked law with Other selected has user coefficients to check; catalogue coefficients
    // always pass.
    if (law.check->Value() != CheckBox::Checked || !law.options[static_cast<std::size_t>(law.other)]->Value())
        return true;
    // Every box is checked for a missing value before any is checked for a bad one, so an empty f3
    // is reported ahead of a bad f1; the first failing box ends the check.
    for (const CoefficientCheck problem : {CoefficientCheck::Missing, CoefficientCheck::BadValue}) {
        for (std::size_t i = 0; i < law.boxes.size(); ++i) {
            const int f = law.firstCoefficient + static_cast<int>(i);
            if (checkCoefficient(law.boxes[i]->text().toStdString(), f) != problem) continue;
            const QString message = problem == CoefficientCheck::Missing ? "Please enter the value of f%1"
                                    : metric_                            ? "The value of f%1 has to be number"
                                                                         : "Please check the value of f%1";
            services().MsgBox(message.arg(f), vbOKOnly, "");
            return false;
        }
    }
    return true;
}

void frmmodels::Command1_Click() {
    if (!checkChoice()) return;
    ModelChoiceRecord& choice = projectData().ModelChoice;
    // The criteria are stored before the coefficient check, so they stay stored even when Next
    // then stops on a bad coefficient.
    choice.FatigueCriterion = Check1->Value() == CheckBox::Checked ? 1 : 0;
    choice.RuttingCriterion = Check2->Value() == CheckBox::Checked ? 1 : 0;
    if (!checkOwnCoefficients(fatigue_) || !checkOwnCoefficients(rutting_)) return;
    Hide();
    showGeneralDataForm(metric_);
}

void frmmodels::Command2_Click() {
    // Going back stores neither criterion and checks no coefficients.
    if (!checkChoice()) return;
    Hide();
    showMaterialsForm(metric_);
}

void frmmodels::cmdPrint_Click() { printThisForm(*this); }

// The shared exit routine is told which form it leaves from and which unit twin is open.
void frmmodels::Command4_Click() { ExitDataEntry(metric_, DataEntryForm::Models); }

// ---------------------------------------------------------------- the step to this form

void showModelsForm(bool metric) {
    // metric_ is passed on by each command, so the next form opened is the same unit twin as this
    // one.
    if (metric) form<frmmodels_Metric>().showModal();
    else form<frmmodels>().showModal();
}

}  // namespace korvex
