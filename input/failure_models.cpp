/*
 * Turns the catalogue's fatigue and rutting models into the numbers the design uses, and checks
 * coefficients typed under Other. storedCoefficients folds the mix factor into f1 when a model
 * asks for it; checkCoefficient reads a box, then compares it with lowerBound.
 */
#include "input/failure_models.h"

#include <cmath>
#include <stdexcept>

#include "app/textfile.h"

namespace failure_models {

double asphaltInstituteMixFactor() {
    // The mix of the fatigue law, not the project's mix records.
    const double vb = 11, va = 5;
    // With Vb 11 and Va 5 the exponent is (0.6875 - 0.69) * 4.84 = -0.0121, so the factor is about
    // 0.972.
    return std::pow(10.0, (vb / (vb + va) - 0.69) * 4.84);
}

std::array<double, 3> storedCoefficients(const FatigueModel& model) {
    std::array<double, 3> f = {model.f[0].stored, model.f[1].stored, model.f[2].stored};
    if (model.mixFactor) f[0] = asphaltInstituteMixFactor() * f[0];
    return f;
}

std::array<double, 2> storedCoefficients(const RuttingModel& model) {
    return {model.f[0].stored, model.f[1].stored};
}

double lowerBound(int f) {
    if (f < 1 || f > kCoefficientCount) throw std::out_of_range("coefficient number");
    return f == 3 ? 0.0 : 1E-99;
}

CoefficientCheck checkCoefficient(std::string_view text, int f) {
    if (text.empty()) return CoefficientCheck::Missing;
    const auto value = textfile::valChecked(text);
    if (!value || *value < lowerBound(f)) return CoefficientCheck::BadValue;
    return CoefficientCheck::Ok;
}

}  // namespace failure_models
