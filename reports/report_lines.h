#pragma once
// Small pieces the report layouts share: values that may be unset, converted or put through a
// format pattern, and whole lines written through a sink.
#include "app/units.h"
#include "reports/report_sink.h"

#include <array>
#include <initializer_list>
#include <string>
#include <string_view>

namespace reports {

// A value converted by a factor; a value never set stays unset (and prints nothing).
inline Value scaled(const Value& v, double factor) { return v.isEmpty() ? Value() : Value(v.number() * factor); }
inline Value celsius(const Value& f) { return f.isEmpty() ? Value() : Value(units::fToC(f.number())); }

// A value through a format pattern; a value never set gives nothing.
inline std::string fmt(const Value& v, std::string_view pattern) {
    return v.isEmpty() ? std::string() : textfile::formatNumber(v.number(), pattern);
}

// The four seasons' entries of a row, Winter to Fall, each the text `entry` makes of its value.
template <class Entry>
std::array<std::string, 4> seasonEntries(const std::array<Value, 5>& values, Entry entry) {
    return {entry(values[0]), entry(values[1]), entry(values[2]), entry(values[3])};
}

// `n` copies of a character: blanks, rules of dashes or asterisks.
inline std::string repeat(char c, int n) { return std::string(static_cast<std::size_t>(n), c); }

// A line of one text item.
inline void line(ReportSink& s, std::string_view text) {
    s.text(text);
    s.endLine();
}

inline void emptyLines(ReportSink& s, int n = 1) {
    for (int i = 0; i < n; ++i) s.endLine();
}

// Items of a table line, each after the first in the next print zone: a list written out, or any
// range of texts. Returns the line as written (a season heading tells the rows below it where the
// seasons stand).
template <class Items>
std::string zoned(ReportSink& s, const Items& items) {
    bool first = true;
    for (std::string_view item : items) {
        if (!first) s.zone();
        s.text(item);
        first = false;
    }
    std::string written = s.currentLine();
    s.endLine();
    return written;
}
inline std::string zoned(ReportSink& s, std::initializer_list<std::string_view> items) {
    return zoned<std::initializer_list<std::string_view>>(s, items);
}

}  // namespace reports
