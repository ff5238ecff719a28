#include "reports/season_row.h"

#include "app/textfile.h"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

namespace reports {

namespace {

constexpr std::array<std::string_view, 4> kSeasonNames = {"WINTER", "SPRING", "SUMMER", "FALL"};

// What of an entry shows: the blanks before it and the characters from the first to the last that
// is not a blank (none for an entry of blanks only).
struct Shown {
    int before = 0;
    int width = 0;
};

Shown shownPart(std::string_view entry) {
    const auto first = entry.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    const auto last = entry.find_last_not_of(' ');
    return {static_cast<int>(first), characters(entry.substr(first, last - first + 1))};
}

// More than two decimals in a general form: a third digit after the point, or a value so small
// that the form takes an exponent (1E-05).
bool moreThanTwoDecimals(const std::string& general) {
    const auto e = general.find('E');
    if (e != std::string::npos) return general.compare(e + 1, 1, "-") == 0;
    const auto point = general.find('.');
    return point != std::string::npos && general.size() - point - 1 > 2;
}

}  // namespace

SeasonHeadings::SeasonHeadings(std::string_view heading) {
    std::size_t from = 0;
    for (std::size_t i = 0; i < kSeasonNames.size(); ++i) {
        const auto at = heading.find(kSeasonNames[i], from);
        if (at == std::string_view::npos) throw std::logic_error("a season heading without " + std::string(kSeasonNames[i]));
        first_[i] = characters(heading.substr(0, at)) + 1;
        last_[i] = first_[i] + static_cast<int>(kSeasonNames[i].size()) - 1;
        from = at + kSeasonNames[i].size();
    }
}

bool SeasonHeadings::under(int season, int a, int b, SeasonFit fit) const {
    // Some of it under its own season's name, or in the column just beside the name.
    if (b < first(season) - 1 || a > last(season) + 1) return false;
    // Twice the distance between the middles, to stay in whole columns.
    const auto middles = [&](int k) { return std::abs(a + b - first(k) - last(k)); };
    for (int k = 0; k < 4; ++k) {
        if (k == season) continue;
        if (a <= last(k) && b >= first(k)) return false;  // reaches under another season's name
        if (fit == SeasonFit::Nearest ? middles(k) <= middles(season) : middles(k) < middles(season)) return false;
    }
    return true;
}

int SeasonHeadings::centred(int season, int width) const {
    return (first(season) + last(season) + 1 - width) / 2;
}

int SeasonSpacing::next(int column, int season) const {
    return zones_ ? textfile::nextZoneColumn(column) : column + gaps_[static_cast<std::size_t>(season)];
}

std::string seasonItem(const Value& v) {
    if (!v.isNumber()) return v.isText() ? v.text() : std::string();
    if (!moreThanTwoDecimals(textfile::generalForm(v.number()))) return textfile::numberItem(v.number());
    const std::string rounded = textfile::formatNumber(v.number(), ".00");
    return (rounded.starts_with('-') ? "" : " ") + rounded + " ";
}

void writeSeasonEntries(ReportSink& s, const SeasonHeadings& heads, const SeasonSpacing& spacing,
                        const std::array<std::string, 4>& entries, SeasonFit fit) {
    std::array<int, 4> at{};
    // The row's own spacing, as long as every entry stays under its season.
    bool fits = true;
    for (int k = 0, column = s.column(); k < 4; ++k) {
        const std::string& entry = entries[static_cast<std::size_t>(k)];
        const Shown shown = shownPart(entry);
        const int start = spacing.next(column, k);
        const int from = start + shown.before;
        if (shown.width > 0 && !heads.under(k, from, from + shown.width - 1, fit)) fits = false;
        at[static_cast<std::size_t>(k)] = start;
        column = start + characters(entry);
    }
    // Else each entry centred under its season, at least a blank after the one before.
    if (!fits) {
        const std::string& line = s.currentLine();
        bool blankBefore = line.empty() || line.back() == ' ';
        for (int k = 0, column = s.column(); k < 4; ++k) {
            const std::string& entry = entries[static_cast<std::size_t>(k)];
            const Shown shown = shownPart(entry);
            int start = column;
            if (shown.width > 0) {
                const int earliest = column + (blankBefore || shown.before > 0 ? 0 : 1);
                start = std::max(heads.centred(k, shown.width) - shown.before, earliest);
                blankBefore = entry.back() == ' ';
            }
            at[static_cast<std::size_t>(k)] = start;
            column = start + characters(entry);
        }
    }
    for (std::size_t k = 0; k < 4; ++k) {
        s.text(std::string(static_cast<std::size_t>(at[k] - s.column()), ' '));
        s.text(entries[k]);
    }
}

}  // namespace reports
