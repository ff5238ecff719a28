/*
 * Runs the start-up sequence: Main installs the shell routes and shows the first picture window.
 * Each PictureFrame loads its frame picture and starts Timer1. Its timer handler shows the next
 * window before unloading itself, ending at frm_AVI_7, whose buttons record the unit system and
 * open that system's main window.
 */
#include "shell/ui/startup.h"

#include "app/ui/picture_button.h"
#include "app/ui/pictures.h"
#include "app/ui/services.h"
#include "shell/ui/main1.h"
#include "shell/ui/reset_all_data.h"
#include "shell/ui/shell_links.h"

namespace korvex {

void Main() {
    // The routes go in before any window is shown, since the windows reach the main window and the
    // reset through them.
    installShell();
    form<frm_AVI_1>().Show();
}

void installShell() {
    // The factory picks Main1 or Main1_Metric by the flag, and the reset is installed as
    // shell::resetAllData itself.
    installShellRoutes({[](bool metric) -> MainWindow& { return twin<Main1, Main1_Metric>(metric); },
                        shell::resetAllData});
}

// ---------------------------------------------------------------- PictureFrame

PictureFrame::PictureFrame(int frame, int intervalMs) : Form(QString("frm_AVI_%1").arg(frame)) {
    setCaption(QString());
    setClientSize(7185, 5760);
    setFormPicture(*this, startupFrame(frame));
    Timer1 = new Timer(this, intervalMs);
    connect(Timer1, &Timer::Tick, this, [this] { Timer1_Timer(); });
}

void PictureFrame::Form_QueryUnload(int& /*Cancel*/, int UnloadMode) {
    // Closed by the user before it handed over: nothing else is open, so the program ends.
    if (UnloadMode == vbFormControlMenu) services().EndProgram();
}

// ---------------------------------------------------------------- frm_AVI_7

frm_AVI_7::frm_AVI_7() : PictureFrame(7, 1000) {
    Command1 = new CommandButton(this, "Select a System");
    Command1->Move(765, 3855, 5685, 1605);
    Command1->setFont(designFont("MS Sans Serif", 13.5, true));
    // The caption stands above the two choice buttons that lie on the lower part of the heading.
    Command1->setStyleSheet("padding-bottom: 52px;");

    cmd_Metric = new PictureButton(this, "Metric Units");
    cmd_Metric->Move(1020, 4725, 1200, 555);
    cmd_US = new PictureButton(this, "English Units");
    cmd_US->Move(4995, 4740, 1200, 555);
    for (CommandButton* b : {cmd_Metric, cmd_US}) b->setBackColor(QColor(224, 224, 224));
    // The buttons stay hidden until Timer1 first ticks.
    for (CommandButton* b : {Command1, cmd_Metric, cmd_US}) b->setVisible(false);
    setTabOrder(cmd_US, cmd_Metric);
    setTabOrder(cmd_Metric, Command1);

    connect(cmd_US, &CommandButton::Click, this, &frm_AVI_7::cmd_US_Click);
    connect(cmd_Metric, &CommandButton::Click, this, &frm_AVI_7::cmd_Metric_Click);
}

void frm_AVI_7::Timer1_Timer() {
    Command1->setVisible(true);
    cmd_US->setVisible(true);
    cmd_Metric->setVisible(true);
}

void frm_AVI_7::cmd_US_Click() {
    Unload();
    // Both choices record the unit system before showing that system's main window: 1 here, 2 for
    // metric.
    shell::setUnitSystem(1);
    form<Main1>().Show();
}

void frm_AVI_7::cmd_Metric_Click() {
    shell::setUnitSystem(2);
    Unload();
    form<Main1_Metric>().Show();
}

}  // namespace korvex
