// The report window's rows and scrolling: long findings wrapped at blanks,
// and every key keeping the window on rows that exist.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "quillon/rt11/rt_report_window.h"

namespace {

// Drops each row's kind so the row texts can be compared as plain strings.
std::vector<std::string> texts(const std::vector<RtReportLine>& rows)
{
    std::vector<std::string> out;
    for (const RtReportLine& row : rows)
        out.push_back(row.text);
    return out;
}

TEST(ReportRows, LongLinesWrapAtBlanksUnderTheirStart)
{
    // The cases fix the row width at 66. word60 + " abcde" is 66 characters and fits. A
    // 70-character word after word60 wraps into a 2-blank indent plus 64 characters, which is also
    // 66.
    const std::string full(kRtReportTextWidth, 'x');
    const std::string word60(60, 'w');
    struct Case {
        const char* what;
        std::string line;
        std::vector<std::string> rows;
    };
    const Case cases[] = {
        {"empty", "", {""}},
        {"short", "error: one", {"error: one"}},
        {"exactly a row", full, {full}},
        {"wrapped at the last blank that fits", word60 + " abcde fgh", {word60 + " abcde", "  fgh"}},
        {"blanks at the cut are dropped", word60 + "     next", {word60, "  next"}},
        {"a word longer than a row is cut", full + "yz", {full, "  yz"}},
        {"the continuation keeps the indent",
         word60 + " " + std::string(70, 'v'),
         {word60, "  " + std::string(64, 'v'), "  " + std::string(6, 'v')}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<RtReportLine> rows = rt_report_rows({{RtReportKind::error, c.line}});
        EXPECT_EQ(texts(rows), c.rows);
        for (const RtReportLine& row : rows) {
            EXPECT_EQ(row.kind, RtReportKind::error);
            EXPECT_LE(row.text.size(), static_cast<std::size_t>(kRtReportTextWidth));
        }
    }
}

TEST(ReportRows, KeysKeepTheWindowOnRowsThatExist)
{
    constexpr unsigned char kUp = 0x48, kDown = 0x50, kPgUp = 0x49, kPgDn = 0x51, kHome = 0x47, kEnd = 0x4F;
    struct Case {
        int top;
        int rows;
        unsigned char scan;
        int next;
    };
    // The window shows 16 rows, so the top never passes rows − 16. With 40 rows that limit is 24:
    // PgDn goes from 0 to 16 and from 16 to 24. With 10 rows the top stays at 0, and with 17 rows
    // End gives 1. Scan codes outside the six keys give −1.
    const Case cases[] = {
        {0, 40, kUp, 0},     {5, 40, kUp, 4},      {0, 40, kDown, 1},    {24, 40, kDown, 24},
        {0, 10, kDown, 0},   {0, 40, kPgDn, 16},   {16, 40, kPgDn, 24},  {20, 40, kPgUp, 4},
        {4, 40, kPgUp, 0},   {0, 10, kPgDn, 0},    {0, 40, kEnd, 24},    {0, 16, kEnd, 0},
        {0, 17, kEnd, 1},    {24, 40, kHome, 0},   {3, 40, 0x3B, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.top) + " of " + std::to_string(c.rows) + ", scan " + std::to_string(c.scan));
        EXPECT_EQ(rt_report_scroll(c.top, c.rows, c.scan), c.next);
    }
}

}  // namespace
