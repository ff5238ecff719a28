#pragma once
// What the start-up and the main windows need from the project data and from windows built
// elsewhere, in one place. The values live in the project data and the shared state
// (app/project_data.h); the design case is the state of the design-case windows.

#include <QtGlobal>
#include <optional>

namespace korvex::shell {

// ---- Working values beside the project data.

// The unit system chosen: 1 US customary ("English Units"), 2 metric; empty until the user chooses.
// Written by the unit choice and the unit switch; nothing reads it to decide anything.
std::optional<qint16> UnitSystem();
void setUnitSystem(qint16 units);

// The answer of the last input-error box: 1 OK, 2 Cancel; 0 when the program starts.
qint16 InputErrorAnswer();
void setInputErrorAnswer(qint16 answer);

// ---- Project data.

// The design case of the project: 0 single location, 1 multiple locations; empty until set.
// "Show Results" reads it.
std::optional<qint16> InputMode();
void setInputMode(std::optional<qint16> mode);

// The values a main window gives the project when it is created: StructureOption(0) = -1,
// NumLayers = 5, PastTrafficIncluded = 1. Nothing else is touched.
void setMainWindowStartValues();
struct MainWindowStartValues {
    std::optional<qint16> StructureOption0, NumLayers, PastTrafficIncluded;
};
MainWindowStartValues mainWindowStartValues();

// ---- The design-case windows (FRMINPUT, FRMINPUT_Metric).

// The design case chosen in the design-case window of a unit system: its options "SINGLE LOCATION"
// (MANUALLY) and "MULTIPLE LOCATIONS" (AUTO); neither is set until the user chooses. Reading it
// creates the window, hidden, when it is not loaded.
struct DesignCase {
    bool MANUALLY = false;
    bool AUTO = false;
};
DesignCase designCase(bool metric);

}  // namespace korvex::shell
