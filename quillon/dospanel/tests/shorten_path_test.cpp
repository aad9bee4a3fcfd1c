// Shortening paths for the path line.
#include <gtest/gtest.h>

#include "quillon/dospanel/shorten_path.h"

namespace {

TEST(ShortenPath, Cases)
{
    const struct {
        std::string path;
        std::size_t width;
        std::string shown;
    } cases[] = {
        {"C:\\", 35, "C:\\"},
        {"C:\\AAAAAAAA\\BBBBBBBB\\CCCCCCCC\\DDDDDDDD", 35, "C:\\...\\DDDDDDDD"},
        // 35 characters exactly stay whole; 36 are shortened.
        {"C:\\AAAAAAAA\\BBBBBBBB\\CCCCCCCC\\DDDDD", 35, "C:\\AAAAAAAA\\BBBBBBBB\\CCCCCCCC\\DDDDD"},
        {"C:\\AAAAAAAA\\BBBBBBBB\\CCCCCCCC\\DDDDDD", 35, "C:\\...\\DDDDDD"},
        {"C:\\AAAAAAAA\\BBBBBBBB\\CCCCCCCC\\DDDDDDDD\\LAST", 35, "C:\\...\\LAST"},
        // A last component too long to follow "C:\..." is left out.
        {"C:\\A\\BBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBB", 35, "C:\\..."},
        {"C:\\BBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBB", 35, "C:\\..."},
        // The longest last component that still fits: 6 + 29 = 35.
        {"D:\\XXXXXXXXXX\\" + std::string(28, 'Z'), 35, "D:\\...\\" + std::string(28, 'Z')},
        {"D:\\XXXXXXXXXX\\" + std::string(29, 'Z'), 35, "D:\\..."},
        // No backslash at all: the first characters.
        {"ABCDEFGHIJ", 4, "ABCD"},
        // Too narrow for "C:\...": the plain cut, never wider than asked.
        {"C:\\LONG\\PATH", 5, "C:\\LO"},
        {"C:\\LONG\\PATH", 2, "C:"},
    };
    for (const auto& c : cases) {
        const std::string shown = shorten_path(c.path, c.width);
        EXPECT_EQ(shown, c.shown) << c.path << " at " << c.width;
        EXPECT_LE(shown.size(), c.width) << c.path;
    }
}

}  // namespace
