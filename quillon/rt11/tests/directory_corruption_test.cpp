// Every byte of a three-segment directory, spoiled in turn: each load must
// end with a sound listing or a directory error, never a crash, a hang or a
// read outside a buffer (the tests run under AddressSanitizer).
#include <gtest/gtest.h>


#include "rt11/rt_date.h"
#include "quillon/rt11/rt_segments.h"
#include "quillon/rt11/tests/directory_fixture.h"

namespace {

TestVolume chained_volume()
{
    TestVolume volume;
    volume.total = 3;
    volume.extra_bytes = 2;
    volume.segments = {
        segment_at(1, {file("SWAP.SYS", 25, rt_date_pack(1990, 3, 3)), free_area(10)}),
        segment_at(3, {protected_file("PIP.SAV", 30, rt_date_pack(2026, 6, 15)), tentative("T.TMP", 4)}),
        segment_at(2, {file("A.MAC", 5), free_area(100)}),
    };
    return volume;
}

// Changes one byte of the open work disk image.
void patch(std::size_t offset, uint8_t value)
{
    ASSERT_EQ(platform::file_seek(work_disk.image_handle, static_cast<int64_t>(offset)), 0);
    ASSERT_EQ(platform::file_write(work_disk.image_handle, &value, 1), 1);
}

// What a listing that loaded must look like, whatever the directory said.
void expect_sound_listing(int count, std::size_t offset, uint8_t value)
{
    ASSERT_EQ(count, rt_panel.line_count) << offset << "=" << int(value);
    ASSERT_LE(count, kRtMaxLines);
    ASSERT_EQ(rt_panel.lines.size(), static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        const RtLine& line = rt_panel.lines[static_cast<std::size_t>(i)];
        ASSERT_EQ(rt_panel.line_text[static_cast<std::size_t>(i)].size(), kRtLineWidth) << offset;
        ASSERT_GE(line.end, line.start) << offset;
        ASSERT_LT(line.segment, kRtMaxSegments) << offset;
    }
    ASSERT_GE(rt_panel.free_blocks, 0) << offset;
    ASSERT_LE(rt_panel.free_blocks, static_cast<int32_t>(work_disk.volume_blocks)) << offset;
}

TEST_F(DirectoryTest, EverySpoiledByteGivesASoundListingOrAnError)
{
    ASSERT_EQ(load(chained_volume()), 6);
    const std::vector<uint8_t> good = build_volume_image(chained_volume());
    const uint8_t values[] = {0x00, 0xFF, 0x08, 0x04, 0x80, 0x1F, 0x20, 0x03};
    int refused = 0;
    int loaded = 0;
    for (std::size_t offset = 6 * 512; offset < 12 * 512; ++offset) {
        for (uint8_t value : values) {
            if (good[offset] == value)
                continue;
            patch(offset, value);
            const int count = rt_build_lines();
            if (count < 0) {
                ASSERT_TRUE(error_code == kErrRtDirectory || error_code == kErrRtTooManyEntries ||
                            error_code == kErrRtRead)
                    << offset << "=" << int(value) << " error " << error_code;
                ++refused;
            } else {
                expect_sound_listing(count, offset, value);
                ++loaded;
            }
        }
        patch(offset, good[offset]);
    }
    // Both outcomes occur: the sweep really reaches the checks and the
    // listing.
    EXPECT_GT(refused, 0);
    EXPECT_GT(loaded, 0);
    ASSERT_EQ(rt_build_lines(), 6);
    EXPECT_EQ(rt_panel.lines[2].display_name, "PIP.SAV");
}

}  // namespace
