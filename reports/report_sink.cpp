#include "reports/report_sink.h"

#include <QString>

namespace reports {

namespace {

// Characters of a UTF-8 text (continuation bytes are not counted).
int characters(std::string_view utf8) {
    int n = 0;
    for (unsigned char c : utf8)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

}  // namespace

template <class Step>
void ReportSink::perform(Step&& step) {
    const int n = ++operations_;
    for (;;) {
        try {
            if (n == failAt_ && failuresLeft_ > 0) {
                --failuresLeft_;
                ++failures_;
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

// ---------------------------------------------------------------- TextFileSink

void TextFileSink::putLine(const std::string& utf8) {
    if (!textfile::fitsCp1252(utf8)) unstorable_ += utf8 + "\n";
    bytes_ += textfile::toCp1252(utf8) + "\r\n";
}

std::string TextFileSink::unstorableLines() const {
    return textfile::fitsCp1252(currentLine()) ? unstorable_ : unstorable_ + currentLine() + "\n";
}

void TextFileSink::putPageEnd() { throw std::logic_error("a text report has no page ends"); }

void TextFileSink::close() {
    bytes_ += textfile::toCp1252(currentLine());
    clearLine();
    textfile::writeFileAtomically(path_, bytes_);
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
// The locale's time form with hours, minutes and seconds, as a QLocale format: its long form
// without the time zone.
QString timeFormatWithSeconds(const QLocale& locale) {
    // The locale's long form shows the seconds and also the time zone ("t", "tt", ...), which the
    // title line does not: the zone goes, with the blanks, commas and brackets around it.
    const QString longForm = locale.timeFormat(QLocale::LongFormat);
    QString format;
    bool quoted = false, seconds = false;
    for (const QChar c : longForm) {
        if (c == QLatin1Char('\'')) quoted = !quoted;
        else if (!quoted && c == QLatin1Char('s')) seconds = true;
        if (quoted || c != QLatin1Char('t')) format += c;
    }
    // A form without seconds gives way to the plain 24-hour form.
    if (!seconds) return QStringLiteral("HH:mm:ss");
    format.replace(QLatin1String("()"), QString()).replace(QLatin1String("[]"), QString());
    const auto filler = [](QChar c) { return c.isSpace() || c == QLatin1Char(','); };
    qsizetype first = 0, last = format.size();
    while (first < last && filler(format[first])) ++first;
    while (last > first && filler(format[last - 1])) --last;
    return format.mid(first, last - first);
}
}  // namespace

std::string reportDateTime(const QDateTime& when, const QLocale& locale) {
    return ("     " + locale.toString(when.date(), QLocale::ShortFormat) + "  " +
            locale.toString(when.time(), timeFormatWithSeconds(locale)))
        .toStdString();
}

}  // namespace reports
