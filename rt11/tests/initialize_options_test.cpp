// A new directory with the segments and home block ids a caller asks for,
// and the listing's status words that tell a tentative entry from an
// empty area.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "rt11/le_words.h"
#include "rt11/rt11_format.h"
#include "rt11/rt_initialize.h"
#include "rt11/rt_listing.h"
#include "rt11/rt_segments.h"
#include "rt11/tests/failing_device.h"

namespace {

struct MemoryVolume {
    std::shared_ptr<std::vector<uint8_t>> bytes;
    RtVolume volume;
};

// A volume over memory filled with 0xE5, so every byte written shows.
MemoryVolume memory_volume(uint32_t blocks)
{
    MemoryVolume made;
    made.bytes = std::make_shared<std::vector<uint8_t>>(static_cast<std::size_t>(blocks) * 512, 0xE5);
    made.volume.device = memory_device(made.bytes);
    return made;
}

std::span<const uint8_t> block_of(const MemoryVolume& made, uint32_t block)
{
    return std::span<const uint8_t>(made.bytes->data() + static_cast<std::size_t>(block) * 512, 512);
}

TEST(InitializeOptions, SegmentsAllottedAndWhereTheDataBegins)
{
    struct Case {
        uint16_t volume_blocks;
        uint16_t segments;        // asked; 0 for the default
        uint16_t total;           // header word 0 written
        uint16_t first_data;      // header word 4 written
    };
    const Case cases[] = {
        {400, 0, 1, 8},       // the default for a small volume
        {2000, 0, 4, 14},     // one per 512 blocks and one more
        {400, 3, 3, 12},
        {20450, 31, 31, 68},  // the largest directory
        {20450, 1, 1, 8},     // fewer than the default
        {68, 31, 31, 68},     // every block behind the directory's own
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.volume_blocks) + " blocks, " + std::to_string(c.segments) + " segments");
        MemoryVolume made = memory_volume(c.volume_blocks);
        RtError error;
        RtInitOptions options;
        options.segments = c.segments;
        ASSERT_EQ(rt_initialize(made.volume, c.volume_blocks, error, options), 0);

        RtListing listing;
        ASSERT_EQ(rt_list_volume(made.volume, c.volume_blocks, false, listing, error), 0) << rt_error_text(error);
        const RtSegmentHeader header = rt_get_segment_header(rt_first_segment(made.volume)->buffer);
        EXPECT_EQ(header.total, c.total);
        EXPECT_EQ(header.first_block, c.first_data);
        EXPECT_EQ(header.highest, 1);
        EXPECT_EQ(listing.files, 0);
        EXPECT_EQ(listing.free_blocks, c.volume_blocks - c.first_data);
        // Only segment 1 is written: the blocks of the others keep what
        // they held.
        if (c.total > 1) {
            EXPECT_EQ((*made.bytes)[rt_segment_block(2) * 512], 0xE5);
        }
    }
}

TEST(InitializeOptions, TheHomeBlockCarriesTheIdsGiven)
{
    MemoryVolume made = memory_volume(400);
    RtError error;
    RtInitOptions options;
    options.volume_id = "BUILD 7";
    options.owner = "J. Smith";
    ASSERT_EQ(rt_initialize(made.volume, 400, error, options), 0);

    const std::span<const uint8_t, 512> home(block_of(made, 1).data(), 512);
    EXPECT_EQ(std::memcmp(home.data() + kHomeVolumeId, "BUILD 7     ", 12), 0);
    EXPECT_EQ(std::memcmp(home.data() + kHomeOwnerName, "J. Smith    ", 12), 0);
    EXPECT_EQ(std::memcmp(home.data() + kHomeSystemId, "DECRT11A    ", 12), 0);
    EXPECT_EQ(le_get16(home, kHomeChecksum), rt_home_block_checksum(home));

    // No options: the system's own home block, as always.
    MemoryVolume plain = memory_volume(400);
    ASSERT_EQ(rt_initialize(plain.volume, 400, error), 0);
    std::array<uint8_t, 512> expected{};
    rt_home_block_encode(RtHomeBlock{}, expected);
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), block_of(plain, 1).begin()));

    // An owner given as empty text is twelve blanks; a volume id left out
    // stays the system's.
    MemoryVolume blank = memory_volume(400);
    RtInitOptions blank_owner;
    blank_owner.owner = "";
    ASSERT_EQ(rt_initialize(blank.volume, 400, error, blank_owner), 0);
    EXPECT_EQ(std::memcmp(block_of(blank, 1).data() + kHomeVolumeId, "RT11A       ", 12), 0);
    EXPECT_EQ(std::memcmp(block_of(blank, 1).data() + kHomeOwnerName, "            ", 12), 0);
}

TEST(InitializeOptions, OptionsThatDoNotFitWriteNothing)
{
    struct Case {
        const char* what;
        uint16_t volume_blocks;
        RtInitOptions options;
    };
    RtInitOptions too_many;
    too_many.segments = 32;
    RtInitOptions past_the_volume;
    past_the_volume.segments = 4;  // the directory would end at block 14
    RtInitOptions long_id;
    long_id.volume_id = "THIRTEEN CHAR";
    RtInitOptions control_owner;
    control_owner.owner = "A\tB";
    RtInitOptions non_ascii;
    non_ascii.owner = "\xD0\x90";
    const Case cases[] = {
        {"32 segments", 20000, too_many},
        {"a directory past the volume's end", 13, past_the_volume},
        {"a 13-character id", 400, long_id},
        {"a tab in the owner", 400, control_owner},
        {"UTF-8 in the owner", 400, non_ascii},
        {"a volume too small", 7, RtInitOptions{}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(rt_init_options_valid(c.options, c.volume_blocks));
        MemoryVolume made = memory_volume(40);
        const std::vector<uint8_t> before = *made.bytes;
        RtError error;
        EXPECT_EQ(rt_initialize(made.volume, c.volume_blocks, error, c.options), -1);
        EXPECT_EQ(error.code, kRtErrWrite);
        EXPECT_EQ(error.status, kRtStatusBadRequest);
        EXPECT_EQ(*made.bytes, before);
    }
}

TEST(InitializeOptions, MostSegmentsForAVolume)
{
    struct Case {
        uint16_t volume_blocks;
        uint16_t most;
    };
    const Case cases[] = {{7, 0}, {8, 1}, {9, 1}, {10, 2}, {67, 30}, {68, 31}, {65535, 31}};
    for (const Case& c : cases)
        EXPECT_EQ(rt_max_segments_for(c.volume_blocks), c.most) << c.volume_blocks;
}

// A tentative entry (a file a program was still writing) and an empty
// area are both free areas; the listing keeps their status words apart.
TEST(ListingStatus, TellsTentativeEntriesFromEmptyAreas)
{
    MemoryVolume made = memory_volume(100);
    RtError error;
    ASSERT_EQ(rt_initialize(made.volume, 100, error), 0);
    // Segment 1 by hand: a file, a tentative entry, the rest empty.
    std::span<uint8_t> segment(made.bytes->data() + kRtDirectoryBlock * 512, kRtSegmentBytes);
    const std::size_t entry = kEntFixedWords * 2;
    const std::size_t first = kSegHeaderWords * 2;
    RtDirEntry file{kStatusPermanent | kStatusProtected, {}, 5, 0, 0};
    rad50_pack("ONE   SAV", file.name);
    RtDirEntry tentative{kStatusTentative, {}, 10, 0, 0};
    rad50_pack("TWO   SAV", tentative.name);
    RtDirEntry empty{kStatusEmpty, {}, 100 - 8 - 15, 0, 0};
    RtDirEntry end{kStatusEndOfSegment, {}, 0, 0, 0};
    rt_put_entry(segment, first, file);
    rt_put_entry(segment, first + entry, tentative);
    rt_put_entry(segment, first + 2 * entry, empty);
    rt_put_entry(segment, first + 3 * entry, end);

    RtListing listing;
    ASSERT_EQ(rt_list_volume(made.volume, 100, false, listing, error), 0) << rt_error_text(error);
    ASSERT_EQ(listing.entries.size(), 3u);
    EXPECT_EQ(listing.entries[0].status, kStatusPermanent | kStatusProtected);
    EXPECT_EQ(listing.entries[1].status, kStatusTentative);
    EXPECT_EQ(listing.entries[1].name_words[0], 0);  // still a free area
    EXPECT_EQ(listing.entries[2].status, kStatusEmpty);
    EXPECT_EQ(listing.files, 1);
    EXPECT_EQ(listing.free_blocks, 100 - 8 - 5);
}

}  // namespace
