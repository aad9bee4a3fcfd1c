/*
 * Keeps the BIOS media-state byte of the work floppy drive. Drive A:'s byte is saved at start-up.
 * On an AT the held value is written, either from the key wait's idle hook or after the controller
 * switch. At exit the saved byte goes back between two diskette resets. An image-file work disk
 * never gets a byte written, because set_work_drive_state checks the drive kind first.
 */
#include "quillon/disk/media_state.h"

#include "platform/bios_data.h"
#include "quillon/disk/drive_params.h"
#include "quillon/disk/options_file.h"
#include "quillon/disk/work_disk.h"
#include "uikit/key_wait.h"

namespace {

// The model byte at F000:FFFE of a PC/AT class machine.
constexpr uint8_t kModelAt = 0xFC;

bool work_disk_is_floppy()
{
    return work_disk.kind == kDiskDriveA || work_disk.kind == kDiskDriveB;
}

void set_work_drive_state(uint8_t state)
{
    if (work_disk_is_floppy())
        platform::bda_write(static_cast<uint16_t>(platform::kBdaMediaStateA + work_disk.kind), state);
}

}  // namespace

void options_start_up()
{
    saved_media_state = platform::bda_read(platform::kBdaMediaStateA);
    restore_options();
    // This runs after restore_options, so a 0xFC model byte overrides whatever computer type the
    // file gave.
    if (platform::machine_model_byte() == kModelAt)
        computer_type = kComputerAT;
}

void media_state_hold()
{
    if (computer_type == kComputerAT)
        set_work_drive_state(kMediaStateHeld);
}

void install_media_state_hold()
{
    key_wait_set_idle_hook(media_state_hold);
}

void media_state_apply()
{
    set_work_drive_state(computer_type == kComputerAT ? kMediaStateHeld : saved_media_state);
}

void release_diskettes()
{
    bios_type = kBiosExternal;
    disk_reset();
    set_work_drive_state(saved_media_state);
    disk_reset();
}
