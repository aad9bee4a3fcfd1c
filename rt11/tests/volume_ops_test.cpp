// The engine alone, with no screen: volumes as values, two open at once,
// files copied between them and out of a logical disk, and what a write
// that fails part-way leaves behind.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "rt11/image_device.h"
#include "rt11/rt_date.h"
#include "rt11/rt_delete.h"
#include "rt11/rt_file_io.h"
#include "rt11/rt_initialize.h"
#include "rt11/rt_listing.h"
#include "rt11/rt_logical_disk.h"
#include "rt11/rt_segments.h"
#include "rt11/tests/failing_device.h"
#include "rt11/tests/image_files.h"
#include "rt11/tests/test_volumes.h"
#include "tests/support/scratch_dir.h"

namespace {

// Byte i is seed + 7i + i/512, mod 256; e.g. seed 1, i 700: 1 + 4900 + 1 = 4902, which is 38.
std::vector<uint8_t> bytes_of(std::size_t size, uint8_t seed)
{
    std::vector<uint8_t> bytes(size);
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<uint8_t>(seed + i * 7 + i / 512);
    return bytes;
}

// Every caller loads the volume's directory with rt_read_segments just before calling this.
int add(RtVolume& volume, uint32_t blocks, const std::string& name, const std::vector<uint8_t>& data,
        RtError& error)
{
    RtAddRules rules;
    rules.volume_blocks = blocks;
    return rt_add_file(volume, memory_new_file(name, std::make_shared<const std::vector<uint8_t>>(data)), rules, {}, error);
}

// Copies every file of `from` into `to`.
void copy_all(RtVolume& from, uint32_t from_blocks, RtVolume& to, uint32_t to_blocks)
{
    RtListing listing;
    RtError error;
    ASSERT_EQ(rt_list_volume(from, from_blocks, false, listing, error), 0);
    for (const RtEntryView& entry : listing.entries) {
        // Skips entries whose first name word is 0, as volume_files does.
        if (entry.name_words[0] == 0)
            continue;
        // Reads whole blocks, so a file padded in `from` arrives in `to` with the same padding.
        auto data = std::make_shared<const std::vector<uint8_t>>(file_bytes(from, entry));
        // Reloads `to`'s directory before each add, because the previous add changed it.
        ASSERT_EQ(rt_read_segments(to, error), 0);
        RtAddRules rules;
        rules.volume_blocks = to_blocks;
        // Keeps the source entry's date; the name is rebuilt as name, dot, extension.
        ASSERT_EQ(rt_add_file(to, memory_new_file(entry.name + "." + entry.extension, data, entry.date), rules, {}, error), 1)
            << rt_error_text(error);
    }
}

TEST(EngineVolumes, TwoImagesAndALogicalDiskOpenAtOnce)
{
    ScratchDir dir;
    // Zero-filled images of 400 and 300 blocks, each initialized to fill the whole file.
    write_whole_file(dir.path / "a.dsk", std::vector<uint8_t>(400 * 512, 0));
    write_whole_file(dir.path / "b.dsk", std::vector<uint8_t>(300 * 512, 0));
    RtVolume a;
    RtVolume b;
    RtError error;
    ASSERT_EQ(rt_open_image_device((dir.path / "a.dsk").string(), a.device, error), 0);
    ASSERT_EQ(rt_open_image_device((dir.path / "b.dsk").string(), b.device, error), 0);
    ASSERT_EQ(rt_initialize(a, 400, error), 0);
    ASSERT_EQ(rt_initialize(b, 300, error), 0);

    // A holds two files and a logical disk with two files of its own.
    ASSERT_EQ(rt_read_segments(a, error), 0);
    ASSERT_EQ(add(a, 400, "ONE.TXT", bytes_of(700, 1), error), 1);
    ASSERT_EQ(rt_read_segments(a, error), 0);
    ASSERT_EQ(add(a, 400, "TWO.SAV", bytes_of(5 * 512, 2), error), 1);
    ASSERT_EQ(rt_read_segments(a, error), 0);
    // A 60-block file of 0xE5 bytes that becomes the logical disk below.
    ASSERT_EQ(add(a, 400, "GAMES.DSK", std::vector<uint8_t>(60 * 512, 0xE5), error), 1);

    RtListing outer;
    ASSERT_EQ(rt_list_volume(a, 400, false, outer, error), 0);
    const auto games = std::find_if(outer.entries.begin(), outer.entries.end(),
                                    [](const RtEntryView& e) { return e.name == "GAMES"; });
    ASSERT_NE(games, outer.entries.end());
    RtVolume inner;
    // `inner` works on the blocks of the GAMES entry inside A; initializing it writes a 60-block
    // directory into that file.
    ASSERT_EQ(rt_open_logical_disk(a, 400, *games, inner, error), 0);
    ASSERT_EQ(rt_initialize(inner, 60, error), 0);
    ASSERT_EQ(rt_read_segments(inner, error), 0);
    ASSERT_EQ(add(inner, 60, "TETRIS.SAV", bytes_of(9 * 512, 3), error), 1);
    ASSERT_EQ(rt_read_segments(inner, error), 0);
    ASSERT_EQ(add(inner, 60, "NOTES.TXT", bytes_of(100, 4), error), 1);
    // Taken after the inner writes, so GAMES.DSK here holds the inner volume.
    const std::map<std::string, std::vector<uint8_t>> a_files = volume_files(a.device, 400);

    // From A into B, and from A's logical disk into B: all three volumes
    // open at once.
    copy_all(a, 400, b, 300);
    // Copies the inner volume's two files into B alongside A's three.
    copy_all(inner, 60, b, 300);

    const std::map<std::string, std::vector<uint8_t>> b_files = volume_files(b.device, 300);
    // Three files from A plus two from the logical disk.
    ASSERT_EQ(b_files.size(), 5u);
    // 700 bytes become two blocks; TWO.SAV and TETRIS.SAV are exact block multiples, so they need
    // no padding.
    EXPECT_EQ(b_files.at("ONE.TXT"), block_padded(bytes_of(700, 1)));
    EXPECT_EQ(b_files.at("TWO.SAV"), bytes_of(5 * 512, 2));
    // Compared with the snapshot, not with the 0xE5 fill, because initializing and adding inside
    // the logical disk rewrote its bytes.
    EXPECT_EQ(b_files.at("GAMES.DSK"), a_files.at("GAMES.DSK"));
    EXPECT_EQ(b_files.at("TETRIS.SAV"), bytes_of(9 * 512, 3));
    EXPECT_EQ(b_files.at("NOTES.TXT"), block_padded(bytes_of(100, 4)));
    // The logical disk's writes stayed inside its file.
    EXPECT_EQ(volume_files(a.device, 400), a_files);

    // The copy of GAMES.DSK in B is a volume of its own, with both files.
    RtListing in_b;
    ASSERT_EQ(rt_list_volume(b, 300, false, in_b, error), 0);
    const auto copied = std::find_if(in_b.entries.begin(), in_b.entries.end(),
                                     [](const RtEntryView& e) { return e.name == "GAMES"; });
    ASSERT_NE(copied, in_b.entries.end());
    RtVolume copied_inner;
    ASSERT_EQ(rt_open_logical_disk(b, 300, *copied, copied_inner, error), 0);
    // The copied bytes carry the inner directory, so opening the copy in B lists both files.
    EXPECT_EQ(volume_files(copied_inner.device, 60).size(), 2u);
}

// Wherever the writes of an add stop, the volume lists every file it held
// before, whole, and the new file either whole or not at all; a
// replaced file stays until the new one is in.
TEST(EngineVolumes, AnAddStoppedAtAnyWriteLosesNoFile)
{
    const std::vector<uint8_t> old_data = bytes_of(3 * 512, 5);
    // 25 blocks and 10 bytes, so the new file takes 26 blocks.
    const std::vector<uint8_t> new_data = bytes_of(25 * 512 + 10, 6);
    for (const bool replacing : {false, true}) {
        // Each pass builds a fresh volume and fails the `failing`-th write of the add. The loop
        // ends on the first pass whose add succeeds, which means the add needed fewer writes than
        // that.
        for (uint32_t failing = 1;; ++failing) {
            SCOPED_TRACE(std::to_string(failing) + (replacing ? " replacing" : ""));
            auto bytes = std::make_shared<std::vector<uint8_t>>(200 * 512, 0);
            FailingDevice device = failing_device(memory_device(bytes));
            RtVolume volume;
            volume.device = device.device;
            RtError error;
            ASSERT_EQ(rt_initialize(volume, 200, error), 0);
            ASSERT_EQ(rt_read_segments(volume, error), 0);
            ASSERT_EQ(add(volume, 200, "KEEP.DAT", old_data, error), 1);
            ASSERT_EQ(rt_read_segments(volume, error), 0);
            ASSERT_EQ(add(volume, 200, "OLD.DAT", old_data, error), 1);
            ASSERT_EQ(rt_read_segments(volume, error), 0);

            // fail_write counts writes from the device's start, so the writes of initialization
            // and the two earlier adds are added to aim at this add's own writes.
            device.plan->fail_write = device.log->write_attempts + failing;
            RtAddRules rules;
            rules.volume_blocks = 200;
            // Always allows replacement, so the OLD.DAT pass replaces instead of refusing.
            rules.may_replace = [](bool) { return true; };
            const int result = rt_add_file(volume, memory_new_file(replacing ? "OLD.DAT" : "NEW.DAT",
                                                            std::make_shared<const std::vector<uint8_t>>(new_data)),
                                           rules, {}, error);
            // Clears the fault so that later activity on the device is not failed.
            device.plan->fail_write = 0;

            const auto files = volume_files(volume.device, 200);
            // KEEP.DAT is exactly 3 blocks, so the bytes read back equal the data unpadded.
            EXPECT_EQ(files.at("KEEP.DAT"), old_data);
            const std::string name = replacing ? "OLD.DAT" : "NEW.DAT";
            if (result == 1) {
                EXPECT_EQ(files.at(name), block_padded(new_data));
                // A replacement leaves KEEP.DAT and OLD.DAT; a new name adds a third file.
                EXPECT_EQ(files.size(), replacing ? 2u : 3u);
                break;  // the add needed fewer writes than `failing`
            }
            EXPECT_EQ(result, -1);
            EXPECT_EQ(error.code, kRtErrWrite);
            if (replacing)
                EXPECT_TRUE(files.at(name) == old_data || files.at(name) == block_padded(new_data));
            else
                EXPECT_TRUE(files.count(name) == 0 || files.at(name) == block_padded(new_data));
            // Ends the test if the add keeps failing even with the fault at its 99th write.
            ASSERT_LT(failing, 100u);
        }
    }
}

// A stop asked for through the progress record ends the add before its
// entry exists; the directory is as it was.
TEST(EngineVolumes, AStoppedAddLeavesTheDirectoryAsItWas)
{
    auto bytes = std::make_shared<std::vector<uint8_t>>(100 * 512, 0);
    RtVolume volume;
    volume.device = memory_device(bytes);
    RtError error;
    ASSERT_EQ(rt_initialize(volume, 100, error), 0);
    ASSERT_EQ(rt_read_segments(volume, error), 0);
    // Keeps blocks 6 and 7 of the freshly initialized image to compare after the stopped add.
    const std::vector<uint8_t> directory(bytes->begin() + 6 * 512, bytes->begin() + 8 * 512);

    int chunks = 0;
    RtProgress progress;
    // The stop check answers true on its second call only, so the add ends partway through the
    // data.
    progress.stop = [&chunks] { return ++chunks == 2; };
    RtAddRules rules;
    rules.volume_blocks = 100;
    // A stopped add returns 0 with no error code, apart from 1 for added and -1 for failed.
    EXPECT_EQ(rt_add_file(volume, memory_new_file("BIG.DAT", std::make_shared<const std::vector<uint8_t>>(bytes_of(30 * 512, 1))),
                          rules, progress, error),
              0);
    EXPECT_EQ(error.code, kRtErrNone);
    EXPECT_EQ(std::vector<uint8_t>(bytes->begin() + 6 * 512, bytes->begin() + 8 * 512), directory);
}

TEST(EngineVolumes, AFileTooLargeForAnyAreaIsRefusedUnwritten)
{
    auto bytes = std::make_shared<std::vector<uint8_t>>(40 * 512, 0);
    RtVolume volume;
    volume.device = memory_device(bytes);
    RtError error;
    ASSERT_EQ(rt_initialize(volume, 40, error), 0);
    ASSERT_EQ(rt_read_segments(volume, error), 0);
    const std::vector<uint8_t> before = *bytes;
    // A 33-block file on a 40-block volume finds no free area large enough; the add returns -1
    // with kRtErrNoRoom, and the image stays byte for byte as it was.
    EXPECT_EQ(add(volume, 40, "HUGE.DAT", bytes_of(33 * 512, 1), error), -1);
    EXPECT_EQ(error.code, kRtErrNoRoom);
    EXPECT_EQ(*bytes, before);
}

}  // namespace
