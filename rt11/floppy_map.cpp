// Floppy blocks to cylinder, head and sector, in both layouts.
#include "rt11/floppy_map.h"

#include "rt11/rt_error.h"

// Row = logical cylinder mod 5, column = logical sector 1..10.  Logical
// sectors 1-5 take the odd physical sectors and 6-10 the even ones, the
// run starting two sectors later on each cylinder.
static constexpr uint8_t kInterleaveTable[5][10] = {
    {1, 3, 5, 7, 9, 2, 4, 6, 8, 10},
    {3, 5, 7, 9, 1, 4, 6, 8, 10, 2},
    {5, 7, 9, 1, 3, 6, 8, 10, 2, 4},
    {7, 9, 1, 3, 5, 8, 10, 2, 4, 6},
    {9, 1, 3, 5, 7, 10, 2, 4, 6, 8},
};

int floppy_interleave_sector(int cylinder, int logical_sector)
{
    if (cylinder < 0 || logical_sector < 1 || logical_sector > 10)
        return 0;
    return kInterleaveTable[cylinder % 5][logical_sector - 1];
}

uint32_t floppy_blocks(const FloppyGeometry& geometry)
{
    if (geometry.tracks <= 0 || geometry.heads <= 0 || geometry.sectors <= 0)
        return 0;
    return static_cast<uint32_t>(geometry.tracks) * static_cast<uint32_t>(geometry.heads) *
           static_cast<uint32_t>(geometry.sectors);
}

uint16_t floppy_map_block(const FloppyGeometry& disk, uint32_t block, FloppyAddress& address)
{
    // A geometry without sides, sectors or tracks (a damaged options file)
    // has no block at all; refusing here also keeps the divisions sound.
    if (floppy_blocks(disk) == 0)
        return kRtStatusOutsideDisk;

    const uint32_t per_cylinder = static_cast<uint32_t>(disk.heads) * static_cast<uint32_t>(disk.sectors);
    const uint32_t cylinder = block / per_cylinder;
    const uint32_t head = (block % per_cylinder) / static_cast<uint32_t>(disk.sectors);
    int sector = static_cast<int>((block % per_cylinder) % static_cast<uint32_t>(disk.sectors)) + 1;

    if (head >= static_cast<uint32_t>(disk.heads) || cylinder >= static_cast<uint32_t>(disk.tracks))
        return kRtStatusOutsideDisk;

    int physical_cylinder = static_cast<int>(cylinder);
    if (disk.layout == kFloppyInterleaved) {
        // The interleave row follows the logical cylinder, before the shift.
        sector = floppy_interleave_sector(static_cast<int>(cylinder), sector);
        if (sector == 0)
            return kRtStatusSectorNotFound;
        physical_cylinder += 1;
        if (physical_cylinder == disk.tracks)
            physical_cylinder = 0;
    }

    address.cylinder = physical_cylinder;
    address.head = static_cast<int>(head);
    address.sector = sector;
    return 0;
}
