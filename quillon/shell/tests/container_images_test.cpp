// Image files that are not flat, through the file manager's own keys:
// physical-order RX01 / RX02 floppies and ImageDisk images opened with
// "--File--", listed, copied out and into byte for byte (the file on disk
// read back by the tests' own placement); a partitioned disk whose
// partition is picked in the partition menu and initialized alone; a
// choice of container in the options that overrides the guess; and a
// broken ImageDisk file that gets its box and changes nothing.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/headless.h"
#include "quillon/disk/partition_menu.h"
#include "quillon/disk/work_disk.h"
#include "quillon/dospanel/dos_panel.h"
#include "quillon/dospanel/panel_sort.h"
#include "quillon/rt11/rt_directory.h"
#include "quillon/rt11/rt_info.h"
#include "quillon/rt11/rt_reload.h"
#include "quillon/shell/panel_keys.h"
#include "quillon/shell/rt_panel_load.h"
#include "rt11/image_detect.h"
#include "rt11/imd_device.h"
#include "rt11/rt_change.h"
#include "rt11/tests/container_builders.h"
#include "rt11/tests/failing_device.h"
#include "rt11/tests/image_files.h"
#include "rt11/tests/test_volumes.h"
#include "partitioned_image.h"
#include "shell_fixture.h"

namespace {

namespace fs = std::filesystem;

// The Drive menu (F3), "--File--", the name and Enter.
std::string open_by_name(const std::string& name) {
    return scan_key(kF3) + scan_key(kDown) + scan_key(kDown) + "\r" + name + "\r";
}

class ContainerFlow : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        // The work disk before: a flat image of its own.
        use_image("start.dsk", 60, numbered_files(2));
        dos_panel.sort_mode = kRtSortName;
    }

    // The DOS panel's keys to the line of `name` (the panel read afresh).
    std::string to_dos_line(const std::string& name) {
        load_dos();
        std::string keys;
        for (std::size_t i = 0; i < dos_panel.entries.size() && dos_panel.entries[i].name != name; ++i) {
            keys += scan_key(kDown);
        }
        return keys;
    }

    std::vector<std::string> rt_names() const {
        std::vector<std::string> names;
        for (int i = 0; i < rt_count; ++i) {
            if (rt_panel.lines[static_cast<std::size_t>(i)].free_area == 0) {
                names.push_back(rt_panel.lines[static_cast<std::size_t>(i)].display_name);
            }
        }
        return names;
    }

    // The work disk is still start.dsk as SetUp left it.  A name typed
    // for a file that did not open stays in the input line's field, as it
    // always has; ESC in the partition menu gives the name back too.
    void expect_start_disk_kept(bool name_given_back) const {
        EXPECT_EQ(work_disk.kind, kDiskImage);
        EXPECT_EQ(work_disk.image_device.name, path("start.dsk").string());
        if (name_given_back) {
            EXPECT_EQ(work_disk.image_name, "start.dsk");
        }
        EXPECT_EQ(work_disk.image_container.kind, RtContainerKind::flat);
        EXPECT_EQ(work_disk.disk_blocks, 60);
        EXPECT_EQ(rt_names(), (std::vector<std::string>{"F00.DAT", "F01.DAT"}));
    }
};

// ---- Floppy images --------------------------------------------------------

struct FloppyCase {
    const char* what;
    const char* file;
    uint32_t blocks;
    RtContainerKind kind;
    const char* container;  // what RT-INFO names it
    // The image file of a volume, and the volume of an image file, both by
    // the tests' own placement.
    std::function<std::vector<uint8_t>(const std::vector<uint8_t>&)> image;
    std::function<std::vector<uint8_t>(const std::vector<uint8_t>&)> volume_of;
};

void PrintTo(const FloppyCase& c, std::ostream* out) { *out << c.what; }

const FloppyCase kFloppies[] = {
    {"rx01_physical", "rx01.dsk", 494, RtContainerKind::rx01, "RX01 (physical order)",
     [](const std::vector<uint8_t>& v) { return rx_physical_image(v, 128); },
     [](const std::vector<uint8_t>& f) { return rx_volume_of(f, 128); }},
    {"rx02_physical", "rx02.dsk", 988, RtContainerKind::rx02, "RX02 (physical order)",
     [](const std::vector<uint8_t>& v) { return rx_physical_image(v, 256); },
     [](const std::vector<uint8_t>& f) { return rx_volume_of(f, 256); }},
    {"imagedisk_rx02", "rx02.imd", 988, RtContainerKind::imd, "ImageDisk RX02",
     [](const std::vector<uint8_t>& v) { return imd_file(rx_floppy(v, 256)); },
     [](const std::vector<uint8_t>& f) { return rx_volume_of(read_imd_file(f), 256); }},
    {"imagedisk_rx50", "rx50.imd", 800, RtContainerKind::imd, "ImageDisk RX50",
     [](const std::vector<uint8_t>& v) { return imd_file(rx50_floppy(v)); },
     [](const std::vector<uint8_t>& f) { return rx50_volume_of(read_imd_file(f)); }},
};

class FloppyImages : public ContainerFlow, public ::testing::WithParamInterface<FloppyCase> {};

const std::vector<TestFile> kFloppyFiles = {
    {"FIRST.TXT", patterned_bytes(1300, 1)},
    {"SECOND.DAT", patterned_bytes(3 * 512, 2)},
};

TEST_P(FloppyImages, ListCopyOutAndCopyInByteForByte) {
    const FloppyCase& c = GetParam();
    write_whole_file(path(c.file), c.image(engine_volume(c.blocks, kFloppyFiles)));

    run_panel(kPanelRt, open_by_name(path(c.file).string()));
    ASSERT_EQ(work_disk.image_container.kind, c.kind);
    EXPECT_EQ(work_disk.kind, kDiskImage);
    EXPECT_EQ(work_disk.disk_blocks, c.blocks);
    EXPECT_EQ(rt_info_container_lines(), std::vector<std::string>{c.container});
    EXPECT_EQ(rt_names(), (std::vector<std::string>{"FIRST.TXT", "SECOND.DAT"}));

    // Out: the cursor line (FIRST.TXT), F5.
    run_panel(kPanelRt, scan_key(kF5));
    EXPECT_EQ(read_whole_file(path("FIRST.TXT")), block_padded(kFloppyFiles[0].data));

    // In: a DOS file, F5 in the DOS panel.
    const std::vector<uint8_t> added = patterned_bytes(2100, 7);
    write_whole_file(path("new.bin"), added);
    run_panel(kPanelDos, to_dos_line("new.bin") + scan_key(kF5));
    EXPECT_EQ(rt_names(), (std::vector<std::string>{"FIRST.TXT", "SECOND.DAT", "NEW.BIN"}));

    // The image file on disk holds it, read back by the tests' placement.
    const auto volume = std::make_shared<std::vector<uint8_t>>(c.volume_of(read_whole_file(path(c.file))));
    ASSERT_EQ(volume->size(), std::size_t{c.blocks} * 512);
    std::vector<TestFile> expected = kFloppyFiles;
    expected.push_back({"NEW.BIN", added});
    EXPECT_EQ(volume_files(memory_device(volume), c.blocks), expected_files(expected));

    // And the panel, opening the file afresh, reads it back the same.
    run_panel(kPanelRt, open_by_name(path(c.file).string()));
    EXPECT_EQ(rt_names(), (std::vector<std::string>{"FIRST.TXT", "SECOND.DAT", "NEW.BIN"}));
}

// Another program adds a file to the ImageDisk image the panel shows (it
// rewrites the file under a new name): a reload lists it, and a copy into
// the panel's volume afterwards keeps it.
TEST_F(ContainerFlow, AnImageDiskFileRewrittenByAnotherProgramIsListedAndKept) {
    write_whole_file(path("rx50.imd"), imd_file(rx50_floppy(engine_volume(800, kFloppyFiles))));
    run_panel(kPanelRt, open_by_name(path("rx50.imd").string()));
    ASSERT_EQ(work_disk.image_container.kind, RtContainerKind::imd);

    const TestFile other{"OTHER.DAT", patterned_bytes(900, 5)};
    {
        RtVolume elsewhere;
        RtError error;
        ImdProblem problem;
        ASSERT_EQ(rt_open_imd_device(path("rx50.imd").string(), elsewhere.device, error, problem), 0);
        ASSERT_EQ(rt_begin_change(elsewhere, error), 0);
        ASSERT_EQ(add_test_file(elsewhere.device, 800, other, error), 1);
        ASSERT_EQ(rt_end_change(elsewhere, &error), 0);
    }
    rt_reload_panel();
    EXPECT_EQ(rt_names(), (std::vector<std::string>{"FIRST.TXT", "SECOND.DAT", "OTHER.DAT"}));

    const std::vector<uint8_t> added = patterned_bytes(2100, 7);
    write_whole_file(path("new.bin"), added);
    run_panel(kPanelDos, to_dos_line("new.bin") + scan_key(kF5));
    std::vector<TestFile> expected = kFloppyFiles;
    expected.push_back(other);
    expected.push_back({"NEW.BIN", added});
    const auto volume = std::make_shared<std::vector<uint8_t>>(rx50_volume_of(read_imd_file(read_whole_file(path("rx50.imd")))));
    EXPECT_EQ(volume_files(memory_device(volume), 800), expected_files(expected));
}

INSTANTIATE_TEST_SUITE_P(Containers, FloppyImages, ::testing::ValuesIn(kFloppies),
                         [](const auto& info) { return std::string(info.param.what); });

// ---- A partitioned disk ---------------------------------------------------

class PartitionedDisk : public ContainerFlow {
protected:
    void SetUp() override {
        ContainerFlow::SetUp();
        for (uint32_t n = 0; n < 3; ++n) {
            partitions_.push_back({kIds[n],
                                   {{"PART" + std::to_string(n) + ".TXT", patterned_bytes(700 + n * 512, uint8_t(n))},
                                    {"COMMON.DAT", patterned_bytes(1024, uint8_t(10 + n))}}});
        }
        write_partitioned_image(path("big.dsk"), kThreePartitionBlocks, partitions_);
    }

    void expect_partition_kept(uint32_t n) const {
        SCOPED_TRACE(n);
        EXPECT_EQ(partition_files(path("big.dsk"), n), expected_files(partitions_[n].files));
    }

    static constexpr const char* kIds[3] = {"SYSTEM", "WORK", "SCRATCH"};
    std::vector<TestPartition> partitions_;
};

TEST_F(PartitionedDisk, TheMenuPicksThePartitionAndInitializeTouchesOnlyIt) {
    DialogAnswer menu{" Partition ", scan_key(kDown) + "\r", ""};
    run_panel(kPanelRt, open_by_name(path("big.dsk").string()), {}, &menu);
    ASSERT_FALSE(menu.screen.empty()) << "no partition menu";
    // One line a partition: number, size, volume id.
    for (const char* line : {"Partition   0  65535 blocks  SYSTEM", "Partition   1  65535 blocks  WORK",
                             "Partition   2   3000 blocks  SCRATCH"}) {
        EXPECT_NE(menu.screen.find(line), std::string::npos) << line;
    }

    ASSERT_EQ(work_disk.image_container.kind, RtContainerKind::partitioned);
    EXPECT_EQ(work_disk.image_partition, 1u);
    EXPECT_EQ(work_disk.disk_blocks, 65535);
    EXPECT_EQ(rt_names(), (std::vector<std::string>{"PART1.TXT", "COMMON.DAT"}));
    EXPECT_EQ(rt_info_container_lines(),
              (std::vector<std::string>{"partitioned, 3 partitions", "Partition \x1b\x0e" "1\x1b*"}));

    // Out from partition 1: its own COMMON.DAT.
    run_panel(kPanelRt, scan_key(kDown) + scan_key(kF5));
    EXPECT_EQ(read_whole_file(path("COMMON.DAT")), block_padded(partitions_[1].files[1].data));

    // Initialize: partition 1 is empty, the others keep every file.
    run_panel(kPanelRt, scan_key(kF7) + "\r");
    EXPECT_EQ(rt_names(), std::vector<std::string>{});
    EXPECT_EQ(partition_files(path("big.dsk"), 1), (std::map<std::string, std::vector<uint8_t>>{}));
    expect_partition_kept(0);
    expect_partition_kept(2);
}

TEST_F(PartitionedDisk, ThePartitionUsedLastIsOfferedFirst) {
    // As the options file gives it back at start-up.
    work_disk.image_partition = 2;
    run_panel(kPanelRt, open_by_name(path("big.dsk").string()) + "\r");
    EXPECT_EQ(work_disk.image_partition, 2u);
    EXPECT_EQ(rt_names(), (std::vector<std::string>{"PART2.TXT", "COMMON.DAT"}));
}

TEST_F(PartitionedDisk, EscInTheMenuLeavesThePreviousWorkDisk) {
    DialogAnswer menu{" Partition ", "\x1b\x1b", ""};
    run_panel(kPanelRt, open_by_name(path("big.dsk").string()), {}, &menu);
    ASSERT_FALSE(menu.screen.empty());
    expect_start_disk_kept(true);
}

TEST_F(PartitionedDisk, EnterInTheDosPanelAsksThePartitionToo) {
    DialogAnswer menu{" Partition ", scan_key(kEnd) + "\r", ""};
    EXPECT_EQ(run_panel(kPanelDos, to_dos_line("big.dsk") + "\r", {}, &menu), kLeaveForOtherPanel);
    ASSERT_FALSE(menu.screen.empty());
    EXPECT_EQ(work_disk.image_partition, 2u);
    EXPECT_TRUE(fs::equivalent(work_disk.image_name, path("big.dsk")));
    EXPECT_EQ(rt_names(), (std::vector<std::string>{"PART2.TXT", "COMMON.DAT"}));

    // ESC there changes nothing.
    use_image("start.dsk", 60, numbered_files(2));
    DialogAnswer cancelled{" Partition ", "\x1b", ""};
    run_panel(kPanelDos, to_dos_line("big.dsk") + "\r", {}, &cancelled);
    ASSERT_FALSE(cancelled.screen.empty());
    expect_start_disk_kept(true);
}

TEST(PartitionLine, NamesNumberSizeAndVolumeOrItsAbsence) {
    RtPartition partition;
    partition.number = 12;
    partition.blocks = 3000;
    EXPECT_EQ(partition_line(partition), "Partition  12   3000 blocks  no RT-11 directory");
    partition.has_directory = true;
    partition.volume_id = "WORK";
    EXPECT_EQ(partition_line(partition), "Partition  12   3000 blocks  WORK              ");
}

// ---- The container chosen in the options ----------------------------------

TEST_F(ContainerFlow, AChosenContainerOverridesTheGuess) {
    const std::vector<uint8_t> volume = engine_volume(494, kFloppyFiles);
    write_whole_file(path("rx01.dsk"), rx_physical_image(volume, 128));

    // Flat: the physical image's bytes as blocks in order, which hold no
    // directory where a flat volume has it.
    work_disk.container_choice = RtContainerKind::flat;
    DialogAnswer load_error{"[ Abort ]", "\x1b", ""};
    run_panel(kPanelRt, open_by_name(path("rx01.dsk").string()), {}, &load_error);
    EXPECT_EQ(work_disk.image_container.kind, RtContainerKind::flat);
    EXPECT_EQ(work_disk.disk_blocks, 500);  // 256,256 bytes
    EXPECT_FALSE(load_error.screen.empty()) << "no directory box";

    // RX01: as the guess would have it.
    work_disk.container_choice = RtContainerKind::rx01;
    run_panel(kPanelRt, open_by_name(path("rx01.dsk").string()));
    EXPECT_EQ(work_disk.image_container.kind, RtContainerKind::rx01);
    EXPECT_EQ(rt_names(), (std::vector<std::string>{"FIRST.TXT", "SECOND.DAT"}));
}

TEST_F(ContainerFlow, AChosenContainerThatDoesNotFitGivesTheEnginesText) {
    write_whole_file(path("flat.dsk"), engine_volume(100, kFloppyFiles));
    const std::vector<uint8_t> before = read_whole_file(path("flat.dsk"));
    work_disk.container_choice = RtContainerKind::imd;
    RtContainer expected;
    RtError error;
    ASSERT_EQ(rt_open_container(path("flat.dsk").string(), RtContainerKind::imd, expected, error), -1);
    const std::string text = rt_container_error_text(expected, error);

    // Abort in the box, ESC in the Drive menu.
    const std::size_t at = text.find("flat.dsk: byte ");
    ASSERT_NE(at, std::string::npos) << text;
    DialogAnswer box{"flat.dsk: byte ", "\x1b\x1b", ""};
    run_panel(kPanelRt, open_by_name(path("flat.dsk").string()), {}, &box);
    ASSERT_FALSE(box.screen.empty());
    EXPECT_NE(box.screen.find(text.substr(at, text.find(": ", at + 15) - at)), std::string::npos) << box.screen;
    EXPECT_EQ(read_whole_file(path("flat.dsk")), before);
    expect_start_disk_kept(false);
}

// An ImageDisk image whose folder has gone since it was opened: the change
// cannot reach the file, and a box says so at the end of the command.
TEST_F(ContainerFlow, AnImageDiskFileThatCannotBeRewrittenIsTold) {
    fs::create_directory(path("sub"));
    const std::vector<uint8_t> bytes = imd_file(rx_floppy(engine_volume(494, kFloppyFiles), 128));
    write_whole_file(path("sub/x.imd"), bytes);
    run_panel(kPanelRt, open_by_name(path("sub/x.imd").string()));
    ASSERT_EQ(work_disk.image_container.kind, RtContainerKind::imd);
    fs::rename(path("sub"), path("moved"));

    write_whole_file(path("new.bin"), patterned_bytes(600, 3));
    DialogAnswer box{"DOS: File writing", "\r", ""};
    run_panel(kPanelDos, to_dos_line("new.bin") + scan_key(kF5), {}, &box);
    ASSERT_FALSE(box.screen.empty()) << "no box";
    EXPECT_NE(box.screen.find("Copy/Move"), std::string::npos) << box.screen;
    EXPECT_EQ(read_whole_file(path("moved/x.imd")), bytes);
}

// ---- A broken ImageDisk file ----------------------------------------------

TEST_F(ContainerFlow, ATruncatedImageDiskFileGetsTheBoxAndChangesNothing) {
    std::vector<uint8_t> bytes = imd_file(rx_floppy(engine_volume(988, kFloppyFiles), 256));
    bytes.resize(bytes.size() / 2);
    write_whole_file(path("bad.imd"), bytes);
    RtContainer expected;
    RtError error;
    ASSERT_EQ(rt_open_container(path("bad.imd").string(), std::nullopt, expected, error), -1);
    const std::string text = rt_container_error_text(expected, error);
    // The box names the file and the offset (a long folder may give way).
    const std::size_t at = text.find("bad.imd: byte ");
    ASSERT_NE(at, std::string::npos) << text;
    const std::string shown = text.substr(at, text.find(": ", at + 14) - at);

    // --File--: the Retry/Abort box with the engine's text; Abort, ESC.
    DialogAnswer box{"bad.imd: byte ", "\x1b\x1b", ""};
    run_panel(kPanelRt, open_by_name(path("bad.imd").string()), {}, &box);
    ASSERT_FALSE(box.screen.empty());
    EXPECT_NE(box.screen.find(shown), std::string::npos) << box.screen;
    EXPECT_NE(box.screen.find("[ Retry ]"), std::string::npos);
    expect_start_disk_kept(false);

    // Enter in the DOS panel: the error box, then the DOS panel goes on.
    DialogAnswer alert{"bad.imd: byte ", "\r", ""};
    run_panel(kPanelDos, to_dos_line("bad.imd") + "\r", {}, &alert);
    ASSERT_FALSE(alert.screen.empty());
    EXPECT_NE(alert.screen.find(shown), std::string::npos) << alert.screen;
    expect_start_disk_kept(false);

    EXPECT_EQ(read_whole_file(path("bad.imd")), bytes);
}

}  // namespace
