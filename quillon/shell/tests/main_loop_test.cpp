// The main loop's turns between the panels, and the whole program from
// start-up to the sign-off, against the headless screen.
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/headless.h"
#include "quillon/disk/work_disk.h"
#include "quillon/dospanel/dos_panel.h"
#include "quillon/dospanel/panel_sort.h"
#include "quillon/rt11/rt_directory.h"
#include "quillon/shell/main_loop.h"
#include "quillon/shell/panel_frame.h"
#include "quillon/shell/quillon_program.h"
#include "shell_fixture.h"
#include "uikit/screen.h"

namespace {

// What the screen showed once the main loop had taken all its keys.
struct LoopView {
    bool looked = false;
    ListView dos;
    ListView rt;
    std::string key_row;
};

class MainLoop : public ShellTest {
protected:
    // Runs the main loop over the keys; the first time it waits with none
    // left, keeps both list areas and the key bar, then quits (F10, Enter).
    LoopView run_main_loop(const std::string& keys) {
        LoopView view;
        platform::headless_set_idle_hook([&] {
            if (view.looked) {
                return;
            }
            view.looked = true;
            view.dos = read_list(kPanelDos);
            view.rt = read_list(kPanelRt);
            view.key_row = platform::headless_row_text(24);
            platform::headless_push_scan(kF10);
            platform::headless_push_keys("\r");
        });
        platform::headless_push_keys(keys);
        main_loop(dos_count, rt_count);
        platform::headless_set_idle_hook(nullptr);
        return view;
    }
};

TEST_F(MainLoop, DecliningTheQuitFromTheRtPanelMakesTheDosPanelActive) {
    use_image("demo.dsk", kDemoVolumeBlocks, demo_volume_items());
    make_file("a.txt", 1);
    load_dos();

    // Tab to the RT panel, down one line, F10, and No (ESC) to the question.
    const LoopView view = run_main_loop("\t" + scan_key(kDown) + scan_key(kF10) + "\x1b");
    ASSERT_TRUE(view.looked);
    EXPECT_EQ(view.dos.cursor_row, 0);
    EXPECT_EQ(view.rt.cursor_row, -1);
    EXPECT_NE(view.key_row.find("F7MkDir"), std::string::npos) << view.key_row;
}

TEST_F(MainLoop, TabTakesTurnsAndTheRtBarShowsInTheRtPanel) {
    use_image("demo.dsk", kDemoVolumeBlocks, demo_volume_items());
    make_file("a.txt", 1);
    load_dos();

    const LoopView view = run_main_loop("\t\t\t");
    EXPECT_EQ(view.rt.cursor_row, 0);
    EXPECT_EQ(view.dos.cursor_row, -1);
    EXPECT_NE(view.key_row.find("F7Init"), std::string::npos) << view.key_row;
}

TEST_F(MainLoop, EnterOnAVolumeFileMakesTheRtPanelActiveOnIt) {
    use_image("demo.dsk", kDemoVolumeBlocks, demo_volume_items());
    ASSERT_EQ(write_file_bytes(path("other.dsk").string(), build_rt_volume(60, 1, numbered_files(5))), 0);
    make_file("a.txt", 1);
    dos_panel.sort_mode = kRtSortName;
    load_dos();
    ASSERT_EQ(dos_panel.entries[2].name, "other.dsk");

    const LoopView view = run_main_loop(scan_key(kDown) + scan_key(kDown) + "\r");
    EXPECT_EQ(view.rt.cursor_row, 0);
    EXPECT_EQ(view.rt.rows[4], rt_panel.line_text[4]);
    EXPECT_EQ(rt_panel.lines[4].display_name, "F04.DAT");
    EXPECT_EQ(view.dos.cursor_row, -1);
    EXPECT_NE(view.key_row.find("F7Init"), std::string::npos) << view.key_row;
}

TEST_F(MainLoop, AnRtPanelThatFailedToLoadIsTriedAgainOnTab) {
    make_file("a.txt", 1);
    load_dos();
    // The image exists only once the panel was found empty.
    ASSERT_EQ(write_file_bytes(path("late.dsk").string(), demo_volume_bytes()), 0);
    ASSERT_EQ(disk_open_image(path("late.dsk").string()), 0);
    work_disk.kind = kDiskImage;
    rt_count = -1;

    int seen = -1;
    bool looked = false;
    platform::headless_set_idle_hook([&] {
        if (looked) {
            return;
        }
        looked = true;
        seen = rt_count;
        platform::headless_push_scan(kF10);
        platform::headless_push_keys("\r");
    });
    platform::headless_push_keys("\t");
    main_loop(dos_count, rt_count);
    platform::headless_set_idle_hook(nullptr);
    EXPECT_EQ(seen, 11);
}

class WholeProgram : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        // Keep the user's own options folder out of it.
        setenv("XDG_CONFIG_HOME", path("config").string().c_str(), 1);
        window_close(dos_panel_window);
        window_close(rt_panel_window);
        open_headless_screen();
        line.program_directory = scratch_.path.string();
        line.environment = {"HOME=/nowhere", "COMSPEC=/bin/sh"};
    }
    void TearDown() override {
        unsetenv("XDG_CONFIG_HOME");
        ShellTest::TearDown();
    }
    CommandLine line;
};

TEST_F(WholeProgram, EscapeAtTheWelcomeEndsWithTheScreenBack) {
    put_text_raw(0, 0, "the user's screen", 0x07);
    platform::headless_push_keys("\x1b");
    EXPECT_EQ(quillon_program(line), 0);
    EXPECT_EQ(platform::headless_row_text(0).substr(0, 17), "the user's screen");
    EXPECT_EQ(platform::headless_row_text(3).find("RT-11 PANEL"), std::string::npos);
    // The options were read, and written with the defaults.
    EXPECT_EQ(std::filesystem::file_size(path("quillon.ini")), 35u);
}

TEST_F(WholeProgram, OpensAnImageBrowsesAndQuits) {
    ASSERT_EQ(write_file_bytes(path("demo.dsk").string(), demo_volume_bytes()), 0);
    put_text_raw(0, 0, "the user's screen", 0x07);

    std::string panels;
    std::string summary;
    bool looked = false;
    platform::headless_set_idle_hook([&] {
        // The Drive menu and the name line wait for keys too: look only
        // once the RT panel is active.
        if (looked || platform::headless_row_text(24).find("F7Init") == std::string::npos) {
            return;
        }
        looked = true;
        panels = platform::headless_screen_text();
        summary = platform::headless_row_text(22);
        platform::headless_push_scan(kF10);
        platform::headless_push_keys("\r");
    });
    // Any key at the welcome, "--File--", the image's name, then Tab.
    platform::headless_push_keys("x" + scan_key(kDown) + scan_key(kDown) + "\rdemo.dsk\r\t");
    EXPECT_EQ(quillon_program(line), 0);
    platform::headless_set_idle_hook(nullptr);

    ASSERT_TRUE(looked);
    EXPECT_NE(panels.find("Quillon Ver. 3.1"), std::string::npos) << panels;
    EXPECT_NE(panels.find("README.TXT"), std::string::npos) << panels;
    EXPECT_NE(panels.find("GAMES .DSK"), std::string::npos) << panels;
    EXPECT_NE(summary.find("8 File(s)"), std::string::npos) << summary;
    // The stop sequence gave the user's screen back.
    EXPECT_EQ(platform::headless_row_text(0).substr(0, 17), "the user's screen");
    EXPECT_EQ(platform::headless_row_text(3).find("RT-11 PANEL"), std::string::npos);
    EXPECT_EQ(program_paths.shell_path, "/bin/sh");
}

TEST_F(WholeProgram, BlackAndWhiteOnRequest) {
    line.words = {"-bw"};
    platform::headless_push_keys("\x1b");
    EXPECT_EQ(quillon_program(line), 0);
    EXPECT_EQ(colour_scheme.mono, 1);
}

}  // namespace
