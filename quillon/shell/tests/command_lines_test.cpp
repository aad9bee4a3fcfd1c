// The exact command lines of the help viewer and the floppy programs.
#include <gtest/gtest.h>

#include <string>

#include "quillon/disk/drive_params.h"
#include "quillon/disk/work_disk.h"
#include "quillon/shell/command_lines.h"
#include "uikit/colour_scheme.h"

namespace {

// Each path is wrapped in single quotes, an embedded quote becomes the sequence '\'', and the mono
// word is "-bw" or nothing between two blanks; every case ends by sending output to "> nul".
TEST(CommandLinesTest, HelpViewer) {
    struct Case {
        std::string viewer;
        bool mono;
        std::string help;
        std::string line;
    };
    const Case cases[] = {
        // With colours an empty word: two blanks after the viewer.
        {"/opt/ql/qlview", false, "/opt/ql/quillon.hlp",
         "'/opt/ql/qlview'  '/opt/ql/quillon.hlp' > nul"},
        {"/opt/ql/qlview", true, "/opt/ql/quillon.hlp",
         "'/opt/ql/qlview' -bw '/opt/ql/quillon.hlp' > nul"},
        // Blanks, quotes and shell characters stay inside one word.
        {"/my tools/it's/qlview", false, "/my tools/it's/quillon.hlp",
         "'/my tools/it'\\''s/qlview'  '/my tools/it'\\''s/quillon.hlp' > nul"},
        {"/x/$(rm -rf ~)/qlview", true, "/x/a;b/quillon.hlp",
         "'/x/$(rm -rf ~)/qlview' -bw '/x/a;b/quillon.hlp' > nul"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(help_command_line(c.viewer, c.mono, c.help), c.line);
    }
}

// A 121-character directory shows the line is not cut to a fixed length: both paths appear whole.
TEST(CommandLinesTest, HelpLineIsBuiltInFullHoweverLong) {
    const std::string dir = "/" + std::string(120, 'd');
    const std::string line = help_command_line(dir + "/qlview", false, dir + "/quillon.hlp");
    EXPECT_EQ(line, "'" + dir + "/qlview'  '" + dir + "/quillon.hlp' > nul");
    EXPECT_GT(line.size(), 123u);
}

TEST(CommandLinesTest, FloppyPrograms) {
    struct Case {
        FloppyProgramArgs args;
        std::string line;
    };
    // Fields are drive, tracks, heads, AT, own driver and mono, giving /a, /b and /n; a flag that
    // is off leaves two blanks instead, so with none seven blanks come before "> nul": two for
    // each flag and one separator.
    const Case cases[] = {
        // Colour, XT, the machine's diskette service, 80 tracks, 2 heads,
        // drive A:: seven blanks before "> nul".
        {{'A', 80, 2, false, false, false}, "'/opt/ql/qlprep' A: -t:80 -h:2       > nul"},
        // Drive B: of 40 tracks and 2 heads on an AT with the own driver,
        // in colour.
        {{'B', 40, 2, true, true, false}, "'/opt/ql/qlprep' B: -t:40 -h:2 /a /b   > nul"},
        {{'A', 80, 1, false, false, true}, "'/opt/ql/qlprep' A: -t:80 -h:1     /n > nul"},
        {{'B', 80, 2, true, true, true}, "'/opt/ql/qlprep' B: -t:80 -h:2 /a /b /n > nul"},
        {{'A', 40, 1, false, true, false}, "'/opt/ql/qlprep' A: -t:40 -h:1   /b   > nul"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(floppy_command_line("/opt/ql/qlprep", c.args), c.line);
    }
}

// floppy_program_args takes drive, tracks and heads from work_disk and the three flags from
// computer_type, bios_type and colour_scheme.
TEST(CommandLinesTest, FloppyArgumentsComeFromTheWorkDiskAndTheSettings) {
    const WorkDisk saved_disk = WorkDisk{};
    work_disk.kind = kDiskDriveB;
    work_disk.tracks = 40;
    work_disk.heads = 1;
    computer_type = kComputerAT;
    // An external BIOS means no own driver, as this block's expectations show; the internal one
    // below gives own_driver true.
    bios_type = kBiosExternal;
    colour_scheme = kMonochromeScheme;
    FloppyProgramArgs args = floppy_program_args();
    EXPECT_EQ(args.drive, 'B');
    EXPECT_EQ(args.tracks, 40);
    EXPECT_EQ(args.heads, 1);
    EXPECT_TRUE(args.at);
    EXPECT_FALSE(args.own_driver);
    EXPECT_TRUE(args.mono);

    work_disk.kind = kDiskDriveA;
    work_disk.tracks = 80;
    work_disk.heads = 2;
    computer_type = kComputerXT;
    bios_type = kBiosInternal;
    colour_scheme = kColourScheme;
    args = floppy_program_args();
    EXPECT_EQ(args.drive, 'A');
    EXPECT_EQ(args.tracks, 80);
    EXPECT_EQ(args.heads, 2);
    EXPECT_FALSE(args.at);
    EXPECT_TRUE(args.own_driver);
    EXPECT_FALSE(args.mono);

    // Only bios_type and the work disk's kind are set back here, the kind to a default-constructed
    // WorkDisk's; the other globals keep what the second block set.
    bios_type = kBiosExternal;
    work_disk.kind = saved_disk.kind;
}

}  // namespace
