// The project-file commands of the main windows (save and load of .inp files) and the switch to
// the other unit system.

#include <array>
#include <optional>
#include <utility>

#include "app/project_file.h"
#include "app/textfile.h"
#include "app/ui/form1.h"
#include "app/ui/services.h"
#include "input/climatic_zones.h"
#include "input/failure_models.h"
#include "input/ui/data_entry_routes.h"
#include "input/ui/frmgen.h"
#include "input/ui/frmmat.h"
#include "input/ui/frmmodels.h"
#include "input/ui/frmpave.h"
#include "run/ui/frminput.h"
#include "shell/ui/main1.h"
#include "shell/ui/reset_all_data.h"
#include "shell/ui/shell_links.h"

namespace korvex {

std::function<void(bool)> Main1::resetStep = ResetAllData;

namespace {

const QString kInpFilter = QStringLiteral("Inp|*.inp|All Files|*.*|");

// The data-entry windows of one unit system (the metric twins derive from the US windows).
struct DataEntryWindows {
    FRMINPUT& input;
    frmpave& pave;
    frmmat& mat;
    frmmodels& models;
    FRMGEN& gen;
};

// Touches the windows in the order the captions are set (pavement, materials, general data,
// models); a window created here runs its first loading, which changes the load counters.
DataEntryWindows dataEntryWindows(bool metric) {
    frmpave& pave = twin<frmpave, frmpave_Metric>(metric);
    frmmat& mat = twin<frmmat, frmmat_Metric>(metric);
    FRMGEN& gen = twin<FRMGEN, FRMGEN_Metric>(metric);
    frmmodels& models = twin<frmmodels, frmmodels_Metric>(metric);
    return {twin<FRMINPUT, FRMINPUT_Metric>(metric), pave, mat, models, gen};
}

// The captions of data-entry windows 1 to 4 name the project file.
void setFileCaptions(const DataEntryWindows& w, const QString& title) {
    w.pave.setCaption("Date Entry Form (1/5): PAVEMENT DATA" + QString(67, ' ') + "File: " + title);
    w.mat.setCaption("Data Entry Form (2/5): MATERIAL TYPES" + QString(66, ' ') + "File: " + title);
    w.gen.setCaption("Date Entry Form (4/5): GENERAL DATA" + QString(69, ' ') + "File: " + title);
    w.models.setCaption("Date Entry Form (3/5): MODELS" + QString(50, ' ') + "File: " + title);
}

QString signText(const Value& v) { return QString::fromStdString(textfile::signForm(v)); }
QString plainText(const Value& v) { return QString::fromStdString(textfile::plainForm(v)); }
QString signText(const FileItem& v) { return v ? signText(*v) : QString(); }
QString plainText(const FileItem& v) { return v ? plainText(*v) : QString(); }

// A value "reads as 0" when its text reads back as 0; an item that is not a number counts as 0.
bool readsAsZero(const Value& v) { return v.number() == 0; }
bool is(const Value& v, double n) { return v.isNumber() && v.number() == n; }
bool is(const FileItem& v, double n) { return v && is(*v, n); }

// Writes a box so that its change handler stores the text even when the box already shows it
// (the stored value may be a file's number not yet converted by a metric box).
void put(TextBox* box, const QString& text) {
    if (box->text() == text) box->setText(QString());
    box->setText(text);
}

// The texts a project file holds, by what the user knows them as: the only items that may hold
// characters the file's code page lacks, or that the file cannot carry as typed (see storedForm).
std::vector<NamedText> fileTexts(const ProjectFile& f) {
    const auto textOf = [](const FileItem& item) { return item && item->isText() ? item->text() : std::string(); };
    // A text that runs to the end of its line.
    const auto lineChanges = [](const Value& text) {
        QStringList changes;
        if (hasLineBreak(text)) changes << "line breaks will be saved as blanks";
        if (startsWithBlank(text)) changes << "the blanks and tabs at its start will be left out";
        return changes;
    };
    // Typed values among the numbers: those that would split, with the numbers they are saved as.
    const auto itemChanges = [](const auto& items) {
        QStringList numbers;
        for (const FileItem* item : items)
            if (*item && splitsAsItem(**item))
                numbers << QString::fromStdString(textfile::plainForm(storedItemText(**item)));
        if (numbers.isEmpty()) return QStringList();
        return QStringList{"a value holding a blank, a tab, a comma or a line break will be saved as the number it "
                           "reads as (" + numbers.join(", ") + ")"};
    };
    const std::array<const FileItem*, 5> coefficientItems = {&f.FatigueF1, &f.FatigueF2, &f.FatigueF3, &f.RuttingF4,
                                                             &f.RuttingF5};
    std::string coefficients;
    for (const FileItem* c : coefficientItems) coefficients += textOf(*c);
    return {{"the section description", textOf(f.SectionDescription), lineChanges(f.SectionDescription)},
            {"the .ETF file path", textOf(f.EtfPath), lineChanges(f.EtfPath)},
            {"the model coefficients", coefficients, itemChanges(coefficientItems)},
            {"the gravel modulus", textOf(f.GravelModulus), itemChanges(std::array{&f.GravelModulus})}};
}

}  // namespace

// ---------------------------------------------------------------- save

void Main1::MNUFILESAVEFILE_CLICK() { saveInpFile(); }

bool Main1::saveInpFile() {
    CommonDialog& dlg = form<Form1>().CommonDialog1;
    dlg.CancelError = true;
    dlg.Filter = kInpFilter;
    const SharedState& shared = sharedState();
    dlg.FileName = QString::fromStdString(shell::designCase(metric_).MANUALLY ? shared.InputFilePath.text()
                                                                             : shared.EtfPath.text());
    dlg.DialogTitle = "Save inp. File";
    dlg.InitDir = programFolder();
    dlg.Flags = CommonDialog::cdlOFNOverwritePrompt | CommonDialog::cdlOFNHideReadOnly;
    if (!dlg.ShowSave()) {
        dlg.FileName.clear();
        return false;
    }
    if (dlg.FileName.isEmpty()) return false;

    // The windows first: a window created now counts its first loading in the counters that the
    // file holds.
    const DataEntryWindows w = dataEntryWindows(metric_);
    ProjectData& data = projectData();
    // The file from the normalised model choice, which the project keeps once the save goes on.
    ProjectData normalised = data;
    normaliseModelChoice(normalised, w.models.Check1->Value() == CheckBox::Checked,
                         w.models.Check2->Value() == CheckBox::Checked);
    SaveControls controls;
    for (int i = 0; i < 3; ++i) controls.structureSelected[i] = w.pave.Option1[i]->Value();
    controls.revertToGravel = w.pave.revertogravel->Value() == CheckBox::Checked;
    ProjectFile file = projectFileToSave(normalised, shared, controls);
    if (metric_) {
        std::array<double, 3> traffic{};
        for (int i = 0; i < 3; ++i) traffic[i] = textfile::val(w.gen.Text1[i]->text().toStdString());
        file = toMetricUnits(std::move(file), w.mat.Option2[3]->Value(), traffic);
    }
    // Texts the file cannot hold as they are (characters beyond its code page, line breaks, blanks
    // at the start of a line, separators in a typed value): saved only when the user agrees to what
    // changes; else as a cancel.
    if (!ConfirmUnstorableTexts(fileTexts(file))) {
        dlg.FileName.clear();
        return false;
    }
    data.ModelChoice = normalised.ModelChoice;
    try {
        saveProjectFile(dlg.FileName.toStdString(), file);
    } catch (const textfile::Error&) {
        // The file written before, if any, keeps its bytes.
        setCaption("MAIN : ");
        services().MsgBox("Can't save the file", vbOKOnly, "");
        return false;
    }
    sharedState().SavedFileTitle = dlg.FileTitle.toStdString();
    setFileCaptions(w, dlg.FileTitle);
    services().MsgBox("Input File is saved correctly", vbOKOnly, "");
    dlg.FileName.clear();
    return true;
}

bool Main1::offerToSave(const QString& lossWarning) {
    for (;;) {
        const int answer = services().MsgBox(" Do you want to save current Data as [*.INP] file? ", vbYesNoCancel,
                                             "NEW FILE MESSAGE");
        if (answer == vbCancel) return false;
        if (answer == vbYes) {
            // A cancelled or failed save does not stop the command; the save reports it itself.
            MNUFILESAVEFILE_CLICK();
            return true;
        }
        if (services().MsgBox(lossWarning, vbYesNo, "Warning Message") == vbYes) return true;
    }
}

// ---------------------------------------------------------------- load

void Main1::mnuFileOpen_Click() {
    const shell::DesignCase current = shell::designCase(metric_);
    if ((current.MANUALLY || current.AUTO) && !offerToSave("The current Data may be lost. Are you sure?")) return;

    resetStep(metric_);
    for (CommandButton* b : {cmdPrint, cmdShow, cmdRun_M, cmdRun_S, cmdModels, cmdSave}) b->hide();
    MNURESPRN->setEnabled(false);

    CommonDialog& dlg = form<Form1>().CommonDialog1;
    dlg.CancelError = true;
    dlg.Filter = kInpFilter;
    dlg.DialogTitle = "Open inp. File";
    dlg.InitDir = programFolder();
    dlg.Flags = CommonDialog::cdlOFNFileMustExist | CommonDialog::cdlOFNHideReadOnly;
    if (!dlg.ShowOpen()) {
        dlg.FileName.clear();
        sharedState().InputFilePath = "";
        setDesignCaseCommands({});
        return;
    }
    if (dlg.FileName.isEmpty()) return;

    // The whole file is read before anything is stored: a file that cannot be read or that ends
    // early changes nothing, and the project stays as the reset left it.
    ProjectFile file;
    try {
        file = loadProjectFile(dlg.FileName.toStdString());
    } catch (const textfile::Error&) {
        setCaption("MAIN : ");
        services().MsgBox("Can't open the file", vbOKOnly, "");
        setDesignCaseCommands({});
        return;
    }
    SharedState& shared = sharedState();
    shared.InputFilePath = dlg.FileName.toStdString();
    shared.OpenedFileTitle = dlg.FileTitle.toStdString();
    setFileCaptions(dataEntryWindows(metric_), dlg.FileTitle);
    restoreProject(file);

    setDesignCaseCommands(shell::designCase(metric_));
    temadjmnt->setEnabled(true);
    mnufilesavefile->setEnabled(true);
    for (CommandButton* b : {cmdPrint, cmdShow}) b->hide();
    for (MenuItem* i : {MNURESSHOW, MNUSHOWSEP2}) i->setVisible(false);
    MNURESPRN->setEnabled(false);

    if (services().MsgBox("The file is loaded successfully. Do you want to review and edit the data?", vbYesNo,
                          "Open an Existing File") == vbYes)
        showPavementForm(metric_);
}

// ---------------------------------------------------------------- load: the file into the windows
//
// The file's items go into the project through the windows' boxes and options, so that each
// handler stores its value as it does for typed input (a metric box converts mm, C and MPa into the
// project's units). Items that no control holds are stored directly. Each step below fills one
// window with a run of the file's items; the steps keep the file's order, because a handler may
// change what a later step finds (the structure lays out the layer grid and the material frames, a
// criterion's tick writes the Asphalt Institute coefficients, a zone fills the seasonal cells).

namespace {

// The design case: the option of the design-case window.
void restoreDesignCase(FRMINPUT& input, const ProjectFile& f) {
    if (is(f.InputMode, 0))
        input.MANUALLY->setValue(true);
    else if (is(f.InputMode, 1))
        input.AUTO->setValue(true);
}

// Pavement form: the overlay increment and the temperatures.
void restoreTemperatures(frmpave& pave, const ProjectFile& f, const ProjectData& d) {
    put(pave.Text4, signText(f.ThicknessIncrement));
    put(pave.Text5, signText(f.PavementTemp));
    if (readsAsZero(d.PavementTemp)) put(pave.Text5, " N/A");
    put(pave.Text6, signText(f.OverlayModulusTemp));
}

// General-data form: the traffic and the seasonal table. The past ESALs are not kept, and neither
// their box nor the check box shows.
void restoreTrafficAndSeasons(FRMGEN& gen, const ProjectFile& f, ProjectData& d) {
    for (std::size_t i = 0; i < gen.Text1.size(); ++i) put(gen.Text1[i], signText(f.TrafficData[i]));
    put(gen.Text1[4], "0");
    gen.Text1[4]->hide();
    d.TrafficData[4] = 0;
    gen.Check1->setValue(CheckBox::Unchecked);
    gen.Check1->hide();

    const std::pair<const std::array<Value, 4>*, const std::array<TextBox*, 4>*> rows[] = {
        {&f.SubgradeSeasonFactor, &gen.Text2}, {&f.BaseSeasonFactor, &gen.Text3},
        {&f.TrafficSeasonFactor, &gen.Text4},  {&f.SeasonAirTemp, &gen.Text5},
        {&f.SeasonMonths, &gen.Text6}};
    for (const auto& [values, boxes] : rows)
        for (std::size_t i = 0; i < boxes->size(); ++i) put((*boxes)[i], signText((*values)[i]));
}

// The structure's layer count when the file holds one of the three structures, else 0.
int structureLayers(const ProjectFile& f) {
    return is(f.NumLayers, 5) ? 5 : is(f.NumLayers, 4) ? 4 : is(f.NumLayers, 3) ? 3 : 0;
}

// The structure option for a layer count of 5, 4 or 3 ("BS AND SBS", "BS ONLY", "FULL AC").
OptionButton* structureOption(frmpave& pave, int layers) { return pave.Option1[5 - layers]; }

// Pavement form: the structure, which lays out the layer grid, then the moduli and Poisson's
// ratios layer by layer; the material codes, which no box shows.
void restoreLayers(frmpave& pave, const ProjectFile& f, PavementLayersRecord& layers) {
    const int n = structureLayers(f);
    if (n) structureOption(pave, n)->setValue(true);
    layers.NumLayers = f.NumLayers;
    layers.SubgradeIndex = f.NumLayers.number() - 1;

    for (std::size_t i = 0; i < pave.Text1.size(); ++i) {
        if (!f.LayerModulus[i]) continue;
        put(pave.Text1[i], signText(f.LayerModulus[i]));
        put(pave.Text2[i], signText(f.LayerPoisson[i]));
        if (readsAsZero(layers.LayerModulus[i])) put(pave.Text1[i], "  N/A");
    }
    if (is(f.InputMode, 0)) {
        for (int i = 1; i <= std::min(4, static_cast<int>(layers.SubgradeIndex.number())); ++i)
            pave.Text1[i]->setEnabled(true);
        pave.Text5->setEnabled(true);
    }
    for (std::size_t i = 2; i < f.LayerMaterial.size(); ++i)
        if (f.LayerMaterial[i]) layers.LayerMaterial[i] = *f.LayerMaterial[i];
}

// Selects the option of a choice number counted from 1; nothing for a number no option has.
template <std::size_t N>
void choose(const std::array<OptionButton*, N>& options, const FileItem& number) {
    if (!number) return;
    const double c = number->number();
    for (std::size_t k = 0; k < N; ++k)
        if (c == static_cast<double>(k + 1)) options[k]->setValue(true);
}

// Materials form: the frames of the structure, then the choices, then the K values.
void restoreMaterials(frmmat& mat, const ProjectFile& f) {
    if (const int n = structureLayers(f)) {
        mat.Frame4->show();
        mat.Frame5->setVisible(n >= 4);
        mat.Frame6->setVisible(n == 5);
        if (n <= 4) {
            for (OptionButton* o : mat.Option3) o->setValue(false);
            for (TextBox* b : mat.Text3) put(b, "");
        }
        if (n == 3) {
            for (OptionButton* o : mat.Option2) o->setValue(false);
            for (TextBox* b : mat.Text2) put(b, "");
        }
    }
    choose(mat.Option1, f.SubgradeMaterialNo);
    choose(mat.Option3, f.SubbaseMaterialNo);
    choose(mat.Option2, f.BaseMaterialNo);
    const std::pair<const std::array<FileItem, 2>*, const std::array<TextBox*, 2>*> kRows[] = {
        {&f.BaseK, &mat.Text2}, {&f.SubbaseK, &mat.Text3}, {&f.SubgradeK, &mat.Text1}};
    for (const auto& [values, boxes] : kRows)
        for (std::size_t k = 0; k < boxes->size(); ++k)
            if ((*values)[k]) put((*boxes)[k], signText((*values)[k]));
}

// Pavement form: the thicknesses, and the crack index, which is not kept.
void restoreThicknesses(frmpave& pave, const ProjectFile& f, const PavementLayersRecord& layers) {
    for (std::size_t i = 0; i < pave.Text3.size(); ++i) {
        if (!f.LayerThickness[i]) continue;
        put(pave.Text3[i], signText(f.LayerThickness[i]));
        if (readsAsZero(layers.LayerThickness[i])) put(pave.Text3[i], "  N/A");
    }
    put(pave.Text9, signText(f.CrackIndex));
    put(pave.Text9, "N/A");
}

// Models form: the engineer's own coefficients into their boxes, the layout and criteria, then the
// model that the file holds (ticking a criterion first selects the Asphalt Institute model).
void restoreModels(frmmodels& models, const ProjectFile& f, const ModelChoiceRecord& m) {
    using failure_models::kOtherFatigueModel;
    using failure_models::kOtherRuttingModel;
    const bool fatigue = is(m.FatigueCriterion, 1), rutting = is(m.RuttingCriterion, 1);
    const double fatigueModel = m.FatigueModel.number(), ruttingModel = m.RuttingModel.number();
    const std::array<const FileItem*, 3> fatigueFs = {&f.FatigueF1, &f.FatigueF2, &f.FatigueF3};
    const std::array<TextBox*, 3> fatigueBoxes = {models.txt_f1, models.txt_f2, models.txt_f3};
    const std::array<const FileItem*, 2> ruttingFs = {&f.RuttingF4, &f.RuttingF5};
    const std::array<TextBox*, 2> ruttingBoxes = {models.txt_f4, models.txt_f5};
    // The file's coefficients into the boxes, each box unlocked too when `unlock` is set.
    const auto putOwn = [](const auto& boxes, const auto& items, bool unlock) {
        for (std::size_t k = 0; k < boxes.size(); ++k) {
            put(boxes[k], plainText(*items[k]));
            if (unlock) boxes[k]->setEnabled(true);
        }
    };
    if (is(f.FatigueModel, kOtherFatigueModel)) {
        putOwn(fatigueBoxes, fatigueFs, true);
        models.Option16->setValue(true);
    }
    if (is(f.RuttingModel, kOtherRuttingModel)) {
        putOwn(ruttingBoxes, ruttingFs, true);
        models.Option17->setValue(true);
    }
    if (fatigue || rutting)
        models.setExpandedLayout();
    else
        models.setCollapsedLayout();
    models.Check1->setValue(fatigue ? CheckBox::Checked : CheckBox::Unchecked);
    models.Frame1->setVisible(fatigue);
    models.Check2->setValue(rutting ? CheckBox::Checked : CheckBox::Unchecked);
    models.Frame2->setVisible(rutting);
    // The options by model number: the catalogue's models, then "Other".
    const std::array<OptionButton*, kOtherFatigueModel + 1> fatigueOptions = {
        models.Option1, models.Option2, models.Option3, models.Option4,  models.Option5,
        models.Option6, models.Option7, models.Option8, models.Option9, models.Option16};
    const std::array<OptionButton*, kOtherRuttingModel + 1> ruttingOptions = {
        models.Option10, models.Option11, models.Option12, models.Option13,
        models.Option14, models.Option15, models.Option17};
    for (std::size_t k = 0; fatigue && k < fatigueOptions.size(); ++k)
        if (fatigueModel == static_cast<double>(k)) fatigueOptions[k]->setValue(true);
    for (std::size_t k = 0; rutting && k < ruttingOptions.size(); ++k)
        if (ruttingModel == static_cast<double>(k)) ruttingOptions[k]->setValue(true);
    // A criterion's tick wrote the Asphalt Institute coefficients into the boxes: the engineer's
    // own coefficients of the file go back in.
    if (fatigue && fatigueModel == kOtherFatigueModel) putOwn(fatigueBoxes, fatigueFs, false);
    if (rutting && ruttingModel == kOtherRuttingModel) putOwn(ruttingBoxes, ruttingFs, false);
}

// Pavement form: the failure mode; then the load counters and the structure flags as the file
// holds them, the structure's option selected again.
void restoreFailureModeAndCounters(frmpave& pave, const ProjectFile& f, PavementLayersRecord& layers,
                                   SharedState& s) {
    const std::array<OptionButton*, 3> modes = {pave.Option2, pave.Option3, pave.Option4};
    for (std::size_t k = 0; k < modes.size(); ++k)
        if (is(f.FailureMode, static_cast<double>(k + 1))) modes[k]->setValue(true);

    s.PaveLoadCount = f.PaveLoadCount;
    s.GenLoadCount = f.GenLoadCount;
    s.MatLoadCount = f.MatLoadCount;
    layers.StructureOption = f.StructureOption;
    if (const int n = structureLayers(f)) structureOption(pave, n)->setValue(true);
}

// The whole number a value holds when it lies within first..last.
std::optional<int> wholeWithin(const Value& v, int first, int last) {
    const double x = v.number();
    if (!v.isNumber() || !(x >= first && x <= last) || x != static_cast<int>(x)) return std::nullopt;
    return static_cast<int>(x);
}

// General-data form: the climatic zone, which fills its seasonal cells as the zone choice does,
// and the soil class.
void restoreZoneAndSoil(FRMGEN& gen, const ProjectFile& f, ProjectData& d, SharedState& s) {
    if (const auto zone = wholeWithin(f.ClimaticZone, 1, zones::kZoneCount))
        gen.ZONE[static_cast<std::size_t>(*zone - 1)]->setValue(true);
    else if (is(f.ClimaticZone, zones::kOtherZone))
        gen.ZONE[zones::kZoneCount]->setValue(true);  // "OTHER" follows the built-in zones
    d.SoilClass = f.SoilClass;
    if (const auto soil = wholeWithin(f.SoilClass, 1, static_cast<int>(gen.SUGCLASS.size())))
        gen.SUGCLASS[static_cast<std::size_t>(*soil - 1)]->setValue(true);
    else if (is(f.SoilClass, 0))
        for (OptionButton* o : gen.SUGCLASS) o->setValue(false);
    gen.Check1->setValue(CheckBox::Unchecked);
    s.PastTrafficIncluded = f.PastTrafficIncluded;
}

// Pavement form: old asphalt treated as gravel (the failure is then considered in the new overlay
// only), and the section description; the temperature slope and the .ETF path, which no box shows.
void restoreGravelAndDescription(frmpave& pave, const ProjectFile& f, ProjectData& d, SharedState& s) {
    if (is(f.RevertFlag, 1)) {
        pave.revertogravel->setValue(CheckBox::Checked);
        d.GravelModulus = f.GravelModulus ? *f.GravelModulus : Value();
        put(pave.Text7, plainText(f.GravelModulus));
    } else {
        pave.revertogravel->setValue(CheckBox::Unchecked);
        d.GravelModulus = 0;
    }
    d.TempSlope = f.TempSlope;
    s.EtfPath = f.EtfPath;
    d.SectionDescription = f.SectionDescription;
    pave.DESCRIPTION->setText(QString::fromStdString(f.SectionDescription.text()));
}

}  // namespace

void Main1::restoreProject(const ProjectFile& f) {
    ProjectData& d = projectData();
    SharedState& s = sharedState();
    PavementLayersRecord& layers = d.PavementLayers;
    const DataEntryWindows w = dataEntryWindows(metric_);
    applyProjectFile(f, d, s);

    restoreDesignCase(w.input, f);
    restoreTemperatures(w.pave, f, d);
    restoreTrafficAndSeasons(w.gen, f, d);
    restoreLayers(w.pave, f, layers);
    restoreMaterials(w.mat, f);
    restoreThicknesses(w.pave, f, layers);
    restoreModels(w.models, f, d.ModelChoice);
    restoreFailureModeAndCounters(w.pave, f, layers, s);
    restoreZoneAndSoil(w.gen, f, d, s);
    restoreGravelAndDescription(w.pave, f, d, s);
}

// ---------------------------------------------------------------- the other unit system

void Main1::mnuSystem_Click() {
    const QString question = metric_
                                 ? "If you go to English System, your data will be lost, if any. Are you sure??"
                                 : "If you go to Metric System, your data will be lost, if any. Are you sure?";
    if (services().MsgBox(question, vbYesNo, "Warning Message") != vbYes) return;
    shell::setUnitSystem(metric_ ? 1 : 2);
    Hide();
    // The other system's windows and the project go back to their defaults before its main window
    // is created, so a first showing's start-up values come last.
    resetStep(!metric_);
    if (metric_)
        form<Main1>().Show();
    else
        form<Main1_Metric>().Show();
}

}  // namespace korvex
