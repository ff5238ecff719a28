#include "shell/ui/reset_all_data.h"

#include "app/project_data.h"
#include "app/textfile.h"
#include "input/ui/frmgen.h"
#include "input/ui/frmmat.h"
#include "input/ui/frmmodels.h"
#include "input/ui/frmpave.h"
#include "input/ui/tempadj.h"
#include "run/ui/frminput.h"

namespace korvex {

namespace {

QString plain(double v) { return QString::fromStdString(textfile::plainForm(v)); }

}  // namespace

void shell::resetAllData(bool metric, ResetVariant variant) {
    ProjectData& d = projectData();
    SharedState& s = sharedState();
    PavementLayersRecord& layers = d.PavementLayers;
    SeasonDataRecord& seasons = d.SeasonData;
    ModelChoiceRecord& models = d.ModelChoice;
    const std::array<double, 7>& traffic = metric ? kMetricTrafficDefaults : kUsTrafficDefaults;
    // The windows of this unit system, each created (hidden, loaded) at its first use, so that a
    // window the reset creates loads at the step that first touches it.
    const auto pave = [metric]() -> frmpave& { return twin<frmpave, frmpave_Metric>(metric); };
    const auto mat = [metric]() -> frmmat& { return twin<frmmat, frmmat_Metric>(metric); };
    const auto gen = [metric]() -> FRMGEN& { return twin<FRMGEN, FRMGEN_Metric>(metric); };
    const auto modelsForm = [metric]() -> frmmodels& { return twin<frmmodels, frmmodels_Metric>(metric); };
    const auto temperature = [metric]() -> tempadj& { return twin<tempadj, tempadj_Metric>(metric); };
    const auto designCase = [metric]() -> FRMINPUT& { return twin<FRMINPUT, FRMINPUT_Metric>(metric); };

    // The load counters first: a form the reset creates loads as a first load.
    s.PaveLoadCount = 0;
    s.GenLoadCount = 0;
    s.MatLoadCount = 0;

    // The structure "BS AND SBS", stored and selected. The option's handler runs only when another
    // structure was chosen; it lays the pavement form out for five layers and applies the chosen
    // zone to the new structure.
    layers.StructureOption = {1, 0, 0};
    for (int i = 0; i < 3; ++i) pave().Option1[i]->setValue(layers.StructureOption[i].number() != 0);

    // The values no window holds back to their defaults (plain data: no handler runs). The overlay
    // mix, no overlay increment, no accepted moduli, no temperatures, the traffic defaults of this
    // unit system, the default temperature slope, no model coefficients.
    d.OverlayMix[0] = kMixBitumenVolume;
    d.OverlayMix[1] = kMixAirVoids;
    d.ThicknessIncrement = 0;
    for (Value& v : s.ModulusAccepted) v = 0;
    d.PavementTemp = 0;
    d.OverlayModulusTemp = 0;
    for (std::size_t i = 0; i < traffic.size(); ++i) d.TrafficData[i] = traffic[i];
    d.TempSlope = kDefaultTempSlope;
    for (Value ModelChoiceRecord::*f : {&ModelChoiceRecord::FatigueF1, &ModelChoiceRecord::FatigueF2,
                                        &ModelChoiceRecord::FatigueF3, &ModelChoiceRecord::RuttingF4,
                                        &ModelChoiceRecord::RuttingF5})
        models.*f = 0;
    // The tire data are as typed again, not converted by a metric run.
    s.TrafficInUsUnits = 0;
    // No file names the project or its report yet; no location records, and so no location
    // results held for records that are gone.
    s.OpenedFileTitle = "";
    s.ReportFileTitle = "";
    s.SavedFileTitle = "";
    s.NumLocations = 0;
    s.LoadedEtfPath = "";
    s.CompletedLocations = 0;
    s.RunStoppedPartWay = 0;

    // No moduli-and-thickness file: the design-case window's file row hidden and empty. The metric
    // pavement form hides its gravel row here.
    designCase().Command2->hide();
    if (metric) {
        pave().Label5->hide();
        pave().Text7->hide();
        pave().Text7->setText("");
    }
    designCase().txt_ETF->hide();
    designCase().txt_ETF->setText("");
    s.EtfPath = "";

    // The seasonal table, the layers' moduli, Poisson's ratios, thicknesses and materials and the
    // zone choice emptied, no crack index and no description; five layers, the subgrade the last.
    for (std::size_t i = 0; i <= 4; ++i) {
        for (std::array<Value, 5>* row : {&seasons.SubgradeSeasonFactor, &seasons.BaseSeasonFactor,
                                          &seasons.TrafficSeasonFactor, &seasons.SeasonAirTemp, &seasons.SeasonMonths})
            (*row)[i] = 0;
        for (std::array<Value, 6>* column :
             {&layers.LayerModulus, &layers.LayerPoisson, &layers.LayerThickness, &layers.LayerMaterial})
            (*column)[i] = 0;
        d.ZoneOption[i] = 0;
    }
    d.ZoneOption[5] = 0;
    d.ZoneOption[6] = 0;
    d.CrackIndex = 0;
    d.SectionDescription = "";
    layers.NumLayers = 5;
    layers.SubgradeIndex = layers.NumLayers.number() - 1;

    // The data-entry forms' plain titles, without a project file's name.
    pave().setCaption("Date Entry Form (1/5): PAVEMENT DATA");
    mat().setCaption("Data Entry Form (2/5): MATERIAL TYPES");
    gen().setCaption("Date Entry Form (4/5): GENERAL DATA");
    modelsForm().setCaption("Date Entry Form (3/5): MODELS");

    // Temperature adjustment form: the default relationship, with three empty points.
    tempadj& t = temperature();
    t.txt_ETR->setText("");
    t.Command1->setEnabled(false);
    t.Option3->setValue(true);
    t.Text2->setText("3");
    for (std::size_t i = 0; i < t.Text3.size(); ++i) {
        t.Text3[i]->setText("");
        t.Text4[i]->setText("");
    }

    // Pavement form: every box empty and no failure mode; unticking the gravel option hides the
    // gravel row.
    frmpave& p = pave();
    p.DESCRIPTION->setText("");
    p.revertogravel->setValue(CheckBox::Unchecked);
    p.Text5->setText("");
    for (std::size_t i = 0; i <= 4; ++i) {
        p.Text1[i]->setText("");
        p.Text2[i]->setText("");
    }
    for (TextBox* box : p.Text3) box->setText("");
    for (OptionButton* o : {p.Option2, p.Option3, p.Option4}) o->setValue(false);
    p.Text6->setText("");
    p.Text4->setText("");

    // Design-case window: neither design case chosen.
    designCase().MANUALLY->setValue(false);
    designCase().AUTO->setValue(false);

    // Materials form: every layer's frame shown, the K boxes empty.
    frmmat& m = mat();
    for (Frame* f : {m.Frame1, m.Frame2, m.Frame3, m.Frame4, m.Frame5, m.Frame6}) f->show();
    const std::array<TextBox*, 6> kBoxes = {m.Text1[0], m.Text1[1], m.Text2[0], m.Text2[1], m.Text3[0], m.Text3[1]};
    for (TextBox* box : kBoxes) box->setText("");

    // Design-case window: the file row's label hidden with the row.
    designCase().lbl_ETF->hide();

    // Materials form: no material chosen, the K rows hidden.
    for (OptionButton* o : m.Option1) o->setValue(false);
    for (OptionButton* o : m.Option2) o->setValue(false);
    for (OptionButton* o : m.Option3) o->setValue(false);
    for (Label* l : m.Label1) l->hide();
    for (Label* l : m.Label2) l->hide();
    for (TextBox* box : kBoxes) box->hide();

    // General-data form: no zone, no soil class, the traffic defaults; the seasonal grid empty unless
    // the caller keeps it.
    FRMGEN& g = gen();
    g.SUGFRAM->hide();
    g.cmd_load_zone->setEnabled(false);
    g.cmd_Clear->setEnabled(false);
    g.cmd_Save_As->hide();
    for (OptionButton* o : g.ZONE) o->setValue(false);
    for (std::size_t i = 0; i <= 6; ++i) {
        const bool shiftFactor = i == NewAcShiftFactor || i == OldAcShiftFactor;
        const bool empty = traffic[i] == 0 || (shiftFactor && variant == ResetVariant::NewProject);
        g.Text1[i]->setText(empty ? QString() : plain(traffic[i]));
    }
    if (variant != ResetVariant::KeepSeasonGrid) {
        for (std::size_t season = 0; season < 4; ++season)
            for (TextBox* box : {g.Text2[season], g.Text3[season], g.Text4[season], g.Text5[season], g.Text6[season]})
                box->setText("");
    }
    for (OptionButton* o : g.SUGCLASS) o->setValue(false);

    // Models form: no criterion; the Asphalt Institute models selected, whose handlers store their
    // coefficients. New also hides the two model frames.
    models.FatigueCriterion = 0;
    models.RuttingCriterion = 0;
    frmmodels& fm = modelsForm();
    fm.Check1->setValue(CheckBox::Unchecked);
    fm.Check2->setValue(CheckBox::Unchecked);
    if (variant == ResetVariant::NewProject) {
        fm.Frame1->hide();
        fm.Frame2->hide();
    }
    for (OptionButton* o : {fm.Option1, fm.Option2, fm.Option3, fm.Option4, fm.Option5, fm.Option6, fm.Option7,
                            fm.Option8, fm.Option9, fm.Option10, fm.Option11, fm.Option12, fm.Option13, fm.Option14,
                            fm.Option15})
        o->setValue(o == fm.Option7 || o == fm.Option13);

    // Design-case window: the red lamp, no design case chosen.
    designCase().imgGreen->hide();
    designCase().imgRed->show();

    // The old asphalt's mix back to its default, except for New, which sets it itself once its
    // design-case window has closed.
    if (variant != ResetVariant::NewProject) {
        d.OldAcMix[0] = kMixBitumenVolume;
        d.OldAcMix[1] = kMixAirVoids;
    }
}

}  // namespace korvex
