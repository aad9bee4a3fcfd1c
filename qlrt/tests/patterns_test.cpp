// RT-11 wildcards and typed names.
#include <gtest/gtest.h>

#include "qlrt/patterns.h"

namespace {

TEST(QlrtPatterns, MatchNameAndTypeApart)
{
    struct Case {
        const char* pattern;
        const char* name;
        const char* type;
        bool matches;
    };
    const Case cases[] = {
        {"*", "SWAP", "SYS", true},
        {"*", "NOTYPE", "", true},
        {"*.*", "SWAP", "SYS", true},
        {"*.*", "NOTYPE", "", true},
        {"*.SYS", "SWAP", "SYS", true},
        {"*.sys", "SWAP", "SYS", true},       // case does not matter
        {"*.SYS", "SWAP", "SAV", false},
        {"*.SYS", "SYS", "", false},           // the type is matched apart
        {"SWAP.SYS", "SWAP", "SYS", true},
        {"swap.sys", "SWAP", "SYS", true},
        {"SWAP.SY", "SWAP", "SYS", false},
        {"SWAP", "SWAP", "", true},            // a plain name: the file without type
        {"SWAP", "SWAP", "SYS", false},        // ... and no other
        {"SWAP.", "SWAP", "", true},
        {"SWAP.", "SWAP", "SYS", false},
        {"S*", "SWAP", "SYS", true},           // a wildcard name takes any type
        {"S*", "TT", "SYS", false},
        {"*P", "SWAP", "SYS", true},
        {"*A*", "SWAP", "SYS", true},
        {"*A*", "SWOP", "SYS", false},
        {"S%AP.*", "SWAP", "SYS", true},
        {"S?AP.*", "SWAP", "SYS", true},       // ? is a synonym of %
        {"S%AP.*", "SAP", "SYS", false},       // % is exactly one character
        {"%%%%.SYS", "SWAP", "SYS", true},
        {"%%%.SYS", "SWAP", "SYS", false},
        {"%%%%%.SYS", "SWAP", "SYS", false},
        {"*.%", "A", "B", true},
        {"*.%", "A", "", false},
        {"*.*X", "A", "X", true},              // a star may stand for nothing
        {"A*B*C", "ABXBC", "", true},          // the first B is not the one that fits
        {"A*B*C", "AXBYC", "Q", true},
        {"A*BC", "ABCBC", "", true},
        {"A*BC", "ABCBD", "", false},
        {"**", "X", "Y", true},
        {"$*", "$SYS", "", true},
        {"T%ST%.SAV", "TEST1", "SAV", true},
        {"T%ST%.SAV", "TEST12", "SAV", false},
        {"", "A", "", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(qlrt_pattern_matches(c.pattern, c.name, c.type), c.matches)
            << c.pattern << " / " << c.name << "." << c.type;
}

TEST(QlrtPatterns, TypedNames)
{
    struct Case {
        const char* text;
        const char* canonical;  // "" for no name
    };
    const Case cases[] = {
        {"swap.sys", "SWAP.SYS"},
        {"TOOLS.DSK", "TOOLS.DSK"},
        {"A", "A"},
        {"A.", "A"},
        {"ABCDEF.GHI", "ABCDEF.GHI"},
        {"$LOG.$", "$LOG.$"},
        {"X1.Y2", "X1.Y2"},
        {"ABCDEFG.X", ""},
        {"A.WXYZ", ""},
        {".MAC", ""},
        {"", ""},
        {"A B.X", ""},
        {"A.B.C", ""},
        {"A*.X", ""},
        {"A-1.X", ""},
        {"\xD0\xB0.X", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(qlrt_typed_name(c.text), c.canonical) << c.text;
}

}  // namespace
