#include "app/textfile.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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

bool isBlank(char c) { return c == ' ' || c == '\t'; }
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

// ---------------------------------------------------------------- Windows-1252

// Code points of bytes 0x80 to 0x9F; the undefined ones map to themselves.
constexpr std::array<char32_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

void appendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

char cp1252Byte(char32_t cp) {
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<char>(cp);
    for (std::size_t i = 0; i < kHighControls.size(); ++i)
        if (kHighControls[i] == cp) return static_cast<char>(0x80 + i);
    return '?';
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

// ---------------------------------------------------------------- character set

std::string toCp1252(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        const auto b = static_cast<unsigned char>(utf8[i]);
        int extra = 0;
        char32_t cp = 0;
        if (b < 0x80) cp = b;
        else if ((b & 0xE0) == 0xC0) extra = 1, cp = b & 0x1F;
        else if ((b & 0xF0) == 0xE0) extra = 2, cp = b & 0x0F;
        else if ((b & 0xF8) == 0xF0) extra = 3, cp = b & 0x07;
        else {
            out += '?';
            ++i;
            continue;
        }
        std::size_t j = i + 1;
        for (; j < utf8.size() && j <= i + static_cast<std::size_t>(extra); ++j) {
            const auto c = static_cast<unsigned char>(utf8[j]);
            if ((c & 0xC0) != 0x80) break;
            cp = (cp << 6) | (c & 0x3F);
        }
        const bool complete = j == i + 1 + static_cast<std::size_t>(extra);
        const char32_t minimum = extra == 1 ? 0x80 : extra == 2 ? 0x800 : 0x10000;
        out += complete && (extra == 0 || cp >= minimum) ? cp1252Byte(cp) : '?';
        i = j;
    }
    return out;
}

bool fitsCp1252(std::string_view utf8) { return fromCp1252(toCp1252(utf8)) == utf8; }

std::string fromCp1252(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    for (char ch : bytes) {
        const auto b = static_cast<unsigned char>(ch);
        appendUtf8(out, b >= 0x80 && b < 0xA0 ? kHighControls[b - 0x80] : char32_t{b});
    }
    return out;
}

// ---------------------------------------------------------------- writing

void Writer::put(std::string_view cp1252) {
    for (char c : cp1252) {
        bytes_ += c;
        column_ = c == '\n' || c == '\r' ? 1 : column_ + 1;
    }
}

void Writer::number(double v, Precision p) { put(numberItem(v, p)); }

void Writer::text(std::string_view utf8) { put(toCp1252(utf8)); }

void Writer::value(const Value& v, Precision p) {
    if (v.isNumber()) number(v.number(), p);
    else if (v.isText()) text(v.text());
}

int nextZoneColumn(int column) { return ((column - 1) / kZoneWidth + 1) * kZoneWidth + 1; }

void Writer::zone() { put(std::string(static_cast<std::size_t>(nextZoneColumn(column_) - column_), ' ')); }

void Writer::endLine() { put("\r\n"); }

// ---------------------------------------------------------------- reading

Reader::Reader(std::string bytes) : bytes_(std::move(bytes)) {}

void Reader::fail(const std::string& what) const { throw Error("line " + std::to_string(line_) + ": " + what); }

void Reader::skipBlanks() {
    while (pos_ < bytes_.size() && isBlank(bytes_[pos_])) ++pos_;
}

void Reader::startItem() {
    skipBlanks();
    if (atEnd()) fail("the file ends before all its items were read");
}

bool Reader::atLineEnd() const { return pos_ < bytes_.size() && (bytes_[pos_] == '\r' || bytes_[pos_] == '\n'); }

void Reader::takeLineEnd() {
    if (bytes_[pos_] == '\r') ++pos_;
    if (pos_ < bytes_.size() && bytes_[pos_] == '\n') ++pos_;
    ++line_;
}

std::string Reader::numberToken() {
    const std::size_t start = pos_;
    while (pos_ < bytes_.size() && !isBlank(bytes_[pos_]) && bytes_[pos_] != ',' && !atLineEnd()) ++pos_;
    return bytes_.substr(start, pos_ - start);
}

void Reader::finishNumber() {
    skipBlanks();
    if (pos_ < bytes_.size() && bytes_[pos_] == ',') ++pos_;
    else if (atLineEnd()) takeLineEnd();
}

Value Reader::numberOrText() {
    startItem();
    if (atLineEnd()) {
        takeLineEnd();
        return {};
    }
    if (bytes_[pos_] == ',') {
        ++pos_;
        return {};
    }
    const std::string token = numberToken();
    finishNumber();
    if (const auto n = parseNumber(token)) return *n;
    return fromCp1252(token);
}

Value Reader::number() {
    const int line = line_;
    Value v = numberOrText();
    if (v.isText()) throw Error("line " + std::to_string(line) + ": \"" + v.text() + "\" is not a number");
    return v;
}

Value Reader::text() {
    startItem();
    const std::size_t start = pos_;
    while (pos_ < bytes_.size() && bytes_[pos_] != ',' && !atLineEnd()) ++pos_;
    const std::string item = bytes_.substr(start, pos_ - start);
    if (pos_ < bytes_.size()) {
        if (bytes_[pos_] == ',') ++pos_;
        else takeLineEnd();
    }
    if (item.empty()) return {};
    return fromCp1252(item);
}

Value Reader::restOfLine() {
    startItem();
    const std::size_t start = pos_;
    while (pos_ < bytes_.size() && !atLineEnd()) ++pos_;
    const std::string item = bytes_.substr(start, pos_ - start);
    if (pos_ < bytes_.size()) takeLineEnd();
    if (item.empty()) return {};
    return fromCp1252(item);
}

// ---------------------------------------------------------------- files

std::string readFile(const std::filesystem::path& path, std::size_t maxBytes) {
    // Opened without waiting, so that a pipe with no writer cannot hold the program; only a
    // regular file is then read.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) throw Error("cannot open " + path.string() + ": " + std::strerror(errno));
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    const auto failure = [&](const std::string& why) { return Error("cannot read " + path.string() + ": " + why); };
    struct stat st {};
    if (::fstat(fd, &st) != 0) throw failure(std::strerror(errno));
    if (S_ISDIR(st.st_mode)) throw failure("it is a folder");
    if (!S_ISREG(st.st_mode)) throw failure("it is not a regular file");
    const auto tooLarge = [&] {
        return failure("it is larger than " + std::to_string(maxBytes) + " bytes, more than a file of its kind holds");
    };
    if (static_cast<std::uintmax_t>(st.st_size) > maxBytes) throw tooLarge();

    // The size may change while the file is read: read to its end, but never past the bound.
    std::string bytes(static_cast<std::size_t>(st.st_size), '\0');
    std::size_t done = 0;
    for (;;) {
        if (done == bytes.size()) {
            if (bytes.size() > maxBytes) throw tooLarge();
            bytes.resize(std::min(bytes.size() + 4096, maxBytes + 1));
        }
        const ssize_t n = ::read(fd, bytes.data() + done, bytes.size() - done);
        if (n > 0) done += static_cast<std::size_t>(n);
        else if (n == 0) break;
        else if (errno != EINTR) throw failure(std::strerror(errno));
    }
    bytes.resize(done);
    return bytes;
}

namespace {

// The file a path names, through any symbolic links: a save through a link writes the file the
// link points to and keeps the link. A link that points nowhere names the file it would point to.
std::filesystem::path linkTarget(const std::filesystem::path& path) {
    namespace fs = std::filesystem;
    constexpr int kMaxLinks = 40;  // a chain longer than this is a loop
    fs::path target = path;
    std::error_code ec;
    for (int hops = 0; fs::is_symlink(fs::symlink_status(target, ec)); ++hops) {
        const fs::path next = fs::read_symlink(target, ec);
        if (ec || hops == kMaxLinks)
            throw Error("cannot write " + path.string() + ": too many symbolic links or an unreadable link");
        target = next.is_absolute() ? next : target.parent_path() / next;
    }
    return target;
}

}  // namespace

void writeFileAtomically(const std::filesystem::path& linkOrFile, std::string_view bytes) {
    const std::filesystem::path path = linkTarget(linkOrFile);
    const auto failure = [&](const char* what) {
        return Error(std::string(what) + " " + linkOrFile.string() + ": " + std::strerror(errno));
    };
    // Only a regular file is replaced: a folder, a pipe, a socket or a device at the name stays as it
    // is, as writing in place could not turn it into a file either.
    struct stat existing {};
    if (::stat(path.c_str(), &existing) == 0 && !S_ISREG(existing.st_mode))
        throw Error("cannot write " + linkOrFile.string() + ": " +
                    (S_ISDIR(existing.st_mode) ? std::strerror(EISDIR) : "it is not a regular file"));
    // A file the user protected stays protected, as it would if it were written in place.
    if (::access(path.c_str(), F_OK) == 0 && ::access(path.c_str(), W_OK) != 0) throw failure("cannot write");

    const std::filesystem::path dir = path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
    static unsigned counter = 0;
    std::filesystem::path temp;
    int fd = -1;
    for (int attempt = 0; fd < 0 && attempt < 100; ++attempt) {
        // A short name of its own, not one made from the target's: a target whose name is as long
        // as the file system allows must still have room beside it. O_EXCL never opens an
        // existing name, nor follows a link of that name.
        temp = dir / (".kx" + std::to_string(::getpid()) + "-" + std::to_string(counter++) + ".tmp");
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) throw failure("cannot create a file beside");
    // The new file keeps the permissions of the one it replaces.
    struct stat old {};
    if (::stat(path.c_str(), &old) == 0 && S_ISREG(old.st_mode)) ::fchmod(fd, old.st_mode & 07777);

    bool ok = true;
    for (std::size_t done = 0; ok && done < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n > 0) done += static_cast<std::size_t>(n);
        else if (n < 0 && errno == EINTR) continue;
        else ok = false;
    }
    ok = ok && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    ok = ok && ::rename(temp.c_str(), path.c_str()) == 0;
    if (!ok) {
        const Error error = failure("cannot write");
        ::unlink(temp.c_str());
        throw error;
    }
}

}  // namespace textfile
