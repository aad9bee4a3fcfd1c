// The two emulated diskette drives and their media.
#include "platform/floppy_drive.h"

#include <filesystem>
#include <memory>

#include "platform/diskette.h"
#include "platform/process.h"

namespace platform {

namespace {

// One entry per drive, holding the drive's state between calls. The unique_ptr owns the medium, so
// replacing or resetting it drops the medium. `position` is the physical cylinder,
// 0..kDriveLastCylinder. `motor_on_at` is the `now` at which the motor last went from off to on.
// `step_pulses` counts every pulse, even those that cannot move the head.
struct Drive {
    std::unique_ptr<FloppyMedium> medium;
    int position = 0;
    bool change_line = true;  // drives come up reporting a change
    bool motor = false;
    uint64_t motor_on_at = 0;
    int step_pulses = 0;
};

// Indexed by drive number; every public function checks the number with valid_drive before
// touching an entry.
Drive drives[kFloppyDrives];
// Set by the first floppy_drives_load_environment or by any successful floppy_insert, so the
// environment is read at most once and never replaces a medium inserted by hand.
bool environment_loaded = false;

bool valid_drive(int drive) { return drive >= 0 && drive < kFloppyDrives; }

}  // namespace

int floppy_insert(int drive, const std::string& path, int tracks, int heads,
                  int sectors, int rate_kbps, bool write_protected) {
    if (!valid_drive(drive)) return -1;
    auto medium = std::make_unique<FloppyMedium>();
    medium->path = path;
    medium->tracks = tracks;
    medium->heads = heads;
    medium->sectors = sectors;
    medium->rate_kbps = rate_kbps;
    medium->write_protected = write_protected;
    // The new image is opened before the old medium is ejected, so an image that fails to open
    // leaves the drive as it was.
    if (medium_open(*medium) != 0) return -1;
    floppy_eject(drive);
    drives[drive].medium = std::move(medium);
    drives[drive].change_line = true;
    // Inserting by hand counts as the program's choice: the environment
    // no longer decides this run's media.
    environment_loaded = true;
    return 0;
}

void floppy_eject(int drive) {
    if (!valid_drive(drive)) return;
    Drive& d = drives[drive];
    if (d.medium) medium_close(*d.medium);
    d.medium.reset();
    d.change_line = true;
}

bool floppy_has_medium(int drive) { return valid_drive(drive) && drives[drive].medium != nullptr; }

int floppy_head_position(int drive) { return valid_drive(drive) ? drives[drive].position : -1; }

bool floppy_change_line(int drive) { return valid_drive(drive) && drives[drive].change_line; }

int floppy_step_pulses(int drive) { return valid_drive(drive) ? drives[drive].step_pulses : 0; }

// The same mapping text as the BIOS diskette service takes, and the same
// table of known image sizes when it gives no geometry.
int floppy_insert_mapping(int drive, const std::string& text) {
    if (text.empty()) return -1;
    DisketteMapping mapping = parse_diskette_mapping(text);
    DisketteGeometry g = mapping.geometry;
    // Geometry written in the text but out of range fails here; a text without geometry takes it
    // from the image's size instead.
    if (mapping.has_geometry && !mapping.geometry_valid) return -1;
    if (!mapping.has_geometry) {
        std::error_code error;
        // The error_code overload does not throw: a missing or unreadable image sets `error` and
        // returns -1.
        uint64_t size = std::filesystem::file_size(mapping.path, error);
        if (error || diskette_geometry_for_size(size, g) != 0) return -1;
    }
    // For example, 18 sectors gives 500 and 9 sectors gives 300; this path never chooses 250.
    int rate = g.sectors >= 15 ? 500 : 300;
    // Asked for as writable; medium_open protects the medium itself when the image cannot be
    // opened for writing.
    return floppy_insert(drive, mapping.path, g.tracks, g.heads, g.sectors, rate, false);
}

void floppy_drives_load_environment() {
    if (environment_loaded) return;
    environment_loaded = true;
    for (int drive = 0; drive < kFloppyDrives; ++drive)
        if (const auto value = env_get(diskette_mapping_variable(drive)))
            floppy_insert_mapping(drive, *value);
}

void floppy_drives_reset() {
    // Media and change lines are left alone.
    for (Drive& d : drives) {
        d.motor = false;
        d.motor_on_at = 0;
        d.position = 0;
        d.step_pulses = 0;
    }
}

int floppy_selected_drive(uint8_t digital_output) {
    // Bits 0-1 name the drive and bits 4-5 are the motor enables of drives 0 and 1. For example,
    // 0x2D names drive 1 with its motor bit 0x20 set, giving 1; 0x1D names drive 1 without that
    // bit, giving -1. Drive numbers 2 and 3 are never valid.
    int drive = digital_output & 3;
    if (!valid_drive(drive) || !(digital_output & (0x10 << drive))) return -1;
    return drive;
}

void floppy_set_motors(uint8_t digital_output, uint64_t now) {
    for (int i = 0; i < kFloppyDrives; ++i) {
        bool on = (digital_output & (0x10 << i)) != 0;
        // Only an off-to-on change records the time, so rewriting the register while the motor
        // runs does not restart spin-up.
        if (on && !drives[i].motor) drives[i].motor_on_at = now;
        drives[i].motor = on;
    }
}

bool floppy_rotating(int drive, uint64_t now) {
    return valid_drive(drive) && drives[drive].medium && drives[drive].motor &&
           floppy_spin_up_left(drive, now) == 0;
}

uint64_t floppy_spin_up_left(int drive, uint64_t now) {
    // A stopped motor or an invalid drive has the whole spin-up still ahead.
    if (!valid_drive(drive) || !drives[drive].motor) return kMotorSpinUpNanoseconds;
    // For example, motor on at 100 ms and now at 350 ms gives 250 ms running, so 150 ms remain of
    // the 400 ms.
    uint64_t running = now - drives[drive].motor_on_at;
    return running >= kMotorSpinUpNanoseconds ? 0 : kMotorSpinUpNanoseconds - running;
}

void floppy_step(int drive, int direction) {
    if (!valid_drive(drive)) return;
    Drive& d = drives[drive];
    // Counted before the stop check, so a pulse at cylinder 0 or 83 still counts.
    ++d.step_pulses;
    int to = d.position + (direction < 0 ? -1 : 1);
    // The head stops at 0 and at kDriveLastCylinder; a pulse past either end leaves it there.
    if (to >= 0 && to <= kDriveLastCylinder) d.position = to;
    // With no medium inside, the change line stays active.
    if (d.medium) d.change_line = false;
}

bool floppy_at_track0(int drive) { return valid_drive(drive) && drives[drive].position == 0; }

FloppyMedium* floppy_medium_under_head(int drive, int& track) {
    if (!valid_drive(drive) || !drives[drive].medium) return nullptr;
    FloppyMedium* m = drives[drive].medium.get();
    // Double stepping applies to media of at most 42 tracks. For a 40-track medium, 40·2 = 80 ≤
    // 84, so head position 7 reads track 3. An 80-track medium gives 160 > 84, so its track equals
    // the position.
    bool wide_tracks = m->tracks * 2 <= kDriveLastCylinder + 1;
    track = wide_tracks ? drives[drive].position / 2 : drives[drive].position;
    // A head beyond the medium's last track, such as position 81 under an 80-track medium, finds
    // nothing.
    return track < m->tracks ? m : nullptr;
}

}  // namespace platform
