#pragma once
// The design-case window, "SELECT A DESIGN CASE": the first step of every new project. The
// engineer chooses one location, whose moduli, thicknesses and pavement temperature are typed on
// the pavement data form, or many locations, whose values come from a moduli-and-thickness file
// loaded here. The choice sets InputMode and prepares the pavement data form; OK opens that form.
//
// The window's two options are the project's record of the design case: the main windows read
// them to decide which commands they offer (shell::designCase). Created on first use and then only
// hidden and shown again, so the options keep their state until a reset; its close box unloads it.
//
// FRMINPUT serves the US customary windows; its metric twin FRMINPUT_Metric is the same window
// acting on the metric pavement form, main window and reset.
#include <functional>

#include "app/ui/form.h"

namespace korvex {

class frmpave;

class FRMINPUT : public Form {
    Q_OBJECT
public:
    FRMINPUT() : FRMINPUT("FRMINPUT", false) {}

    bool isMetric() const { return metric_; }

    // The steps this window takes. Tests may put their own in their place to watch a step without
    // running it.
    static std::function<void(bool metric)> loadEtfRoute;    // Load File (loadEtfFileStep)
    static std::function<void(bool metric)> resetRoute;      // Cancel of "Please load the ETF file"
    static std::function<void(bool metric)> pavementRoute;   // OK (showPavementForm)
    // Load File: loads a moduli-and-thickness file and, when it was accepted, shows it in the
    // file box of the design-case window of that unit system.
    static void loadEtfFileStep(bool metric);

    OptionButton* MANUALLY = nullptr;  // "SINGLE LOCATION"
    OptionButton* AUTO = nullptr;      // "MULTIPLE LOCATIONS"
    Label* Label1 = nullptr;           // "(Requires .ETF file)"
    Label* lbl_ETF = nullptr;          // "Load ETF file "
    CommandButton* Command2 = nullptr; // "Load File"
    TextBox* txt_ETF = nullptr;        // the loaded file's path without its extension
    CommandButton* Command1 = nullptr; // "OK"
    Image* imgRed = nullptr;           // red lamp: no design case chosen yet
    Image* imgGreen = nullptr;         // green lamp, in the same place: a design case is chosen

    // Turns the lamp green (when it is red).
    void SetLampGreen();

protected:
    FRMINPUT(const QString& name, bool metric);
    void Form_Load() override;

private:
    void MANUALLY_Click();
    void AUTO_Click();
    void Command1_Click();
    void Command2_Click();

    // The pavement data form of this window's unit system.
    frmpave& pavementForm() const;

    const bool metric_;
};

class FRMINPUT_Metric : public FRMINPUT {
    Q_OBJECT
public:
    FRMINPUT_Metric() : FRMINPUT("FRMINPUT_Metric", true) {}
};

}  // namespace korvex
