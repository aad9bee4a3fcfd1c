// Where the sectors of an RX01 / RX02 volume lie: a table worked out by
// hand from the floppy's interleave and skew, and the whole volume against
// the tests' own placement.
#include <gtest/gtest.h>

#include <set>

#include "rt11/rx_map.h"
#include "rt11/tests/container_builders.h"

namespace {

struct PlaceCase {
    uint32_t logical;
    uint32_t track;
    uint32_t sector;
    uint64_t rx01_offset;
};

TEST(RxMap, SectorsLandOnTheirTrackAndSector)
{
    const PlaceCase cases[] = {
        {0, 1, 1, 26 * 128},                    // track 0 holds nothing of the volume
        {1, 1, 3, 28 * 128},                    // 2:1 interleave
        {12, 1, 25, 50 * 128},
        {13, 1, 2, 27 * 128},                   // the second half on the odd places
        {25, 1, 26, 51 * 128},
        {26, 2, 7, (52 + 6) * 128},             // six sectors of skew a track
        {27, 2, 9, (52 + 8) * 128},
        {36, 2, 1, 52 * 128},                   // the skew wraps round the track
        {39, 2, 8, (52 + 7) * 128},
        {1975, 76, 8, (76 * 26 + 7) * 128},     // the last one: (25 + 450) mod 26 = 7
    };
    for (const PlaceCase& c : cases) {
        SCOPED_TRACE(c.logical);
        const RxPlace place = rx_place(c.logical);
        EXPECT_EQ(place.track, c.track);
        EXPECT_EQ(place.sector, c.sector);
        EXPECT_EQ(rx_image_offset(kRx01, place), c.rx01_offset);
        EXPECT_EQ(rx_image_offset(kRx02, place), c.rx01_offset * 2);
    }
}

TEST(RxMap, EverySectorOfTheVolumeHasAPlaceOfItsOwn)
{
    std::set<std::pair<uint32_t, uint32_t>> used;
    for (uint32_t logical = 0; logical < kRxVolumeSectors; ++logical) {
        const RxPlace place = rx_place(logical);
        const TestPlace expected = rx_test_place(logical);
        ASSERT_EQ(place.track, static_cast<uint32_t>(expected.cylinder)) << logical;
        ASSERT_EQ(place.sector, static_cast<uint32_t>(expected.sector)) << logical;
        EXPECT_TRUE(used.insert({place.track, place.sector}).second) << logical;
    }
    EXPECT_EQ(used.size(), 76u * 26);
}

TEST(RxMap, TheKindsSizes)
{
    EXPECT_EQ(kRx01.volume_blocks, 494u);
    EXPECT_EQ(kRx02.volume_blocks, 988u);
    EXPECT_EQ(kRx01.image_bytes, 256256u);
    EXPECT_EQ(kRx02.image_bytes, 512512u);
    EXPECT_EQ(rx_sectors_per_block(kRx01), 4u);
    EXPECT_EQ(rx_sectors_per_block(kRx02), 2u);
}

}  // namespace
