#pragma once
// The modulus-temperature relationship of the asphalt: the least-squares line of E^0.35 against
// T through the engineer's measured points, the checks a table of points must pass before it is
// fitted, the calculation trace slope.log and the relationship file (.ETR).
//
// The engine uses one number of the line, the slope, as the decrease of E^0.35 (E in ksi) per
// degree F of rising temperature. The metric window keeps its points in MPa and degrees C;
// they are taken to ksi and F before the sums, so that a fitted slope is always in the engine's
// units whichever window fitted it. The points themselves (table, trace, file) stay in the
// units of the window that holds them.
#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace temprel {

inline constexpr int kMaxPoints = 18;   // rows of the point table
inline constexpr int kMinPoints = 3;
// The exponent of the modulus, a single-precision 0.35 (0.3499999940395355 as a double).
inline constexpr float kModulusPower = 0.35f;

// A point as the window holds it: E in ksi and T in F (metric window: MPa and C).
struct Point {
    double e = 0;
    double t = 0;
};

// The running sums of a fit, over points in ksi and F.
struct Sums {
    double n = 0;
    double sumEPower = 0;    // of E^0.35
    double sumT = 0;
    double sumTEPower = 0;   // of T E^0.35
    double sumTSquared = 0;  // of T^2
};

// The fitted line E^0.35 = intercept + slope T (slope signed).
struct Line {
    double slope = 0;
    double intercept = 0;
};

// A point of the window in the engine's units (ksi, F).
Point toEngineUnits(const Point& p, bool metric);

// The sums over the points (already in ksi and F), added in order in double precision.
Sums sumsOf(const std::vector<Point>& engineUnitPoints);
// The least-squares line of the sums: b = (n STE - ST SE) / (n STT - ST^2), a = SE/n - (ST b)/n.
Line lineOf(const Sums& s);

// A modulus as the point arrays hold it: the nearest whole number, a half to the even neighbour.
// Nothing when that lies outside the signed 16-bit range.
std::optional<std::int16_t> wholeModulus(double e);

// ---------------------------------------------------------------- checks before a fit

// The table as typed: the count box's text and the texts of the E and T boxes of all 18 rows.
struct TableText {
    std::string count;
    std::array<std::string, kMaxPoints> e{};
    std::array<std::string, kMaxPoints> t{};
};

// The points of rows 1 to n as the window will hold them: E as typed (unrounded) and T by its
// leading number.
using CheckedPoints = std::vector<Point>;
// Why a table cannot be fitted: the message to show.
struct Refusal {
    std::string message;
};

// Checks the count (a whole number from 3 to 18), then rows 1 to n in order (both boxes filled;
// E a plain number, not negative and below 32767.5), then that the temperatures differ so that
// the line is defined. The first failure is the refusal.
std::variant<Refusal, CheckedPoints> checkTable(const TableText& table, bool metric);

// ---------------------------------------------------------------- slope.log

// The trace of a fit: one line per point (E as a whole number, next print zone, T), then the
// signed slope, next print zone, the intercept. Points in the window's units.
std::string traceFile(const std::vector<std::int16_t>& e, const std::vector<double>& t, const Line& line);

// ---------------------------------------------------------------- the .ETR file

struct RelationshipFile {
    double count = 0;                 // as the file gives it (a whole number from 0 to 18; no other is read)
    std::vector<std::int16_t> e;      // count points (none when the count is below 1)
    std::vector<double> t;
    Line line;                        // signed slope and intercept
    std::string name;
};

// The file's bytes: the count; one line per point (E, next print zone, T); slope, next print zone,
// intercept; the name. Uses the first `count` points of e and t.
std::string relationshipBytes(const RelationshipFile& r);
// Reads a whole file. Throws textfile::Error, naming the line, for a missing or non-numeric
// number, a count that is not a whole number or is above 18, an E beyond the 16-bit range (a
// fraction goes to the nearest whole number first), or a file that ends before the name. The
// name is read as a text item, up to a comma or the end of its line: a name saved with a comma
// comes back only up to its first comma.
RelationshipFile parseRelationship(const std::string& bytes);

// The largest relationship file that is read: eighteen points and a name take well under a
// kilobyte; a larger file is none.
inline constexpr std::size_t kMaxRelationshipFileBytes = std::size_t{256} << 10;

// Reads the file at the path as parseRelationship reads its bytes. Throws textfile::Error also
// when it cannot be read: missing, not a regular file, or larger than kMaxRelationshipFileBytes.
RelationshipFile readRelationship(const std::filesystem::path& path);

}  // namespace temprel
