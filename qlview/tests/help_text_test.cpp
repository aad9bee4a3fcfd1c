// The line index of a help file: the lead-in byte, empty lines, the stop
// at 200 NULs, the cut at the line buffer's size, and the directives.
#include "qlview_fixture.h"

#include <string>
#include <vector>

namespace {

// Tests how the fixture's make_text indexes raw help bytes into a HelpText, and how help_line and
// help_line_place read it back. The first byte is skipped, each NUL ends a line, and bytes after
// the last NUL form no line. Counting stops at 200 lines, and help_count_ok is true only for 10 ..
// 199 lines. A line longer than the line buffer is cut to 78 bytes. An ESC at a line's start
// followed by C centres the rest (column -1); any other byte after it gives the left margin
// (column 4); both bytes are dropped.
TEST(HelpTextTest, LinesAfterTheLeadIn) {
    struct Case {
        const char* what;
        std::string bytes;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"the first byte is never shown", std::string("Xfirst\0second\0", 14), {"first", "second"}},
        {"a leading NUL makes line 0 empty", std::string("\0first\0second\0", 14),
         {"", "first", "second"}},
        {"empty lines, bytes after the last NUL", std::string("x\0\0b\0tail", 9), {"", "", "b"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HelpText text;
        make_text(text, c.bytes);
        ASSERT_EQ(text.count, static_cast<int>(c.lines.size()));
        for (int i = 0; i < text.count; ++i) {
            EXPECT_EQ(help_line(text, i), c.lines[static_cast<std::size_t>(i)]) << "line " << i;
        }
    }
}

TEST(HelpTextTest, LineOutsideTheCountIsEmpty) {
    HelpText text;
    make_text(text, std::string("x\0\0b\0tail", 9));
    ASSERT_EQ(text.count, 3);
    // Indexes past the count or below zero give an empty line rather than failing.
    EXPECT_EQ(help_line(text, 3), "");
    EXPECT_EQ(help_line(text, -1), "");
}

TEST(HelpTextTest, CountStopsAtTwoHundred) {
    HelpText text;
    // 250 lines are counted only to 200, yet lines up to 199 stay readable.
    make_text(text, numbered_help(250));
    EXPECT_EQ(text.count, 200);
    EXPECT_FALSE(help_count_ok(text));
    EXPECT_EQ(help_line(text, 199), "line 199");
}

TEST(HelpTextTest, CountLimits) {
    struct Case {
        int lines;
        bool ok;
    };
    // Zero lines counts as 0 and is refused like 9 and 200.
    const Case cases[] = {{0, false}, {9, false}, {10, true}, {16, true}, {199, true}, {200, false}};
    for (const Case& c : cases) {
        HelpText text;
        make_text(text, numbered_help(c.lines));
        EXPECT_EQ(text.count, c.lines);
        EXPECT_EQ(help_count_ok(text), c.ok) << c.lines << " lines";
    }
}

TEST(HelpTextTest, LongLineIsCutToTheLineBuffer) {
    const std::string long_line(120, 'a');
    HelpText text;
    make_text(text, help_of({long_line, "next"}));
    // The next line still starts after its own NUL, so the cut shifts nothing after it.
    EXPECT_EQ(help_line(text, 0).size(), 78u);
    EXPECT_EQ(help_line(text, 1), "next");
}

TEST(HelpTextTest, Directives) {
    struct Case {
        std::string line;
        int column;
        std::string text;
    };
    const Case cases[] = {
        {"plain", 4, "plain"},
        {"\x1b" "Cword", -1, "word"},
        {"\x1b" "Lword", 4, "word"},
        {"\x1b" "Zword", 4, "word"},  // any other directive: left margin
        {"\x1b" "C", -1, ""},
        {"\x1b", 4, ""},               // cut short: nothing to draw
        {"", 4, ""},
        {"a\x1b" "C", 4, "a\x1b" "C"},  // only at the start is it a directive
    };
    for (const Case& c : cases) {
        const HelpLinePlace place = help_line_place(c.line);
        EXPECT_EQ(place.column, c.column) << c.line;
        EXPECT_EQ(place.text, c.text) << c.line;
    }
}

}  // namespace
