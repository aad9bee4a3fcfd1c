// Where blocks lie on a floppy: cylinder, head and sector in both layouts.
#include <gtest/gtest.h>

#include <vector>

#include "rt11/floppy_map.h"
#include "rt11/rt_error.h"

namespace {

// Builds the geometry from tracks, heads, sectors per track and layout, in that field order, so
// each table row below reads in the same order.
FloppyGeometry floppy(int tracks, int heads, int sectors, uint8_t layout)
{
    return FloppyGeometry{tracks, heads, sectors, layout};
}

// One row per block: the geometry, the block asked for, the status expected, and the cylinder,
// head and sector (sectors counted from 1) expected when that status is 0.
struct MapCase {
    int tracks, heads, sectors;
    uint8_t layout;
    uint32_t block;
    uint16_t status;
    int cylinder, head, sector;
};

TEST(FloppyMap, BlocksLandOnTheirCylinderHeadAndSector)
{
    // An interleaved row traces like this: block 25 is logical cylinder 25/20 = 1, head (25%20)/10
    // = 0, position 6. Its cylinder is 1+1 = 2, and row 1%5 = 1 gives 2*((6-6+1)%5)+2 = 4. Logical
    // cylinder 79 wraps to cylinder 0 with row 4. On an 18-sector track, block 10 is position 11,
    // past the table's ten.
    const MapCase cases[] = {
        // sequential: head 0 of a cylinder, then head 1, then the next cylinder
        {80, 2, 10, kFloppySequential, 0, 0, 0, 0, 1},
        {80, 2, 10, kFloppySequential, 9, 0, 0, 0, 10},
        {80, 2, 10, kFloppySequential, 10, 0, 0, 1, 1},
        {80, 2, 10, kFloppySequential, 20, 0, 1, 0, 1},
        {80, 2, 10, kFloppySequential, 1599, 0, 79, 1, 10},
        {40, 1, 9, kFloppySequential, 17, 0, 1, 0, 9},
        // interleaved: 2:1, moving by two sectors per cylinder, cylinders shifted by one
        {80, 2, 10, kFloppyInterleaved, 0, 0, 1, 0, 1},
        {80, 2, 10, kFloppyInterleaved, 1, 0, 1, 0, 3},
        {80, 2, 10, kFloppyInterleaved, 4, 0, 1, 0, 9},
        {80, 2, 10, kFloppyInterleaved, 5, 0, 1, 0, 2},
        {80, 2, 10, kFloppyInterleaved, 9, 0, 1, 0, 10},
        {80, 2, 10, kFloppyInterleaved, 10, 0, 1, 1, 1},
        {80, 2, 10, kFloppyInterleaved, 20, 0, 2, 0, 3},
        {80, 2, 10, kFloppyInterleaved, 25, 0, 2, 0, 4},
        {80, 2, 10, kFloppyInterleaved, 79 * 20, 0, 0, 0, 9},      // last logical cylinder: row 4
        {80, 2, 10, kFloppyInterleaved, 79 * 20 + 9, 0, 0, 0, 8},
        {80, 2, 10, kFloppyInterleaved, 78 * 20, 0, 79, 0, 7},     // row 3
        // a 9-sector track uses the same table, so sector 10 can be named
        {80, 2, 9, kFloppyInterleaved, 18 + 8, 0, 2, 0, 10},
        // outside the disk: refused before any request
        {80, 2, 10, kFloppySequential, 1600, kRtStatusOutsideDisk, 0, 0, 0},
        {80, 2, 10, kFloppyInterleaved, 1600, kRtStatusOutsideDisk, 0, 0, 0},
        {80, 2, 10, kFloppySequential, 65535, kRtStatusOutsideDisk, 0, 0, 0},
        {0, 2, 10, kFloppySequential, 0, kRtStatusOutsideDisk, 0, 0, 0},
        {80, 0, 10, kFloppySequential, 0, kRtStatusOutsideDisk, 0, 0, 0},
        {80, 2, 0, kFloppySequential, 0, kRtStatusOutsideDisk, 0, 0, 0},
        // the interleave has no place for an eleventh sector
        {80, 2, 18, kFloppyInterleaved, 10, kRtStatusSectorNotFound, 0, 0, 0},
        {80, 2, 18, kFloppyInterleaved, 9, 0, 1, 0, 10},
    };
    for (const MapCase& c : cases) {
        const FloppyGeometry disk = floppy(c.tracks, c.heads, c.sectors, c.layout);
        // Starting every field at -1 shows any field the call leaves unset.
        FloppyAddress address{-1, -1, -1};
        const uint16_t status = floppy_map_block(disk, c.block, address);
        EXPECT_EQ(status, c.status) << "block " << c.block << " layout " << int(c.layout);
        // When either status is not 0 the address is not compared, since a status mismatch has
        // already been reported.
        if (status != 0 || c.status != 0)
            continue;
        EXPECT_EQ(address.cylinder, c.cylinder) << "block " << c.block << " layout " << int(c.layout);
        EXPECT_EQ(address.head, c.head) << "block " << c.block << " layout " << int(c.layout);
        EXPECT_EQ(address.sector, c.sector) << "block " << c.block << " layout " << int(c.layout);
    }
}

TEST(FloppyMap, InterleaveTableFollowsItsRule)
{
    for (int row = 0; row < 5; ++row)
        for (int s = 1; s <= 10; ++s) {
            // Positions 1 to 5 take the odd sectors and positions 6 to 10 the even ones, each run
            // turned by the row. Row 1 position 1 gives 2*1+1 = 3, and row 4 position 10 gives
            // 2*3+2 = 8.
            const int expected = s <= 5 ? 2 * ((s - 1 + row) % 5) + 1 : 2 * ((s - 6 + row) % 5) + 2;
            EXPECT_EQ(floppy_interleave_sector(row, s), expected) << row << "," << s;
            // The table repeats every five rows, so row r and row r+5 must agree.
            EXPECT_EQ(floppy_interleave_sector(row + 5, s), expected) << row + 5 << "," << s;
        }
    // Positions outside 1 to 10 give 0, which is no sector.
    EXPECT_EQ(floppy_interleave_sector(0, 0), 0);
    EXPECT_EQ(floppy_interleave_sector(0, 11), 0);
}

TEST(FloppyMap, EveryTrackOfAnInterleavedDiskIsUsedOnce)
{
    const FloppyGeometry disk = floppy(80, 2, 10, kFloppyInterleaved);
    std::vector<int> seen(80 * 2 * 10, 0);
    for (uint32_t block = 0; block < 1600; ++block) {
        FloppyAddress a{};
        ASSERT_EQ(floppy_map_block(disk, block, a), 0);
        // (cylinder*2+head)*10+sector-1 gives each cylinder, head and sector its own slot from 0
        // to 1599. A count of one in every slot shows the 1600 blocks cover the whole disk with no
        // sector used twice.
        ++seen[static_cast<std::size_t>((a.cylinder * 2 + a.head) * 10 + a.sector - 1)];
    }
    for (int count : seen)
        EXPECT_EQ(count, 1);
}

}  // namespace
