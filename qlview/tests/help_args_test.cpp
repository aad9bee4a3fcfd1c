// The viewer's command line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qlview/help_args.h"

namespace {

// Checks help_parse_args on a table of word lists with the program directory "/opt/ql", and checks
// the default path it builds from that directory. The cases fix the rules: only an exact lowercase
// "-bw" as the first word turns on mono and makes the next word the path. Otherwise the first word
// is the path, and later words, even "-bw", are ignored. A trailing slash or an empty directory
// adds no extra separator, and long paths come back whole.
TEST(HelpArgsTest, Cases) {
    struct Case {
        std::vector<std::string> words;
        bool mono;
        std::string path;
    };
    // "-bw" with nothing after it gives an empty path, not the default file.
    const Case cases[] = {
        {{}, false, "/opt/ql/quillon.hlp"},
        {{"-bw"}, true, ""},
        {{"-bw", "/x/help.hlp"}, true, "/x/help.hlp"},
        {{"-bw", "/x/help.hlp", "more"}, true, "/x/help.hlp"},
        {{"/x/help.hlp"}, false, "/x/help.hlp"},
        {{"/x/help.hlp", "-bw"}, false, "/x/help.hlp"},
        {{"-BW", "/x/help.hlp"}, false, "-BW"},
        {{"", "/x/help.hlp"}, false, ""},  // an empty first word is the file name
    };
    for (const Case& c : cases) {
        const HelpArgs args = help_parse_args(c.words, "/opt/ql");
        EXPECT_EQ(args.mono, c.mono) << c.words.size();
        EXPECT_EQ(args.path, c.path) << c.words.size();
    }
}

TEST(HelpArgsTest, DefaultFileInTheProgramsDirectory) {
    // A directory ending in "/" gets no second slash, and an empty directory gives the bare file
    // name.
    EXPECT_EQ(help_parse_args({}, "/opt/ql/").path, "/opt/ql/quillon.hlp");
    EXPECT_EQ(help_parse_args({}, "/").path, "/quillon.hlp");
    EXPECT_EQ(help_parse_args({}, "").path, "quillon.hlp");
}

TEST(HelpArgsTest, LongPathIsKeptWhole) {
    // A single 150-character directory name must come back unshortened, with or without "-bw"
    // before it.
    const std::string path = "/" + std::string(150, 'd') + "/quillon.hlp";
    EXPECT_EQ(help_parse_args({path}, "/opt").path, path);
    EXPECT_EQ(help_parse_args({"-bw", path}, "/opt").path, path);
    const std::string dir = "/" + std::string(100, 'p');
    EXPECT_EQ(help_parse_args({}, dir).path, dir + "/quillon.hlp");
}

}  // namespace
