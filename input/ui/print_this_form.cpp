#include "input/ui/print_this_form.h"

#include "app/ui/form.h"
#include "app/ui/services.h"

namespace korvex {

void printThisForm(Form& window) {
    // A cancel (no printer or no PDF file chosen) prints nothing and says nothing; the box is for
    // a printer that could not print.
    if (PrintForm(&window) == PrintOutcome::Failed)
        services().MsgBox(printerErrorText(), vbOKOnly, "Print");
}

}  // namespace korvex
