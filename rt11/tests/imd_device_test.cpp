// ImageDisk images as volumes: RX50, RX01 and RX02 floppies written out by
// the tests' own placement are listed and read through the device; what
// the device writes reaches the file only on flush, atomically, with the
// file's own records kept; sectors without data or read with an error are
// never invented.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <vector>

#include "rt11/byte_image.h"
#include "rt11/file_replace.h"
#include "rt11/imd_device.h"
#include "rt11/rt_change.h"
#include "rt11/tests/container_builders.h"
#include "rt11/tests/failing_device.h"
#include "rt11/tests/image_files.h"
#include "rt11/tests/test_volumes.h"
#include "tests/support/scratch_dir.h"

namespace fs = std::filesystem;

namespace {

const std::vector<TestFile>& some_files()
{
    static const std::vector<TestFile> files = {
        {"SWAP.SYS", patterned_bytes(3 * 512, 5)},
        {"HELLO.MAC", patterned_bytes(1000, 6)},
        {"EMPTY.DAT", std::vector<uint8_t>(2 * 512, 0)},
    };
    return files;
}

struct FloppyKind {
    const char* name;
    ImdLayout layout;
    uint32_t blocks;
    TestFloppy (*floppy)(const std::vector<uint8_t>& volume);
    std::vector<uint8_t> (*volume_of)(const TestFloppy& floppy);
};

const FloppyKind kKinds[] = {
    {"RX50", ImdLayout::rx50, 800, rx50_floppy, rx50_volume_of},
    {"RX01", ImdLayout::rx01, 494, [](const std::vector<uint8_t>& v) { return rx_floppy(v, 128); },
     [](const TestFloppy& f) { return rx_volume_of(f, 128); }},
    {"RX02", ImdLayout::rx02, 988, [](const std::vector<uint8_t>& v) { return rx_floppy(v, 256); },
     [](const TestFloppy& f) { return rx_volume_of(f, 256); }},
};

class ImdDeviceTest : public ::testing::Test {
protected:
    fs::path path() const { return dir.path / "floppy.imd"; }

    RtBlockDevice open(const TestFloppy& floppy, ImdLayout* layout = nullptr)
    {
        write_whole_file(path(), imd_file(floppy));
        RtBlockDevice device;
        RtError error;
        ImdProblem problem;
        EXPECT_EQ(rt_open_imd_device(path().string(), device, error, problem, layout), 0)
            << rt_error_text(error) << problem.what;
        return device;
    }

    // The volume the file holds now, read back by the tests' placement.
    std::vector<uint8_t> volume_in_file(const FloppyKind& kind) const
    {
        return kind.volume_of(read_imd_file(read_whole_file(path())));
    }

    // Only the image file itself is in the folder (no new file left over).
    void expect_alone() const
    {
        int entries = 0;
        for (const auto& entry : fs::directory_iterator(dir.path)) {
            ++entries;
            EXPECT_EQ(entry.path(), path());
        }
        EXPECT_EQ(entries, 1);
    }

    ScratchDir dir;
};

TEST_F(ImdDeviceTest, ListsAndReadsTheFloppysVolume)
{
    for (const FloppyKind& kind : kKinds) {
        SCOPED_TRACE(kind.name);
        const std::vector<uint8_t> volume = engine_volume(kind.blocks, some_files());
        ImdLayout layout = ImdLayout::sequential;
        const RtBlockDevice device = open(kind.floppy(volume), &layout);
        EXPECT_EQ(layout, kind.layout);
        EXPECT_EQ(device.blocks, kind.blocks);
        EXPECT_EQ(device.limit, kind.blocks);
        EXPECT_FALSE(device.read_only);
        EXPECT_EQ(volume_files(device, kind.blocks), expected_files(some_files()));
        std::vector<uint8_t> all(volume.size());
        RtError error;
        ASSERT_EQ(rt_device_read(device, 0, kind.blocks, all, error), 0);
        EXPECT_EQ(all, volume);
    }
}

TEST_F(ImdDeviceTest, WritesReachTheFileOnFlushWithItsRecordsKept)
{
    for (const FloppyKind& kind : kKinds) {
        SCOPED_TRACE(kind.name);
        TestFloppy floppy = kind.floppy(engine_volume(kind.blocks, some_files()));
        floppy.text = "IMD 1.18: 05/06/2023 01:02:03\r\nArchived from the left drive\r\nsecond line\r\n";
        floppy.tracks[3].cylinder_map.assign(floppy.tracks[3].sectors.size(), 3);
        floppy.tracks[3].head_map.assign(floppy.tracks[3].sectors.size(), 0);
        const RtBlockDevice device = open(floppy);
        const std::vector<uint8_t> before = read_whole_file(path());

        const TestFile added{"ADDED.TXT", patterned_bytes(4 * 512 + 77, 8)};
        RtError error;
        ASSERT_EQ(add_test_file(device, kind.blocks, added, error), 1) << rt_error_text(error);
        EXPECT_EQ(read_whole_file(path()), before) << "nothing reaches the file before the flush";

        ASSERT_EQ(rt_device_flush(device, error), 0) << rt_error_text(error);
        expect_alone();
        const TestFloppy written = read_imd_file(read_whole_file(path()));
        EXPECT_EQ(written.text, floppy.text);
        ASSERT_EQ(written.tracks.size(), floppy.tracks.size());
        for (std::size_t t = 0; t < floppy.tracks.size(); ++t) {
            const TestTrack& was = floppy.tracks[t];
            const TestTrack& now = written.tracks[t];
            EXPECT_EQ(now.mode, was.mode) << t;
            EXPECT_EQ(now.cylinder, was.cylinder) << t;
            EXPECT_EQ(now.cylinder_map, was.cylinder_map) << t;
            EXPECT_EQ(now.head_map, was.head_map) << t;
            ASSERT_EQ(now.sectors.size(), was.sectors.size()) << t;
            for (std::size_t s = 0; s < was.sectors.size(); ++s) {
                EXPECT_EQ(now.sectors[s].number, was.sectors[s].number);
                // Uniform sectors (the blank ones, the zero file) are fill records.
                const bool uniform = std::all_of(now.sectors[s].data.begin(), now.sectors[s].data.end(),
                                                 [&](uint8_t b) { return b == now.sectors[s].data[0]; });
                EXPECT_EQ(now.sectors[s].type, uniform ? 2 : 1);
            }
        }
        std::vector<TestFile> files = some_files();
        files.push_back(added);
        const auto volume = std::make_shared<std::vector<uint8_t>>(kind.volume_of(written));
        EXPECT_EQ(volume_files(memory_device(volume), kind.blocks), expected_files(files));

        // A flush with nothing new written leaves the file alone.
        const fs::file_time_type stamp = fs::last_write_time(path());
        const std::vector<uint8_t> flushed = read_whole_file(path());
        fs::last_write_time(path(), stamp - std::chrono::hours(1));
        ASSERT_EQ(rt_device_flush(device, error), 0);
        EXPECT_EQ(fs::last_write_time(path()), stamp - std::chrono::hours(1));
        EXPECT_EQ(read_whole_file(path()), flushed);
    }
}

TEST_F(ImdDeviceTest, TheEndOfAChangeCommitsIt)
{
    const FloppyKind& kind = kKinds[0];
    const RtBlockDevice device = open(kind.floppy(engine_volume(kind.blocks, some_files())));
    RtVolume volume;
    volume.device = device;
    RtError error;
    ASSERT_EQ(rt_begin_change(volume, error), 0);
    ASSERT_EQ(add_test_file(volume.device, kind.blocks, {"NEW.DAT", patterned_bytes(512, 9)}, error), 1);
    ASSERT_EQ(rt_end_change(volume, &error), 0);
    const auto after = std::make_shared<std::vector<uint8_t>>(volume_in_file(kind));
    EXPECT_EQ(volume_files(memory_device(after), kind.blocks).count("NEW.DAT"), 1u);
}

TEST_F(ImdDeviceTest, TheLockGoesWithTheRewrittenFile)
{
    const FloppyKind& kind = kKinds[0];
    const RtBlockDevice device = open(kind.floppy(engine_volume(kind.blocks, some_files())));
    ASSERT_EQ(device.lock(), 0);
    const std::vector<uint8_t> block(512, 0x42);
    RtError error;
    ASSERT_EQ(rt_device_write(device, 100, 1, block, error), 0);
    ASSERT_EQ(rt_device_flush(device, error), 0);

    // Another program opening the name now finds the new file, locked.
    RtByteImage other;
    ASSERT_EQ(rt_open_byte_image(path().string(), other, error), 0);
    EXPECT_EQ(other.lock(), -1);
    device.unlock();
    EXPECT_EQ(other.lock(), 0);
    other.unlock();
}

// Two programs hold the image open; each writes its own file in turn.
// The second works on the image as the first left it, not on the one it
// read at the start, and the first's file survives.
TEST_F(ImdDeviceTest, AChangeStartsFromWhatAnotherProgramWroteSince)
{
    const FloppyKind& kind = kKinds[0];
    RtVolume first;
    first.device = open(kind.floppy(engine_volume(kind.blocks, some_files())));
    RtVolume second;
    RtError error;
    ImdProblem problem;
    ASSERT_EQ(rt_open_imd_device(path().string(), second.device, error, problem), 0);

    ASSERT_EQ(rt_begin_change(second, error), 0);
    ASSERT_EQ(add_test_file(second.device, kind.blocks, {"OTHER.DAT", patterned_bytes(700, 3)}, error), 1);
    ASSERT_EQ(rt_end_change(second, &error), 0);

    // While the other program holds the rewritten file, no change starts.
    ASSERT_EQ(second.device.lock(), 0);
    EXPECT_EQ(rt_begin_change(first, error), -1);
    second.device.unlock();

    ASSERT_EQ(rt_begin_change(first, error), 0);
    ASSERT_EQ(add_test_file(first.device, kind.blocks, {"MINE.DAT", patterned_bytes(900, 4)}, error), 1);
    ASSERT_EQ(rt_end_change(first, &error), 0);

    // A listing through the first device shows both, as the file does.
    EXPECT_EQ(volume_files(first.device, kind.blocks).count("OTHER.DAT"), 1u);
    const auto after = std::make_shared<std::vector<uint8_t>>(volume_in_file(kind));
    const auto files = volume_files(memory_device(after), kind.blocks);
    EXPECT_EQ(files.count("OTHER.DAT"), 1u);
    EXPECT_EQ(files.count("MINE.DAT"), 1u);
    EXPECT_EQ(files.count("HELLO.MAC"), 1u);
    expect_alone();
}

// Outside a change, a load of the directory reads the file again when
// another program rewrote it, so a listing shows its work; writes of the
// device's own that are not yet flushed are never dropped for it.
TEST_F(ImdDeviceTest, AListingShowsWhatAnotherProgramWrote)
{
    const FloppyKind& kind = kKinds[1];
    const RtBlockDevice first = open(kind.floppy(engine_volume(kind.blocks, some_files())));
    RtVolume second;
    RtError error;
    ImdProblem problem;
    ASSERT_EQ(rt_open_imd_device(path().string(), second.device, error, problem), 0);
    ASSERT_EQ(rt_begin_change(second, error), 0);
    ASSERT_EQ(add_test_file(second.device, kind.blocks, {"OTHER.DAT", patterned_bytes(700, 3)}, error), 1);
    ASSERT_EQ(rt_end_change(second, &error), 0);

    EXPECT_EQ(volume_files(first, kind.blocks).count("OTHER.DAT"), 1u);

    // A block written through the first device and not flushed stays,
    // whatever the other program writes meanwhile.
    const std::vector<uint8_t> mine(kRtBlockBytes, 0x5a);
    ASSERT_EQ(rt_device_write(first, kind.blocks - 1, 1, mine, error), 0);
    ASSERT_EQ(rt_begin_change(second, error), 0);
    ASSERT_EQ(add_test_file(second.device, kind.blocks, {"THIRD.DAT", patterned_bytes(300, 4)}, error), 1);
    ASSERT_EQ(rt_end_change(second, &error), 0);
    EXPECT_EQ(volume_files(first, kind.blocks).count("THIRD.DAT"), 0u);
    std::vector<uint8_t> block(kRtBlockBytes, 0);
    ASSERT_EQ(rt_device_read(first, kind.blocks - 1, 1, block, error), 0);
    EXPECT_EQ(block, mine);
}

TEST_F(ImdDeviceTest, SectorsWithoutDataOrWithAnErrorAreNeverInvented)
{
    // RX01: four sectors a block.  Block 10's third sector was read with an
    // error, block 20's first sector holds no data.
    const FloppyKind& kind = kKinds[1];
    const std::vector<uint8_t> volume = engine_volume(kind.blocks, some_files());
    TestFloppy floppy = kind.floppy(volume);
    const TestPlace bad = rx_test_place(10 * 4 + 2);
    TestSector& bad_sector = test_sector(floppy, bad.cylinder, bad.sector);
    bad_sector.type = 5;
    bad_sector.data = patterned_bytes(128, 77);
    const TestPlace missing = rx_test_place(20 * 4);
    test_sector(floppy, missing.cylinder, missing.sector) = TestSector{static_cast<uint8_t>(missing.sector), 0, {}};
    const RtBlockDevice device = open(floppy);

    struct Case {
        uint32_t block;
        uint16_t status;
    } cases[] = {{10, kRtStatusBadCrc}, {20, kRtStatusSectorNotFound}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.block);
        std::vector<uint8_t> buffer(512, 0xEE);
        RtError error;
        EXPECT_EQ(rt_device_read(device, c.block, 1, buffer, error), -1);
        EXPECT_EQ(error.code, kRtErrRead);
        EXPECT_EQ(error.status, c.status);
        // A run stops at the block: the one before it is read.
        std::vector<uint8_t> run(2 * 512, 0xEE);
        EXPECT_EQ(rt_device_read(device, c.block - 1, 2, run, error), -1);
        EXPECT_TRUE(std::equal(run.begin(), run.begin() + 512, volume.begin() + (c.block - 1) * 512));

        const std::vector<uint8_t> data(512, 0x33);
        EXPECT_EQ(rt_device_write(device, c.block, 1, data, error), -1);
        EXPECT_EQ(error.code, kRtErrWrite);
        EXPECT_EQ(error.status, c.status);
    }
    // A good block written, then the file rewritten: the refused blocks
    // kept every sector as it was, the bad and the missing ones too.
    const std::vector<uint8_t> data(512, 0x44);
    RtError error;
    ASSERT_EQ(rt_device_write(device, 30, 1, data, error), 0);
    ASSERT_EQ(rt_device_flush(device, error), 0);
    TestFloppy written = read_imd_file(read_whole_file(path()));
    for (uint32_t sector = 10 * 4; sector < 10 * 4 + 4; ++sector) {
        const TestPlace place = rx_test_place(sector);
        const std::vector<uint8_t> expected(volume.begin() + sector * 128, volume.begin() + (sector + 1) * 128);
        EXPECT_EQ(test_sector_bytes(written, place.cylinder, place.sector, 128),
                  sector == 10 * 4 + 2 ? patterned_bytes(128, 77) : expected)
            << sector;
    }
    EXPECT_EQ(test_sector(written, bad.cylinder, bad.sector).type, 5);
    EXPECT_EQ(test_sector(written, missing.cylinder, missing.sector).type, 0);
    const TestPlace good = rx_test_place(30 * 4);
    EXPECT_EQ(test_sector_bytes(written, good.cylinder, good.sector, 128), std::vector<uint8_t>(128, 0x44));
}

TEST_F(ImdDeviceTest, AMissingTrackIsAHoleInTheVolume)
{
    const FloppyKind& kind = kKinds[0];
    const std::vector<uint8_t> volume = engine_volume(kind.blocks, some_files());
    TestFloppy floppy = kind.floppy(volume);
    // Physical cylinder 41 holds logical cylinder 40: blocks 400..409.
    floppy.tracks.erase(floppy.tracks.begin() + 41);
    ImdLayout layout = ImdLayout::sequential;
    const RtBlockDevice device = open(floppy, &layout);
    EXPECT_EQ(layout, ImdLayout::rx50);
    std::vector<uint8_t> block(512);
    RtError error;
    EXPECT_EQ(rt_device_read(device, 405, 1, block, error), -1);
    EXPECT_EQ(error.status, kRtStatusSectorNotFound);
    ASSERT_EQ(rt_device_read(device, 410, 1, block, error), 0);
    EXPECT_TRUE(std::equal(block.begin(), block.end(), volume.begin() + 410 * 512));
}

TEST_F(ImdDeviceTest, AnyOtherFloppyIsItsSectorsInOrder)
{
    // Two sides, nine 512-byte sectors a track, numbered from 1 but listed
    // in a rotated order: cylinder by cylinder, side 0 then side 1.
    constexpr int kCylinders = 4;
    constexpr uint32_t kBlocks = kCylinders * 2 * 9;
    const std::vector<uint8_t> volume = engine_volume(kBlocks, some_files());
    TestFloppy floppy;
    for (int cylinder = kCylinders - 1; cylinder >= 0; --cylinder)
        for (uint8_t head = 0; head < 2; ++head) {
            TestTrack track;
            track.mode = 5;
            track.cylinder = static_cast<uint8_t>(cylinder);
            track.head = head;
            track.size_code = 2;
            for (int k = 0; k < 9; ++k) {
                const int number = (k + 4) % 9 + 1;
                const std::size_t block = static_cast<std::size_t>((cylinder * 2 + head) * 9 + number - 1);
                track.sectors.push_back(TestSector{static_cast<uint8_t>(number), 1,
                                                   std::vector<uint8_t>(volume.begin() + block * 512,
                                                                        volume.begin() + (block + 1) * 512)});
            }
            floppy.tracks.push_back(track);
        }
    ImdLayout layout = ImdLayout::rx50;
    const RtBlockDevice device = open(floppy, &layout);
    EXPECT_EQ(layout, ImdLayout::sequential);
    EXPECT_EQ(device.blocks, kBlocks);
    EXPECT_EQ(volume_files(device, kBlocks), expected_files(some_files()));
}

TEST_F(ImdDeviceTest, AReadOnlyFileRefusesWrites)
{
    const FloppyKind& kind = kKinds[0];
    write_whole_file(path(), imd_file(kind.floppy(engine_volume(kind.blocks, some_files()))));
    fs::permissions(path(), fs::perms::owner_read | fs::perms::group_read);
    RtBlockDevice device;
    RtError error;
    ImdProblem problem;
    ASSERT_EQ(rt_open_imd_device(path().string(), device, error, problem), 0);
    EXPECT_TRUE(device.read_only);
    const std::vector<uint8_t> block(512, 0x42);
    EXPECT_EQ(rt_device_write(device, 100, 1, block, error), -1);
    EXPECT_EQ(error.status, kRtStatusWriteProtected);
}

// The image is often reached through a symbolic link (an archive kept
// elsewhere), and its permission bits are the owner's choice: a flush
// rewrites the file the name leads to, leaves a link a link, and gives the
// new file the old one's permissions.
TEST_F(ImdDeviceTest, AFlushRewritesTheFileTheNameLeadsToWithItsPermissions)
{
    const FloppyKind& kind = kKinds[0];
    const fs::perms chosen = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read;
    for (const bool linked : {false, true}) {
        SCOPED_TRACE(linked ? "through a link" : "the file itself");
        const fs::path folder = dir.path / (linked ? "archive" : "plain");
        fs::create_directory(folder);
        const fs::path real = folder / "kept.imd";
        write_whole_file(real, imd_file(kind.floppy(engine_volume(kind.blocks, some_files()))));
        fs::permissions(real, chosen);
        if (linked)
            fs::create_symlink(real, path());
        RtVolume volume;
        RtError error;
        ImdProblem problem;
        ASSERT_EQ(rt_open_imd_device((linked ? path() : real).string(), volume.device, error, problem), 0);

        // Two changes: the second locks and follows the file the first wrote.
        for (const char* name : {"NEW.DAT", "MORE.DAT"}) {
            ASSERT_EQ(rt_begin_change(volume, error), 0) << rt_error_text(error);
            ASSERT_EQ(add_test_file(volume.device, kind.blocks, {name, patterned_bytes(700, 2)}, error), 1);
            ASSERT_EQ(rt_end_change(volume, &error), 0) << rt_error_text(error);
            if (linked) {
                ASSERT_TRUE(fs::is_symlink(path()));
                EXPECT_EQ(fs::read_symlink(path()), real);
            }
            EXPECT_EQ(fs::status(real).permissions(), chosen);
            const auto after =
                std::make_shared<std::vector<uint8_t>>(kind.volume_of(read_imd_file(read_whole_file(real))));
            EXPECT_EQ(volume_files(memory_device(after), kind.blocks).count(name), 1u);
            EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
        }
    }
}

TEST_F(ImdDeviceTest, AFlushThatCannotWriteKeepsTheFileAndTheWrites)
{
    const FloppyKind& kind = kKinds[0];
    const RtBlockDevice device = open(kind.floppy(engine_volume(kind.blocks, some_files())));
    const std::vector<uint8_t> before = read_whole_file(path());
    const std::vector<uint8_t> block(512, 0x42);
    RtError error;
    ASSERT_EQ(rt_device_write(device, 100, 1, block, error), 0);

    // Every name a new file could take is in use.
    for (int n = 0; n < kRtReplaceNames; ++n)
        fs::create_directory(path().string() + ".new" + (n == 0 ? std::string() : std::to_string(n)));
    EXPECT_EQ(rt_device_flush(device, error), -1);
    EXPECT_EQ(error.code, kRtErrDosWrite);
    EXPECT_NE(error.sys_errno, 0);
    EXPECT_EQ(read_whole_file(path()), before);

    // A file left behind under the first name is never reused nor removed;
    // the writes are still held, and the next flush brings them.
    for (int n = 0; n < kRtReplaceNames; ++n)
        fs::remove(path().string() + ".new" + (n == 0 ? std::string() : std::to_string(n)));
    write_whole_file(path().string() + ".new", {'l', 'e', 'f', 't'});
    ASSERT_EQ(rt_device_flush(device, error), 0) << rt_error_text(error);
    EXPECT_EQ(read_whole_file(path().string() + ".new"), (std::vector<uint8_t>{'l', 'e', 'f', 't'}));
    EXPECT_FALSE(fs::exists(path().string() + ".new1"));
    const std::vector<uint8_t> after = volume_in_file(kind);
    EXPECT_TRUE(std::equal(block.begin(), block.end(), after.begin() + 100 * 512));
}

// A blank floppy made by the engine takes a volume and gives back the file
// the tests' own reader finds it in.
TEST_F(ImdDeviceTest, ABlankFloppyTakesAVolume)
{
    for (const FloppyKind& kind : kKinds) {
        SCOPED_TRACE(kind.name);
        const std::vector<uint8_t> volume = engine_volume(kind.blocks, some_files());
        const std::shared_ptr<RtImdMedium> medium =
            rt_imd_medium(imd_blank_image(kind.layout, "IMD 1.18: 01/01/2025 00:00:00\r\n", "made blank\r\n"));
        EXPECT_EQ(medium->map.layout, kind.layout);
        const RtBlockDevice device = rt_imd_device(medium, "blank");
        ASSERT_EQ(device.blocks, kind.blocks);
        RtError error;
        ASSERT_EQ(rt_device_write(device, 0, kind.blocks, volume, error), 0) << rt_error_text(error);

        const TestFloppy written = read_imd_file(imd_serialize(medium->image));
        EXPECT_EQ(written.text, "IMD 1.18: 01/01/2025 00:00:00\r\nmade blank\r\n");
        EXPECT_EQ(kind.volume_of(written), volume);
        for (const TestTrack& track : written.tracks) {
            ASSERT_EQ(track.sectors.size(), kind.layout == ImdLayout::rx50 ? 10u : 26u);
            EXPECT_EQ(track.mode, kind.layout == ImdLayout::rx01 ? 0 : kind.layout == ImdLayout::rx02 ? 3 : 5);
        }
    }
    EXPECT_TRUE(imd_blank_image(ImdLayout::sequential, "IMD x", "").tracks.empty());
}

}  // namespace
