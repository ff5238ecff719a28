/*
 * Lays out the progress window: two caption lines, a row that reads "NOW RUNNING CASE NO." with
 * two boxes and "OUT OF", two icons and a sunken panel.
 */
#include "run/ui/runmsg.h"

#include "app/ui/pictures.h"

namespace korvex {

Runmsg::Runmsg() : Form("Runmsg") {
    setCaption(QString());
    setClientSize(4770, 2355);
    // All the text rows share this height, so the caption and the two boxes line up.
    const double lineHeight = 285;
    Label1 = new Label(this, " Program is running....");
    Label1->Move(840, 120, 3000, lineHeight);
    Label2 = new Label(this, " The operation may take few minutes");
    Label2->Move(120, 480, 4320, lineHeight);
    Label3 = new Label(this, "NOW RUNNING CASE NO.");
    Label3->Move(120, 960, 2520, lineHeight);
    Text1 = new TextBox(this);
    Text1->Move(2520, 960, 600, lineHeight);
    Label4 = new Label(this, "OUT OF");
    Label4->Move(3120, 960, 840, lineHeight);
    Text2 = new TextBox(this);
    Text2->Move(3840, 960, 600, lineHeight);

    Picture1 = new PictureBox(this);
    // The two icons stand above the second line of text.
    Picture1->Move(240, 60, 420, 420);
    Picture1->setPicture(emblem(0, 28));
    Picture2 = new PictureBox(this);
    Picture2->Move(4080, 60, 420, 420);
    Picture2->setPicture(emblem(1, 28));
    Picture8 = new PictureBox(this);
    // A sunken panel across the lower part of the window, below the counter row.
    Picture8->Move(120, 1500, 4530, 720);
    Picture8->setFrameStyle(QFrame::Panel | QFrame::Sunken);
}

}  // namespace korvex
