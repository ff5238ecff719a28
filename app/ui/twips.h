#pragma once
// Window geometry is designed in twips (1/1440 inch); the screen has 15 twips to the pixel.

#include <cmath>

namespace korvex {

inline constexpr int kTwipsPerPixel = 15;

// Twips to whole pixels, to the nearest pixel (halves away from zero).
inline int twipsToPixels(double twips) {
    return static_cast<int>(std::lround(twips / kTwipsPerPixel));
}

inline int pixelsToTwips(int pixels) { return pixels * kTwipsPerPixel; }

// Hundredths of a millimetre (some control sizes are designed in them) to pixels at 96 per inch.
inline int himetricToPixels(double himetric) {
    return static_cast<int>(std::lround(himetric / 2540.0 * 96.0));
}

}  // namespace korvex
