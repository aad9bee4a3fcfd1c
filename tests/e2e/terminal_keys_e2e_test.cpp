// Keys as a real terminal sends them reach the program as the PC BIOS
// gives them: tmux types each key with the sequence its terminal type
// uses, key-echo shows the bytes the platform layer handed out.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tmux_session.h"

namespace e2e {
namespace {

struct KeyCase {
    std::string tmux_key;  // tmux's name of the key
    std::string bytes;     // what key_read gives, as key-echo shows it
};

const KeyCase kKeys[] = {
    {"F1", "[00 3B]"},   {"F2", "[00 3C]"},    {"F3", "[00 3D]"},    {"F4", "[00 3E]"},
    {"F5", "[00 3F]"},   {"F6", "[00 40]"},    {"F7", "[00 41]"},    {"F8", "[00 42]"},
    {"F9", "[00 43]"},   {"F10", "[00 44]"},   {"M-F1", "[00 68]"},  {"M-F2", "[00 69]"},
    {"M-F5", "[00 6C]"}, {"M-F9", "[00 70]"},  {"M-F10", "[00 71]"}, {"Up", "[00 48]"},
    {"Down", "[00 50]"}, {"Left", "[00 4B]"},  {"Right", "[00 4D]"}, {"Home", "[00 47]"},
    {"End", "[00 4F]"},  {"PPage", "[00 49]"}, {"NPage", "[00 51]"}, {"IC", "[00 52]"},
    {"DC", "[00 53]"},   {"Enter", "[0D]"},    {"Tab", "[09]"},      {"BSpace", "[08]"},
    {"a", "[61]"},       {"Z", "[5A]"},        {"Escape", "[1B]"},
};

class TerminalKeys : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(tmux_available()) << "the end-to-end tests need tmux"; }
    void TearDown() override { tmux_kill(session); }
    TmuxSession session;
};

TEST_F(TerminalKeys, EachKeyArrivesAsTheBiosGivesIt) {
    // tmux speaks the sequences of the terminal type it announces.
    for (const char* terminal_type : {"tmux-256color", "screen"}) {
        SCOPED_TRACE(terminal_type);
        TmuxOptions options;
        options.terminal_type = terminal_type;
        ASSERT_EQ(tmux_start(session, shell_word(KEY_ECHO), options), 0);
        ASSERT_TRUE(tmux_wait_for_text(session, "key-echo ready")) << tmux_capture(session);
        std::string expected;
        for (const KeyCase& k : kKeys) {
            // One key at a time, so that each one is seen whole (ESC alone
            // in particular, which only the short escape delay tells apart).
            ASSERT_EQ(tmux_send_keys(session, {k.tmux_key}), 0);
            expected += k.bytes;
            EXPECT_TRUE(tmux_wait_until(session,
                                        [&](const std::string& screen) {
                                            std::string shown;
                                            for (char c : screen) {
                                                if (c != '\n') shown += c;
                                            }
                                            return shown.find(expected) != std::string::npos;
                                        }))
                << k.tmux_key << "\n"
                << tmux_capture(session);
        }
        ASSERT_EQ(tmux_send_keys(session, {"q"}), 0);
        EXPECT_EQ(tmux_wait_exit(session), 0);
        tmux_kill(session);
    }
}

TEST_F(TerminalKeys, KeysTypedTogetherAreSplitApart) {
    ASSERT_EQ(tmux_start(session, shell_word(KEY_ECHO)), 0);
    ASSERT_TRUE(tmux_wait_for_text(session, "key-echo ready"));
    ASSERT_EQ(tmux_send_keys(session, {"F1", "x", "M-F10", "Up", "DC", "y"}), 0);
    EXPECT_TRUE(tmux_wait_for_text(session, "[00 3B][78][00 71][00 48][00 53][79]"))
        << tmux_capture(session);
    ASSERT_EQ(tmux_send_keys(session, {"q"}), 0);
    EXPECT_EQ(tmux_wait_exit(session), 0);
}

TEST_F(TerminalKeys, CyrillicLettersArriveAsCodePage866) {
    ASSERT_EQ(tmux_start(session, shell_word(KEY_ECHO)), 0);
    ASSERT_TRUE(tmux_wait_for_text(session, "key-echo ready"));
    ASSERT_EQ(tmux_send_text(session, "ЖжЁ"), 0);
    EXPECT_TRUE(tmux_wait_for_text(session, "[86][A6][F0]")) << tmux_capture(session);
    ASSERT_EQ(tmux_send_keys(session, {"q"}), 0);
    EXPECT_EQ(tmux_wait_exit(session), 0);
}

}  // namespace
}  // namespace e2e
