#pragma once
// The program's pictures, drawn at run time: the start-up frames, the main windows' background,
// the about picture, a small emblem and the
// traffic lights of the design-case window. They show the title "KORVEX 2000", coloured rays and two
// neutral emblems (a pavement cross-section and a dual-tire load).

#include <QPixmap>
#include <QSize>

namespace korvex {

class Form;
class PictureBox;

// Frame n (1 to 7) of the title animation: the title grows out of the centre of coloured rays
// (1 to 5), the rays fade (6), a white card with the title and the two emblems (7).
QSize startupFrameSize(int n);
QPixmap startupFrame(int n);

// The main windows' background: the title across coloured rays, 684 x 508 pixels.
QPixmap mainBackground();

// The about picture: title, description, credits and the two emblems, 592 x 397 pixels.
QPixmap aboutPicture();

// A traffic light of `size` pixels (taller than wide): a dark housing with three lamps, of which
// the red one at the top is lit (green false) or the green one at the bottom (green true).
QPixmap trafficLight(bool green, QSize size);

// One emblem on its own, `size` pixels square: 0 the pavement cross-section, 1 the dual-tire load.
QPixmap emblem(int which, int size);

// Gives a window its picture, drawn from the top left corner of the client area below every control.
PictureBox* setFormPicture(Form& window, const QPixmap& picture);

}  // namespace korvex
