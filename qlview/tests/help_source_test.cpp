// The conversion of the readable help source into the help file format,
// and the shipped help text against the format's limits.
#include "qlview_fixture.h"

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "qlview/help_load.h"
#include "qlview/help_source.h"

namespace {

// Tests the conversion of readable help source into help file bytes, one line at a time with
// help_source_line and as whole files with help_source_convert. It then checks that the shipped
// source converts, loads and equals the built quillon.hlp. read_file reads a whole file in binary
// mode and gives an empty string when the file cannot be opened. The cases fix the markup: ".c "
// and ".l " become ESC C and ESC L, {y}, {w} and {/} become ESC and a colour byte, and the arrows,
// shade and Cyrillic map to code page 866 bytes.
std::string read_file(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(HelpSourceTest, Lines) {
    struct Case {
        std::string source;
        std::string bytes;
    };
    // A line that begins with a colour mark gets an explicit ESC L first, since help_line_place
    // would take its first ESC as the line directive. In ".l  two blanks" only the one blank after
    // the mark is dropped. Unknown or unclosed marks such as "{x}" and "{y" stay as text.
    const Case cases[] = {
        {"plain text", "plain text"},
        {"", ""},
        {".c Title", "\x1b" "CTitle"},
        {".c", "\x1b" "C"},
        {".l  two blanks", "\x1b" "L two blanks"},
        {".cx", ".cx"},  // no blank after the mark: an ordinary line
        {"{y}F1{/}  help", "\x1b" "L\x1b\x0e" "F1\x1b*  help"},  // a directive keeps the colour
        {".c {w}Name{/} text", "\x1b" "C\x1b\x0f" "Name\x1b* text"},
        {"a{w}b", "a\x1b\x0f" "b"},
        {"word{/}", "word"},  // a mark at the end colours nothing
        {"{x} {y", "{x} {y"},
        {"↓ ↑ ▒", "\x19 \x18 \xb1"},
        // "Привет" in code page 866
        {"Привет", "\x8f\xe0\xa8\xa2\xa5\xe2"},
    };
    for (const Case& c : cases) {
        std::string out;
        std::string error;
        EXPECT_EQ(help_source_line(c.source, out, error), 0) << c.source << ": " << error;
        EXPECT_EQ(out, c.bytes) << c.source;
    }
}

TEST(HelpSourceTest, RefusedLines) {
    // Each "{y}a" is three bytes; with the ESC L added in front, the line is 2 + 78 = 80 bytes.
    std::string wide_marks;  // 26 visible characters in 80 bytes
    for (int i = 0; i < 26; ++i) {
        wide_marks += "{y}a";
    }
    // Characters without a code page 866 byte, tabs and invalid UTF-8 are refused too, and each
    // refusal fills the error string.
    const std::string cases[] = {
        std::string(67, 'x'),           // too wide at the left margin
        ".c " + std::string(69, 'x'),   // too wide centred
        wide_marks,                     // too many bytes
        "{y}{w}a",                      // the second ESC would show
        "left ← arrow",                 // its byte is ESC
        "tab\there",
        "euro €",
        "bad \xff byte",
    };
    for (const std::string& source : cases) {
        std::string out;
        std::string error;
        EXPECT_EQ(help_source_line(source, out, error), -1) << source;
        EXPECT_FALSE(error.empty()) << source;
    }
}

TEST(HelpSourceTest, WidthLimits) {
    std::string out;
    std::string error;
    // Left-margin lines start at window column 4, which leaves 66 of the interior's 68 columns;
    // centred lines may use all 68.
    EXPECT_EQ(help_source_line(std::string(66, 'x'), out, error), 0);
    EXPECT_EQ(help_source_line(".c " + std::string(68, 'x'), out, error), 0);
    EXPECT_EQ(help_source_line("{y}" + std::string(66, 'x'), out, error), 0);
    // ESC L, ESC 0x0e and 66 bytes make 70 bytes, which is accepted.
    EXPECT_EQ(out.size(), 70u);
}

TEST(HelpSourceTest, WholeFile) {
    // Comment lines vanish, CRLF and LF both end lines, and the empty line is kept. The last line
    // ends with a NUL even without a line end, which gives exactly 10 lines, the minimum.
    const std::string source =
        "# a comment\r\n"
        ".c Title\r\n"
        "\n"
        "one\n"
        "# another\n"
        "two\n"
        "three\nfour\nfive\nsix\nseven\neight";  // no line end after the last
    std::string out;
    std::vector<HelpSourceError> errors;
    ASSERT_EQ(help_source_convert(source, out, errors), 0);
    // The output starts with the lead-in byte "\n". The length 50 has to be given because the
    // literal holds NULs: 1 + 8 for the title, 1 for the empty line, then 4, 4, 6, 5, 5, 4, 6 and
    // 6.
    EXPECT_EQ(out, std::string("\n\x1b" "CTitle\0\0one\0two\0three\0four\0five\0six\0seven\0eight\0", 50));
}

TEST(HelpSourceTest, LineCountAndSize) {
    auto lines = [](int n, const std::string& line) {
        std::string source;
        for (int i = 0; i < n; ++i) {
            source += line + "\n";
        }
        return source;
    };
    // 27 visible characters in 77 bytes: 180 of them make 14041 bytes.
    std::string heavy = "b";
    for (int i = 0; i < 25; ++i) {
        heavy += "{y}a";
    }
    heavy += "c";
    struct Case {
        std::string source;
        bool ok;
    };
    const Case cases[] = {
        {lines(9, "x"), false},
        {lines(10, "x"), true},
        {lines(199, "x"), true},
        {lines(200, "x"), false},
        {lines(180, heavy), false},
        {lines(170, heavy), true},
    };
    for (const Case& c : cases) {
        std::string out;
        std::vector<HelpSourceError> errors;
        EXPECT_EQ(help_source_convert(c.source, out, errors) == 0, c.ok) << c.source.size();
        EXPECT_EQ(errors.empty(), c.ok);
        if (!c.ok) {
            ASSERT_FALSE(errors.empty());
            EXPECT_EQ(errors[0].line, 0);
        }
    }
}

TEST(HelpSourceTest, ErrorsNameTheirLines) {
    const std::string source = "ok\n" + std::string(70, 'x') + "\nok\n{y}{/}x\n";
    std::string out;
    std::vector<HelpSourceError> errors;
    EXPECT_EQ(help_source_convert(source, out, errors), -1);
    ASSERT_GE(errors.size(), 2u);
    EXPECT_EQ(errors[0].line, 2);
    EXPECT_EQ(errors[1].line, 4);
}

class ShippedHelpTest : public QlviewTest {};

TEST_F(ShippedHelpTest, SourceConvertsWithinTheLimitsAndLoads) {
    // QUILLON_HELP_SOURCE is the path of the readable source that the build converts.
    const std::string source = read_file(QUILLON_HELP_SOURCE);
    ASSERT_FALSE(source.empty());
    std::string out;
    std::vector<HelpSourceError> errors;
    ASSERT_EQ(help_source_convert(source, out, errors), 0)
        << (errors.empty() ? "" : std::to_string(errors[0].line) + ": " + errors[0].message);
    write("quillon.hlp", out);
    HelpText text;
    ASSERT_EQ(help_load(path("quillon.hlp"), text), HelpLoadResult::ok);
    // More than 16 lines, so the viewer has something to scroll.
    EXPECT_GT(text.count, 16);  // enough to scroll
}

TEST_F(ShippedHelpTest, BuiltFileIsTheConvertedSource) {
    std::string out;
    std::vector<HelpSourceError> errors;
    ASSERT_EQ(help_source_convert(read_file(QUILLON_HELP_SOURCE), out, errors), 0);
    // The file beside the binary must be byte for byte what the current source converts to.
    EXPECT_EQ(read_file(std::string(QUILLON_BIN_DIR) + "/quillon.hlp"), out);
}

}  // namespace
