// Numbers read from texts: a box's leading number, and a file's number token.
#include "app/textfile.h"

#include <charconv>
#include <cstdint>
#include <limits>

namespace textfile {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The largest double as 15 significant digits show it: 1.79769313486232E+308 lies just above it.
constexpr std::string_view kLargestShownDigits = "179769313486232";
constexpr long long kLargestShownExponent = 308;

// Of a number too large or too small for a double: true when it is too large, but no larger than
// the largest double as 15 digits show it, so that every number written with 15 digits reads back.
bool roundsToLargest(const std::string& whole, const std::string& fraction, bool expNegative,
                     const std::string& expDigits) {
    const std::string digits = whole + fraction;
    const auto first = digits.find_first_not_of('0');
    if (first == std::string::npos) return false;
    // The written exponent, held within a bound far beyond any double's and far from the limits of
    // the integer type, so that adding the digits' position below cannot overflow: a larger one
    // is out of range either way.
    constexpr long long kExponentBound = 1'000'000'000'000LL;
    long long exponent = 0;
    if (!expDigits.empty()) {
        const auto res = std::from_chars(expDigits.data(), expDigits.data() + expDigits.size(), exponent);
        if (res.ec != std::errc() || exponent > kExponentBound) exponent = kExponentBound;
        if (expNegative) exponent = -exponent;
    }
    // The decimal exponent of the first significant digit.
    exponent += static_cast<long long>(whole.size()) - static_cast<long long>(first) - 1;
    if (exponent != kLargestShownExponent) return false;
    std::string significant = digits.substr(first);
    significant.erase(significant.find_last_not_of('0') + 1);
    // Same exponent: compare the digit strings; a longer one that shares the prefix is larger.
    return significant.compare(kLargestShownDigits) <= 0;
}

// Builds a double from parts that are already checked; nothing when it is out of range. A number
// between the largest double and its 15-digit text is the largest double.
std::optional<double> makeDouble(bool negative, const std::string& whole, const std::string& fraction,
                                 bool expNegative, const std::string& expDigits) {
    std::string s = (whole.empty() ? std::string("0") : whole) + "." + fraction + "0";
    if (!expDigits.empty()) s += (expNegative ? "e-" : "e") + expDigits;
    double v = 0;
    const auto res = std::from_chars(s.data(), s.data() + s.size(), v);
    if (res.ec == std::errc::result_out_of_range) {
        // Too small to hold is zero; too large is no number.
        const bool tiny = !expDigits.empty() && expNegative;
        if (roundsToLargest(whole, fraction, expNegative, expDigits)) v = std::numeric_limits<double>::max();
        else if (tiny) v = 0;
        else return std::nullopt;
    } else if (res.ec != std::errc() || res.ptr != s.data() + s.size()) {
        return std::nullopt;
    }
    return negative ? -v : v;
}

// The parts of a decimal number at the start of `s`: [sign] digits [. digits] [E|D [sign] digits].
struct NumberParts {
    bool negative = false;
    std::string whole, fraction;
    bool expNegative = false;
    std::string expDigits;
    std::size_t length = 0;  // characters taken
    bool hasDigits() const { return !whole.empty() || !fraction.empty(); }
};

NumberParts scanNumber(std::string_view s) {
    NumberParts p;
    std::size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) p.negative = s[i++] == '-';
    while (i < s.size() && isDigit(s[i])) p.whole += s[i++];
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && isDigit(s[i])) p.fraction += s[i++];
    }
    if (!p.hasDigits()) return NumberParts{};
    p.length = i;
    if (i < s.size() && (s[i] == 'E' || s[i] == 'e' || s[i] == 'D' || s[i] == 'd')) {
        std::size_t j = i + 1;
        bool negative = false;
        if (j < s.size() && (s[j] == '+' || s[j] == '-')) negative = s[j++] == '-';
        std::string digits;
        while (j < s.size() && isDigit(s[j])) digits += s[j++];
        if (!digits.empty()) {
            p.expNegative = negative;
            p.expDigits = digits;
            p.length = j;
        }
    }
    return p;
}

// &H / &O integers: 16-bit when the value fits in 16 bits, else 32-bit, else too large.
double radixInteger(std::string_view digits, int radix) {
    std::uint64_t v = 0;
    for (char c : digits) {
        int d = -1;
        if (isDigit(c)) d = c - '0';
        else if (c >= 'a' && c <= 'f') d = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F') d = c - 'A' + 10;
        if (d < 0 || d >= radix) break;
        v = v * static_cast<std::uint64_t>(radix) + static_cast<std::uint64_t>(d);
        if (v > 0xFFFFFFFFull) return 0;
    }
    if (v <= 0xFFFFull) return static_cast<std::int16_t>(static_cast<std::uint16_t>(v));
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(v));
}

}  // namespace

double val(std::string_view text) { return valChecked(text).value_or(0); }

std::optional<double> valChecked(std::string_view text) {
    std::string s;
    for (char c : text)
        if (c != ' ' && c != '\t' && c != '\n') s += c;
    if (s.size() >= 2 && s[0] == '&') {
        if (s[1] == 'H' || s[1] == 'h') return radixInteger(std::string_view(s).substr(2), 16);
        if (s[1] == 'O' || s[1] == 'o') return radixInteger(std::string_view(s).substr(2), 8);
    }
    const NumberParts p = scanNumber(s);
    if (!p.hasDigits()) return 0;
    return makeDouble(p.negative, p.whole, p.fraction, p.expNegative, p.expDigits);
}

std::optional<double> parseNumber(std::string_view token) {
    const NumberParts p = scanNumber(token);
    if (!p.hasDigits() || p.length != token.size()) return std::nullopt;
    return makeDouble(p.negative, p.whole, p.fraction, p.expNegative, p.expDigits);
}

}  // namespace textfile
