#include "input/ui/data_entry_exit.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <vector>

#include "app/textfile.h"
#include "app/ui/services.h"
#include "app/ui/shell_routes.h"
#include "input/ui/frmgen.h"
#include "input/ui/frmmat.h"
#include "input/ui/frmmodels.h"
#include "input/ui/frmpave.h"

namespace korvex {

namespace {

const QString kErrorCaption = QStringLiteral("Data Entry Error");
const QString kWarningCaption = QStringLiteral("Warning Message");
// The two loss warnings: each rule keeps its own spelling.
const QString kWarningA = QStringLiteral("The data will be lost. Are you sure?");
const QString kWarningB = QStringLiteral("The Data will be lost. Are you sure?");

// The four forms of one unit system, each created (hidden, loaded) when a rule first reads it.
struct Forms4 {
    bool metric;
    DataEntryForm caller;
    frmpave& pave() const { return twin<frmpave, frmpave_Metric>(metric); }
    frmmat& mat() const { return twin<frmmat, frmmat_Metric>(metric); }
    frmmodels& models() const { return twin<frmmodels, frmmodels_Metric>(metric); }
    FRMGEN& gen() const { return twin<FRMGEN, FRMGEN_Metric>(metric); }
    bool structure(int i) const { return pave().Option1[static_cast<std::size_t>(i)]->Value(); }
};

constexpr int kBsAndSbs = 0, kBsOnly = 1, kFullAc = 2;

bool anyEmpty(std::initializer_list<const TextBox*> boxes) {
    for (const TextBox* b : boxes)
        if (b->text().isEmpty()) return true;
    return false;
}

template <class Options>
bool noChoice(const Options& options) {
    for (const OptionButton* o : options)
        if (o->Value()) return false;
    return true;
}

// The pavement form of a structure of `layers` layers: the temperatures, the increment, the
// moduli and ratios of every layer, the thicknesses above the subgrade, and a failure mode.
bool pavementIncomplete(const Forms4& f, int layers) {
    const frmpave& p = f.pave();
    std::vector<const TextBox*> boxes = {p.Text5, p.Text4, p.Text6};
    for (int i = 0; i < layers; ++i) boxes.insert(boxes.end(), {p.Text1[i], p.Text2[i]});
    for (int i = 0; i < layers - 1; ++i) boxes.push_back(p.Text3[i]);
    for (const TextBox* b : boxes)
        if (b->text().isEmpty()) return true;
    return !(p.Option2->Value() || p.Option3->Value() || p.Option4->Value());
}

bool gravelModulusMissing(const Forms4& f) {
    return f.caller == DataEntryForm::Pavement && f.pave().revertogravel->Value() == CheckBox::Checked &&
           f.pave().Text7->text().isEmpty();
}

enum class Systems { Both, UsOnly, MetricOnly };
enum class Question { FormNumber, ThisForm };

// One rule of the check: it fails when its condition holds and something it needs is missing.
struct Rule {
    bool (*fails)(const Forms4&);
    int formNo;
    const QString* warning;
    Systems systems = Systems::Both;
    Question question = Question::FormNumber;
};

// The rules in the order they are taken; the first that fails is reported. The two unit systems
// differ only in where the gravel modulus of the pavement form is asked for, and in its question.
const std::array<Rule, 16> kRules = {{
    {[](const Forms4& f) { return f.structure(kBsAndSbs) && pavementIncomplete(f, 5); }, 1, &kWarningA},
    {[](const Forms4& f) { return f.structure(kBsOnly) && pavementIncomplete(f, 4); }, 1, &kWarningA},
    {[](const Forms4& f) { return f.structure(kFullAc) && pavementIncomplete(f, 3); }, 1, &kWarningA},
    {[](const Forms4& f) {
         const frmmat& m = f.mat();
         return f.structure(kBsAndSbs) && (noChoice(m.Option1) || noChoice(m.Option2) || noChoice(m.Option3));
     },
     2, &kWarningA},
    {[](const Forms4& f) {
         const frmmat& m = f.mat();
         return f.structure(kBsOnly) && (noChoice(m.Option1) || noChoice(m.Option2));
     },
     2, &kWarningA},
    {[](const Forms4& f) { return f.structure(kFullAc) && noChoice(f.mat().Option1); }, 2, &kWarningB},
    {gravelModulusMissing, 1, &kWarningB, Systems::UsOnly},
    // The K pairs of the layers whose type takes them ("LINEAR" and "CEMENT T.B." take none).
    {[](const Forms4& f) {
         const frmmat& m = f.mat();
         return !m.Option1[2]->Value() && anyEmpty({m.Text1[0], m.Text1[1]});
     },
     2, &kWarningB},
    {[](const Forms4& f) {
         const frmmat& m = f.mat();
         return f.structure(kBsAndSbs) && !m.Option3[1]->Value() && anyEmpty({m.Text3[0], m.Text3[1]});
     },
     2, &kWarningB},
    {[](const Forms4& f) {
         const frmmat& m = f.mat();
         return !f.structure(kFullAc) && !m.Option2[1]->Value() && !m.Option2[2]->Value() &&
                anyEmpty({m.Text2[0], m.Text2[1]});
     },
     2, &kWarningB},
    {[](const Forms4& f) {
         const frmmodels& md = f.models();
         return md.Check1->Value() == CheckBox::Unchecked && md.Check2->Value() == CheckBox::Unchecked;
     },
     3, &kWarningB},
    {[](const Forms4& f) {
         const FRMGEN& g = f.gen();
         return !f.structure(kFullAc) && (g.Text1[3]->text().isEmpty() || !g.seasonGridFilled(true));
     },
     4, &kWarningA},
    {[](const Forms4& f) {
         const FRMGEN& g = f.gen();
         return f.structure(kFullAc) &&
                (anyEmpty({g.Text1[3], g.Text1[5], g.Text1[6]}) || !g.seasonGridFilled(false));
     },
     4, &kWarningB},
    {[](const Forms4& f) {
         const FRMGEN& g = f.gen();
         return g.Check1->Value() == CheckBox::Checked && g.Text1[4]->text().isEmpty();
     },
     4, &kWarningB},
    {gravelModulusMissing, 1, &kWarningB, Systems::MetricOnly, Question::ThisForm},
    {[](const Forms4& f) { return anyEmpty({f.gen().Text1[5], f.gen().Text1[6]}); }, 4, &kWarningB},
}};

// The leading number of a box's text, or nothing for a number beyond the range of a double.
std::optional<double> boxNumber(const TextBox* box) { return textfile::valChecked(box->text().toStdString()); }

// A number taken to 15 significant digits.
double roundTo15Digits(double v) {
    char text[40];
    std::snprintf(text, sizeof text, "%.14e", v);
    return std::strtod(text, nullptr);
}

// The coefficients of a user-defined model ("Other") whose criterion is ticked. A box fails when
// it is empty, holds a number beyond the range of a double, or a number below its bound. The US
// form wants f4 strictly above 1E-99; the metric form compares every coefficient, taken to 15
// digits, with its bound, which it may equal.
std::optional<DataEntryGap> coefficientGap(const frmmodels& md, bool metric) {
    struct Row {
        const TextBox* box;
        bool examined;
        double bound;
        bool boundFails;
    };
    const bool fatigue = md.Check1->Value() == CheckBox::Checked && md.Option16->Value();
    const bool rutting = md.Check2->Value() == CheckBox::Checked && md.Option17->Value();
    const std::array<Row, 5> rows = {{{md.txt_f1, fatigue, 1e-99, false},
                                      {md.txt_f2, fatigue, 1e-99, false},
                                      {md.txt_f3, fatigue, 0, false},
                                      {md.txt_f4, rutting, 1e-99, !metric},
                                      {md.txt_f5, rutting, 1e-99, false}}};
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const Row& r = rows[i];
        if (!r.examined) continue;
        const std::optional<double> read = r.box->text().isEmpty() ? std::nullopt : boxNumber(r.box);
        bool fails = !read;
        if (read) {
            const double v = metric ? roundTo15Digits(*read) : *read;
            fails = v < r.bound || (r.boundFails && v == r.bound);
        }
        if (fails)
            return DataEntryGap{3, QString("Please check the value of f%1. Do you still want to exit?").arg(i + 1),
                                kWarningB};
    }
    return std::nullopt;
}

// The season lengths of a zone of the engineer's own ("OTHER") must make a year: their sum,
// rounded to a whole number (a half to the even one), is 12. A box beyond the range of a double
// makes no year.
std::optional<DataEntryGap> monthsGap(const FRMGEN& g) {
    if (!g.ZONE[6]->Value()) return std::nullopt;
    double sum = 0;
    bool readable = true;
    for (const TextBox* box : g.Text6) {
        const std::optional<double> v = boxNumber(box);
        if (!v) readable = false;
        else sum += *v;
    }
    if (readable && std::nearbyint(sum) == 12) return std::nullopt;
    return DataEntryGap{4, QStringLiteral("The sum of months must be 12. Do you still want to exit?"), kWarningB};
}

Form& formOf(bool metric, DataEntryForm f) {
    const Forms4 forms4{metric, f};
    switch (f) {
    case DataEntryForm::Pavement: return forms4.pave();
    case DataEntryForm::Materials: return forms4.mat();
    case DataEntryForm::Models: return forms4.models();
    case DataEntryForm::GeneralData: break;
    }
    return forms4.gen();
}

}  // namespace

std::optional<DataEntryGap> CheckDataComplete(bool metric, DataEntryForm caller) {
    const Forms4 f{metric, caller};
    for (const Rule& rule : kRules) {
        if (rule.systems == (metric ? Systems::UsOnly : Systems::MetricOnly)) continue;
        if (!rule.fails(f)) continue;
        const QString question =
            rule.question == Question::ThisForm
                ? QStringLiteral("Data entry is not complete in this form. Do you still want to exit?")
                : QString("Data entry is not complete in form No. %1. Do you still want to exit?").arg(rule.formNo);
        return DataEntryGap{rule.formNo, question, *rule.warning};
    }
    return std::nullopt;
}

void ExitDataEntry(bool metric, DataEntryForm which) {
    std::optional<DataEntryGap> gap = CheckDataComplete(metric, which);
    if (!gap && which == DataEntryForm::Models) gap = coefficientGap(Forms4{metric, which}.models(), metric);
    if (!gap && which == DataEntryForm::GeneralData) gap = monthsGap(Forms4{metric, which}.gen());
    Form& window = formOf(metric, which);
    if (!gap) {
        window.Hide();
        return;
    }
    if (services().MsgBox(gap->question, vbYesNo, kErrorCaption) != vbYes) return;
    if (services().MsgBox(gap->warning, vbYesNo, kWarningCaption) != vbYes) return;
    window.Hide();
    // The US general-data form keeps the texts of its seasonal grid; every metric Exit resets all.
    const bool keepGrid = !metric && which == DataEntryForm::GeneralData;
    ResetAllDataWith(metric, keepGrid ? ResetVariant::KeepSeasonGrid : ResetVariant::Full);
}

bool AbandonDataEntry(bool metric, DataEntryForm which) {
    if (services().MsgBox("You must complete the Data Entry in this form", vbRetryCancel, kErrorCaption) == vbRetry)
        return false;
    if (services().MsgBox("You will exit from the Data Entry and The Data may be lost. Are you sure?", vbYesNo,
                          kWarningCaption) != vbYes)
        return false;
    formOf(metric, which).Hide();
    ResetAllDataWith(metric,
                     which == DataEntryForm::GeneralData ? ResetVariant::KeepSeasonGrid : ResetVariant::Full);
    return true;
}

}  // namespace korvex
