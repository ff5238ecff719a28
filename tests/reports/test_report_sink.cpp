// The report sinks: how a line is built from items and zones, what each sink does with lines and
// page ends, retrying or ending a report after a failure, and the date and time of printing.
#include "reports/report_sink.h"

#include <QTimeZone>

#include <gtest/gtest.h>

#include <filesystem>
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

TEST(ReportDateTime, TakenFromTheClockWithTheSecondsInEveryLocale) {
    const QDateTime when(QDate(2026, 3, 7), QTime(9, 5, 30));
    setReportClock([&] { return when; });
    EXPECT_EQ(reportNow(), when);
    setReportClock({});
    EXPECT_NE(reportNow(), when);

    // The date in the locale's short form, the time with its seconds and without a time zone.
    EXPECT_EQ(reportDateTime(when, QLocale::c()), "     7 Mar 2026  09:05:30");
    EXPECT_EQ(reportDateTime(when, QLocale(QLocale::German, QLocale::Germany)), "     07.03.26  09:05:30");
    // (the blank before AM is a narrow one in some versions of the locale data)
    const std::string us = reportDateTime(when, QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(us.rfind("     3/7/26  9:05:30", 0), 0u) << us;
    EXPECT_EQ(us.substr(us.size() - 2), "AM") << us;

    // Every locale: the seconds are there, and the text is the same whatever the time zone of the
    // moment (no zone's name or offset is printed).
    const QDateTime inUtc(when.date(), when.time(), QTimeZone::utc());
    const QDateTime elsewhere(when.date(), when.time(), QTimeZone(5 * 3600 + 1800));
    const auto locales = QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript, QLocale::AnyTerritory);
    for (const QLocale& locale : locales) {
        const std::string text = reportDateTime(inUtc, locale);
        SCOPED_TRACE(locale.name().toStdString() + ": " + text);
        EXPECT_EQ(text.rfind("     " + locale.toString(when.date(), QLocale::ShortFormat).toStdString() + "  ", 0), 0u);
        EXPECT_NE(text.find(locale.toString(30).toStdString()), std::string::npos);
        EXPECT_EQ(reportDateTime(elsewhere, locale), text);
    }
}

}  // namespace
