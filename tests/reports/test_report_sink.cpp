// The report sinks: how a line is built from items and zones, what each sink does with lines and
// page ends, retrying or ending a report after a failure, and the date and time of printing.
#include "reports/report_sink.h"

#include <QTimeZone>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include <unistd.h>

using namespace reports;
using textfile::Precision;
namespace fs = std::filesystem;

namespace {

// One line built from a sequence of operations, as a function of the sink.
struct LineCase {
    const char* what;
    std::function<void(ReportSink&)> build;
    std::string expected;
};

TEST(ReportLine, ItemsAndZonesMakeTheLine) {
    const LineCase cases[] = {
        {"season heads start at columns 15, 29, 43 and 57",
         [](ReportSink& s) {
             s.text("SEASON");
             for (const char* h : {"  WINTER", "  SPRING", "  SUMMER", "  FALL"}) s.zone(), s.text(h);
         },
         "SEASON        " "  WINTER      " "  SPRING      " "  SUMMER      " "  FALL"},
        {"a fraction has no zero before its point", [](ReportSink& s) { s.number(0.35); }, " .35 "},
        {"a negative number takes its sign in the blank's place", [](ReportSink& s) { s.number(-0.5); }, "-.5 "},
        {"a single-precision value shows seven digits",
         [](ReportSink& s) { s.number(12.3f, Precision::Single); }, " 12.3 "},
        {"the same value in double precision shows its error",
         [](ReportSink& s) { s.number(12.3f); }, " 12.3000001907349 "},
        {"an empty value prints nothing and moves nothing",
         [](ReportSink& s) { s.text("A"), s.value(Value()), s.zone(), s.text("B"); }, "A             B"},
        {"a number value and a text value",
         [](ReportSink& s) { s.value(Value(4500)), s.value(Value("x")); }, " 4500 x"},
        {"a zone at a zone's start moves a whole zone", [](ReportSink& s) { s.zone(), s.text("B"); },
         "              B"},
        {"an item past its zone pushes the next one into a later zone",
         [](ReportSink& s) { s.text("CLIMATIC ZONE :"), s.zone(), s.text("3"); }, "CLIMATIC ZONE :             3"},
        {"columns count characters, not bytes",
         [](ReportSink& s) { s.text("Air Temp.(°C)"), s.zone(), s.text("0"); }, "Air Temp.(°C) 0"},
    };
    for (const auto& c : cases) {
        CaptureSink sink;
        c.build(sink);
        sink.endLine();
        ASSERT_EQ(sink.lines().size(), 1u) << c.what;
        EXPECT_EQ(sink.lines()[0], c.expected) << c.what;
    }
}

TEST(CaptureSink, KeepsLinesEmptyLinesAndPageEndsInOrder) {
    CaptureSink sink;
    sink.endLine();
    sink.text("Page 1/2");
    sink.endLine();
    sink.endPage();
    sink.text("tail");
    sink.close();
    EXPECT_EQ(sink.all(), "\nPage 1/2\n\f\ntail\n");
    EXPECT_EQ(sink.pageEnds(), 1);
    EXPECT_TRUE(sink.closed());
}

// Operations of the sequence below: 1 text "one", 2 line end, 3 text "two", 4 zone, 5 number, 6 line end, 7 page end.
void twoLines(ReportSink& s) {
    s.text("one");
    s.endLine();
    s.text("two");
    s.zone();
    s.number(3);
    s.endLine();
    s.endPage();
}

TEST(CaptureSink, RetryDoesTheFailedOperationOnceMore) {
    for (int op : {2, 3, 5, 6, 7}) {
        CaptureSink sink;
        int asked = 0;
        sink.setFailureHandler([&](const SinkError&) { return ++asked, true; });
        sink.failAt(op);
        twoLines(sink);
        EXPECT_EQ(asked, 1) << "operation " << op;
        EXPECT_EQ(sink.all(), "one\ntwo            3 \n\f\n") << "operation " << op;
    }
}

TEST(CaptureSink, APrinterThatStaysDownIsAskedAgainUntilCancelled) {
    CaptureSink sink;
    int asked = 0;
    sink.setFailureHandler([&](const SinkError& e) {
        EXPECT_STREQ(e.what(), "forced failure at operation 6");
        return ++asked < 3;
    });
    sink.failAt(6, 10);
    EXPECT_THROW(twoLines(sink), ReportCancelled);
    EXPECT_EQ(asked, 3);
    EXPECT_EQ(sink.lines(), std::vector<std::string>{"one"});
}

TEST(CaptureSink, WithoutAHandlerTheFailureReachesTheCaller) {
    CaptureSink sink;
    sink.failAt(2);
    EXPECT_THROW(twoLines(sink), SinkError);
    EXPECT_TRUE(sink.lines().empty());
}

class TextReportFile : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("korvex_reports_" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    fs::path dir_;
};

TEST_F(TextReportFile, LinesEndWithCrLfInTheFilesCodePage) {
    const fs::path file = dir_ / "report";  // used as named, no extension added
    TextFileSink sink(file);
    sink.endLine();
    sink.text("Air Temp.(°C)");
    sink.zone();
    sink.number(10);
    sink.endLine();
    EXPECT_FALSE(fs::exists(file)) << "nothing is written before the report is complete";
    sink.close();
    EXPECT_EQ(textfile::readFile(file), "\r\nAir Temp.(\xB0" "C)  10 \r\n");
    EXPECT_EQ(fs::directory_iterator(dir_)->path().filename(), "report");
    EXPECT_EQ(sink.unstorableLines(), "");  // everything fits the code page
}

TEST_F(TextReportFile, LinesTheCodePageCannotHoldAreNamedBeforeTheWrite) {
    TextFileSink sink(dir_ / "report");
    sink.text("ROUTE 9 \u2192 L\u00f3d\u017a");
    sink.endLine();
    sink.text("fits: \u00b0F \u20ac");
    sink.endLine();
    sink.text("\u5317");  // a line not yet ended counts too
    EXPECT_EQ(sink.unstorableLines(), "ROUTE 9 \u2192 L\u00f3d\u017a\n\u5317\n");
    sink.close();
    EXPECT_EQ(textfile::readFile(dir_ / "report"), "ROUTE 9 ? L\xf3" "d?\r\nfits: \xb0" "F \x80\r\n?");
}

TEST_F(TextReportFile, APageEndIsRefusedAndAFailedWriteKeepsTheOldFile) {
    const fs::path file = dir_ / "old.txt";
    textfile::writeFileAtomically(file, "old\r\n");
    {
        TextFileSink sink(file);
        sink.setFailureHandler([](const SinkError&) { return ADD_FAILURE() << "a fault of the layout is no output failure", true; });
        sink.text("new");
        EXPECT_THROW(sink.endPage(), std::logic_error);
    }
    EXPECT_EQ(textfile::readFile(file), "old\r\n");

    fs::create_directories(dir_ / "folder");
    TextFileSink blocked(dir_ / "folder");
    blocked.text("x");
    blocked.endLine();
    EXPECT_THROW(blocked.close(), textfile::Error);
    EXPECT_TRUE(fs::is_directory(dir_ / "folder"));
}

TEST(ReportDateTime, TakenFromTheClock) {
    const QDateTime when(QDate(2026, 3, 7), QTime(9, 5, 30));
    setReportClock([&] { return when; });
    EXPECT_EQ(reportNow(), when);
    setReportClock({});
    EXPECT_NE(reportNow(), when);
}

// The date and the time of a title: the part before and the part after the two blanks that follow
// the date.
std::pair<std::string, std::string> dateAndTime(const std::string& title) {
    const std::size_t gap = title.find("  ", 5);
    if (title.rfind("     ", 0) != 0 || gap == std::string::npos) return {};
    return {title.substr(5, gap - 5), title.substr(gap + 2)};
}

// The locale's order and separators where they are plain; where the locale's own form would hold
// another script's words or marks or a field the title cannot show, the C locale's short date or
// HH:mm:ss. (Each date or time below is written out from the locale's pattern by hand.)
TEST(ReportDateTime, TheLocalesFormWhereItIsPlainElseTheNumericOne) {
    const QDateTime when(QDate(2026, 3, 7), QTime(23, 52, 59));
    const struct {
        QLocale locale;
        const char* date;  // nullptr: not checked here
        const char* time;
    } rows[] = {
        {QLocale::c(), "7 Mar 2026", "23:52:59"},
        {QLocale(QLocale::German, QLocale::Germany), "07.03.26", "23:52:59"},
        // (the blank before PM is a narrow one in some versions of the locale data)
        {QLocale(QLocale::English, QLocale::UnitedStates), "3/7/26", "11:52:59 PM"},
        // Hours, minutes and seconds as words of the locale's script.
        {QLocale(QLocale::Japanese, QLocale::Japan), "2026/03/07", "23:52:59"},
        {QLocale(QLocale::Korean, QLocale::SouthKorea), nullptr, "23:52:59"},
        {QLocale(QLocale::Thai, QLocale::Thailand), nullptr, "23:52:59"},
        // A day period ("B") that Qt prints as a letter; AM/PM in Arabic script.
        {QLocale(QLocale::Chinese, QLocale::TraditionalChineseScript, QLocale::Taiwan), nullptr, "23:52:59"},
        {QLocale(QLocale::Arabic, QLocale::Egypt), nullptr, "23:52:59"},
    };
    for (const auto& row : rows) {
        const std::string title = reportDateTime(when, row.locale);
        SCOPED_TRACE(row.locale.name().toStdString() + ": " + title);
        const auto [date, time] = dateAndTime(title);
        if (row.date) {
            EXPECT_EQ(date, row.date);
        }
        EXPECT_EQ(time, row.time);
    }
}

// Every locale Qt knows: the title's date and time can be stored in a Windows-1252 text file and
// printed in the report face (printable ASCII alone, the range the face is chosen for), the time
// shows hours, minutes and seconds, and no time zone's name or offset is printed.
TEST(ReportDateTime, EveryLocaleGivesAPlainTitleWithTheSeconds) {
    const QDateTime inUtc(QDate(2026, 3, 7), QTime(23, 52, 59), QTimeZone::utc());
    const QDateTime elsewhere(inUtc.date(), inUtc.time(), QTimeZone(5 * 3600 + 1800));
    const std::regex hoursMinutesSeconds("(^|[^0-9])(23|11)[^0-9]+52[^0-9]+59([^0-9]|$)");
    const auto locales = QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript, QLocale::AnyTerritory);
    ASSERT_GT(locales.size(), 300);
    for (const QLocale& locale : locales) {
        const std::string title = reportDateTime(inUtc, locale);
        SCOPED_TRACE(locale.name().toStdString() + ": " + title);
        EXPECT_TRUE(std::all_of(title.begin(), title.end(), [](char c) { return c >= 0x20 && c <= 0x7E; }));
        EXPECT_TRUE(textfile::fitsCp1252(title));
        const auto [date, time] = dateAndTime(title);
        EXPECT_NE(date.find("26"), std::string::npos);
        EXPECT_TRUE(std::regex_search(time, hoursMinutesSeconds));
        EXPECT_EQ(reportDateTime(elsewhere, locale), title);
    }
}

}  // namespace
