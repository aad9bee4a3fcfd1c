// The options file: the first start, foreign files, values no drive can
// have, the image name, and where the file lives when the program's own
// folder cannot be written.
#include <cstdlib>
#include <filesystem>

#include "platform/bios_data.h"
#include "quillon/disk/drive_params.h"
#include "quillon/disk/media_state.h"
#include "quillon/disk/options_file.h"
#include "quillon/disk/tests/disk_test_support.h"
#include "quillon/disk/tests/options/options_fixture.h"
#include "quillon/disk/work_disk.h"

namespace {

using OptionsFileTest = OptionsTest;

// Checks every value a restore without a usable file must leave: drive A 80 tracks, 2 heads, 10
// sectors, drive B 40 tracks, the external BIOS, the XT model, and the work disk on drive A over
// all its 80 x 2 x 10 = 1600 blocks from block 0.
void expect_defaults()
{
    EXPECT_EQ(drive_params[0].tracks, 80);
    EXPECT_EQ(drive_params[0].heads, 2);
    EXPECT_EQ(drive_params[0].sectors, 10);
    EXPECT_EQ(drive_params[0].layout, kLayoutSequential);
    EXPECT_EQ(drive_params[1].tracks, 40);
    EXPECT_EQ(drive_params[1].heads, 2);
    EXPECT_EQ(drive_params[1].sectors, 10);
    EXPECT_EQ(drive_params[1].layout, kLayoutSequential);
    EXPECT_EQ(bios_type, kBiosExternal);
    EXPECT_EQ(computer_type, kComputerXT);
    EXPECT_EQ(work_disk.kind, kDiskDriveA);
    EXPECT_EQ(work_disk.tracks, 80);
    EXPECT_EQ(work_disk.heads, 2);
    EXPECT_EQ(work_disk.sectors, 10);
    EXPECT_EQ(work_disk.layout, kLayoutSequential);
    EXPECT_EQ(work_disk.disk_blocks, 1600);
    EXPECT_EQ(work_disk.volume_blocks, 1600);
    EXPECT_EQ(work_disk.base_block, 0);
}

// Values that differ from every default, so that a restore that read
// nothing shows.
void set_odd_values()
{
    drive_params[0] = {40, 1, 9, kLayoutInterleaved};
    drive_params[1] = {80, 1, 9, kLayoutInterleaved};
    bios_type = kBiosInternal;
    computer_type = kComputerAT;
    work_disk.image_name = "D:\\DISKS\\WORK.DSK";
}

// With no file in either folder, restore fills in the defaults and writes them to the program
// folder only, never creating the configuration file.
TEST_F(OptionsFileTest, FirstStartWritesTheDefaultsByteForByte)
{
    set_odd_values();
    // The name is set to the one the default file holds, so the byte comparison below holds
    // whichever name the rewrite takes.
    work_disk.image_name = "C:\\RTFILE.LOG";
    restore_options();
    expect_defaults();
    const std::vector<uint8_t> written = read_whole_file(program_file());
    // 11 words of 2 bytes each, then the 13 characters of "C:\RTFILE.LOG" with no terminator: 22 +
    // 13 = 35.
    EXPECT_EQ(written.size(), 35u);
    EXPECT_EQ(written, default_options_bytes());
    EXPECT_FALSE(std::filesystem::exists(config_file()));
}

TEST_F(OptionsFileTest, StartUpTakesTheMediaStateAndTheMachineModel)
{
    // The media state byte for drive A in the BIOS data area is what start-up must keep in
    // saved_media_state.
    platform::bda_write(platform::kBdaMediaStateA, 0x97);
    options_start_up();
    EXPECT_EQ(saved_media_state, 0x97);
    // The file says XT; the machine's model byte decides.
    EXPECT_EQ(read_whole_file(program_file()), default_options_bytes());
    // The model byte belongs to the machine running the test, so either result is accepted: 0xFC
    // gives AT, any other byte XT.
    const bool at_class = platform::machine_model_byte() == 0xFC;
    EXPECT_EQ(computer_type, at_class ? kComputerAT : kComputerXT);
    // Start-up also gives the work disk drive A's default geometry, 80 x 2 x 10 blocks.
    EXPECT_EQ(work_disk.disk_blocks, 1600);
}

TEST_F(OptionsFileTest, SavedValuesComeBack)
{
    set_odd_values();
    save_options();
    // Each enum goes out as a word: the interleaved layout, the internal BIOS and the AT model are
    // all written as 1.
    EXPECT_EQ(read_whole_file(program_file()),
              options_bytes({0xF274, 40, 1, 9, 1, 80, 1, 9, 1, 1, 1}, "D:\\DISKS\\WORK.DSK"));
    // Defaults and a scribbled work disk in memory, so every value checked below can only have
    // come from the file.
    default_options();
    work_disk.image_name = "X";
    work_disk.kind = kDiskDriveB;
    work_disk.base_block = 100;
    work_disk.volume_blocks = 20;
    restore_options();
    EXPECT_EQ(drive_params[0].tracks, 40);
    EXPECT_EQ(drive_params[0].heads, 1);
    EXPECT_EQ(drive_params[0].sectors, 9);
    EXPECT_EQ(drive_params[0].layout, kLayoutInterleaved);
    EXPECT_EQ(drive_params[1].tracks, 80);
    EXPECT_EQ(drive_params[1].layout, kLayoutInterleaved);
    EXPECT_EQ(bios_type, kBiosInternal);
    EXPECT_EQ(computer_type, kComputerAT);
    EXPECT_EQ(work_disk.image_name, "D:\\DISKS\\WORK.DSK");
}

TEST_F(OptionsFileTest, RestoreWhileDriveBIsTheWorkDiskTakesDriveAGeometry)
{
    // The file gives drive A 77 tracks, 1 head, 9 sectors, interleaved, and drive B its defaults.
    write_whole_file(program_file(), options_bytes({0xF274, 77, 1, 9, 1, 40, 2, 10, 0, 0, 0}, "A.DSK"));
    work_disk.kind = kDiskDriveB;
    work_disk.tracks = 40;
    work_disk.base_block = 300;  // a logical disk is mounted
    work_disk.volume_blocks = 50;
    // Restore keeps drive B as the work disk but gives it drive A's geometry from the file and
    // drops the logical disk: 77 x 1 x 9 = 693 blocks from block 0.
    restore_options();
    EXPECT_EQ(work_disk.kind, kDiskDriveB);
    expect_work_disk_geometry({77, 1, 9, kLayoutInterleaved});
}

struct ForeignCase {
    const char* what;
    std::vector<uint8_t> bytes;
};

TEST_F(OptionsFileTest, ForeignOrImpossibleFilesGiveTheDefaultsAndAreRewritten)
{
    // The rejected values bound what a file may hold: tracks 1 to 255, heads 1 to 2, sectors 1 to
    // 63, and the layout, BIOS type and model each 0 or 1 over the whole word; the magic must be
    // 0xF274 in little-endian order, and all 11 words must be there (the short case has 10).
    const ForeignCase cases[] = {
        {"empty", {}},
        {"one byte", {0x74}},
        {"byte-swapped magic", options_bytes({0x74F2, 80, 2, 10, 0, 40, 2, 10, 0, 0, 0}, "A")},
        {"text", {'[', 'o', 'p', 't', 'i', 'o', 'n', 's', ']', '\n'}},
        {"cut short in its words", options_bytes({0xF274, 40, 1, 9, 1, 80, 1, 9, 1, 1}, "")},
        {"no tracks", options_bytes({0xF274, 0, 2, 10, 0, 40, 2, 10, 0, 0, 0}, "A")},
        {"256 tracks", options_bytes({0xF274, 80, 2, 10, 0, 256, 2, 10, 0, 0, 0}, "A")},
        {"negative tracks", options_bytes({0xF274, 0xFFB0, 2, 10, 0, 40, 2, 10, 0, 0, 0}, "A")},
        {"no heads", options_bytes({0xF274, 80, 0, 10, 0, 40, 2, 10, 0, 0, 0}, "A")},
        {"three heads", options_bytes({0xF274, 80, 2, 10, 0, 40, 3, 10, 0, 0, 0}, "A")},
        {"no sectors", options_bytes({0xF274, 80, 2, 0, 0, 40, 2, 10, 0, 0, 0}, "A")},
        {"64 sectors", options_bytes({0xF274, 80, 2, 10, 0, 40, 2, 64, 0, 0, 0}, "A")},
        {"layout 2", options_bytes({0xF274, 80, 2, 10, 2, 40, 2, 10, 0, 0, 0}, "A")},
        {"layout in the high byte", options_bytes({0xF274, 80, 2, 10, 0, 40, 2, 10, 0x100, 0, 0}, "A")},
        {"bios type 2", options_bytes({0xF274, 80, 2, 10, 0, 40, 2, 10, 0, 2, 0}, "A")},
        {"computer type -1", options_bytes({0xF274, 80, 2, 10, 0, 40, 2, 10, 0, 0, 0xFFFF}, "A")},
    };
    for (const ForeignCase& c : cases) {
        SCOPED_TRACE(c.what);
        write_whole_file(program_file(), c.bytes);
        // Odd values, the default name and drive B in memory, so expect_defaults shows the restore
        // reset each of them, the work disk back to drive A included.
        set_odd_values();
        work_disk.image_name = "C:\\RTFILE.LOG";
        work_disk.kind = kDiskDriveB;
        restore_options();
        expect_defaults();
        EXPECT_EQ(read_whole_file(program_file()), default_options_bytes());
    }
}

TEST_F(OptionsFileTest, UnusualButPossibleValuesAreTakenAsTheyAre)
{
    // The edges of the accepted ranges: 255 tracks and 63 sectors on drive A, 1 track and 1 sector
    // on drive B.
    write_whole_file(program_file(), options_bytes({0xF274, 255, 1, 63, 0, 1, 2, 1, 1, 1, 0}, "B.DSK"));
    restore_options();
    EXPECT_EQ(drive_params[0].tracks, 255);
    EXPECT_EQ(drive_params[0].sectors, 63);
    EXPECT_EQ(drive_params[1].tracks, 1);
    EXPECT_EQ(drive_params[1].sectors, 1);
    EXPECT_EQ(drive_params[1].layout, kLayoutInterleaved);
    EXPECT_EQ(bios_type, kBiosInternal);
    EXPECT_EQ(computer_type, kComputerXT);
    // 255 x 1 x 63 blocks; the file is not rewritten.
    EXPECT_EQ(work_disk.disk_blocks, 255 * 63);
    EXPECT_EQ(read_whole_file(program_file()),
              options_bytes({0xF274, 255, 1, 63, 0, 1, 2, 1, 1, 1, 0}, "B.DSK"));
}

struct NameCase {
    const char* what;
    std::string stored;    // bytes after the words
    std::string expected;  // the name in memory afterwards
};

TEST_F(OptionsFileTest, TheImageNameIsOneTextLine)
{
    // The name runs to the first line end, carriage return or zero byte, and is cut to 4095
    // characters (4100 stored give 4095); a name that ends up empty leaves the one in memory
    // alone.
    const NameCase cases[] = {
        {"empty keeps the name in memory", "", "KEPT.DSK"},
        {"plain", "C:\\RT\\DISK.DSK", "C:\\RT\\DISK.DSK"},
        {"a line end ends it", "/tmp/a.dsk\nrest", "/tmp/a.dsk"},
        {"carriage return and line end", "A.DSK\r\n", "A.DSK"},
        {"a zero byte ends it", std::string("A.DSK\0junk", 10), "A.DSK"},
        {"only a line end keeps the name", "\n", "KEPT.DSK"},
        {"a name of hundreds of characters", "/" + std::string(300, 'p') + "/a.dsk",
         "/" + std::string(300, 'p') + "/a.dsk"},
        {"a path as long as Linux takes", std::string(4095, 'x'), std::string(4095, 'x')},
        {"cut after that", std::string(4100, 'x'), std::string(4095, 'x')},
    };
    for (const NameCase& c : cases) {
        SCOPED_TRACE(c.what);
        write_whole_file(program_file(), options_bytes({0xF274, 80, 2, 10, 0, 40, 2, 10, 0, 0, 0}, c.stored));
        work_disk.image_name = "KEPT.DSK";
        restore_options();
        EXPECT_EQ(work_disk.image_name, c.expected);
    }
}

// A long name is written whole behind the words, where a short one always
// stood, and comes back whole.
TEST_F(OptionsFileTest, ALongImageNameIsSavedAndComesBack)
{
    set_odd_values();
    // The name grows by 26 characters from 8 until it reaches 1000, giving 1022, then 1031 with
    // "/work.dsk".
    std::string name = "/home/me";
    while (name.size() < 1000)
        name += "/a folder with a long name";
    name += "/work.dsk";
    work_disk.image_name = name;
    save_options();
    EXPECT_EQ(read_whole_file(program_file()), options_bytes({0xF274, 40, 1, 9, 1, 80, 1, 9, 1, 1, 1}, name));
    work_disk.image_name = "X";
    restore_options();
    EXPECT_EQ(work_disk.image_name, name);
    EXPECT_EQ(drive_params[0].tracks, 40);
}

TEST_F(OptionsFileTest, AnUnwritableProgramFolderMovesTheFileToTheConfigurationFolder)
{
    // The program's folder is a plain file here, so nothing can be made in
    // it, whoever runs the test.
    std::filesystem::remove_all(dir.path / "program");
    // A plain file named like the program folder, so the program file can neither be read nor
    // created there.
    write_whole_file(dir.path / "program", {'x'});
    // Restore finds no file, takes the defaults and writes them to the configuration file instead.
    restore_options();
    expect_defaults();
    EXPECT_EQ(read_whole_file(config_file()), default_options_bytes());

    // Drive B's tracks go to 80 only for the save and back to 40 in memory, so the 80 after
    // restore proves the file in the configuration folder is read back.
    drive_params[1].tracks = 80;
    save_options();
    drive_params[1].tracks = 40;
    restore_options();
    EXPECT_EQ(drive_params[1].tracks, 80);
}

TEST_F(OptionsFileTest, TheConfigurationFolderIsReadFirstAndWrittenWhileItHasTheFile)
{
    // The configuration folder is not made by SetUp; it must exist here for that file to be
    // written.
    std::filesystem::create_directories(config_file().parent_path());
    write_whole_file(program_file(), options_bytes({0xF274, 80, 2, 10, 0, 40, 2, 10, 0, 0, 0}, "PROGRAM"));
    write_whole_file(config_file(), options_bytes({0xF274, 80, 2, 10, 0, 80, 1, 9, 1, 0, 0}, "CONFIG"));
    // With a file in both places, the one in the configuration folder wins: its name and drive B's
    // single head come back.
    restore_options();
    EXPECT_EQ(work_disk.image_name, "CONFIG");
    EXPECT_EQ(drive_params[1].heads, 1);

    work_disk.image_name = "SAVED";
    // The save goes to the configuration file and leaves the program file byte for byte as it was.
    save_options();
    EXPECT_EQ(read_whole_file(config_file()),
              options_bytes({0xF274, 80, 2, 10, 0, 80, 1, 9, 1, 0, 0}, "SAVED"));
    EXPECT_EQ(read_whole_file(program_file()),
              options_bytes({0xF274, 80, 2, 10, 0, 40, 2, 10, 0, 0, 0}, "PROGRAM"));
}

TEST_F(OptionsFileTest, AFileThatCannotBeWrittenAnywhereIsIgnored)
{
    std::filesystem::remove_all(dir.path / "program");
    // Both the program folder and the configuration folder are plain files, so no options file can
    // be made in either place.
    write_whole_file(dir.path / "program", {'x'});
    write_whole_file(dir.path / "config", {'x'});
    // The defaults still come back, and neither plain file is touched.
    restore_options();
    expect_defaults();
    EXPECT_EQ(read_whole_file(dir.path / "program"), std::vector<uint8_t>{'x'});
    EXPECT_EQ(read_whole_file(dir.path / "config"), std::vector<uint8_t>{'x'});
}

struct LocationCase {
    const char* xdg;   // nullptr: unset
    const char* home;  // nullptr: unset
    std::string expected;
};

TEST_F(OptionsFileTest, TheConfigurationFolderComesFromTheEnvironment)
{
    // The old values are copied into strings, since the setenv and unsetenv calls below may change
    // what these getenv pointers show.
    const char* const old_xdg = std::getenv("XDG_CONFIG_HOME");
    const char* const old_home = std::getenv("HOME");
    const std::string saved_xdg = old_xdg ? old_xdg : "";
    const std::string saved_home = old_home ? old_home : "";
    // An absolute XDG_CONFIG_HOME is used as it is; an empty or relative one, like an unset one,
    // falls back to HOME's .config; with neither set the configuration path is empty.
    const LocationCase cases[] = {
        {"/xdg", "/home/u", "/xdg/quillon/quillon.ini"},
        {"", "/home/u", "/home/u/.config/quillon/quillon.ini"},
        {"relative/xdg", "/home/u", "/home/u/.config/quillon/quillon.ini"},
        {nullptr, "/home/u", "/home/u/.config/quillon/quillon.ini"},
        {nullptr, nullptr, ""},
    };
    for (const LocationCase& c : cases) {
        SCOPED_TRACE(c.expected);
        if (c.xdg)
            setenv("XDG_CONFIG_HOME", c.xdg, 1);
        else
            unsetenv("XDG_CONFIG_HOME");
        if (c.home)
            setenv("HOME", c.home, 1);
        else
            unsetenv("HOME");
        options_set_location("/opt/quillon/quillon.ini");
        // The program path is taken as given, whatever the environment holds.
        EXPECT_EQ(options_location.program_file, "/opt/quillon/quillon.ini");
        EXPECT_EQ(options_location.config_file, c.expected);
    }
    // The environment goes back to how it was, so later tests see the original values.
    if (old_xdg)
        setenv("XDG_CONFIG_HOME", saved_xdg.c_str(), 1);
    else
        unsetenv("XDG_CONFIG_HOME");
    if (old_home)
        setenv("HOME", saved_home.c_str(), 1);
    else
        unsetenv("HOME");
}

}  // namespace

namespace {

// The image file choices behind the name: nothing while they are the start
// values (so the file is what it always was), else a zero byte - where a
// reader that knows only the name stops - and three words.
TEST_F(OptionsFileTest, TheContainerAndPartitionAreKeptBehindTheName)
{
    // Behind the name come a zero byte, the container as a word (none 0, flat 1, RX01 2, RX02 3,
    // ImageDisk 4) and the partition as 32 bits, low byte first: 0x12345 gives 45 23 01 00.
    const struct {
        const char* what;
        std::optional<RtContainerKind> container;
        uint32_t partition;
        std::vector<uint8_t> behind;
    } cases[] = {
        {"start values", std::nullopt, 0, {}},
        {"a partition", std::nullopt, 3, {0, 0, 0, 3, 0, 0, 0}},
        {"flat", RtContainerKind::flat, 1, {0, 1, 0, 1, 0, 0, 0}},
        {"RX01, a partition past 65535", RtContainerKind::rx01, 0x12345, {0, 2, 0, 0x45, 0x23, 0x01, 0}},
        {"RX02", RtContainerKind::rx02, 0, {0, 3, 0, 0, 0, 0, 0}},
        {"ImageDisk", RtContainerKind::imd, 0, {0, 4, 0, 0, 0, 0, 0}},
    };
    const std::vector<uint16_t> words = {0xF274, 80, 2, 10, 0, 40, 2, 10, 0, 0, 0};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        work_disk.image_name = "D:\\BIG.DSK";
        work_disk.container_choice = c.container;
        work_disk.image_partition = c.partition;
        save_options();
        std::vector<uint8_t> expected = options_bytes(words, "D:\\BIG.DSK");
        expected.insert(expected.end(), c.behind.begin(), c.behind.end());
        EXPECT_EQ(read_whole_file(program_file()), expected);

        // Other values in memory, so the restore must take each of them from the file.
        work_disk.image_name = "X";
        work_disk.container_choice = RtContainerKind::rx02;
        work_disk.image_partition = 99;
        restore_options();
        EXPECT_EQ(work_disk.image_name, "D:\\BIG.DSK");
        EXPECT_EQ(work_disk.container_choice, c.container);
        EXPECT_EQ(work_disk.image_partition, c.partition);
    }
}

TEST_F(OptionsFileTest, ChoicesNotThereWholeReadAsTheStartValues)
{
    // Only a zero byte followed by all 7 bytes with a known container counts: 4 bytes, container
    // 5, or a line end in front of them all read as no container and partition 0, while the name
    // before them is still read.
    const struct {
        const char* what;
        std::vector<uint8_t> behind;
    } cases[] = {
        {"none: a file of an older version", {}},
        {"cut short", {0, 4, 0, 1}},
        {"a container there is not", {0, 5, 0, 1, 0, 0, 0}},
        {"no zero byte in front", {'\n', 4, 0, 1, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<uint8_t> bytes = options_bytes({0xF274, 80, 2, 10, 0, 40, 2, 10, 0, 0, 0}, "A.DSK");
        bytes.insert(bytes.end(), c.behind.begin(), c.behind.end());
        write_whole_file(program_file(), bytes);
        work_disk.container_choice = RtContainerKind::rx02;
        work_disk.image_partition = 99;
        restore_options();
        EXPECT_EQ(work_disk.image_name, "A.DSK");
        EXPECT_EQ(work_disk.container_choice, std::nullopt);
        EXPECT_EQ(work_disk.image_partition, 0u);
    }
}

}  // namespace
