// The closing message in its two forms.
#include <gtest/gtest.h>

#include "qlxlat/messages.h"

namespace {

using namespace xlat;

// One expected result of make_message: screen is the window line, which must fit in room bytes,
// and stream is the same message with the argument never shortened or converted.
struct MessageCase {
    const char* format;
    std::string arg;
    std::size_t room;
    std::string screen;
    std::string stream;
};

// The last two cases sit on either side of the shortening limit: "File(s) '" and "' not found!"
// take 21 of the 48 bytes, so a 27-byte name fits whole, while a 28-byte name would need 49 and
// becomes "..." plus its last 24 bytes.
const MessageCase kCases[] = {
    {kMsgDone, "", 48, "Translate operation compleet!", "Translate operation compleet!"},
    {kMsgTooMany, "ignored", 48, "Select too many files", "Select too many files"},
    {kMsgTooSmall, "a.txt", 48, "File 'a.txt' too small", "File 'a.txt' too small"},
    // UTF-8 Cyrillic becomes code page 866 on the screen only: "письмо"
    {kMsgCantOpen, "\xD0\xBF\xD0\xB8\xD1\x81\xD1\x8C\xD0\xBC\xD0\xBE", 48,
     "Can't open file '\xAF\xA8\xE1\xEC\xAC\xAE'",
     "Can't open file '\xD0\xBF\xD0\xB8\xD1\x81\xD1\x8C\xD0\xBC\xD0\xBE'"},
    {kMsgNotFound, "a\x1b\x0e" "b\n", 48, "File(s) 'a??b?' not found!",
     "File(s) 'a\x1b\x0e" "b\n' not found!"},
    // 21 fixed cells, "..." and the last 24 bytes of the name fill 48
    {kMsgNotFound, "/home/user/texts/letters/very-long.txt", 48,
     "File(s) '...ts/letters/very-long.txt' not found!",
     "File(s) '/home/user/texts/letters/very-long.txt' not found!"},
    {kMsgNotFound, "abcdefghijklmnopqrstuvwxyz0", 48, "File(s) 'abcdefghijklmnopqrstuvwxyz0' not found!",
     "File(s) 'abcdefghijklmnopqrstuvwxyz0' not found!"},
    {kMsgNotFound, "abcdefghijklmnopqrstuvwxyz01", 48, "File(s) '...efghijklmnopqrstuvwxyz01' not found!",
     "File(s) 'abcdefghijklmnopqrstuvwxyz01' not found!"},
};

TEST(Messages, ScreenAndStreamForms)
{
    for (const MessageCase& c : kCases) {
        // Every case passes true as the third argument, so only that setting is checked here.
        const XlatMessage m = make_message(c.format, c.arg, true, c.room);
        // The table has no case labels, so a failure prints the format and argument instead.
        EXPECT_EQ(m.screen, c.screen) << c.format << " " << c.arg;
        EXPECT_EQ(m.stream, c.stream) << c.format << " " << c.arg;
        // This holds for every case, including the converted and shortened arguments, not only the
        // ones whose expected text is shown.
        EXPECT_LE(m.screen.size(), c.room);
    }
}

}  // namespace
