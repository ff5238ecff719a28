#pragma once
// "Print This Form" of the data-entry windows.
namespace korvex {

class Form;

// Prints the image of the window as it stands on the default printer. When nothing can be
// printed (no printer, a printer error) the user is told and the window stays as it is.
void printThisForm(Form& window);

}  // namespace korvex
