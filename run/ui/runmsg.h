#pragma once
// The run-progress window: never shown. The multiple-location runs write the number of the location
// now analysed into Text1 and the number of locations into Text2; touching it loads it hidden, and it
// stays loaded, holding the last values, until the program ends.

#include "app/ui/form.h"

namespace korvex {

class Runmsg : public Form {
    Q_OBJECT
public:
    Runmsg();
    Label* Label1 = nullptr;  // " Program is running...."
    Label* Label2 = nullptr;  // " The operation may take few minutes"
    Label* Label3 = nullptr;  // "NOW RUNNING CASE NO."
    TextBox* Text1 = nullptr;  // the location now analysed
    Label* Label4 = nullptr;  // "OUT OF"
    TextBox* Text2 = nullptr;  // the number of locations
    // Decorative.
    PictureBox* Picture1 = nullptr;
    PictureBox* Picture2 = nullptr;
    PictureBox* Picture8 = nullptr;

protected:
    void Form_Load() override { CenterForm(*this); }
};

}  // namespace korvex
