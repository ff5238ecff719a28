#include "shell/ui/frmabout.h"

#include "app/ui/pictures.h"

namespace korvex {

frmAbout::frmAbout() : Form("frmAbout") {
    setCaption("About");
    setClientSize(8850, 5955);
    setFormPicture(*this, aboutPicture());
    Command1 = new CommandButton(this);
    Command1->Move(1710, -210, 1005, 210);
    Command1->setDefaultButton();
    Command1->setCancelButton();
    connect(Command1, &CommandButton::Click, this, &frmAbout::Command1_Click);
}

void frmAbout::Form_Unload(int& /*Cancel*/) {
    if (!opener) return;
    // Enabled first, so that the window system lets it become the active window again.
    opener->setEnabled(true);
    opener->Show();
}

}  // namespace korvex
