#include "input/ui/print_this_form.h"

#include "app/ui/form.h"
#include "app/ui/services.h"

namespace korvex {

void printThisForm(Form& window) {
    if (!PrintForm(&window)) services().MsgBox("Printer error..please check printer", vbOKOnly, "Print");
}

}  // namespace korvex
