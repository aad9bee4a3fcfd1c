// The Volume menu's Squeeze: the files packed from the start of the volume
// and the free space one area at the end, every file keeping its bytes,
// read back with the independent directory checker; a question first,
// ESC between files, and a report of what could not move.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>

#include "platform/file_lock.h"
#include "platform/files.h"
#include "platform/headless.h"
#include "quillon/disk/work_disk.h"
#include "quillon/rt11/logical_disk.h"
#include "quillon/rt11/rt_directory.h"
#include "quillon/rt11/tests/volume_menu_fixture.h"
#include "rt11/rt_check.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kQuestion = "Squeeze the volume?";

// Five files, each behind a free area: A.A (3), B.B (5, protected), C.C
// (1), D.D (2), E.E (4), each holding its own bytes.
TestVolume fragmented()
{
    TestVolume volume;
    volume.segments = {segment({free_area(4), with_data(file("A.A", 3), 1), free_area(2),
                                with_data(protected_file("B.B", 5), 2), free_area(6), with_data(file("C.C", 1), 3),
                                free_area(3), with_data(file("D.D", 2), 4), free_area(1), with_data(file("E.E", 4), 5),
                                free_area(20)})};
    return volume;
}

const std::map<std::string, std::vector<uint8_t>> kFragmentedFiles = {
    {"A.A", pattern(3 * 512, 1)}, {"B.B", pattern(5 * 512, 2)}, {"C.C", pattern(512, 3)},
    {"D.D", pattern(2 * 512, 4)}, {"E.E", pattern(4 * 512, 5)},
};

constexpr const char* kFragmentedListing = "- 4@14\nA.A 3@18\n- 2@21\nB.B 5@23 P\n- 6@28\nC.C 1@34\n- 3@35\n"
                                           "D.D 2@38\n- 1@40\nE.E 4@41\n- 20@45\n";
constexpr const char* kSqueezedListing = "A.A 3@14\nB.B 5@17 P\nC.C 1@22\nD.D 2@23\nE.E 4@25\n- 36@29\n";

// The RT panel's lines in the form of volume_listing.
std::string panel_listing()
{
    std::string text;
    for (int i = 0; i < rt_panel.line_count; ++i) {
        const RtLine& line = rt_panel.lines[static_cast<std::size_t>(i)];
        text += (line.free_area ? std::string("-") : line.display_name) + " " +
                std::to_string(line.end - line.start) + "@" + std::to_string(line.start) +
                (line.is_protected ? " P" : "") + "\n";
    }
    return text;
}

// The errors the engine's own check finds on the work disk.
std::size_t check_errors()
{
    RtVolume volume;
    volume.device = work_device();
    RtCheckReport report;
    RtError error;
    EXPECT_EQ(rt_check_volume(volume, report, error), 0);
    std::size_t errors = 0;
    for (const RtFinding& finding : report.findings)
        errors += finding.level == RtCheckLevel::error ? 1 : 0;
    return errors;
}

// The free areas of the volume read independently.
int free_areas(const VolumeCheck& check)
{
    int areas = 0;
    for (const CheckedEntry& entry : check.entries)
        areas += !entry.file && entry.length > 0 ? 1 : 0;
    return areas;
}

class VolumeSqueezeTest : public VolumeMenuTest {
protected:
    // The disk is fragmented() again, its panel loaded.
    void load_fragmented()
    {
        ASSERT_EQ(load(fragmented()), 11);
        ASSERT_EQ(listing(), kFragmentedListing);
    }
};

TEST_F(VolumeSqueezeTest, FragmentedVolumeBecomesOneFreeAreaAtTheEnd)
{
    load_fragmented();
    std::string box;
    script({{"Volume", volume_item(kSqueezeItem)},
            {kQuestion, kYes},
            {"5 file(s) moved, 36 free blocks in one area", kYes, [&] { box = platform::headless_screen_text(); }}});
    EXPECT_EQ(run_menu(0), 1);
    EXPECT_EQ(steps_taken(), 3u);
    EXPECT_NE(box.find(" Squeeze "), std::string::npos) << box;
    EXPECT_EQ(listing(), kSqueezedListing);
    expect_volume_files(kFragmentedFiles);
    EXPECT_EQ(check_errors(), 0u);
    EXPECT_EQ(panel_listing(), kSqueezedListing);

    // A squeezed volume squeezes to itself.
    const std::vector<uint8_t> squeezed = read_image(image());
    script({{"Volume", volume_item(kSqueezeItem)}, {kQuestion, kYes}, {"0 file(s) moved, 36 free blocks", kYes}});
    EXPECT_EQ(run_menu(0), 1);
    EXPECT_EQ(steps_taken(), 3u);
    EXPECT_EQ(read_image(image()), squeezed);
}

TEST_F(VolumeSqueezeTest, NoToTheQuestionWritesNothing)
{
    load_fragmented();
    const std::vector<uint8_t> before = read_image(image());
    script({{"Volume", volume_item(kSqueezeItem)}, {kQuestion, kNo}});
    EXPECT_EQ(run_menu(0), 0);
    EXPECT_EQ(steps_taken(), 2u);
    EXPECT_EQ(read_image(image()), before);
}

// ESC between two files, and Yes to the stop: the files moved so far are
// in their place, the rest where they were, every one complete; a second
// squeeze finishes the work.
TEST_F(VolumeSqueezeTest, EscapeStopsBetweenFilesAndLeavesASoundVolume)
{
    load_fragmented();
    std::string progress;
    std::string report;
    script({{"Volume", volume_item(kSqueezeItem)},
            {kQuestion, kYes},
            {"2 of 5 file(s) moved", "\x1b", [&] { progress = platform::headless_screen_text(); }},
            {"Stop this process?", kYes},
            {"Stopped", "\x1b", [&] { report = platform::headless_screen_text(); }}});
    EXPECT_EQ(run_menu(0), 1);
    EXPECT_EQ(steps_taken(), 5u);
    EXPECT_NE(progress.find("Squeezing the volume"), std::string::npos) << progress;
    // The box keeps its frame around the count and the file turned to last.
    for (const char* shown : {"2 of 5 file(s) moved", "C.C"}) {
        const std::size_t at = progress.find(shown);
        ASSERT_NE(at, std::string::npos) << shown << "\n" << progress;
        const std::size_t line_start = progress.rfind('\n', at) + 1;
        const std::string line = progress.substr(line_start, progress.find('\n', at) - line_start);
        EXPECT_NE(line.find("\u2551"), line.rfind("\u2551")) << "both sides of the frame: " << line;
    }
    EXPECT_NE(report.find("2 file(s) moved"), std::string::npos) << report;

    const VolumeCheck check = checked();
    expect_volume_files(kFragmentedFiles);
    EXPECT_EQ(check_errors(), 0u);
    EXPECT_GT(free_areas(check), 1);
    EXPECT_EQ(volume_listing(check).substr(0, 9), "A.A 3@14\n");
    EXPECT_EQ(panel_listing(), volume_listing(check));

    // The stopped squeeze wrote its entries in the order of their places,
    // which the second one keeps.
    script({{"Volume", volume_item(kSqueezeItem)}, {kQuestion, kYes}, {"free blocks in one area", kYes}});
    EXPECT_EQ(run_menu(0), 1);
    EXPECT_EQ(steps_taken(), 3u);
    const VolumeCheck finished = checked();
    EXPECT_EQ(free_areas(finished), 1);
    EXPECT_TRUE(volume_listing(finished).ends_with("\n- 36@29\n")) << volume_listing(finished);
    expect_volume_files(kFragmentedFiles);
}

// ESC answered No goes on to the end.
TEST_F(VolumeSqueezeTest, EscapeNotConfirmedGoesOn)
{
    load_fragmented();
    script({{"Volume", volume_item(kSqueezeItem)},
            {kQuestion, kYes},
            {"1 of 5 file(s) moved", "\x1b"},
            {"Stop this process?", kNo},
            {"5 file(s) moved, 36 free blocks in one area", kYes}});
    EXPECT_EQ(run_menu(0), 1);
    EXPECT_EQ(steps_taken(), 5u);
    EXPECT_EQ(listing(), kSqueezedListing);
    expect_volume_files(kFragmentedFiles);
}

// A file of type BAD marks bad blocks: it stays, with the free space in
// front of it, and the report window says so; the files behind it close up.
TEST_F(VolumeSqueezeTest, BadFileStaysAndTheReportShowsIt)
{
    TestVolume volume;
    volume.segments = {segment({with_data(file("Z.Z", 1), 6), free_area(2), with_data(file("A.A", 3), 1),
                                free_area(3), with_data(file("X.BAD", 2), 9), free_area(4),
                                with_data(file("C.C", 2), 3), free_area(10)})};
    ASSERT_EQ(load(volume), 8);
    std::string report;
    script({{"Volume", volume_item(kSqueezeItem)},
            {kQuestion, kYes},
            {"X.BAD stays", "\x1b", [&] { report = platform::headless_screen_text(); }}});
    EXPECT_EQ(run_menu(0), 1);
    EXPECT_EQ(steps_taken(), 3u);
    EXPECT_NE(report.find("X.BAD stays at block 23: type BAD"), std::string::npos) << report;
    EXPECT_NE(report.find("2 file(s) moved, 19 free blocks in 2 areas"), std::string::npos) << report;
    // A file already in its place is no news.
    EXPECT_EQ(report.find("Z.Z"), std::string::npos) << report;
    EXPECT_EQ(listing(), "Z.Z 1@14\nA.A 3@15\n- 5@18\nX.BAD 2@23\nC.C 2@25\n- 14@27\n");
    expect_volume_files({{"Z.Z", pattern(512, 6)},
                         {"A.A", pattern(3 * 512, 1)},
                         {"X.BAD", pattern(2 * 512, 9)},
                         {"C.C", pattern(2 * 512, 3)}});
    EXPECT_EQ(check_errors(), 0u);
}

TEST_F(VolumeSqueezeTest, ReadOnlyImageIsRefusedBeforeTheQuestion)
{
    write_volume_file(fragmented(), image());
    fs::permissions(image(), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    const std::vector<uint8_t> before = read_image(image());
    ASSERT_EQ(use_image_file(image()), 0);
    ASSERT_TRUE(disk_is_read_only());
    ASSERT_EQ(reload(), 11);
    std::string screen;
    script({{"Volume", volume_item(kSqueezeItem)},
            {"Write on protected diskette", kYes, [&] { screen = platform::headless_screen_text(); }}});
    EXPECT_EQ(run_menu(0), 0);
    EXPECT_EQ(steps_taken(), 2u);
    EXPECT_EQ(screen.find(kQuestion), std::string::npos) << screen;
    EXPECT_EQ(read_image(image()), before);
}

// While another program holds the image's lock nothing is written; once
// it is given back the squeeze goes through.
TEST_F(VolumeSqueezeTest, ImageLockedByAnotherProgramIsNotWritten)
{
    load_fragmented();
    const std::vector<uint8_t> before = read_image(image());
    const platform::FileHandle other = platform::file_open(image().string(), platform::OpenMode::read_write);
    ASSERT_NE(other, platform::kNoFile);
    ASSERT_EQ(platform::file_lock_exclusive(other), 0);
    script({{"Volume", volume_item(kSqueezeItem)}, {kQuestion, kYes}, {"in use by another program", kYes}});
    EXPECT_EQ(run_menu(0), 0);
    EXPECT_EQ(steps_taken(), 3u);
    EXPECT_EQ(read_image(image()), before);
    platform::file_close(other);

    script({{"Volume", volume_item(kSqueezeItem)}, {kQuestion, kYes}, {"in one area", kYes}});
    EXPECT_EQ(run_menu(0), 1);
    EXPECT_EQ(listing(), kSqueezedListing);
}

// A medium that fails at any one write, and at every write after it:
// the engine's words in the box, and the volume as the last directory
// written describes it, every file complete.
TEST_F(VolumeSqueezeTest, FailedWriteIsReportedAndEveryFileStaysComplete)
{
    bool completed = false;
    for (uint32_t n = 1; !completed && n < 500; ++n) {
        SCOPED_TRACE(n);
        load_fragmented();
        fail_writes();
        failing_.back()->fail_write = n;
        std::string screen;
        script({{"Volume", volume_item(kSqueezeItem)},
                {kQuestion, kYes},
                {"[  OK  ]", kYes, [&] { screen = platform::headless_screen_text(); }}});
        EXPECT_EQ(run_menu(0), 1);
        EXPECT_EQ(steps_taken(), 3u);
        heal();
        completed = screen.find("in one area") != std::string::npos;
        if (!completed) {
            EXPECT_NE(screen.find("RT: Disk writing"), std::string::npos) << screen;
        }
        expect_volume_files(kFragmentedFiles);
        EXPECT_EQ(check_errors(), 0u);
        disk_close_image();
    }
    EXPECT_TRUE(completed);
}

// The squeeze relies on the medium's sync to put the data before the
// directory that points at it: a sync that fails stops it before the
// directory is written.
TEST_F(VolumeSqueezeTest, SyncThatFailsStopsTheSqueezeBeforeTheDirectory)
{
    load_fragmented();
    work_disk.image_device.sync = [](RtError& error) {
        error.status = kRtStatusSectorNotFound;
        return -1;
    };
    std::string screen;
    script({{"Volume", volume_item(kSqueezeItem)},
            {kQuestion, kYes},
            {"RT: Disk writing", kYes, [&] { screen = platform::headless_screen_text(); }}});
    EXPECT_EQ(run_menu(0), 1);
    EXPECT_EQ(steps_taken(), 3u);
    EXPECT_EQ(listing(), kFragmentedListing);
    expect_volume_files(kFragmentedFiles);
}


// Inside a logical disk the squeeze packs the inner volume, no byte of the
// outer image outside the DSK file changes, and Check finds the inner
// volume sound.
TEST_F(VolumeSqueezeTest, InsideALogicalDiskOnlyTheInnerVolumeChanges)
{
    const std::vector<uint8_t> inner = build_volume_image(fragmented());
    const uint16_t inner_blocks = static_cast<uint16_t>(inner.size() / 512);
    TestVolume outer;
    TestEntry disk = file("IN.DSK", inner_blocks);
    disk.data = inner;
    outer.segments = {segment({with_data(file("A.A", 2), 7), disk, with_data(file("B.B", 3), 8), free_area(10)})};
    ASSERT_EQ(load(outer), 4);
    ASSERT_EQ(rt_mount_logical_disk(1), 1);
    ASSERT_EQ(reload(), 11);
    const std::vector<uint8_t> before = read_image(image());
    script({{"Volume", volume_item(kSqueezeItem)}, {kQuestion, kYes}, {"in one area", kYes}});
    EXPECT_EQ(run_menu(0), 1);
    EXPECT_EQ(steps_taken(), 3u);
    const std::vector<uint8_t> after = read_image(image());
    const std::size_t first = 16 * 512;
    const std::size_t end = first + inner.size();
    EXPECT_TRUE(std::equal(after.begin(), after.begin() + first, before.begin()));
    EXPECT_TRUE(std::equal(after.begin() + end, after.end(), before.begin() + end));
    const VolumeCheck check = check_volume(image_blocks(after, 16, inner_blocks), inner_blocks);
    EXPECT_EQ(check.problem, "");
    EXPECT_EQ(volume_listing(check), kSqueezedListing);
    std::string screen;
    script({{"Volume", volume_item(kCheckItem)},
            {"[  OK  ]", kYes, [&] { screen = platform::headless_screen_text(); }}});
    EXPECT_EQ(run_menu(0), 0);
    EXPECT_NE(screen.find("no errors"), std::string::npos) << screen;
    rt_end_logical_disks();
}

// Nothing to move: a full volume, or one of free areas only (which become
// one).
TEST_F(VolumeSqueezeTest, VolumesWithNothingToMove)
{
    struct Case {
        TestVolume volume;
        int lines;
        const char* box;
    };
    TestVolume full;
    full.segments = {segment({with_data(file("A.A", 3), 1), with_data(file("B.B", 2), 2)})};
    TestVolume empty;
    empty.segments = {segment({free_area(5), free_area(7)})};
    TestVolume holes_only;
    holes_only.segments = {segment({free_area(30)})};
    const Case cases[] = {{full, 2, "0 file(s) moved, no free blocks"},
                          {empty, 2, "0 file(s) moved, 12 free blocks in one area"},
                          {holes_only, 1, "0 file(s) moved, 30 free blocks in one area"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box);
        ASSERT_EQ(load(c.volume), c.lines);
        std::string screen;
        script({{"Volume", volume_item(kSqueezeItem)},
                {kQuestion, kYes},
                {"[  OK  ]", kYes, [&] { screen = platform::headless_screen_text(); }}});
        EXPECT_EQ(run_menu(0), 1);
        EXPECT_EQ(steps_taken(), 3u);
        EXPECT_NE(screen.find(c.box), std::string::npos) << screen;
        EXPECT_EQ(check_errors(), 0u);
        disk_close_image();
    }
}

}  // namespace
