// Steps of windows that are not built yet.
#include "reports/ui/single_location_output.h"

namespace korvex {

// The general data form is not built yet: no zone option is selected.
bool generalDataZoneOther(bool) { return false; }

// Until the run records the units of its traffic data, they are taken as converted.
bool trafficHeldInUsUnits() { return true; }

}  // namespace korvex
