// Numbers as text: the general form, the number item, the sign and plain forms of a box, and the
// format patterns.
#include "app/textfile.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace textfile {

namespace {

// ---------------------------------------------------------------- decimal digits of a value

// A positive value as significant digits d1 d2 ... dn (d1 not 0, no trailing zeros) and the
// decimal exponent of d1: value = d1.d2...dn x 10^exponent.
struct Decimal {
    std::string digits;
    int exponent = 0;
};

// The value (not 0, finite; its sign is ignored) correctly rounded to `significant` digits.
template <class Real>
Decimal toDecimal(Real value, int significant) {
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific,
                                   significant - 1);
    const std::string_view s(buf, static_cast<std::size_t>(res.ptr - buf));
    const auto e = s.find('e');
    Decimal d;
    for (char c : s.substr(0, e))
        if (c != '.') d.digits += c;
    while (d.digits.size() > 1 && d.digits.back() == '0') d.digits.pop_back();
    std::string_view exp = s.substr(e + 1);
    const bool negative = exp.front() == '-';
    exp.remove_prefix(1);  // to_chars always writes the exponent's sign
    std::from_chars(exp.data(), exp.data() + exp.size(), d.exponent);
    if (negative) d.exponent = -d.exponent;
    return d;
}

std::string exponentText(int exponent, bool alwaysSign, int minDigits) {
    std::string s = std::to_string(std::abs(exponent));
    if (static_cast<int>(s.size()) < minDigits) s.insert(0, static_cast<std::size_t>(minDigits) - s.size(), '0');
    if (exponent < 0) return "-" + s;
    return alwaysSign ? "+" + s : s;
}

template <class Real>
std::string generalFormOf(Real v, int significant) {
    if (std::isnan(v)) return "1.#IND";
    if (std::isinf(v)) return v < 0 ? "-1.#INF" : "1.#INF";
    if (v == 0) return "0";
    const Decimal d = toDecimal(v, significant);
    const auto n = static_cast<int>(d.digits.size());
    std::string out = v < 0 ? "-" : "";
    if (d.exponent < -4 || d.exponent >= significant) {
        out += d.digits[0];
        if (n > 1) out += "." + d.digits.substr(1);
        out += "E" + exponentText(d.exponent, true, 2);
    } else if (d.exponent >= 0) {
        const int whole = d.exponent + 1;
        out += d.digits.substr(0, static_cast<std::size_t>(std::min(n, whole)));
        if (n < whole) out.append(static_cast<std::size_t>(whole - n), '0');
        if (n > whole) out += "." + d.digits.substr(static_cast<std::size_t>(whole));
    } else {
        out += ".";
        out.append(static_cast<std::size_t>(-d.exponent - 1), '0');
        out += d.digits;
    }
    return out;
}

// Adds one to the last digit of a decimal digit string; true when it carries out of the first.
bool incrementDigits(std::string& digits) {
    for (auto i = digits.size(); i-- > 0;) {
        if (digits[i] != '9') {
            ++digits[i];
            return false;
        }
        digits[i] = '0';
    }
    return true;
}

}  // namespace

// ---------------------------------------------------------------- numbers as text

std::string generalForm(double v, Precision p) {
    return p == Precision::Single ? generalFormOf(static_cast<float>(v), 7) : generalFormOf(v, 15);
}

std::string numberItem(double v, Precision p) {
    const double shown = p == Precision::Single ? static_cast<double>(static_cast<float>(v)) : v;
    return (shown < 0 ? "" : " ") + generalForm(v, p) + " ";
}

std::string signForm(double v) {
    std::string s = numberItem(v);
    s.pop_back();
    return s;
}

std::string plainForm(double v, Precision p) {
    std::string s = generalForm(v, p);
    if (s.starts_with('.')) s.insert(0, "0");
    else if (s.starts_with("-.")) s.insert(1, "0");
    return s;
}

std::string signForm(const Value& v) { return v.isNumber() ? signForm(v.number()) : v.text(); }
std::string plainForm(const Value& v) { return v.isNumber() ? plainForm(v.number()) : v.text(); }

// ---------------------------------------------------------------- format patterns

namespace {

// What a format pattern asks for.
struct Pattern {
    int intPlaces = 0;      // "0" and "#" before the point
    int intMinDigits = 0;   // whole digits always shown: from the first "0" on
    bool grouping = false;  // "," between the whole placeholders
    bool point = false;
    int fracPlaces = 0;     // placeholders after the point
    int fracMinDigits = 0;  // decimals always shown: up to the last "0"
    bool exponent = false;
    bool expAlwaysSign = false;  // "E+" rather than "E-"
    int expDigits = 0;           // the exponent's "0"s
};

Pattern readPattern(std::string_view pattern) {
    Pattern p;
    enum { Whole, Fraction, Exponent } part = Whole;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        if (part == Whole && (c == '0' || c == '#')) {
            ++p.intPlaces;
            if (c == '0' || p.intMinDigits > 0) ++p.intMinDigits;
        } else if (part == Whole && c == ',') {
            p.grouping = true;
        } else if (part != Exponent && c == '.') {
            p.point = true;
            part = Fraction;
        } else if (part == Fraction && (c == '0' || c == '#')) {
            ++p.fracPlaces;
            if (c == '0') p.fracMinDigits = p.fracPlaces;
        } else if (part != Exponent && (c == 'E' || c == 'e') && i + 1 < pattern.size() &&
                   (pattern[i + 1] == '+' || pattern[i + 1] == '-')) {
            p.exponent = true;
            p.expAlwaysSign = pattern[++i] == '+';
            part = Exponent;
        } else if (part == Exponent && (c == '0' || c == '#')) {
            if (c == '0') ++p.expDigits;
        } else {
            throw std::invalid_argument("unsupported format pattern: " + std::string(pattern));
        }
    }
    return p;
}

// The digits a pattern shows of a finite value's magnitude, rounded to its places: the whole
// digits (leading zeros not yet added), the decimals (trailing zeros not yet removed) and, in
// the exponent form, the exponent.
struct ShownDigits {
    std::string whole, fraction;
    int exponent = 0;
};

// The exponent form: a mantissa of intPlaces (at least 1) whole digits and fracPlaces decimals.
ShownDigits mantissaDigits(double v, const Pattern& p) {
    const int wholeDigits = std::max(1, p.intPlaces);
    const auto significant = static_cast<std::size_t>(wholeDigits + p.fracPlaces);
    ShownDigits out;
    std::string digits(significant, '0');
    if (v != 0) {
        Decimal d = toDecimal(v, 15);
        std::string all = d.digits;
        all.resize(std::max(all.size(), significant + 1), '0');
        digits = all.substr(0, significant);
        if (all[significant] >= '5' && incrementDigits(digits)) {
            digits.insert(0, "1");
            digits.pop_back();
            ++d.exponent;
        }
        out.exponent = d.exponent - (wholeDigits - 1);
    }
    out.whole = digits.substr(0, static_cast<std::size_t>(wholeDigits));
    out.fraction = digits.substr(static_cast<std::size_t>(wholeDigits));
    return out;
}

// The fixed form: every whole digit, fracPlaces decimals, no leading zeros.
ShownDigits fixedDigits(double v, const Pattern& p) {
    ShownDigits out;
    std::string& whole = out.whole;
    std::string& fraction = out.fraction;
    if (v != 0) {
        const Decimal d = toDecimal(v, 15);
        if (d.exponent >= 0) {
            const auto w = static_cast<std::size_t>(d.exponent + 1);
            whole = d.digits.substr(0, std::min(w, d.digits.size()));
            whole.resize(w, '0');
            if (d.digits.size() > w) fraction = d.digits.substr(w);
        } else {
            fraction = std::string(static_cast<std::size_t>(-d.exponent - 1), '0') + d.digits;
        }
    }
    const auto places = static_cast<std::size_t>(p.fracPlaces);
    const bool roundUp = fraction.size() > places && fraction[places] >= '5';
    fraction.resize(places, '0');
    if (roundUp) {
        std::string all = whole + fraction;
        if (incrementDigits(all)) all.insert(0, "1");
        whole = all.substr(0, all.size() - places);
        fraction = all.substr(all.size() - places);
    }
    whole.erase(0, std::min(whole.find_first_not_of('0'), whole.size()));
    return out;
}

}  // namespace

std::string formatNumber(double v, std::string_view pattern) {
    const Pattern p = readPattern(pattern);
    if (!std::isfinite(v)) return generalForm(v);

    ShownDigits d = p.exponent ? mantissaDigits(v, p) : fixedDigits(v, p);
    std::string& whole = d.whole;
    std::string& fraction = d.fraction;
    if (static_cast<int>(whole.size()) < p.intMinDigits)
        whole.insert(0, static_cast<std::size_t>(p.intMinDigits) - whole.size(), '0');
    if (p.grouping)
        for (auto i = whole.size(); i > 3; i -= 3) whole.insert(i - 3, ",");
    while (static_cast<int>(fraction.size()) > p.fracMinDigits && fraction.back() == '0') fraction.pop_back();

    std::string out = whole;
    if (p.point) out += "." + fraction;
    if (p.exponent) out += "E" + exponentText(d.exponent, p.expAlwaysSign, p.expDigits);
    const bool allZero = (whole + fraction).find_first_of("123456789") == std::string::npos;
    return v < 0 && !allZero ? "-" + out : out;
}

}  // namespace textfile
