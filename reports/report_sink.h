#pragma once
// Where a report's lines go. Every report is one function that writes its lines through a sink
// with five operations: a text item, a number item, a move to the next print zone, a line end and
// a page end. The sink builds each line itself (one rule for every sink: the text-file module's
// number items and 14-column print zones, columns counted in characters) and hands complete lines
// and page ends to its output: the printer (reports/ui/printer_sink.h), a text file
// (TextFileSink), a text file's bytes in memory (Cp1252MemorySink) or, in tests, the lines
// themselves (CaptureSink).
//
//     reports::TextFileSink sink(path);
//     sink.text("CRACK INDEX :");  sink.zone();  sink.value(data.CrackIndex);  sink.endLine();
//     sink.close();                          // writes the file
//
// A failing operation (a printer that stops) is offered to the failure handler: Retry does the
// operation again (a line end hands the whole line over again, from its first item), Cancel ends
// the report with ReportCancelled.
#include "app/textfile.h"
#include "app/value.h"

#include <QDateTime>
#include <QLocale>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace reports {

// An output that failed (printer off line, out of paper, a forced failure in a test).
class SinkError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The user ended the report after a failure; nothing more is written.
class ReportCancelled : public std::runtime_error {
public:
    ReportCancelled() : std::runtime_error("report cancelled") {}
};

// Characters of a UTF-8 text, as the columns of a line count them (continuation bytes are not
// counted).
int characters(std::string_view utf8);

class ReportSink {
public:
    virtual ~ReportSink() = default;

    // ---- the five operations
    // A text item, unchanged (UTF-8).
    void text(std::string_view utf8);
    // A number item: a blank (or "-") before the general form of the value and one blank after it.
    void number(double v, textfile::Precision p = textfile::Precision::Double);
    // Blanks up to the next print zone.
    void zone();
    void endLine();
    void endPage();

    // A value as an item: a number as number(), a text as text(), an empty value prints nothing.
    void value(const Value& v, textfile::Precision p = textfile::Precision::Double);

    // Ends the output (the text file is written, the printer document ends). A line that was not
    // ended is handed over as it stands.
    virtual void close() {}

    // Asked when an operation fails with a SinkError; true to do it again, false to end the report.
    // Any other error reaches the caller.
    using FailureHandler = std::function<bool(const SinkError& failure)>;
    void setFailureHandler(FailureHandler handler) { onFailure_ = std::move(handler); }

    // The column at which the next character goes, from 1.
    int column() const { return column_; }
    // The line built so far (UTF-8).
    const std::string& currentLine() const { return line_; }

    // For tests: operation n (counted from 1 over the five operations) fails `times` times with a
    // SinkError before it goes through.
    void failAt(int n, int times = 1) { failAt_ = n, failuresLeft_ = times; }

protected:
    // A complete line (UTF-8, no line end).
    virtual void putLine(const std::string& utf8) = 0;
    virtual void putPageEnd() = 0;
    // The line built so far is dropped (after close() has handed it over).
    void clearLine();

private:
    template <class Step>
    void perform(Step&& step);
    void append(const std::string& utf8);

    std::string line_;
    int column_ = 1;
    int operations_ = 0;
    int failAt_ = 0, failuresLeft_ = 0;
    FailureHandler onFailure_;
};

// Keeps the lines in memory. A page end is kept as the line kPageMark.
class CaptureSink : public ReportSink {
public:
    static constexpr std::string_view kPageMark = "\f";

    const std::vector<std::string>& lines() const { return lines_; }
    // Every line with "\n" after it; a page end shows as "\f\n".
    std::string all() const;
    int pageEnds() const;
    bool closed() const { return closed_; }

    void close() override;

protected:
    void putLine(const std::string& utf8) override { lines_.push_back(utf8); }
    void putPageEnd() override { lines_.emplace_back(kPageMark); }

private:
    std::vector<std::string> lines_;
    bool closed_ = false;
};

// A report encoded as a text file's bytes, in memory: Windows-1252, every line ended by CR LF.
// close() adds a line that was not ended, without a line end. A text report has no page ends: its
// layout writes empty lines there instead, so a page end here is a fault of the layout.
class Cp1252MemorySink : public ReportSink {
public:
    void close() override;
    const std::string& bytes() const { return bytes_; }
    // The lines so far (the one not yet ended included) that hold characters Windows-1252 lacks,
    // each followed by "\n"; they are encoded with "?" in their place. Empty when every line fits.
    std::string unstorableLines() const;

protected:
    void putLine(const std::string& utf8) override;
    void putPageEnd() override;

private:
    // A line encoded with `ending` after it, and kept among the unstorable ones if it is one.
    void add(const std::string& utf8, const char* ending);

    std::string bytes_;
    std::string unstorable_;
};

// A report saved as a text file, encoded as Cp1252MemorySink encodes it. The file is written by
// close(), in one piece (a failure leaves any old file as it was).
class TextFileSink : public Cp1252MemorySink {
public:
    explicit TextFileSink(std::filesystem::path path) : path_(std::move(path)) {}
    // Throws textfile::Error when the file cannot be written.
    void close() override;

private:
    std::filesystem::path path_;
};

// ---------------------------------------------------------------- date and time of a report

// The clock reports read the time of printing from; tests fix it. An empty function restores
// the system clock.
void setReportClock(std::function<QDateTime()> clock);
QDateTime reportNow();

// The date and time of printing as a report's title line shows it: five blanks, the date, two
// blanks, the time with hours, minutes and seconds. The date follows the order and separators of
// the locale's short date form and the time those of its long time form without the time zone,
// with the digits 0-9 and plain blanks. Where that form would hold anything else (another script's
// digits, words or marks, a field the title cannot show), the C locale's short date form and
// HH:mm:ss take its place, so a title line is the same on paper and in a Windows-1252 text file.
std::string reportDateTime(const QDateTime& when, const QLocale& locale = QLocale());

}  // namespace reports
