#pragma once
// Start-up: Main shows the first of seven picture windows, frm_AVI_1 ... frm_AVI_7. Each of the
// first six shows the next when its timer ticks (400 ms) and unloads itself; the seventh makes the
// heading "Select a System" and the buttons "English Units" and "Metric Units" visible at its first
// tick (1000 ms). The choice records UnitSystem and opens Main1 or Main1_Metric.

#include "app/ui/form.h"

namespace korvex {

// The program's start-up: installs the shell (installShell), shows frm_AVI_1; the event loop runs
// the rest.
void Main();

// Installs the shell's side of the routes the windows below it use (app/ui/shell_routes.h): the
// main window of each unit system and the reset of all inputs. Main does it first; whatever builds
// windows without Main (the window tests' sessions, the tools that picture or time them) does it
// before its first window.
void installShell();

// What the seven picture windows share: no caption, the frame's picture filling the client area,
// Timer1 running from the load, centred when loaded. Closing one with its close box ends the program.
class PictureFrame : public Form {
    Q_OBJECT
public:
    Timer* Timer1 = nullptr;

protected:
    PictureFrame(int frame, int intervalMs);
    void Form_Load() override { CenterForm(*this); }
    void Form_QueryUnload(int& Cancel, int UnloadMode) override;
    virtual void Timer1_Timer() = 0;
};

// The last picture: the title card and the unit choice.
class frm_AVI_7 : public PictureFrame {
    Q_OBJECT
public:
    frm_AVI_7();
    CommandButton* Command1 = nullptr;    // "Select a System": the heading; clicking it does nothing
    CommandButton* cmd_Metric = nullptr;  // "Metric Units"
    CommandButton* cmd_US = nullptr;      // "English Units"

private:
    void Timer1_Timer() override;
    void cmd_US_Click();
    void cmd_Metric_Click();
};

// Pictures 1 to 6: at the tick, show the next picture, then unload.
template <int N>
class frm_AVI : public PictureFrame {
    static_assert(N >= 1 && N <= 6);

public:
    frm_AVI() : PictureFrame(N, 400) {}

private:
    void Timer1_Timer() override {
        if constexpr (N < 6)
            form<frm_AVI<N + 1>>().Show();
        else
            form<frm_AVI_7>().Show();
        Unload();
    }
};
using frm_AVI_1 = frm_AVI<1>;
using frm_AVI_2 = frm_AVI<2>;
using frm_AVI_3 = frm_AVI<3>;
using frm_AVI_4 = frm_AVI<4>;
using frm_AVI_5 = frm_AVI<5>;
using frm_AVI_6 = frm_AVI<6>;

}  // namespace korvex
