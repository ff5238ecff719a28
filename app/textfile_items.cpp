// Text files item by item: the writer with its print zones, and the tolerant reader.
#include "app/textfile.h"

#include <utility>

namespace textfile {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }

}  // namespace

// ---------------------------------------------------------------- writing

void Writer::put(std::string_view cp1252) {
    // Columns count from 1: a CR or LF sets the next character's column back to 1, and every other
    // byte moves it on by one.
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

// Returns the first column of the next zone, strictly after `column`: column 1 gives kZoneWidth +
// 1, and column kZoneWidth + 1 gives 2 * kZoneWidth + 1, so a zone always adds at least one space.
int nextZoneColumn(int column) { return ((column - 1) / kZoneWidth + 1) * kZoneWidth + 1; }

void Writer::zone() { put(std::string(static_cast<std::size_t>(nextZoneColumn(column_) - column_), ' ')); }

void Writer::endLine() { put("\r\n"); }

// ---------------------------------------------------------------- reading

Reader::Reader(std::string bytes) : bytes_(std::move(bytes)) {}

void Reader::fail(const std::string& what) const { throw Error("line " + std::to_string(line_) + ": " + what); }

void Reader::skipBlanks() {
    while (pos_ < bytes_.size() && isBlank(bytes_[pos_])) ++pos_;
}

// Blanks before an item are skipped; running out of bytes here throws, so reading more items than
// the file holds fails with a line number.
void Reader::startItem() {
    skipBlanks();
    if (atEnd()) fail("the file ends before all its items were read");
}

bool Reader::atLineEnd() const { return pos_ < bytes_.size() && (bytes_[pos_] == '\r' || bytes_[pos_] == '\n'); }

// Takes CR LF, a lone CR or a lone LF as one line end; the caller must stand on a CR or LF.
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

// Takes trailing blanks and then at most one comma or one line end, so in "1 2" the 2 stays for
// the next item.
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
    // A token that is not wholly a number, such as 12abc, comes back as text rather than failing.
    const std::string token = numberToken();
    finishNumber();
    if (const auto n = parseNumber(token)) return *n;
    return fromCp1252(token);
}

Value Reader::number() {
    // Kept before reading, as the read may take a line end and move line_ on.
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

}  // namespace textfile
