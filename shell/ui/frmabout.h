#pragma once
// The about window: one for both unit systems, modeless. The main window that opens it is its
// opener and stays disabled while it is open; Enter, Esc and the close box close it, and closing
// gives control back to the opener. Unloaded when closed.

#include <QPointer>

#include "app/ui/form.h"

namespace korvex {

class frmAbout : public Form {
    Q_OBJECT
public:
    frmAbout();
    // Without caption, just above the client area: the default and cancel button, so Enter and
    // Esc press it.
    CommandButton* Command1 = nullptr;
    // The main window it was opened from.
    QPointer<Form> opener;

protected:
    void Form_Load() override { CenterForm(*this); }
    void Form_Unload(int& Cancel) override;

private:
    void Command1_Click() { Unload(); }
};

}  // namespace korvex
