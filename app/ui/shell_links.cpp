/*
 * Reads and writes fields of the shared state and the project's data as small whole numbers,
 * giving nothing rather than 0 for an unset (empty) field, and hands out the design case through a
 * source installed at run time.
 */
#include "app/ui/shell_links.h"

#include "app/project_data.h"

namespace korvex::shell {

namespace {
// An empty value gives nothing; any other is cut to qint16 from its number, truncated toward zero
// (2.7 gives 2), so a text field gives its leading number.
std::optional<qint16> optionalInt(const Value& v) {
    if (v.isEmpty()) return std::nullopt;
    return static_cast<qint16>(v.number());
}
// A function-local static, so it exists before any caller installs one; empty until
// setDesignCaseSource.
std::function<DesignCase(bool)>& designCaseSource() {
    static std::function<DesignCase(bool)> source;
    return source;
}
}  // namespace

std::optional<qint16> UnitSystem() { return optionalInt(sharedState().UnitSystem); }
void setUnitSystem(qint16 units) { sharedState().UnitSystem = units; }

// Unlike the getters above, an empty answer reads as 0, not nothing.
qint16 InputErrorAnswer() { return static_cast<qint16>(sharedState().InputErrorAnswer.number()); }
void setInputErrorAnswer(qint16 answer) { sharedState().InputErrorAnswer = answer; }

std::optional<qint16> InputMode() { return optionalInt(projectData().InputMode); }
void setInputMode(std::optional<qint16> mode) { projectData().InputMode = mode ? Value(*mode) : Value(); }

void setMainWindowStartValues() { applyMainWindowStartValues(projectData(), sharedState()); }
MainWindowStartValues mainWindowStartValues() {
    return {optionalInt(projectData().PavementLayers.StructureOption[0]),
            optionalInt(projectData().PavementLayers.NumLayers), optionalInt(sharedState().PastTrafficIncluded)};
}

// With no source installed, the default DesignCase.
DesignCase designCase(bool metric) {
    const auto& source = designCaseSource();
    return source ? source(metric) : DesignCase{};
}
void setDesignCaseSource(std::function<DesignCase(bool)> source) { designCaseSource() = std::move(source); }

}  // namespace korvex::shell
