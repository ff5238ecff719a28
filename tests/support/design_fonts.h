#pragma once
// The fonts of the window tests: only the faces that the set-up installs (fonts-liberation2), read
// through a font configuration of their own (tests/support/design_fonts.conf.in), so that the
// tests measure the same pixels on every machine. Another Liberation release, an office suite's
// fonts, faces under the designed names or a machine's own rendering settings change no pixel.
#include <cstdlib>

namespace korvex::testing {

// Set before main, so before the application first reads the font configuration.
inline const bool kDesignFontConfiguration = [] {
#ifdef KORVEX_TEST_FONTCONFIG
    ::setenv("FONTCONFIG_FILE", KORVEX_TEST_FONTCONFIG, 1);
#endif
    return true;
}();

}  // namespace korvex::testing
