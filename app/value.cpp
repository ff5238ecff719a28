/*
 * Converts a Value to a number or a text: empty becomes 0 or "", while texts and numbers convert
 * through textfile's parsing and plain form; the stream form marks empties and quotes texts.
 */
#include "app/value.h"

#include "app/textfile.h"

#include <ostream>

double Value::number() const {
    if (const auto* n = std::get_if<double>(&v_)) return *n;
    if (const auto* s = std::get_if<std::string>(&v_)) return textfile::val(*s);
    return 0;
}

std::string Value::text() const {
    if (const auto* s = std::get_if<std::string>(&v_)) return *s;
    if (const auto* n = std::get_if<double>(&v_)) return textfile::plainForm(*n);
    return {};
}

std::ostream& operator<<(std::ostream& os, const Value& v) {
    if (v.isEmpty()) return os << "<empty>";
    if (v.isText()) return os << '"' << v.text() << '"';
    return os << v.text();
}
