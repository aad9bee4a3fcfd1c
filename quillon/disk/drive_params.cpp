/*
 * Holds the two drives' stored geometries and the diskette service and computer type settings.
 * disk_use_geometry copies a geometry into the work disk and clamps its block product to
 * kMaxVolumeBlocks. default_options also resets the work disk's drive and container choice.
 */
#include "quillon/disk/drive_params.h"

#include "quillon/disk/work_disk.h"

DriveParams drive_params[2] = {kDefaultDriveA, kDefaultDriveB};

uint16_t bios_type = kBiosExternal;
uint16_t computer_type = kComputerXT;
uint8_t saved_media_state = 0;

void disk_use_geometry(const DriveParams& params)
{
    work_disk.tracks = params.tracks;
    work_disk.heads = params.heads;
    work_disk.sectors = params.sectors;
    work_disk.layout = params.layout;
    // Widened: 255 tracks x 2 heads x 63 sectors would not fit 16 bits
    // signed, and a block count past 65535 means nothing to RT-11.
    int32_t blocks = int32_t{params.tracks} * params.heads * params.sectors;
    if (blocks < 0)
        blocks = 0;
    // For example, 80 tracks x 2 heads x 10 sectors gives 1600 blocks, which is kept as it is.
    if (blocks > int32_t{kMaxVolumeBlocks})
        blocks = int32_t{kMaxVolumeBlocks};
    work_disk.disk_blocks = static_cast<uint16_t>(blocks);
    work_disk.volume_blocks = work_disk.disk_blocks;
    // The volume starts at the medium's first block.
    work_disk.base_block = 0;
}

void disk_use_drive(int drive)
{
    disk_use_geometry(drive_params[drive == 1 ? 1 : 0]);
}

void default_options()
{
    drive_params[0] = kDefaultDriveA;
    drive_params[1] = kDefaultDriveB;
    bios_type = kBiosExternal;
    computer_type = kComputerXT;
    work_disk.container_choice.reset();
    work_disk.kind = kDiskDriveA;
    disk_use_geometry(kDefaultDriveA);
}
