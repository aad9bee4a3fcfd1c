// Loading the help file: which files are refused, with which message.
#include "qlview_fixture.h"

#include <string>

#include "qlview/help_load.h"

namespace {

// Tests help_load on files written into the QlviewTest fixture's directory, and help_load_message
// for each result. The table fixes what is accepted: 10 to 199 NUL-ended lines in fewer than 14000
// bytes. Files refused for size leave count at 0, while files refused for format still report the
// lines counted. A missing file, a directory and an empty name all give not_found. Every message
// is titled " Error " except bad_format's " Help ", and every text is padded to 30 characters.
class HelpLoadTest : public QlviewTest {};

// A file of exactly `size` bytes holding `nuls` NUL bytes.
std::string sized_help(std::size_t size, int nuls) {
    // NULs go at size - 1, size - 6, size - 11 and so on, so the last byte always ends a line and
    // the first byte stays the lead-in 'a'.
    std::string bytes(size, 'a');
    for (int i = 0; i < nuls; ++i) {
        bytes[size - 1 - static_cast<std::size_t>(i) * 5] = '\0';
    }
    return bytes;
}

TEST_F(HelpLoadTest, Files) {
    struct Case {
        const char* what;
        std::string bytes;
        HelpLoadResult result;
        int count;
    };
    // 13999 bytes load and 14000 do not, so the size limit lies just below 14000. The 200-NUL case
    // still reports 200 lines because counting stops there.
    const Case cases[] = {
        {"9 NULs", numbered_help(9), HelpLoadResult::bad_format, 9},
        {"10 NULs", numbered_help(10), HelpLoadResult::ok, 10},
        {"199 NULs", numbered_help(199), HelpLoadResult::ok, 199},
        {"200 NULs", numbered_help(200), HelpLoadResult::bad_format, 200},
        {"no NUL", "just some text", HelpLoadResult::bad_format, 0},
        {"empty", "", HelpLoadResult::bad_format, 0},
        {"13999 bytes", sized_help(13999, 12), HelpLoadResult::ok, 12},
        {"14000 bytes", sized_help(14000, 12), HelpLoadResult::illegal_size, 0},
        {"20000 bytes", sized_help(20000, 12), HelpLoadResult::illegal_size, 0},
    };
    for (const Case& c : cases) {
        write("help.hlp", c.bytes);
        // A fresh HelpText for each case keeps one load's count out of the next.
        HelpText text;
        EXPECT_EQ(help_load(path("help.hlp"), text), c.result) << c.what;
        EXPECT_EQ(text.count, c.count) << c.what;
    }
}

TEST_F(HelpLoadTest, ContentOfTheLoadedFile) {
    write("help.hlp", numbered_help(40));
    HelpText text;
    ASSERT_EQ(help_load(path("help.hlp"), text), HelpLoadResult::ok);
    // size is the whole file's byte count, the lead-in byte included.
    EXPECT_EQ(text.size, numbered_help(40).size());
    EXPECT_EQ(help_line(text, 0), "line 000");
    EXPECT_EQ(help_line(text, 39), "line 039");
}

TEST_F(HelpLoadTest, MissingFileDirectoryAndEmptyNameAreNotFound) {
    HelpText text;
    EXPECT_EQ(help_load(path("nothing.hlp"), text), HelpLoadResult::not_found);
    // A directory is reported as not_found, not as read_error.
    EXPECT_EQ(help_load(dir.string(), text), HelpLoadResult::not_found);
    EXPECT_EQ(help_load("", text), HelpLoadResult::not_found);
}

TEST(HelpMessageTest, TitlesAndTexts) {
    struct Case {
        HelpLoadResult result;
        const char* title;
        const char* text;
    };
    const Case cases[] = {
        {HelpLoadResult::not_found, " Error ", "     Help file not found!     "},
        {HelpLoadResult::illegal_size, " Error ", "  Illegal size of help file!  "},
        {HelpLoadResult::out_of_memory, " Error ", "     HELP: Out of memory!     "},
        {HelpLoadResult::read_error, " Error ", "   Help file reading error!   "},
        {HelpLoadResult::bad_format, " Help ", "   Bad format of help file!   "},
    };
    for (const Case& c : cases) {
        const HelpMessage m = help_load_message(c.result);
        EXPECT_EQ(m.title, c.title);
        EXPECT_EQ(m.text, c.text);
    }
}

}  // namespace
