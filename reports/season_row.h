#pragma once
// The rows of a report that give one entry per season under a heading naming the four seasons:
// air temperatures, "Temp." and "Factor=" lines, the seasonal variation data, strains and lives.
//
// A row is written with its layout's own spacing (set blanks before each entry, or each entry in
// the next print zone). That spacing was made for values of a usual width; where a longer value
// would push an entry off its own season's name (or the next one along), every entry of the row
// is set under its own season's name instead, so an engineer reading down a column never takes
// one season's value for another's. Rows whose values fit keep their spacing character for
// character.
//
//     const SeasonHeadings heads(zoned(s, {"    ", " WINTER", " SPRING", " SUMMER", " FALL"}));
//     s.text("Air Temp.(F)");
//     writeSeasonEntries(s, heads, SeasonSpacing::blanks({4, 10, 10, 9}), {seasonItem(t[0]), ...});
//     s.endLine();
#include "app/value.h"
#include "reports/report_sink.h"

#include <array>
#include <string>
#include <string_view>

namespace reports {

// How near its own season's name a row's entry must stand for the row to keep its spacing.
enum class SeasonFit {
    Nearest,        // nearer than any other season's name; halfway between two is not enough
    NoOtherNearer,  // no other season's name nearer; halfway between two is enough
};

// Where a heading line names the seasons: the columns (from 1) of WINTER, SPRING, SUMMER and FALL.
class SeasonHeadings {
public:
    // Throws std::logic_error when the line does not name the four seasons in that order.
    explicit SeasonHeadings(std::string_view heading);

    int first(int season) const { return first_[static_cast<std::size_t>(season)]; }
    int last(int season) const { return last_[static_cast<std::size_t>(season)]; }

    // Whether characters in columns first..last stand under the name of `season` (0 Winter ..
    // 3 Fall): at least one of them under that name or in the column just beside it, none under
    // another season's name, and their middle as near that name's middle as `fit` asks.
    bool under(int season, int first, int last, SeasonFit fit = SeasonFit::Nearest) const;
    // The column at which `width` characters stand centred under the name of `season` (half a
    // column to the left where they cannot stand exactly in the middle).
    int centred(int season, int width) const;

private:
    std::array<int, 4> first_{}, last_{};
};

// How a layout spaces a row's entries: a set number of blanks before each, or each at the start
// of the next print zone.
class SeasonSpacing {
public:
    static SeasonSpacing blanks(std::array<int, 4> gaps) { return SeasonSpacing(gaps, false); }
    static SeasonSpacing zones() { return SeasonSpacing({}, true); }
    // The column at which the entry of `season` starts when the line so far ends before `column`.
    int next(int column, int season) const;

private:
    SeasonSpacing(std::array<int, 4> gaps, bool zones) : gaps_(gaps), zones_(zones) {}
    std::array<int, 4> gaps_;
    bool zones_;
};

// A seasonal value as a number item: as held (" 35 ", " 1.15 ", "-6.5 "), or rounded to two
// decimals where it has more (" 12.78 ", "-.56 ", " 7.04 ", " .44 "), the way the report writes
// its other two-decimal numbers. An unset value gives nothing, a text stays as it is.
std::string seasonItem(const Value& v);

// Writes the four entries of a row (each exactly as it is to stand, blanks included) after what
// the sink's line holds, spaced by `spacing`, or, where that would leave an entry not under its
// own season's name (SeasonHeadings::under), each centred under its own season's name with at
// least one blank between entries. The line is not ended.
void writeSeasonEntries(ReportSink& s, const SeasonHeadings& heads, const SeasonSpacing& spacing,
                        const std::array<std::string, 4>& entries, SeasonFit fit = SeasonFit::Nearest);

}  // namespace reports
