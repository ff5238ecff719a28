#pragma once
// "Print This Form" of the data-entry windows and the strain windows.
namespace korvex {

class Form;

// Prints the image of the window as it stands on the default printer. A print the user cancels
// (no printer, no PDF file named) ends without a word; when the printer cannot print it the user
// is told. The window stays as it is either way.
void printThisForm(Form& window);

}  // namespace korvex
