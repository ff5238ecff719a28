/*
 * Fits the modulus-temperature line and writes and reads its trace and .ETR files. checkTable
 * validates the typed rows and takes copies to ksi and F. sumsOf and lineOf then give the line.
 * wholeModulus rounds moduli into the 16-bit arrays that traceFile and relationshipBytes write
 * through writePointsAndLine. parseRelationship reads that layout back in the same order.
 */
#include "input/temperature_relationship.h"

#include <cmath>
#include <limits>

#include "app/textfile.h"
#include "app/units.h"

namespace temprel {

namespace {

// Strips only blanks and tabs at both ends, so parseNumber sees the bare number; an all-blank text
// becomes empty.
std::string trimmed(const std::string& s) {
    const auto first = s.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    const auto last = s.find_last_not_of(" \t");
    return s.substr(first, last - first + 1);
}

std::string rowText(int row) { return std::to_string(row); }

}  // namespace

Point toEngineUnits(const Point& p, bool metric) {
    if (!metric) return p;
    return {units::mpaToKsi(p.e), units::cToF(p.t)};
}

Sums sumsOf(const std::vector<Point>& points) {
    Sums s;
    s.n = static_cast<double>(points.size());
    const double power = static_cast<double>(kModulusPower);
    for (const Point& p : points) {
        const double ePower = std::pow(p.e, power);
        s.sumEPower += ePower;
        s.sumT += p.t;
        s.sumTEPower += p.t * ePower;
        s.sumTSquared += p.t * p.t;
    }
    return s;
}

Line lineOf(const Sums& s) {
    Line l;
    // For example, T at 40, 70 and 100 gives n 3, ST 210 and STT 16500, so the denominator is
    // 3*16500 - 210^2 = 5400. Equal temperatures make it 0 and the slope infinite or NaN, which
    // checkTable refuses.
    l.slope = (s.n * s.sumTEPower - s.sumT * s.sumEPower) / (s.n * s.sumTSquared - s.sumT * s.sumT);
    // The intercept is the mean of E^0.35 less the slope times the mean T, so the line passes
    // through the centroid of the points.
    l.intercept = s.sumEPower / s.n - (s.sumT * l.slope) / s.n;
    return l;
}

std::optional<std::int16_t> wholeModulus(double e) {
    const double whole = std::nearbyint(e);  // the default rounding: a half to the even neighbour
    // The negated test also refuses NaN, which compares false with both limits.
    if (!(whole >= std::numeric_limits<std::int16_t>::min() && whole <= std::numeric_limits<std::int16_t>::max()))
        return std::nullopt;
    return static_cast<std::int16_t>(whole);
}

// ---------------------------------------------------------------- checks before a fit

std::variant<Refusal, CheckedPoints> checkTable(const TableText& table, bool metric) {
    const double count = textfile::val(table.count);
    if (!(count >= kMinPoints && count <= kMaxPoints) || count != std::floor(count))
        return Refusal{"The number of data points has to be a whole number from 3 to 18"};
    const int n = static_cast<int>(count);

    CheckedPoints points;
    for (int i = 0; i < n; ++i) {
        const auto row = static_cast<std::size_t>(i);
        const std::string rowNumber = rowText(i + 1);
        // Emptiness is tested on the untrimmed text, so only a box with no characters at all is
        // refused here.
        if (table.e[row].empty() || table.t[row].empty())
            return Refusal{"You have to enter values in raw number  " + rowNumber};
        const std::optional<double> e = textfile::parseNumber(trimmed(table.e[row]));
        if (!e) return Refusal{"The modulus E of row " + rowNumber + " has to be a number"};
        if (*e < 0) return Refusal{"The modulus E of row " + rowNumber + " cannot be negative"};
        // E is kept unrounded, but it must still round into int16, since the trace and the file
        // store it that way: 32767.4 passes, while 32767.5 rounds to 32768 and fails.
        if (!wholeModulus(*e)) return Refusal{"The modulus E of row " + rowNumber + " has to be less than 32767.5"};
        points.push_back({*e, textfile::val(table.t[row])});
    }

    std::vector<Point> engine;
    for (const Point& p : points) engine.push_back(toEngineUnits(p, metric));
    const Sums s = sumsOf(engine);
    bool allEqual = true;
    for (const Point& p : points) allEqual = allEqual && p.t == points.front().t;
    const Line line = lineOf(s);
    // Besides identical temperatures, a denominator that is not positive or a non-finite slope or
    // intercept also refuses, which covers overflow in the sums from extreme values.
    if (allEqual || !(s.n * s.sumTSquared - s.sumT * s.sumT > 0) || !std::isfinite(line.slope) ||
        !std::isfinite(line.intercept))
        return Refusal{"The temperatures of the data points have to differ: with one temperature no relationship "
                       "can be fitted"};
    return points;
}

// ---------------------------------------------------------------- slope.log

namespace {

// The lines that the trace and the file share: one per point below `count` (E, next print zone,
// T), then the signed slope, next print zone, the intercept.
void writePointsAndLine(textfile::Writer& w, const std::vector<std::int16_t>& e, const std::vector<double>& t,
                        const Line& line, double count = std::numeric_limits<double>::infinity()) {
    // The loop stops at the count or at the end of either array, whichever comes first; the
    // default infinity writes every point the arrays share.
    for (std::size_t i = 0; static_cast<double>(i) < count && i < e.size() && i < t.size(); ++i) {
        w.number(e[i]);
        w.zone();
        w.number(t[i]);
        w.endLine();
    }
    w.number(line.slope);
    w.zone();
    w.number(line.intercept);
    w.endLine();
}

}  // namespace

std::string traceFile(const std::vector<std::int16_t>& e, const std::vector<double>& t, const Line& line) {
    textfile::Writer w;
    writePointsAndLine(w, e, t, line);
    return w.bytes();
}

// ---------------------------------------------------------------- the .ETR file

std::string relationshipBytes(const RelationshipFile& r) {
    textfile::Writer w;
    w.number(r.count);
    w.endLine();
    // Passing the count writes only the first count points, which matches the count written on the
    // first line.
    writePointsAndLine(w, r.e, r.t, r.line, r.count);
    w.text(r.name);
    w.endLine();
    return w.bytes();
}

RelationshipFile parseRelationship(const std::string& bytes) {
    textfile::Reader reader(bytes);
    const auto number = [&reader](const char* what) {
        const int line = reader.line();
        const Value v = reader.number();
        if (!v.isNumber()) throw textfile::Error("line " + std::to_string(line) + ": the " + what + " is missing");
        return v.number();
    };
    RelationshipFile r;
    const int countLine = reader.line();
    r.count = number("number of data points");
    if (r.count != std::floor(r.count) || r.count > kMaxPoints)
        throw textfile::Error("line " + std::to_string(countLine) +
                              ": the number of data points has to be a whole number of at most 18");
    if (r.count < 0)
        throw textfile::Error("line " + std::to_string(countLine) + ": the number of data points cannot be negative");
    // With a count of 0 no points are read, and the slope follows the count directly.
    for (int i = 0; i < r.count; ++i) {
        const int line = reader.line();
        // The line is taken before the modulus is read, so an error names the line on which the
        // point starts.
        const std::optional<std::int16_t> e = wholeModulus(number("modulus"));
        if (!e) throw textfile::Error("line " + std::to_string(line) + ": the modulus is too large");
        r.e.push_back(*e);
        r.t.push_back(number("temperature"));
    }
    r.line.slope = number("slope");
    r.line.intercept = number("intercept");
    // The name is a text item: it ends at a comma or at the end of its line.
    r.name = reader.text().text();
    return r;
}

RelationshipFile readRelationship(const std::filesystem::path& path) {
    return parseRelationship(textfile::readFile(path, kMaxRelationshipFileBytes));
}

}  // namespace temprel
