#pragma once
// Looking at what a window draws: pixels of a colour in a widget's picture.
#include <QImage>
#include <QWidget>
#include <algorithm>
#include <cstdlib>

namespace korvex::testing {

// Whether a drawn pixel shows the colour `c`: of its hue and clearly saturated (text is smoothed
// into the background), or for a grey `c`, unsaturated and within a little of its lightness.
inline bool sameHue(const QColor& pixel, const QColor& c) {
    if (c.hsvSaturation() < 30) return pixel.hsvSaturation() < 30 && std::abs(pixel.value() - c.value()) <= 12;
    const int dh = std::abs(pixel.hsvHue() - c.hsvHue());
    return pixel.hsvSaturation() > 120 && std::min(dh, 360 - dh) < 20;
}

// Pixels showing the colour in a widget's picture, within `area` of it (the whole widget if empty).
inline int countPixels(QWidget* w, const QColor& c, QRect area = {}) {
    const QImage image = w->grab().toImage();
    if (area.isEmpty()) area = image.rect();
    area &= image.rect();
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) n += sameHue(image.pixelColor(x, y), c);
    return n;
}

}  // namespace korvex::testing
