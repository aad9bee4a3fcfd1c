/*
 * Checks key_decode, which turns the bytes a terminal sends into one key and the number of bytes
 * that key used, against a table of sequences from several terminals. The same table is decoded
 * whole, followed by another key, and cut short, so each entry tests the match, where the sequence
 * ends and the wait for more bytes. The second argument says whether the terminal speaks UTF-8 and
 * the third whether more input may still come; a length of 0 means "wait". Separate cases cover
 * input that stops mid-sequence, ESC before ordinary keys, overlong sequences, non-UTF-8 terminals
 * and malformed UTF-8.
 */
#include "platform/key_decoder.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/keyboard.h"

namespace platform {
namespace {

// Marks a scan code as an extended key by or-ing in kKeyExtended, the form key_decode gives for
// keys that have no character.
constexpr int ext(uint8_t scan) { return kKeyExtended | scan; }

struct Sequence {
    // Only printed when a check fails, to say which terminal's sequence broke.
    const char* terminal;  // where the sequence comes from
    std::string bytes;
    int key;
};

// Whole sequences as terminals send them for one key press.
const Sequence kSequences[] = {
    // Plain bytes.
    {"any", "a", 'a'},
    {"any", "\r", '\r'},
    {"any", "\t", '\t'},
    {"any", "\x7F", '\b'},
    {"any", "\b", '\b'},
    {"any", "\x03", kKeyBreak},
    {"any", std::string(1, '\0'), ext(0x03)},
    // Function keys.
    {"xterm", "\x1BOP", ext(kScanF1)},
    {"xterm", "\x1BOQ", ext(0x3C)},
    {"xterm", "\x1BOR", ext(0x3D)},
    {"xterm", "\x1BOS", ext(0x3E)},
    {"xterm", "\x1B[15~", ext(0x3F)},
    {"xterm", "\x1B[17~", ext(0x40)},
    {"xterm", "\x1B[18~", ext(0x41)},
    {"xterm", "\x1B[19~", ext(0x42)},
    {"xterm", "\x1B[20~", ext(0x43)},
    {"xterm", "\x1B[21~", ext(kScanF10)},
    {"xterm", "\x1B[23~", ext(0x85)},
    {"xterm", "\x1B[24~", ext(0x86)},
    {"vt220, rxvt", "\x1B[11~", ext(kScanF1)},
    {"vt220, rxvt", "\x1B[14~", ext(0x3E)},
    {"linux console", "\x1B[[A", ext(kScanF1)},
    {"linux console", "\x1B[[B", ext(0x3C)},
    {"linux console", "\x1B[[E", ext(0x3F)},
    {"old xterm", "\x1B[1P", ext(kScanF1)},
    // Alt with the function keys.
    {"xterm, tmux", "\x1B[1;3P", ext(kScanAltF1)},
    {"xterm, tmux", "\x1B[1;3Q", ext(0x69)},
    {"xterm, tmux", "\x1B[1;3R", ext(0x6A)},
    {"xterm, tmux", "\x1B[1;3S", ext(0x6B)},
    {"xterm, tmux", "\x1B[15;3~", ext(0x6C)},
    {"xterm, tmux", "\x1B[17;3~", ext(0x6D)},
    {"xterm, tmux", "\x1B[21;3~", ext(kScanAltF10)},
    {"xterm meta key", "\x1B[1;9P", ext(kScanAltF1)},
    {"xterm alt+shift", "\x1B[20;4~", ext(0x70)},
    {"konsole, old xterm", "\x1BO3P", ext(kScanAltF1)},
    {"rxvt", "\x1B\x1B[11~", ext(kScanAltF1)},
    {"rxvt", "\x1B\x1B[21~", ext(kScanAltF10)},
    {"rxvt", "\x1B\x1BOP", ext(kScanAltF1)},
    // Shift and Ctrl with the function keys.
    {"xterm", "\x1B[1;2P", ext(0x54)},
    {"xterm", "\x1B[21;5~", ext(0x67)},
    {"rxvt", "\x1B[11$", ext(0x54)},
    {"rxvt", "\x1B[11^", ext(0x5E)},
    // Cursor keys.
    {"xterm normal", "\x1B[A", ext(kScanUp)},
    {"xterm normal", "\x1B[B", ext(kScanDown)},
    {"xterm normal", "\x1B[C", ext(kScanRight)},
    {"xterm normal", "\x1B[D", ext(kScanLeft)},
    {"xterm application", "\x1BOA", ext(kScanUp)},
    {"xterm application", "\x1BOB", ext(kScanDown)},
    {"xterm application", "\x1BOC", ext(kScanRight)},
    {"xterm application", "\x1BOD", ext(kScanLeft)},
    {"xterm with a modifier", "\x1B[1;5A", ext(kScanUp)},
    // Home, End, PgUp, PgDn, Ins, Del.
    {"xterm", "\x1B[H", ext(kScanHome)},
    {"xterm", "\x1B[F", ext(kScanEnd)},
    {"xterm application", "\x1BOH", ext(kScanHome)},
    {"xterm application", "\x1BOF", ext(kScanEnd)},
    {"tmux, linux console", "\x1B[1~", ext(kScanHome)},
    {"tmux, linux console", "\x1B[4~", ext(kScanEnd)},
    {"rxvt", "\x1B[7~", ext(kScanHome)},
    {"rxvt", "\x1B[8~", ext(kScanEnd)},
    {"any", "\x1B[2~", ext(kScanIns)},
    {"any", "\x1B[3~", ext(kScanDel)},
    {"any", "\x1B[5~", ext(kScanPgUp)},
    {"any", "\x1B[6~", ext(kScanPgDn)},
    {"xterm with a modifier", "\x1B[3;5~", ext(kScanDel)},
    {"xterm", "\x1B[Z", ext(0x0F)},
    // Keypad in application mode.
    {"xterm keypad", "\x1BOM", '\r'},
    {"xterm keypad", "\x1BOp", '0'},
    {"xterm keypad", "\x1BOy", '9'},
    {"xterm keypad", "\x1BOk", '+'},
    // Reports and keys we have no use for are swallowed whole.
    {"focus report", "\x1B[I", kKeyNone},
    {"unknown number", "\x1B[99~", kKeyNone},
    {"private report", "\x1B[?1;2c", kKeyNone},
    // UTF-8 letters become code page 866 bytes.
    {"utf-8", "\xD0\x9F", 0x8F},  // П
    {"utf-8", "\xD1\x8F", 0xEF},  // я
    {"utf-8", "\xD0\x81", 0xF0},  // Ё
    {"utf-8", "\xE2\x82\xAC", kKeyNone},  // euro: not in the code page
};

// Each entry must give its key and use every one of its bytes, including the reports that decode
// to kKeyNone, so nothing of a swallowed sequence is left to be read as keys.
TEST(KeyDecoder, WholeSequences) {
    for (const Sequence& s : kSequences) {
        const KeyDecode d = key_decode(s.bytes, true, true);
        EXPECT_EQ(d.key, s.key) << s.terminal << ": " << testing::PrintToString(s.bytes);
        EXPECT_EQ(d.length, s.bytes.size()) << s.terminal << ": " << testing::PrintToString(s.bytes);
    }
}

// The trailing 'x' proves the decoder stops at the sequence's own end; for "\x1B[A" plus 'x' it
// must use 3 bytes and leave 'x' for the next call.
TEST(KeyDecoder, SequenceFollowedByMoreKeysUsesOnlyItsBytes) {
    for (const Sequence& s : kSequences) {
        const std::string two = s.bytes + "x";
        const KeyDecode d = key_decode(two, true, true);
        EXPECT_EQ(d.key, s.key) << testing::PrintToString(two);
        EXPECT_EQ(d.length, s.bytes.size()) << testing::PrintToString(two);
    }
}

// Skips single bytes and entries starting with an ASCII byte other than ESC, so escape sequences
// and multi-byte UTF-8 letters are checked. For "\x1B[15~" the prefixes "\x1B", "\x1B[", "\x1B[1"
// and "\x1B[15" must each return length 0 while more may come.
TEST(KeyDecoder, EveryProperPrefixOfAnEscapeSequenceWaitsForMore) {
    for (const Sequence& s : kSequences) {
        if (s.bytes.size() < 2 || (s.bytes[0] != '\x1B' && static_cast<uint8_t>(s.bytes[0]) < 0x80)) {
            continue;
        }
        for (std::size_t n = 1; n < s.bytes.size(); ++n) {
            const KeyDecode d = key_decode(s.bytes.substr(0, n), true, true);
            EXPECT_EQ(d.length, 0u) << testing::PrintToString(s.bytes.substr(0, n));
        }
    }
}

struct Unfinished {
    std::string bytes;
    std::size_t length;
    int key;
};

// With the third argument false nothing more will arrive, so the decoder must settle now: a
// leading ESC becomes the ESC key and uses one byte, leaving the rest for later calls, and a
// cut-off UTF-8 lead byte is used up as kKeyNone.
TEST(KeyDecoder, UnfinishedInputWithNothingMoreComingIsTakenAsItStands) {
    const Unfinished kCases[] = {
        {"\x1B", 1, 0x1B},           // the ESC key on its own
        {"\x1B\x1B", 1, 0x1B},       // ESC pressed twice: the first one now
        {"\x1B[", 1, 0x1B},          // ESC, then '[' as its own key
        {"\x1B[1;3", 1, 0x1B},
        {"\x1BO", 1, 0x1B},
        {"\xD0", 1, kKeyNone},       // a letter cut short is dropped
    };
    for (const Unfinished& c : kCases) {
        const KeyDecode d = key_decode(c.bytes, true, false);
        EXPECT_EQ(d.length, c.length) << testing::PrintToString(c.bytes);
        EXPECT_EQ(d.key, c.key) << testing::PrintToString(c.bytes);
    }
}

// A byte that cannot continue a sequence ends the wait: "\x1Bx" is ESC then 'x'. "\x1B\x1Bq" also
// gives ESC with one byte, although "\x1B\x1B" alone waits, since the rxvt Alt prefix needs a
// sequence after it.
TEST(KeyDecoder, EscapeBeforeAnOrdinaryKeyIsTwoKeys) {
    const KeyDecode d = key_decode("\x1Bx", true, true);
    EXPECT_EQ(d.length, 1u);
    EXPECT_EQ(d.key, 0x1B);
    const KeyDecode e = key_decode("\x1B\x1Bq", true, true);
    EXPECT_EQ(e.length, 1u);
    EXPECT_EQ(e.key, 0x1B);
}

// Forty digits after "\x1B[" make the decoder give up and return ESC with one byte even though
// more may come, instead of returning length 0 for ever.
TEST(KeyDecoder, RunawaySequenceDoesNotSwallowInputForever) {
    std::string runaway = "\x1B[";
    runaway += std::string(40, '1');
    const KeyDecode d = key_decode(runaway, true, true);
    EXPECT_EQ(d.length, 1u);
    EXPECT_EQ(d.key, 0x1B);
}

// With UTF-8 off, each high byte is a key by itself, so "\xD0\x9F" gives 0xD0 and one byte.
TEST(KeyDecoder, HighBytesPassThroughWhenTheTerminalIsNotUtf8) {
    const KeyDecode d = key_decode("\xD0\x9F", false, true);
    EXPECT_EQ(d.length, 1u);
    EXPECT_EQ(d.key, 0xD0);
}

// 0xFF cannot start a UTF-8 letter, and a lead byte followed by 'z' has no continuation; both drop
// just one byte so the next call starts at 'z'.
TEST(KeyDecoder, MalformedUtf8IsDroppedAndDecodingResumes) {
    const KeyDecode d = key_decode("\xFFz", true, true);
    EXPECT_EQ(d.length, 1u);
    EXPECT_EQ(d.key, kKeyNone);
    const KeyDecode e = key_decode("\xD0z", true, true);
    EXPECT_EQ(e.length, 1u);
    EXPECT_EQ(e.key, kKeyNone);
}

}  // namespace
}  // namespace platform
