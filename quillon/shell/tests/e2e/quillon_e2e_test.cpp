// The file manager in a real terminal (tmux, 80 x 25 and 80 x 24): the
// welcome window, the Drive menu, an image file opened by name, both
// panels, Tab, the quit question, and the shell's own screen back with
// status 0; F1 shows help over the panels and ESC gives them back; F9
// gives the user a shell and `exit` brings the panels back; F12's Volume
// menu renames a file; a terminal made too small takes no keys until it
// is large again.
//
// Keys go one at a time, each after the screen has answered the one
// before: the program discards keys typed ahead at every key wait.  The
// image name is the exception: it goes in one write, as a paste, and must
// arrive whole.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "quillon/disk/options_file.h"
#include "quillon/rt11/tests/volume_check.h"
#include "quillon/shell/tests/partitioned_image.h"
#include "quillon/shell/tools/demo_volume.h"
#include "tests/e2e/tmux_session.h"

namespace {

namespace fs = std::filesystem;

const std::string kQuillon = std::string(QUILLON_BIN_DIR) + "/quillon";
const std::string kUserLine = "USER-SCREEN-LINE";

bool contains(const std::string& screen, const std::string& text) {
    return screen.find(text) != std::string::npos;
}

// The screen without the clock's row, whose minutes may turn meanwhile.
std::string without_clock(const std::string& screen) {
    std::string out;
    std::size_t start = 0;
    while (start <= screen.size()) {
        const std::size_t end = std::min(screen.find('\n', start), screen.size());
        const std::string line = screen.substr(start, end - start);
        if (!contains(line, "Quillon Ver. 3.1")) {
            out += line + "\n";
        }
        start = end + 1;
    }
    return out;
}

std::vector<uint8_t> file_bytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void sleep_ms(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

struct TerminalSize {
    int columns;
    int rows;
};

class QuillonE2e : public ::testing::TestWithParam<TerminalSize> {
protected:
    void SetUp() override {
        if (!e2e::tmux_available()) {
            GTEST_SKIP() << "tmux is not installed";
        }
        std::random_device random;
        root_ = fs::temp_directory_path() / ("qle2e." + std::to_string(random()));
        ASSERT_TRUE(fs::create_directories(root_ / "config" / "quillon"));
        ASSERT_EQ(write_file_bytes((root_ / "demo.dsk").string(), demo_volume_bytes()), 0);
        remember_image("demo.dsk");
        start_in(root_, "echo " + kUserLine + "; ");
    }

    // The options in a configuration folder of the test's own, so the file
    // beside the program is neither read nor written; they remember the
    // image's name.
    void remember_image(const std::string& name) {
        OptionsValues values = options_current();
        values.image_name = name;
        ASSERT_EQ(write_file_bytes((root_ / "config" / "quillon" / "quillon.ini").string(), options_encode(values)),
                  0);
    }

    // Starts the program in `folder`, after the shell words `before`.
    void start_in(const fs::path& folder, const std::string& before) {
        e2e::TmuxOptions options;
        options.columns = GetParam().columns;
        options.rows = GetParam().rows;
        options.environment.push_back("XDG_CONFIG_HOME=" + (root_ / "config").string());
        options.environment.push_back("COMSPEC=/bin/sh");
        options.environment.push_back("PS1=shell$ ");
        const std::string command = "cd " + e2e::shell_word(folder.string()) + "; " + before +
                                    e2e::shell_word(kQuillon) + "; echo QUILLON-RC=$?; read done";
        ASSERT_EQ(e2e::tmux_start(session_, command, options), 0);
    }

    void TearDown() override {
        e2e::tmux_kill(session_);
        std::error_code ignored;
        fs::remove_all(root_, ignored);
    }

    std::string screen() const { return e2e::tmux_capture(session_); }

    // Sends one key and waits until the screen (with its colours) shows
    // something else.
    void key(const std::string& name) {
        const std::string before = e2e::tmux_capture_with_attributes(session_);
        ASSERT_EQ(e2e::tmux_send_keys(session_, {name}), 0);
        ASSERT_TRUE(e2e::tmux_wait_until(
            session_,
            [&](const std::string&) { return e2e::tmux_capture_with_attributes(session_) != before; },
            10000))
            << "no answer to " << name << "\n"
            << screen();
    }

    void wait_for(const std::string& text) {
        ASSERT_TRUE(e2e::tmux_wait_for_text(session_, text, 10000)) << text << "\n" << screen();
    }

    // The screen comes back to `before` (a picture without the clock).
    void expect_screen_back(const std::string& before) {
        EXPECT_TRUE(e2e::tmux_wait_until(session_, [&](const std::string& s) {
            return without_clock(s) == before;
        })) << screen();
    }

    // F10, Yes to the quit question, and the program's end with status 0.
    void quit() {
        key("F10");
        wait_for("Quit Quillon?");
        key("Enter");
        wait_for("QUILLON-RC=0");
    }

    // From the start to both panels, the RT panel showing the demo volume:
    // any key at the welcome, "--File--" in the Drive menu, and the image
    // name, pasted or remembered.
    void open_demo_volume(bool type_name) {
        wait_for("WELCOME!");
        key("Enter");
        wait_for("Select RT-11 work disk or image-disk file:");
        key("Down");
        key("Down");
        key("Enter");
        wait_for("Enter file name");
        if (type_name) {
            ASSERT_EQ(e2e::tmux_send_text(session_, "demo.dsk"), 0);
            wait_for("│ demo.dsk ");
        }
        key("Enter");
        wait_for("8 File(s)");
        wait_for("F7MkDir");
    }

    // Starts the program again, leaving its process number in a file so
    // that a test reaches it and not the shell around it; the number.
    std::string start_with_pid_file() {
        e2e::tmux_kill(session_);
        e2e::TmuxOptions options;
        options.columns = GetParam().columns;
        options.rows = GetParam().rows;
        options.environment.push_back("XDG_CONFIG_HOME=" + (root_ / "config").string());
        fs::remove(root_ / "quillon.pid");
        const std::string command = "cd " + e2e::shell_word(root_.string()) + "; echo " + kUserLine +
                                    "; sh -c 'echo $$ > quillon.pid; exec " + e2e::shell_word(kQuillon) +
                                    "'; echo QUILLON-RC=$?; read done";
        if (e2e::tmux_start(session_, command, options) != 0) return "";
        std::string pid;
        for (int tries = 0; tries < 100 && pid.empty(); ++tries) {
            std::ifstream(root_ / "quillon.pid") >> pid;
            if (pid.empty()) sleep_ms(50);
        }
        return pid;
    }

    fs::path root_;
    e2e::TmuxSession session_;
};

TEST_P(QuillonE2e, OpenBrowseAndQuit) {
    open_demo_volume(true);
    const std::string panels = screen();
    EXPECT_EQ(e2e::tmux_query(session_, "#{alternate_on}"), "1");
    EXPECT_FALSE(contains(panels, kUserLine)) << panels;
    EXPECT_TRUE(contains(panels, "RT-11 PANEL")) << panels;
    EXPECT_TRUE(contains(panels, "MS-DOS PANEL")) << panels;
    EXPECT_TRUE(contains(panels, "║README.TXT│     1  │21-May-90│   14  ║")) << panels;
    EXPECT_TRUE(contains(panels, "║SWAP  .SYS│    27 P│09-Jan-85│  117  ║")) << panels;
    EXPECT_TRUE(contains(panels, "8 File(s)  119 Block(s)  667 Free")) << panels;
    EXPECT_TRUE(contains(panels, "demo    .dsk")) << panels;

    key("Tab");
    wait_for("F7Init");
    key("Down");
    key("End");
    key("Tab");
    wait_for("F7MkDir");
    key("F10");
    wait_for("Quit Quillon?");
    key("Enter");

    wait_for("QUILLON-RC=0");
    const std::string after = screen();
    EXPECT_EQ(e2e::tmux_query(session_, "#{alternate_on}"), "0");
    EXPECT_TRUE(contains(after, kUserLine)) << after;
    EXPECT_TRUE(contains(after, "Quillon Ver. 3.1")) << after;
    EXPECT_FALSE(contains(after, "RT-11 PANEL")) << after;
}

TEST_P(QuillonE2e, TheRememberedImageNameOpensWithEnter) {
    open_demo_volume(false);
    EXPECT_TRUE(contains(screen(), "GAMES .DSK")) << screen();
    key("Tab");
    wait_for("F7Init");
    quit();
}

// A disk of three partitions named in the Drive menu: the partition menu
// lists each with its size and volume id, or that it has no directory;
// Down and Enter take the second, whose files the RT panel shows.
TEST_P(QuillonE2e, APartitionedImageAsksWhichPartition) {
    write_partitioned_image(root_ / "big.dsk", kThreePartitionBlocks,
                            {{"SYSTEM", {{"SYS.TXT", std::vector<uint8_t>(700, 's')}}},
                             {"WORK", {{"WORK.TXT", std::vector<uint8_t>(1500, 'w')}}},
                             {"", {}}});
    wait_for("WELCOME!");
    key("Enter");
    wait_for("Select RT-11 work disk or image-disk file:");
    key("Down");
    key("Down");
    key("Enter");
    wait_for("Enter file name");
    ASSERT_EQ(e2e::tmux_send_text(session_, "big.dsk"), 0);
    wait_for("│ big.dsk ");
    key("Enter");
    wait_for(" Partition ");
    const std::string menu = screen();
    EXPECT_TRUE(contains(menu, "Partition   0  65535 blocks  SYSTEM")) << menu;
    EXPECT_TRUE(contains(menu, "Partition   1  65535 blocks  WORK")) << menu;
    EXPECT_TRUE(contains(menu, "Partition   2   3000 blocks  no RT-11 directory")) << menu;
    key("Down");
    key("Enter");
    wait_for("WORK  .TXT");
    wait_for("1 File(s)");
    EXPECT_FALSE(contains(screen(), "SYS   .TXT")) << screen();
    EXPECT_FALSE(contains(screen(), " Partition ")) << screen();
    quit();
}

TEST_P(QuillonE2e, HelpOverThePanelsAndEscapeGivesThemBack) {
    open_demo_volume(false);
    const std::string before = without_clock(screen());
    key("F1");
    wait_for("RT QUICK HELP");
    EXPECT_TRUE(contains(screen(), "MS-DOS PANEL")) << screen();
    key("Escape");
    ASSERT_TRUE(e2e::tmux_wait_for_text_gone(session_, "RT QUICK HELP", 10000)) << screen();
    expect_screen_back(before);

    quit();
}

TEST_P(QuillonE2e, TheShellAndExitBringThePanelsBack) {
    open_demo_volume(false);
    const std::string before = without_clock(screen());
    key("F9");
    wait_for("Type EXIT to return to QUILLON...");
    EXPECT_EQ(e2e::tmux_query(session_, "#{alternate_on}"), "0");
    EXPECT_TRUE(contains(screen(), kUserLine)) << screen();
    ASSERT_EQ(e2e::tmux_send_text(session_, "exit"), 0);
    ASSERT_EQ(e2e::tmux_send_keys(session_, {"Enter"}), 0);
    wait_for("MS-DOS PANEL");
    expect_screen_back(before);

    quit();
}

TEST_P(QuillonE2e, EscapeAtTheWelcomeEndsAtOnce) {
    wait_for("WELCOME!");
    ASSERT_EQ(e2e::tmux_send_keys(session_, {"Escape"}), 0);
    wait_for("QUILLON-RC=0");
    EXPECT_EQ(e2e::tmux_query(session_, "#{alternate_on}"), "0");
    EXPECT_FALSE(contains(screen(), "Session ended.")) << screen();
}

TEST_P(QuillonE2e, ControlCLeavesTheTerminalAsItWas) {
    open_demo_volume(false);
    ASSERT_EQ(e2e::tmux_send_keys(session_, {"C-c"}), 0);
    wait_for("QUILLON-RC=0");
    EXPECT_EQ(e2e::tmux_query(session_, "#{alternate_on}"), "0");
    EXPECT_TRUE(contains(screen(), kUserLine)) << screen();
    EXPECT_FALSE(contains(screen(), "Session ended.")) << screen();
}

// The number of times a process has given up the processor so far: each
// time it slept, and each time it was made to wait for its turn.
long context_switches(const std::string& pid) {
    std::ifstream in("/proc/" + pid + "/status");
    long total = 0;
    int found = 0;
    std::string line;
    while (std::getline(in, line)) {
        for (const char* field : {"voluntary_ctxt_switches:", "nonvoluntary_ctxt_switches:"}) {
            if (line.rfind(field, 0) == 0) {
                total += std::atol(line.c_str() + std::strlen(field));
                ++found;
            }
        }
    }
    return found == 2 ? total : -1;
}

TEST_P(QuillonE2e, TerminationSignalsLeaveTheTerminalAsItWas) {
    for (const char* signal : {"TERM", "HUP"}) {
        SCOPED_TRACE(signal);
        const std::string pid = start_with_pid_file();
        ASSERT_FALSE(pid.empty());
        open_demo_volume(false);
        ASSERT_EQ(std::system(("kill -" + std::string(signal) + " " + pid).c_str()), 0);
        wait_for("QUILLON-RC=0");
        EXPECT_EQ(e2e::tmux_query(session_, "#{alternate_on}"), "0");
        EXPECT_TRUE(contains(screen(), kUserLine)) << screen();
    }
}

// Waiting for a key at the panels, with the clock on the screen and the
// RT panel's Alt key bar following the key, the program sleeps: it wakes
// for a key, a signal, a new terminal size or the clock's next minute.
TEST_P(QuillonE2e, WaitingAtThePanelsTheProgramSleeps) {
    const std::string pid = start_with_pid_file();
    ASSERT_FALSE(pid.empty());
    open_demo_volume(false);
    key("Tab");
    wait_for("F7Init");
    for (const char* panel : {"RT-11", "DOS"}) {
        SCOPED_TRACE(panel);
        const long before = context_switches(pid);
        ASSERT_GE(before, 0);
        sleep_ms(3000);
        // Three seconds of a wait that woke every few tens of milliseconds
        // would be some hundred; a minute may turn meanwhile.
        EXPECT_LE(context_switches(pid) - before, 4);
        key("Tab");
    }
    quit();
}

// Another program writes the image while quillon waits in the shell (F9):
// a copy made afterwards takes its place from the directory on the disk,
// so the other program's file keeps its blocks and its entry.
TEST_P(QuillonE2e, CopyAfterTheImageChangedUnderneathKeepsTheOtherFile) {
    // The DOS panel lists a folder holding only the file to copy, and the
    // options name the image by its full path.
    e2e::tmux_kill(session_);
    ASSERT_TRUE(fs::create_directory(root_ / "dos"));
    const std::vector<uint8_t> text(1500, 'n');
    ASSERT_EQ(write_file_bytes((root_ / "dos" / "new.txt").string(), text), 0);
    remember_image((root_ / "demo.dsk").string());
    start_in(root_ / "dos", "");
    open_demo_volume(false);

    key("F9");
    wait_for("Type EXIT to return to QUILLON...");
    // The other program: OTHER.DAT in the first free area of the volume.
    std::vector<VolumeItem> items = demo_volume_items();
    const std::vector<uint8_t> other(5 * 512, 'o');
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (items[i].free_blocks == 12) {
            VolumeItem added;
            added.name = "OTHER";
            added.extension = "DAT";
            added.data = other;
            items[i].free_blocks = 7;
            items.insert(items.begin() + static_cast<std::ptrdiff_t>(i), added);
            break;
        }
    }
    ASSERT_EQ(write_file_bytes((root_ / "demo.dsk").string(), build_rt_volume(kDemoVolumeBlocks, 4, items)), 0);
    ASSERT_EQ(e2e::tmux_send_text(session_, "exit"), 0);
    ASSERT_EQ(e2e::tmux_send_keys(session_, {"Enter"}), 0);
    wait_for("MS-DOS PANEL");

    // The DOS panel is active: ".." and then new.txt.
    wait_for("F7MkDir");
    key("Down");
    key("F5");
    wait_for("NEW   .TXT");
    wait_for(" 10 File(s)");
    quit();

    const VolumeCheck check = check_volume_file(root_ / "demo.dsk", kDemoVolumeBlocks);
    ASSERT_EQ(check.problem, "");
    const std::vector<uint8_t> image = read_image(root_ / "demo.dsk");
    bool other_found = false;
    bool new_found = false;
    for (const CheckedEntry& entry : check.entries) {
        if (entry.name == "OTHER.DAT") {
            other_found = true;
            EXPECT_EQ(image_blocks(image, entry.start, 5), other);
        }
        if (entry.name == "NEW.TXT") {
            new_found = true;
            std::vector<uint8_t> expected = text;
            expected.resize(3 * 512, 0);
            EXPECT_EQ(image_blocks(image, entry.start, 3), expected);
        }
    }
    EXPECT_TRUE(other_found) << volume_listing(check);
    EXPECT_TRUE(new_found) << volume_listing(check);
}

// F12 in the RT panel opens the Volume menu; Rename offers the cursor
// file's name, and the new one reaches the image: the same entry, blocks
// and bytes under the other name.
TEST_P(QuillonE2e, TheVolumeMenuRenamesAFile) {
    open_demo_volume(false);
    key("Tab");
    wait_for("F7Init");
    const VolumeCheck before = check_volume_file(root_ / "demo.dsk", kDemoVolumeBlocks);
    ASSERT_EQ(before.problem, "");
    key("F12");
    wait_for("Volume");
    EXPECT_TRUE(contains(screen(), "Unprotect")) << screen();
    key("Enter");
    wait_for("Rename to");
    EXPECT_TRUE(contains(screen(), "README.TXT")) << screen();
    ASSERT_EQ(e2e::tmux_send_text(session_, "notes.txt"), 0);
    wait_for("notes.txt");
    key("Enter");
    wait_for("║NOTES .TXT│     1  │21-May-90│   14  ║");
    quit();

    const VolumeCheck after = check_volume_file(root_ / "demo.dsk", kDemoVolumeBlocks);
    ASSERT_EQ(after.problem, "");
    ASSERT_EQ(after.entries.size(), before.entries.size());
    const std::vector<uint8_t> image = read_image(root_ / "demo.dsk");
    for (std::size_t i = 0; i < after.entries.size(); ++i) {
        const CheckedEntry& old = before.entries[i];
        const CheckedEntry& now = after.entries[i];
        EXPECT_EQ(now.name, old.name == "README.TXT" ? "NOTES.TXT" : old.name);
        EXPECT_EQ(now.start, old.start);
        EXPECT_EQ(now.length, old.length);
        EXPECT_EQ(now.status, old.status);
    }
    EXPECT_EQ(image_blocks(image, 14, 1), image_blocks(demo_volume_bytes(), 14, 1));
}

// The delete key and the Enter that would answer its question, typed while
// the terminal is too small and shows only its request for a larger one,
// reach nothing: the file stays, on screen and in the image, and the
// panels come back as they were.  The cursor stands on GAMES.DSK, where
// an Enter that got through after all would open the volume inside it.
TEST_P(QuillonE2e, KeysTypedWhileTheTerminalIsTooSmallAreDropped) {
    open_demo_volume(false);
    key("Tab");
    wait_for("F7Init");
    for (int i = 0; i < 6; ++i) {
        key("Down");
    }
    ASSERT_TRUE(contains(e2e::tmux_capture_with_attributes(session_), "\x1b[46mGAMES .DSK")) << screen();
    const std::string before = without_clock(screen());
    const std::vector<uint8_t> image = file_bytes(root_ / "demo.dsk");
    ASSERT_FALSE(image.empty());

    ASSERT_EQ(e2e::tmux_resize(session_, 60, 20), 0);
    wait_for("Please make it at least 80 x 24.");
    // Nothing on the screen answers these keys; the pauses give a program
    // that took them the time to open its question and to wait on it.
    ASSERT_EQ(e2e::tmux_send_keys(session_, {"F8"}), 0);
    sleep_ms(300);
    ASSERT_EQ(e2e::tmux_send_keys(session_, {"Enter"}), 0);
    sleep_ms(300);
    EXPECT_TRUE(contains(screen(), "Please make it at least 80 x 24.")) << screen();

    ASSERT_EQ(e2e::tmux_resize(session_, GetParam().columns, GetParam().rows), 0);
    ASSERT_TRUE(e2e::tmux_wait_until(session_, [&](const std::string& s) { return without_clock(s) == before; }))
        << screen();
    // And stays so: no key typed while small comes out late.
    sleep_ms(500);
    EXPECT_EQ(without_clock(screen()), before);
    EXPECT_TRUE(contains(e2e::tmux_capture_with_attributes(session_), "\x1b[46mGAMES .DSK")) << screen();
    EXPECT_TRUE(file_bytes(root_ / "demo.dsk") == image) << "the image was written";

    // Keys reach the program again: Enter opens the volume inside GAMES.DSK.
    key("Enter");
    wait_for("TETRIS.SAV");
    key("Escape");
    wait_for("GAMES .DSK");
    quit();
}

TEST_P(QuillonE2e, ControlCWhileTheTerminalIsTooSmallEndsTheProgram) {
    open_demo_volume(false);
    ASSERT_EQ(e2e::tmux_resize(session_, 60, 20), 0);
    wait_for("Please make it at least 80 x 24.");
    ASSERT_EQ(e2e::tmux_send_keys(session_, {"C-c"}), 0);
    wait_for("QUILLON-RC=0");
    EXPECT_EQ(e2e::tmux_query(session_, "#{alternate_on}"), "0");
    EXPECT_TRUE(contains(screen(), kUserLine)) << screen();
}

INSTANTIATE_TEST_SUITE_P(Sizes, QuillonE2e,
                         ::testing::Values(TerminalSize{80, 25}, TerminalSize{80, 24}),
                         [](const ::testing::TestParamInfo<TerminalSize>& info) {
                             return std::to_string(info.param.columns) + "x" +
                                    std::to_string(info.param.rows);
                         });

}  // namespace
