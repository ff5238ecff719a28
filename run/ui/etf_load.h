#pragma once
// "Load File" of the design-case windows: the moduli-and-thickness file chosen through the shared
// dialog Form1.CommonDialog2, read and, when it is correct, stored.
#include <QString>
#include <optional>

namespace korvex {

// The text the design-case window shows in txt_ETF (the path without its last four
// characters) when a file was loaded; nothing when the user cancelled or the file was refused
// (the user has been told), in which case every value is as it was.
std::optional<QString> LoadEtfFile(bool metric);

}  // namespace korvex
