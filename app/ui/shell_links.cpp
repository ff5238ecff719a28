#include "app/ui/shell_links.h"

namespace korvex::shell {

namespace {
// Held here until the project data record takes them over.
struct Held {
    std::optional<qint16> unitSystem;
    qint16 inputErrorAnswer = 0;
    std::optional<qint16> inputMode;
    MainWindowStartValues startValues;
    std::function<DesignCase(bool)> designCaseSource;
};
Held& held() {
    static Held h;
    return h;
}
}  // namespace

std::optional<qint16> UnitSystem() { return held().unitSystem; }
void setUnitSystem(qint16 units) { held().unitSystem = units; }

qint16 InputErrorAnswer() { return held().inputErrorAnswer; }
void setInputErrorAnswer(qint16 answer) { held().inputErrorAnswer = answer; }

std::optional<qint16> InputMode() { return held().inputMode; }
void setInputMode(std::optional<qint16> mode) { held().inputMode = mode; }

void setMainWindowStartValues() { held().startValues = {qint16(-1), qint16(5), qint16(1)}; }
MainWindowStartValues mainWindowStartValues() { return held().startValues; }

DesignCase designCase(bool metric) {
    const auto& source = held().designCaseSource;
    return source ? source(metric) : DesignCase{};
}
void setDesignCaseSource(std::function<DesignCase(bool)> source) { held().designCaseSource = std::move(source); }

}  // namespace korvex::shell
