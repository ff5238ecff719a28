#pragma once
// The steps the design-case window hands on to the rest of the program; `metric` names the unit
// system of the window that takes them.
namespace korvex {

// Load File: asks for a moduli-and-thickness file and loads it. On success it stores the location
// data, NumLayers and EtfPath, and shows the path (without its extension) in txt_ETF of the
// design-case window of that unit system; a cancelled, failed or rejected load changes nothing there.
void LoadEtfFile(bool metric);

// Puts the project's data and the data-entry windows of one unit system back to their defaults,
// the design-case window's options included.
void ResetAllData(bool metric);

}  // namespace korvex
