#include "reports/report_sink.h"

#include <QString>

#include <algorithm>
#include <optional>
#include <vector>

namespace reports {

int characters(std::string_view utf8) {
    int n = 0;
    for (unsigned char c : utf8)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

template <class Step>
void ReportSink::perform(Step&& step) {
    const int n = ++operations_;
    for (;;) {
        try {
            if (n == failAt_ && failuresLeft_ > 0) {
                --failuresLeft_;
                throw SinkError("forced failure at operation " + std::to_string(n));
            }
            step();
            return;
        } catch (const SinkError& failure) {
            if (!onFailure_) throw;
            if (!onFailure_(failure)) throw ReportCancelled();
        }
    }
}

void ReportSink::append(const std::string& utf8) {
    line_ += utf8;
    column_ += characters(utf8);
}

void ReportSink::clearLine() {
    line_.clear();
    column_ = 1;
}

void ReportSink::text(std::string_view utf8) {
    perform([&] { append(std::string(utf8)); });
}

void ReportSink::number(double v, textfile::Precision p) {
    perform([&] { append(textfile::numberItem(v, p)); });
}

void ReportSink::value(const Value& v, textfile::Precision p) {
    if (v.isNumber()) number(v.number(), p);
    else if (v.isText()) text(v.text());
}

void ReportSink::zone() {
    perform([&] { append(std::string(static_cast<std::size_t>(textfile::nextZoneColumn(column_) - column_), ' ')); });
}

void ReportSink::endLine() {
    perform([&] {
        putLine(line_);
        clearLine();
    });
}

void ReportSink::endPage() {
    perform([&] { putPageEnd(); });
}

// ---------------------------------------------------------------- CaptureSink

std::string CaptureSink::all() const {
    std::string all;
    for (const auto& l : lines_) all += l + "\n";
    return all;
}

int CaptureSink::pageEnds() const {
    int n = 0;
    for (const auto& l : lines_)
        if (l == kPageMark) ++n;
    return n;
}

void CaptureSink::close() {
    if (!currentLine().empty()) lines_.push_back(currentLine());
    clearLine();
    closed_ = true;
}

// ---------------------------------------------------------------- Cp1252MemorySink, TextFileSink

void Cp1252MemorySink::add(const std::string& utf8, const char* ending) {
    if (!textfile::fitsCp1252(utf8)) unstorable_ += utf8 + "\n";
    bytes_ += textfile::toCp1252(utf8) + ending;
}

void Cp1252MemorySink::putLine(const std::string& utf8) { add(utf8, "\r\n"); }

std::string Cp1252MemorySink::unstorableLines() const {
    return textfile::fitsCp1252(currentLine()) ? unstorable_ : unstorable_ + currentLine() + "\n";
}

void Cp1252MemorySink::putPageEnd() { throw std::logic_error("a text report has no page ends"); }

void Cp1252MemorySink::close() {
    add(currentLine(), "");
    clearLine();
}

void TextFileSink::close() {
    Cp1252MemorySink::close();
    textfile::writeFileAtomically(path_, bytes());
}

// ---------------------------------------------------------------- date and time

namespace {
std::function<QDateTime()>& clock() {
    static std::function<QDateTime()> c;
    return c;
}
}  // namespace

void setReportClock(std::function<QDateTime()> c) { clock() = std::move(c); }

QDateTime reportNow() { return clock() ? clock()() : QDateTime::currentDateTime(); }

namespace {
// The locale's long time form without the time zone, as a QLocale format. (A form without seconds
// is one plainForm refuses: HH:mm:ss takes its place.)
QString longTimeFormatWithoutZone(const QLocale& locale) {
    // The locale's long form shows the seconds, and also the time zone ("t", "tt", ...), which the
    // title line does not: the zone goes, with the blanks, commas and brackets around it.
    const QString longForm = locale.timeFormat(QLocale::LongFormat);
    QString format;
    bool quoted = false;
    for (const QChar c : longForm) {
        if (c == QLatin1Char('\'')) quoted = !quoted;
        if (quoted || c != QLatin1Char('t')) format += c;
    }
    format.replace(QLatin1String("()"), QString()).replace(QLatin1String("[]"), QString());
    const auto filler = [](QChar c) { return c.isSpace() || c == QLatin1Char(','); };
    qsizetype first = 0, last = format.size();
    while (first < last && filler(format[first])) ++first;
    while (last > first && filler(format[last - 1])) --last;
    return format.mid(first, last - first);
}

// The characters a title's date and time may hold: the printable ASCII range. Windows-1252 holds
// them all, and so does every face a report is printed in (the face is chosen for one advance over
// exactly this range, reports/ui/report_font.h). Other scripts' digits, words and marks do not.
bool plainCharacter(QChar c) { return c.unicode() >= 0x20 && c.unicode() <= 0x7E; }

enum Field : unsigned { Day = 1, Month = 2, Year = 4, Hour = 8, Minute = 16, Second = 32 };

// A piece of a QLocale format pattern: a field (its letter, repeated `count` times; "AP" and "ap"
// as 'A' and 'a') or text copied as it stands.
struct PatternPiece {
    QChar letter;  // null for text
    qsizetype count = 0;
    QString text;
};

std::vector<PatternPiece> patternPieces(const QString& pattern) {
    std::vector<PatternPiece> pieces;
    for (qsizetype i = 0; i < pattern.size();) {
        const QChar c = pattern[i];
        if (c == QLatin1Char('\'')) {
            // Quoted text is copied; two quotes in a row stand for one.
            const qsizetype close = pattern.indexOf(QLatin1Char('\''), i + 1);
            const qsizetype end = close < 0 ? pattern.size() : close;
            pieces.push_back({{}, 0, end == i + 1 ? QStringLiteral("'") : pattern.mid(i + 1, end - i - 1)});
            i = end + 1;
        } else if (c.unicode() < 0x80 && c.isLetter()) {
            qsizetype n = 1;
            if ((c == QLatin1Char('A') || c == QLatin1Char('a')) && i + 1 < pattern.size() &&
                pattern[i + 1].toLower() == QLatin1Char('p'))
                n = 2;
            else
                while (i + n < pattern.size() && pattern[i + n] == c) ++n;
            pieces.push_back({c, c.toLower() == QLatin1Char('a') ? 1 : n, {}});
            i += n;
        } else {
            pieces.push_back({{}, 0, QString(c)});
            ++i;
        }
    }
    return pieces;
}

// A date and time written by a QLocale format pattern from the locale's order and separators,
// with every number in the digits 0-9 and every blank a plain one. Nothing when the pattern holds
// a letter that is not one of the fields below (a day period such as "B", a time zone), when a
// field of `needed` is missing, or when the result holds a character that is not plainCharacter
// (a name, an AM/PM text or a separator of another script).
std::optional<QString> plainForm(const QString& pattern, const QDateTime& when, const QLocale& locale,
                                 unsigned needed) {
    const QDate date = when.date();
    const QTime time = when.time();
    const std::vector<PatternPiece> pieces = patternPieces(pattern);
    // As in Qt's own patterns, "h" counts 12 hours only where an AM/PM text is shown.
    const bool twelveHours = std::any_of(pieces.begin(), pieces.end(),
                                         [](const PatternPiece& p) { return p.letter.toLower() == QLatin1Char('a'); });
    const auto number = [](int value, qsizetype width) {
        return QString::number(value).rightJustified(width, QLatin1Char('0'));
    };
    const auto form = [](qsizetype n) { return n == 3 ? QLocale::ShortFormat : QLocale::LongFormat; };
    QString out;
    unsigned seen = 0;
    for (const PatternPiece& p : pieces) {
        const qsizetype n = p.count;
        switch (p.letter.unicode()) {
        case 0:
            for (const QChar c : p.text) out += c.isSpace() ? QChar(QLatin1Char(' ')) : c;
            break;
        case 'd':
            if (n > 4) return std::nullopt;
            out += n <= 2 ? number(date.day(), n) : locale.dayName(date.dayOfWeek(), form(n));
            if (n <= 2) seen |= Day;
            break;
        case 'M':
            if (n > 4) return std::nullopt;
            out += n <= 2 ? number(date.month(), n) : locale.monthName(date.month(), form(n));
            seen |= Month;
            break;
        case 'y':
            if (n != 2 && n != 4) return std::nullopt;
            out += n == 2 ? number(date.year() % 100, 2) : number(date.year(), 4);
            seen |= Year;
            break;
        case 'h':
        case 'H': {
            if (n > 2) return std::nullopt;
            const int hour = p.letter == QLatin1Char('h') && twelveHours ? (time.hour() + 11) % 12 + 1 : time.hour();
            out += number(hour, n);
            seen |= Hour;
            break;
        }
        case 'm':
            if (n > 2) return std::nullopt;
            out += number(time.minute(), n);
            seen |= Minute;
            break;
        case 's':
            if (n > 2) return std::nullopt;
            out += number(time.second(), n);
            seen |= Second;
            break;
        case 'A':
        case 'a': {
            const QString marker = time.hour() < 12 ? locale.amText() : locale.pmText();
            out += p.letter == QLatin1Char('A') ? marker.toUpper() : marker.toLower();
            break;
        }
        default: return std::nullopt;
        }
    }
    if ((seen & needed) != needed) return std::nullopt;
    if (!std::all_of(out.begin(), out.end(), plainCharacter)) return std::nullopt;
    return out;
}
}  // namespace

std::string reportDateTime(const QDateTime& when, const QLocale& locale) {
    constexpr unsigned date = Day | Month | Year, time = Hour | Minute | Second;
    std::optional<QString> day = plainForm(locale.dateFormat(QLocale::ShortFormat), when, locale, date);
    if (!day) day = plainForm(QLocale::c().dateFormat(QLocale::ShortFormat), when, QLocale::c(), date);
    std::optional<QString> clock = plainForm(longTimeFormatWithoutZone(locale), when, locale, time);
    if (!clock) clock = when.time().toString(QStringLiteral("HH:mm:ss"));
    return ("     " + day.value_or(QString()) + "  " + *clock).toStdString();
}

}  // namespace reports
