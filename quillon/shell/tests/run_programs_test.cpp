// Starting the shell and the sibling programs, with small shell scripts in
// their places that note how they were started.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <string>

#include "platform/headless.h"
#include "platform/video.h"
#include "quillon/disk/drive_params.h"
#include "quillon/disk/work_disk.h"
#include "quillon/shell/program_paths.h"
#include "quillon/shell/run_programs.h"
#include "uikit/dialogs.h"
#include "uikit/screen.h"
#include "tests/support/headless_screen.h"

namespace fs = std::filesystem;

namespace {

std::string read_file(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened yields an empty string, because the stream fails at once.
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string screen_text() {
    return platform::headless_screen_text();
}

void fill_screen(char first, uint8_t attr) {
    for (int row = 1; row <= 25; ++row) {
        for (int column = 1; column <= 80; ++column) {
            // Fills all 80×25 cells with 20 characters cycling along the diagonals from `first`.
            // Screens filled from 'a' and from 'A', with different attributes, therefore differ in
            // every cell.
            put_cell(column, row, static_cast<uint8_t>(first + (column + row) % 20), attr);
        }
    }
}

// Points every sibling program path into a fresh temporary directory, with an XT computer, an
// external BIOS and an empty work disk. It records two screens: user_screen before screen_open,
// and program_screen after the program paints over it.
class RunProgramsTest : public ::testing::Test {
protected:
    void SetUp() override {
        open_headless_screen();
        work_disk = WorkDisk{};
        computer_type = kComputerXT;
        bios_type = kBiosExternal;

        // A random suffix gives each run its own directory.
        dir = fs::temp_directory_path() / ("shell-test-" + std::to_string(std::random_device{}()));
        fs::create_directories(dir);
        program_paths = ProgramPaths{};
        program_paths.help_path = (dir / "quillon.hlp").string();
        program_paths.viewer_path = (dir / "qlview").string();
        program_paths.format_program_path = (dir / "qlprep").string();
        program_paths.dump_program_path = (dir / "qlpeek").string();

        // The user's screen, then the program's own over it.
        fill_screen('a', 0x07);
        user_screen = screen_bytes();
        // screen_open keeps the screen shown at that moment; the shell test later compares that
        // kept copy with user_screen.
        screen_open();
        fill_screen('A', 0x1E);
        program_screen = screen_bytes();
    }

    void TearDown() override {
        // Clears any hook a failed test left behind, which could still refer to that test's
        // locals.
        platform::headless_set_idle_hook(nullptr);
        std::error_code ignored;
        fs::remove_all(dir, ignored);
    }

    // An executable script at `path` that writes its arguments, one a line,
    // into `<path>.args`, and a line to its standard output.
    void script(const std::string& path) const {
        {
            std::ofstream out(path);
            // printf writes each argument on its own line, so an argument with blanks stays one
            // line. "$0.args" puts the file beside the script, wherever it lives.
            out << "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$0.args\"\necho out of the program\n";
        }
        // owner_all replaces the permissions with read, write and execute for the owner, which is
        // enough to exec the script.
        fs::permissions(path, fs::perms::owner_all);
    }

    // Runs `action`; a box it opens is read and answered with Enter.
    std::string box_of(const std::function<void()>& action) {
        std::string box;
        // The hook runs whenever input is awaited. Only its first call, while box is still empty,
        // takes the screen and pushes Enter; later waits are left alone.
        platform::headless_set_idle_hook([&] {
            if (box.empty()) {
                box = screen_text();
                platform::headless_push_keys("\r");
            }
        });
        action();
        platform::headless_set_idle_hook(nullptr);
        return box;
    }

    fs::path dir;
    std::string user_screen;
    std::string program_screen;
};

TEST_F(RunProgramsTest, HelpStartsTheViewerWithTheHelpFile) {
    script(program_paths.viewer_path);
    struct Case {
        bool mono;
        std::string args;
    };
    // Monochrome puts -bw before the help file path. Each argument ends with its own newline.
    const Case cases[] = {
        {false, program_paths.help_path + "\n"},
        {true, "-bw\n" + program_paths.help_path + "\n"},
    };
    for (const Case& c : cases) {
        colour_scheme = c.mono ? kMonochromeScheme : kColourScheme;
        // Removing the last case's file means a viewer that never ran leaves nothing to compare,
        // instead of stale output.
        fs::remove(program_paths.viewer_path + ".args");
        ::testing::internal::CaptureStdout();
        run_help();
        // Its standard output went to the null device.
        EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
        EXPECT_EQ(read_file(program_paths.viewer_path + ".args"), c.args);
        // After the viewer exits, the program's own screen is back byte for byte.
        EXPECT_EQ(screen_bytes(), program_screen);
    }
}

TEST_F(RunProgramsTest, PathsWithBlanksAndQuotesStayWhole) {
    // One directory name holding blanks, a quote, a semicolon and $( ). Every path built on it
    // must reach the script as one literal line.
    const fs::path odd = dir / "my tools" / "it's; $(here)";
    fs::create_directories(odd);
    program_paths.viewer_path = (odd / "qlview").string();
    program_paths.help_path = (odd / "quillon.hlp").string();
    program_paths.dump_program_path = (odd / "qlpeek").string();
    script(program_paths.viewer_path);
    script(program_paths.dump_program_path);
    run_help();
    EXPECT_EQ(read_file(program_paths.viewer_path + ".args"), program_paths.help_path + "\n");
    run_dump();
    // The fixture's defaults, an XT with external BIOS in colour on an empty work disk, give drive
    // A:, 80 tracks, 2 heads and no slash options.
    EXPECT_EQ(read_file(program_paths.dump_program_path + ".args"), "A:\n-t:80\n-h:2\n");
}

TEST_F(RunProgramsTest, LongPathsStillStartTheViewer) {
    // A single path component of 100 'd' characters pushes every path past 100 characters.
    const fs::path deep = dir / std::string(100, 'd');
    fs::create_directories(deep);
    program_paths.viewer_path = (deep / "qlview").string();
    program_paths.help_path = (deep / "quillon.hlp").string();
    script(program_paths.viewer_path);
    run_help();
    EXPECT_EQ(read_file(program_paths.viewer_path + ".args"), program_paths.help_path + "\n");
}

TEST_F(RunProgramsTest, FloppyProgramsGetTheWorkDisk) {
    script(program_paths.format_program_path);
    script(program_paths.dump_program_path);
    struct Case {
        void (*run)();
        const std::string* path;
        uint16_t kind;
        int16_t tracks;
        int16_t heads;
        uint16_t computer;
        uint16_t bios;
        bool mono;
        std::string args;
    };
    // Kind 1 selects B:, and tracks and heads pass through as -t: and -h:. The AT cases with
    // internal BIOS add /a and /b, and monochrome adds /n last.
    const Case cases[] = {
        {run_format, &program_paths.format_program_path, 0, 80, 2, kComputerXT, kBiosExternal, false,
         "A:\n-t:80\n-h:2\n"},
        {run_format, &program_paths.format_program_path, 1, 40, 2, kComputerAT, kBiosInternal, false,
         "B:\n-t:40\n-h:2\n/a\n/b\n"},
        {run_dump, &program_paths.dump_program_path, 0, 80, 1, kComputerXT, kBiosExternal, true,
         "A:\n-t:80\n-h:1\n/n\n"},
        {run_dump, &program_paths.dump_program_path, 1, 80, 2, kComputerAT, kBiosInternal, true,
         "B:\n-t:80\n-h:2\n/a\n/b\n/n\n"},
    };
    for (const Case& c : cases) {
        work_disk.kind = c.kind;
        work_disk.tracks = c.tracks;
        work_disk.heads = c.heads;
        computer_type = c.computer;
        bios_type = c.bios;
        colour_scheme = c.mono ? kMonochromeScheme : kColourScheme;
        fs::remove(*c.path + ".args");
        ::testing::internal::CaptureStdout();
        c.run();
        EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
        EXPECT_EQ(read_file(*c.path + ".args"), c.args);
    }
    // Puts back the BIOS type the fixture set, since the last case left it internal.
    bios_type = kBiosExternal;
}

TEST_F(RunProgramsTest, MissingProgramsAreReported) {
    struct Case {
        void (*run)();
        const char* text;
    };
    // No script exists at any of these paths, so each runner shows an error box. box_of answers it
    // with Enter and keeps its text.
    const Case cases[] = {
        {run_help, "Not found Quillon' HELP program"},
        {run_format, "Not found Quillon' FORMAT program"},
        {run_dump, "Not found Quillon' DUMP program"},
    };
    for (const Case& c : cases) {
        const std::string box = box_of(c.run);
        EXPECT_NE(box.find(c.text), std::string::npos) << box;
        EXPECT_NE(box.find(" Error "), std::string::npos) << box;
        EXPECT_NE(box.find("[  OK  ]"), std::string::npos) << box;
        // The box is gone again.
        EXPECT_EQ(screen_bytes(), program_screen);
    }
}

TEST_F(RunProgramsTest, ShellRunsOnTheUsersScreenAndTheProgramsScreenComesBack) {
    const std::string shell = (dir / "shell").string();
    {
        std::ofstream out(shell);
        out << "#!/bin/sh\necho ran > \"$0.ran\"\n";
    }
    fs::permissions(shell, fs::perms::owner_all);
    program_paths.shell_path = shell;
    set_viewport(10, 10, 20, 12);

    ::testing::internal::CaptureStdout();
    run_shell();
    // Only the prompt reaches standard output, because the script writes to its .ran file instead.
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "Type EXIT to return to QUILLON...\n");
    EXPECT_EQ(read_file(shell + ".ran"), "ran\n");
    EXPECT_EQ(screen_bytes(), program_screen);
    EXPECT_EQ(video.screen_is_open, 1);
    EXPECT_EQ(platform::cursor_shape_get(), 0x2000);
    // The screen the shell left is the user's screen to give back at the
    // end.
    ASSERT_TRUE(video.saved_screen);
    // 4000 bytes are the 80×25 cells, each a character byte and an attribute byte.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(video.saved_screen.get()), 4000), user_screen);
    EXPECT_EQ(platform::headless_beep_count(), 0);
}

TEST_F(RunProgramsTest, ShellThatCannotStartStillComesBack) {
    program_paths.shell_path = (dir / "no-such-shell").string();
    ::testing::internal::CaptureStdout();
    run_shell();  // a box here would wait for a key the test never types
    // The prompt is printed even when the shell fails to start, and the program screen comes back
    // still open.
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "Type EXIT to return to QUILLON...\n");
    EXPECT_EQ(screen_bytes(), program_screen);
    EXPECT_EQ(video.screen_is_open, 1);
}

}  // namespace
