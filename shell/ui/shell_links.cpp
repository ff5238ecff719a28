/*
 * Thin accessors over projectData() and sharedState(): each getter reads a stored Value, turning
 * an empty one into std::nullopt through optionalInt so that an unset value stays distinct from
 * zero, and each setter writes the Value straight back, so nothing is cached here.
 */
#include "shell/ui/shell_links.h"

#include "app/project_data.h"
#include "run/ui/frminput.h"

namespace korvex::shell {

namespace {
std::optional<qint16> optionalInt(const Value& v) {
    if (v.isEmpty()) return std::nullopt;
    return static_cast<qint16>(v.number());
}
}  // namespace

std::optional<qint16> UnitSystem() { return optionalInt(sharedState().UnitSystem); }
void setUnitSystem(qint16 units) { sharedState().UnitSystem = units; }

qint16 InputErrorAnswer() { return static_cast<qint16>(sharedState().InputErrorAnswer.number()); }
void setInputErrorAnswer(qint16 answer) { sharedState().InputErrorAnswer = answer; }

std::optional<qint16> InputMode() { return optionalInt(projectData().InputMode); }
// A nullopt mode stores an empty Value, which InputMode then reads back as nullopt.
void setInputMode(std::optional<qint16> mode) { projectData().InputMode = mode ? Value(*mode) : Value(); }

void setMainWindowStartValues() { applyMainWindowStartValues(projectData(), sharedState()); }
MainWindowStartValues mainWindowStartValues() {
    return {optionalInt(projectData().PavementLayers.StructureOption[0]),
            optionalInt(projectData().PavementLayers.NumLayers), optionalInt(sharedState().PastTrafficIncluded)};
}

DesignCase designCase(bool metric) {
    // The metric flag picks the window type, and either window is read through a FRMINPUT
    // reference.
    const FRMINPUT& window = metric ? form<FRMINPUT_Metric>() : form<FRMINPUT>();
    return {window.MANUALLY->Value(), window.AUTO->Value()};
}

}  // namespace korvex::shell
