// The exported entry of the CALCORE library: no arguments, no result; files in the current
// folder carry everything in and out.
#include "engine/engine.h"

extern "C" __attribute__((visibility("default"))) void FORTDLL() { calcore::RunEngine(calcore::TheEngineState()); }
