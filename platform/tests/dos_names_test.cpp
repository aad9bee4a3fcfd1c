// DOS wildcard matching and the 8.3 display form of host names.
#include <gtest/gtest.h>

#include "platform/drives.h"

namespace {

using platform::dos_wildcard_match;
using platform::short_display_name;

TEST(DosWildcard, FollowsDosRules) {
    struct Case {
        const char* pattern;
        const char* name;
        bool match;
    };
    const Case cases[] = {
        {"*.*", "readme.txt", true},
        {"*.*", "makefile", true},
        {"*.*", "..", true},
        {"*.*", "a.b.c", true},
        {"*", "makefile", true},
        {"*", "readme.txt", false},  // "*" alone: names without an extension
        {"*.", "makefile", true},
        {"*.", "readme.txt", false},
        {"*.TXT", "readme.txt", true},
        {"*.txt", "README.TXT", true},
        {"*.TXT", "notes.text", false},
        {"*.TXT", "report.final.txt", true},  // the extension follows the last dot
        {"*.FINAL", "report.final.txt", false},
        {"REPORT.*", "report.final.txt", false},
        {"REPORT.FINAL.TXT", "Report.Final.Txt", true},
        {"?.TXT", "a.txt", true},
        {"?.TXT", "ab.txt", false},
        {"A?.TXT", "a.txt", true},  // "?" at the end of a part may take nothing
        {"A?B.TXT", "ab.txt", false},
        {"A??.*", "abc.dsk", true},
        {"A??.*", "abcd.dsk", false},
        {"*.D?K", "x.dsk", true},
        {"*.D?K", "x.dk", false},
        {"*.??", "x.c", true},
        {"*.??", "x", true},
        {"AB*XYZ.DSK", "abcdef.dsk", true},  // after "*" the part is not looked at
        {"AB*.DSK", "xabc.dsk", false},
        {"VERYLONGNAME.DSK", "verylongname.dsk", true},
        {"VERYLONGNAME.DSK", "verylongnam.dsk", false},
        {"README", "readme.", true},
        // Cyrillic without regard to case: "ПРОБА.*" in code page 866
        // against the UTF-8 host name "проба.txt".
        {"\x8F\x90\x8E\x81\x80.*", "\xD0\xBF\xD1\x80\xD0\xBE\xD0\xB1\xD0\xB0.txt", true},
        {"\xD0\x9F*", "\xD0\xBF\xD1\x80\xD0\xBE\xD0\xB1\xD0\xB0", true},
        {"\xD0\x9F*", "\xD0\xB0\xD1\x80", false},
        {"?", "\xD1\x91", true},  // one letter, two UTF-8 bytes
    };
    for (const Case& c : cases) {
        EXPECT_EQ(dos_wildcard_match(c.pattern, c.name), c.match) << c.pattern << " vs " << c.name;
    }
}

TEST(ShortDisplayName, FitsEightDotThree) {
    struct Case {
        const char* host;
        const char* shown;
    };
    const Case cases[] = {
        {"readme.txt", "readme.txt"},
        {"README.TXT", "README.TXT"},
        {"Makefile", "Makefile"},
        {"verylongname.txt", "verylon~.txt"},
        {"name.html", "name.htm"},
        {"report.final.txt", "report_~.txt"},
        {"a.b.c", "a_b.c"},
        {"archive.tar.gz", "archive~.gz"},
        {"trailing.", "trailing"},
        {"..", ".."},
        {"\xD0\xBF\xD1\x80\xD0\xBE\xD0\xB1\xD0\xB0.txt", "\xAF\xE0\xAE\xA1\xA0.txt"},  // проба.txt
        {"\xD0\x94\xD0\xBB\xD0\xB8\xD0\xBD\xD0\xBD\xD0\xBE\xD0\xB5\xD0\xB8\xD0\xBC\xD1\x8F.dsk",
         "\x84\xAB\xA8\xAD\xAD\xAE\xA5~.dsk"},  // Длинноеимя.dsk
        {"\xE6\x97\xA5.txt", "_.txt"},  // no code page 866 letter
        {"bad\x1b[31m.txt", "bad_[31m.txt"},  // no control bytes reach the screen
        {"caf\xE9", "caf_"},
    };
    for (const Case& c : cases) {
        const std::string shown = short_display_name(c.host);
        EXPECT_EQ(shown, c.shown) << c.host;
        EXPECT_LE(shown.size(), 12u) << c.host;
    }
}

}  // namespace
