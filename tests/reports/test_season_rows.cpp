// The seasonal rows of the reports: air temperatures, "Temp." and "Factor=" lines and the seasonal
// variation data. Whatever temperature or factor the forms can hold, each season's entry must stand
// under the name of its own season in the heading above it (or in the column just beside it),
// nearer that name than any other and under no other, each row must keep its four entries apart,
// and each entry must show its value to two decimals or better, never with an exponent.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "app/units.h"
#include "input/climatic_zones.h"
#include "reports/single_location_report.h"
#include "tests/reports/multi_report_fixture.h"

using namespace reports;
using namespace reports::test;

namespace {

using Four = std::array<double, 4>;

struct ValueSet {
    std::string what;
    Four temperaturesF;  // as the project holds them
    Four factors;        // subgrade, base and traffic factors alike
};

const Four kWholeDegrees = {35, 55, 80, 60};
const Four kDefaultFactors = {1, .9, 1.15, 1};

double hundredths(double v) { return std::round(v * 100) / 100; }

// Temperatures of the built-in zones as the US form holds them and as the metric form stores
// them (degrees C to the hundredth, taken back to F), typed ones at the ends of the range and with
// four decimals; factors computed for frozen zones and typed ones.
std::vector<ValueSet> valueSets() {
    std::vector<ValueSet> sets;
    const auto temperatures = [&](std::string what, Four f) { sets.push_back({std::move(what), f, kDefaultFactors}); };
    const auto factors = [&](std::string what, Four x) { sets.push_back({std::move(what), kWholeDegrees, x}); };
    const auto fromCelsius = [](Four c) {
        for (double& t : c) t = units::cToF(t);
        return c;
    };
    temperatures("whole degrees", kWholeDegrees);
    for (int zone = 1; zone <= 5; ++zone) {
        Four us{}, metric{};
        for (int s = 0; s < 4; ++s) {
            us[s] = zones::zoneAirTempF(zone, s);
            metric[s] = units::cToF(hundredths(units::fToC(us[s])));
        }
        temperatures("zone " + std::to_string(zone) + " on the US form", us);
        temperatures("zone " + std::to_string(zone) + " on the metric form", metric);
    }
    temperatures("-40 and 122 F", {-40, 122, -40, 122});
    temperatures("122 F throughout", {122, 122, 122, 122});
    temperatures("-40 throughout", {-40, -40, -40, -40});
    temperatures("-40 to 50 C to the hundredth", fromCelsius({-39.99, 49.99, 50, -40}));
    temperatures("four decimals in C", fromCelsius({-6.6667, 12.3456, 49.9999, -39.9999}));
    temperatures("four decimals in F", {121.1234, -39.9999, 100.5555, 32.0001});
    temperatures("metric zone 1 typed in F", {30.992, 55.004, 62.006, 33.998});
    temperatures("C to the hundredth typed on the US form", {32, 57.99, 64.99, 33.01});
    temperatures("whole F degrees shown in C", {20, 70, 77, 41});
    // Near 0 F and near 0 C (5.6E-06 and -2.8E-07 C).
    temperatures("general forms with an exponent", {1E-05, -2.5E-07, 32.00001, 31.9999995});
    factors("default factors", kDefaultFactors);
    for (double e : {2.0, 5.0, 8.0, 15.0})
        factors("frozen zone, subgrade at " + std::to_string(e) + " ksi",
                {*zones::frozenWinterFactor(e), *zones::frozenSpringFactor(e), 1, 1});
    factors("thirds", {.666666666666667, 1.33333333333333, 2.66666666666667, .333333333333333});
    factors("four decimals", {1.2345, .6667, 99.9999, 12.3456});
    factors("eight characters in every season", {10000, 10000, 10000, 10000});
    factors("exponents", {1E-05, -2.5E-07, 1E-05, -2.5E-07});
    return sets;
}

// A row's entry: the columns (from 0) of its first and last characters, and the number it shows
// as written.
struct Entry {
    std::size_t first, last;
    std::string number;
};

// Whether a number is written as a report writes a seasonal value: digits with at most two
// decimals and no exponent ("35", "-.56", "12.78", "0.90"), with exactly two where the value has
// more (1E-05 as ".00").
bool writtenToTwoDecimals(const std::string& number, double value) {
    static const std::regex form(R"(-?[0-9]*(\.[0-9]{1,2})?)");
    if (!std::regex_match(number, form) || number.find_first_of("0123456789") == std::string::npos) return false;
    const double hundredths = value * 100;
    const bool longer = std::fabs(hundredths - std::round(hundredths)) > 1e-6 * std::max(1.0, std::fabs(hundredths));
    return !longer || number.size() - number.find('.') == 3;
}

// Where the heading names the seasons: the columns of WINTER, SPRING, SUMMER and FALL.
std::optional<std::array<std::pair<std::size_t, std::size_t>, 4>> seasonNames(const std::string& line) {
    std::array<std::pair<std::size_t, std::size_t>, 4> names;
    std::size_t from = 0;
    int k = 0;
    for (const char* name : {"WINTER", "SPRING", "SUMMER", "FALL"}) {
        const auto at = line.find(name, from);
        if (at == std::string::npos) return std::nullopt;
        names[k++] = {at, at + std::string(name).size() - 1};
        from = at + 1;
    }
    return names;
}

// The entries of a row after its label: blank-separated numbers, or entries that start with
// `mark` ("Temp.", "Factor=") and run to the end of the number after it and the unit letter, if any.
std::vector<Entry> entriesOf(const std::string& row, std::size_t label, const std::string& mark = {},
                             bool unit = false) {
    std::vector<Entry> out;
    std::size_t at = label;
    for (;;) {
        std::size_t first;
        if (mark.empty()) {
            first = row.find_first_not_of(' ', at);
            if (first == std::string::npos) break;
            at = first;
        } else {
            first = row.find(mark, at);
            if (first == std::string::npos) break;
            at = row.find_first_not_of(' ', first + mark.size());
        }
        std::size_t end = row.find(' ', at);
        if (end == std::string::npos) end = row.size();
        Entry e{first, end - 1, row.substr(at, end - at)};
        if (unit) e.last = row.find_first_not_of(' ', end);
        out.push_back(e);
        at = e.last + 1;
    }
    return out;
}

// Checks every seasonal row below each season heading of a report; returns how many it checked.
int checkSeasonRows(const std::vector<std::string>& lines, const ValueSet& set, bool metric, const std::string& what) {
    const auto shown = [&](double f) { return metric ? units::fToC(f) : f; };
    Four temperatures{};
    for (int s = 0; s < 4; ++s) temperatures[s] = shown(set.temperaturesF[s]);
    const Four months = {3, 3, 3, 3};
    struct Kind {
        std::string label, mark;
        bool unit;
        const Four* values;
    };
    const std::vector<Kind> kinds = {
        {"Air Temp.(", "", false, &temperatures},
        {"SUBGRADE VARIATION   ", "", false, &set.factors},
        {"BASE/SBASE VARIATION ", "", false, &set.factors},
        {"TRAFFIC VARIATION    ", "", false, &set.factors},
        {"TEMPERATURE VARIATION(", "", false, &temperatures},
        {"PERIOD (MONTHS)      ", "", false, &months},
        {"", "Temp.", true, &temperatures},
        {"", "Factor=", false, &set.factors},
    };
    int rows = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const auto names = seasonNames(lines[i]);
        if (!names) continue;
        for (std::size_t j = i + 1; j < lines.size(); ++j) {
            const std::string& row = lines[j];
            // A row by its label, else by the mark of its entries.
            const Kind* kind = nullptr;
            for (const Kind& k : kinds)
                if (!kind && (k.label.empty() ? row.find(k.mark) != std::string::npos : row.starts_with(k.label)))
                    kind = &k;
            if (!kind) break;
            ++rows;
            // The label ends at its closing parenthesis or after its blanks.
            const std::size_t label = kind->label.ends_with("(") ? row.find(')') + 1 : kind->label.size();
            const auto entries = entriesOf(row, label, kind->mark, kind->unit);
            const std::string where = what + ":\n" + lines[i] + "\n" + row;
            EXPECT_EQ(entries.size(), 4u) << where;
            if (entries.size() != 4) continue;
            for (std::size_t s = 0; s < 4; ++s) {
                const Entry& e = entries[s];
                const double wanted = (*kind->values)[s];
                EXPECT_LE(std::fabs(std::stod(e.number) - wanted), 0.005 + 1e-9)
                    << where << "\nseason " << s << " shows " << e.number << " for " << wanted;
                EXPECT_TRUE(writtenToTwoDecimals(e.number, wanted))
                    << where << "\nseason " << s << " shows " << e.number << " for " << wanted;
                // A blank at least between neighbouring entries.
                if (s > 0) {
                    EXPECT_GT(e.first, entries[s - 1].last + 1) << where << "\nseason " << s << " touches the one before";
                }
                // Some of it under its own season's name or in the column just beside it.
                const auto [ownFrom, ownTo] = (*names)[s];
                EXPECT_TRUE(e.last + 1 >= ownFrom && e.first <= ownTo + 1)
                    << where << "\nseason " << s << " beside no character of its own season's name";
                // Twice the middles, to stay in whole columns.
                const auto middle = [](std::size_t a, std::size_t b) { return static_cast<long>(a + b); };
                const long own = std::labs(middle(e.first, e.last) - middle(ownFrom, ownTo));
                for (std::size_t k = 0; k < 4; ++k) {
                    if (k == s) continue;
                    const auto [from, to] = (*names)[k];
                    EXPECT_LT(own, std::labs(middle(e.first, e.last) - middle(from, to)))
                        << where << "\nseason " << s << " stands at least as near season " << k;
                    EXPECT_TRUE(e.last < from || e.first > to) << where << "\nseason " << s << " under season " << k;
                }
            }
        }
    }
    return rows;
}

// A report's producers for one project: the single-location report printed and saved as text,
// and the multiple-location report of the main windows, of the location results windows, and the
// text one that ends a run.
struct Producer {
    const char* name;
    bool multi;
    std::function<std::vector<std::string>(const Report& r, ReportUnits units)> lines;
};

std::vector<std::string> single(const Report& r, ReportUnits units, ReportVariant variant) {
    ReportControls c;
    c.bsOnly = r.controls.bsOnly;
    c.fullAc = r.controls.fullAc;
    const SeasonModuli moduli{};
    CaptureSink sink;
    writeSingleLocationReport(sink, units, variant, {r.data, r.shared, moduli, c});
    return sink.lines();
}

std::vector<std::string> lines(const std::string& crlfText) {
    std::vector<std::string> out;
    for (std::size_t at = 0; at < crlfText.size();) {
        const auto end = crlfText.find("\r\n", at);
        out.push_back(crlfText.substr(at, end - at));
        if (end == std::string::npos) break;
        at = end + 2;
    }
    return out;
}

const std::vector<Producer> kProducers = {
    {"single-location, printed", false, [](const Report& r, ReportUnits u) { return single(r, u, ReportVariant::Printed); }},
    {"single-location, text", false, [](const Report& r, ReportUnits u) { return single(r, u, ReportVariant::Text); }},
    {"multiple-location, main window", true,
     [](const Report& r, ReportUnits u) { return r.lines(u, MultiReportVariant::MainWindowPrinted); }},
    {"multiple-location, results window", true,
     [](const Report& r, ReportUnits u) { return r.lines(u, MultiReportVariant::ResultsWindowPrinted); }},
    {"multiple-location, end of a run", true,
     [](const Report& r, ReportUnits u) {
         return lines(textReport(r, u == ReportUnits::Metric ? run::Units::Metric : run::Units::Us, "DESIGN WHEEL LOAD ="));
     }},
};

}  // namespace

TEST(SeasonRows, EachValueStandsUnderItsOwnSeason) {
    FixedClock clock;
    for (const ValueSet& set : valueSets()) {
        for (int layers : {3, 4, 5}) {
            Report r(section(layers), 2);
            for (int s = 0; s < 4; ++s) {
                r.data.SeasonData.SeasonAirTemp[s] = set.temperaturesF[s];
                r.data.SeasonData.SubgradeSeasonFactor[s] = set.factors[s];
                r.data.SeasonData.BaseSeasonFactor[s] = set.factors[s];
                r.data.SeasonData.TrafficSeasonFactor[s] = set.factors[s];
            }
            for (ReportUnits units : {ReportUnits::Us, ReportUnits::Metric}) {
                const bool metric = units == ReportUnits::Metric;
                for (const Producer& p : kProducers) {
                    const std::string what = set.what + ", " + std::to_string(layers) + " layers, " +
                                             (metric ? "metric" : "US") + ", " + p.name;
                    // The seasonal variation data and the overlay's air temperatures; the
                    // multiple-location report adds the old pavement's temperatures and a factor
                    // line for each layer below it.
                    const int expected = p.multi ? 7 + layers - 2 : 6;
                    EXPECT_EQ(checkSeasonRows(p.lines(r, units), set, metric, what), expected) << what;
                }
            }
        }
    }
}
