#pragma once
// The program's text conventions, in one place: how numbers become texts and texts numbers,
// how text files are written item by item and read back, and the 8-bit character set of files.
//
// In memory every text is UTF-8; files hold Windows-1252. The writer converts when an item is
// written, the reader when a text item is read, so callers never see the file's bytes.
// No function here depends on the locale.
//
// The implementation stands in one file a job: textfile_number_text.cpp (numbers as text and the
// format patterns), textfile_box_reading.cpp (numbers read from texts), textfile_codepage.cpp,
// textfile_items.cpp (the item writer and reader) and textfile_files.cpp (whole files).
#include "app/value.h"

#include <cstddef>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace textfile {

// ---------------------------------------------------------------- numbers as text

// Significant digits of the general form: 15 for doubles, 7 for single-precision values.
enum class Precision { Double, Single };

// General form of a number, without sign place or blanks: the value rounded to 15 (or 7)
// significant digits, no trailing zeros, no point when whole, no zero before the point
// (.35, 4500, 13.5). The exponent form (mantissa, "E", sign, at least two exponent digits:
// 1E+15, 1.5E-07, 1E-05) is used when the decimal exponent is below -4 or reaches the number
// of significant digits. A negative value starts with "-". Infinity and NaN, which no input
// can produce, come out as "1.#INF", "-1.#INF" and "1.#IND" so that no reader takes them back.
std::string generalForm(double v, Precision p = Precision::Double);

// A number item as files hold it: a blank (or "-") before the general form and one blank
// after it: " 4500 ", " .35 ", "-.5 ".
std::string numberItem(double v, Precision p = Precision::Double);

// The sign form of a box: the number item without its trailing blank (" 4500", " .35", "-2").
std::string signForm(double v);
// The plain form of a box: no blank, the zero before the point ("4500", "0.35", "-0.5", "5E-06"),
// as windows show numbers.
std::string plainForm(double v, Precision p = Precision::Double);
// The same for a value: an empty value gives "", a text stays as it is.
std::string signForm(const Value& v);
std::string plainForm(const Value& v);

// The numeric value of a box's text. The reading never fails, so that whatever a box holds
// gives a number for the checks that follow: blanks, tabs and line feeds are skipped wherever
// they stand ("1 2 3" is 123, the sign form " 4500" is 4500); then an optional sign, digits with
// at most one point and an optional exponent (E or D, optional sign, digits), up to the first
// character that cannot continue the number ("12.5kg" is 12.5). "&H" and "&O" start a
// hexadecimal or octal integer, taken as a 16-bit integer when it fits in 16 bits (&HFFFF is
// -1), else as a 32-bit one. A text without a leading number gives 0, and so does a number too
// large for a double: a 0 fails every range check that follows, so such a text is refused there
// like any other value out of range.
double val(std::string_view text);
// The same reading, but a leading number too large for a double gives nothing instead of 0, for
// checks that must refuse such a text rather than take it as 0.
std::optional<double> valChecked(std::string_view text);

// A complete number token of a file ("4500", "-.5", "1E+20", "1.5D-3"): the whole token must be
// a number, with nothing before or after it. Returns nothing otherwise.
//
// Every reading here takes a number above the largest double but not above its 15-digit text
// (1.79769313486232E+308, as numberItem writes the largest double) as the largest double, so
// every number the program writes reads back; larger numbers are too large for a double.
std::optional<double> parseNumber(std::string_view token);

// A number through a format pattern, as the windows and reports show it. Supported: digit
// placeholders "0" (always shown) and "#" (shown when significant), one decimal point, a
// thousands separator "," between integer placeholders, and an exponent part "E+00" / "E-00"
// (the sign always, or only when negative; at least as many exponent digits as zeros).
// Examples: "0.00", ".00", ".0", "0.0", "0.000", "#0.00", "000,000", "0.00E+00", "0.000E+00".
// The value is first taken to 15 significant digits, then rounded half away from zero
// (0.815 with "0.00" gives 0.82, -0.125 gives -0.13). A result that shows only zeros has no
// minus sign. The point and separator are always "." and ",".
std::string formatNumber(double v, std::string_view pattern);

// ---------------------------------------------------------------- character set

// UTF-8 to Windows-1252; a character the code page cannot hold, or a malformed UTF-8
// sequence, becomes "?".
std::string toCp1252(std::string_view utf8);
// True when toCp1252 keeps every character of the text: none becomes "?".
bool fitsCp1252(std::string_view utf8);
// Windows-1252 to UTF-8; the five bytes the code page leaves undefined (0x81, 0x8D, 0x8F, 0x90,
// 0x9D) map to the control characters of the same number, so every byte comes back unchanged.
std::string fromCp1252(std::string_view bytes);

// ---------------------------------------------------------------- writing

// The print zones of a line: 14 columns each, starting at columns 1, 15, 29, ... The column at
// which the item after a move to the next zone starts, given the column the next character would
// take: the start of the first zone to its right (a zone's own start moves a whole zone).
inline constexpr int kZoneWidth = 14;
int nextZoneColumn(int column);

// Builds a text file item by item. After each item the caller chooses what follows: nothing
// (the next item follows at once), zone() or endLine().
class Writer {
public:
    // A number item: " 4500 ", "-.5 ".
    void number(double v, Precision p = Precision::Double);
    // A text item, unchanged, no blanks added.
    void text(std::string_view utf8);
    // A value: empty writes nothing, a number as number(), a text as text().
    void value(const Value& v, Precision p = Precision::Double);
    // Blanks up to the start of the next print zone (zones of 14 columns start at columns
    // 1, 15, 29, ...); at least one blank, so a zone() at a zone's start moves a whole zone.
    void zone();
    // CR LF.
    void endLine();

    // The file's bytes (Windows-1252).
    const std::string& bytes() const { return bytes_; }
    // Current column, counted from 1.
    int column() const { return column_; }

private:
    void put(std::string_view cp1252);
    std::string bytes_;
    int column_ = 1;
};

// ---------------------------------------------------------------- reading

// A file that cannot be read as its format says: it ends too early, an item is not what it
// must be, the file cannot be opened. The message names the line.
class Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Reads items one by one from a file's bytes (Windows-1252; CR LF, LF or CR ends a line).
// Before an item, blanks and tabs are passed over. An item ends at a comma or at the end of its
// line, a number also at a blank or tab; the comma or line end that ends an item is taken with
// it, so an empty line where an item is due gives that item no value, and so does an item
// between two commas. Reading when nothing is left throws Error.
class Reader {
public:
    explicit Reader(std::string bytes);

    // A number item: a number, or no value. Anything else throws Error.
    Value number();
    // A number item that may hold a text (a coefficient held as typed): a number, no value,
    // or the token as text.
    Value numberOrText();
    // A text item: the characters up to the comma or the line end (blanks inside and at its
    // end kept), as UTF-8; no value when there are none.
    Value text();
    // A text item that runs to the end of its line, commas included (a name that may hold
    // commas); no value when there are none.
    Value restOfLine();

    // True when no bytes are left.
    bool atEnd() const { return pos_ >= bytes_.size(); }
    // Line of the next item, from 1.
    int line() const { return line_; }

private:
    void skipBlanks();
    void startItem();       // passes blanks; throws at the end
    bool atLineEnd() const;
    void takeLineEnd();
    void finishNumber();    // passes blanks, then a comma or a line end
    std::string numberToken();
    [[noreturn]] void fail(const std::string& what) const;

    std::string bytes_;
    std::size_t pos_ = 0;
    int line_ = 1;
};

// ---------------------------------------------------------------- files

// The largest file that readFile takes when no bound of its own kind is given.
inline constexpr std::size_t kMaxReadBytes = std::size_t{64} << 20;

// The whole file's bytes. Only a regular file is read, and only when it holds at most maxBytes
// (each kind of file passes the most it can hold, with room to spare): a folder, a pipe, a device
// or a larger file is refused before its contents are read, so that a read never waits or grows
// without end. Throws Error when the file cannot be read.
std::string readFile(const std::filesystem::path& path, std::size_t maxBytes = kMaxReadBytes);

// Writes the bytes to a new file beside the target and then puts it in the target's place, so
// the target is either the old file or the complete new one, never a half-written one. Throws
// Error when it cannot; the target is then as it was. Through a symbolic link, the file the link
// points to is replaced and the link stays. Only a regular file is replaced: a folder, a pipe, a
// socket or a device at the target (or where its link points) is refused and left as it is.
void writeFileAtomically(const std::filesystem::path& path, std::string_view bytes);

}  // namespace textfile
