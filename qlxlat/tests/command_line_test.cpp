// Option groups, file patterns and the two usage reasons.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qlxlat/command_line.h"
#include "qlxlat/recode.h"

namespace {

using namespace xlat;

// One row of the table: the words after the program name, what parse_command_line must return and,
// for a failure, the usage reason. The other fields are checked only when result is 0.
struct CommandCase {
    std::vector<std::string> words;
    int result;
    const char* reason;
    int mode;
    bool side_file;
    bool lf;
    std::vector<std::string> patterns;
};

// The rows cover letters in either case, several letters in one group, a later mode letter
// overriding an earlier one, a lone "-" being skipped, later words kept as patterns even when they
// look like options, and unknown letters or groups failing.
const CommandCase kCases[] = {
    {{}, -1, kReasonMissing, 0, false, false, {}},
    {{"a.txt"}, -1, kReasonMissing, 0, false, false, {}},
    {{"-8"}, -1, kReasonMissing, 0, false, false, {}},
    {{"-8", "a.txt"}, 0, nullptr, mode_koi8_to_alt, false, false, {"a.txt"}},
    {{"-7", "a"}, 0, nullptr, mode_koi72_to_alt, false, false, {"a"}},
    {{"-a", "a"}, 0, nullptr, mode_koi7siso_to_alt, false, false, {"a"}},
    {{"-A", "a"}, 0, nullptr, mode_koi7siso_to_alt, false, false, {"a"}},
    {{"-k", "a"}, 0, nullptr, mode_alt_to_koi8, false, false, {"a"}},
    {{"-K", "a"}, 0, nullptr, mode_alt_to_koi8, false, false, {"a"}},
    {{"-s", "a"}, 0, nullptr, mode_alt_to_koi7siso, false, false, {"a"}},
    {{"-S", "a"}, 0, nullptr, mode_alt_to_koi7siso, false, false, {"a"}},
    {{"-8k", "a"}, 0, nullptr, mode_alt_to_koi8, false, false, {"a"}},
    {{"-k", "-8", "a"}, 0, nullptr, mode_koi8_to_alt, false, false, {"a"}},
    {{"-8oL", "a", "b"}, 0, nullptr, mode_koi8_to_alt, true, true, {"a", "b"}},
    {{"-O", "-l", "a"}, 0, nullptr, mode_copy, true, true, {"a"}},
    {{"a", "b"}, 0, nullptr, mode_copy, false, false, {"a", "b"}},
    {{"-", "a"}, 0, nullptr, mode_copy, false, false, {"a"}},
    // after the first pattern everything is a pattern
    {{"-s", "a", "-k", "-x"}, 0, nullptr, mode_alt_to_koi7siso, false, false, {"a", "-k", "-x"}},
    // only option groups: the last one is the pattern
    {{"-8", "-o"}, 0, nullptr, mode_koi8_to_alt, true, false, {"-o"}},
    {{"-x", "a"}, -1, kReasonUnknown, 0, false, false, {}},
    {{"-8q", "a"}, -1, kReasonUnknown, 0, false, false, {}},
    {{"-8", "-9", "a"}, -1, kReasonUnknown, 0, false, false, {}},
    {{"--8", "a"}, -1, kReasonUnknown, 0, false, false, {}},
};

TEST(CommandLine, Cases)
{
    for (const CommandCase& c : kCases) {
        // The words in brackets, e.g. "[-8][a.txt]", so a failing check names its row and shows
        // any empty word.
        std::string shown;
        for (const std::string& w : c.words)
            shown += "[" + w + "]";
        XlatOptions options;
        // Mode starts at a value no mode has, so the mode_copy rows prove the parser sets the mode
        // itself instead of passing on a default.
        options.mode = 99;
        // ASSERT ends the whole test at the first wrong return value, since the field checks below
        // would compare the results of a parse that went the other way.
        ASSERT_EQ(parse_command_line(c.words, options), c.result) << shown;
        if (c.result != 0) {
            EXPECT_STREQ(options.usage_reason, c.reason) << shown;
            continue;
        }
        // A successful parse must leave no usage reason behind.
        EXPECT_EQ(options.usage_reason, nullptr) << shown;
        EXPECT_EQ(options.mode, c.mode) << shown;
        EXPECT_EQ(options.side_file, c.side_file) << shown;
        EXPECT_EQ(options.form_feed_to_line_feed, c.lf) << shown;
        EXPECT_EQ(options.patterns, c.patterns) << shown;
    }
}

}  // namespace
