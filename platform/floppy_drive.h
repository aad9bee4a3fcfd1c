// The emulated machine's diskette drives A: and B:: 80-cylinder,
// two-headed, high-capacity 5.25" drives turning at 360 rpm.  Such a drive
// reads high-density media at 500 kbit/s and double-density media at
// 300 kbit/s; a drive that reads a medium at 250 kbit/s is described by
// giving the medium that rate.  A 40-track medium (48 tracks per inch) has
// its track t under head position 2t: it needs double stepping.  Drives C:
// and D: of the controller (numbers 2 and 3) have nothing attached.
//
// A drive is selected when the digital output register names it and its
// motor is on; only then does it take step pulses, report track 0 and
// show its disk-change line.  The change line becomes active when a
// medium is inserted or removed and stays active while the drive is
// empty; a step pulse with a medium inside clears it.
//
// Media for the program come from QUILLON_FDA and QUILLON_FDB, read the
// first time the emulated hardware is used: "path" or
// "path:tracks,heads,sectors", read as the BIOS diskette service reads it
// (diskette.h), sizes of known floppies giving a missing geometry; an
// unknown size or a geometry these drives cannot hold (more than 84
// tracks or 36 sectors) leaves the drive empty.  Media
// with 15 or more sectors per track are high-density (500 kbit/s), others
// double-density (300 kbit/s in these drives).  An image that cannot be
// opened for writing is a write-protected medium.
#pragma once

#include <cstdint>
#include <string>

#include "platform/floppy_media.h"

namespace platform {

inline constexpr int kFloppyDrives = 2;
inline constexpr int kDriveLastCylinder = 83;  // the stop behind cylinder 79
inline constexpr uint64_t kMotorSpinUpNanoseconds = 400000000;

// Inserts a medium into drive 0 or 1 (its image is opened now), replacing
// whatever was there.  0, or -1 when the image does not open.
int floppy_insert(int drive, const std::string& path, int tracks, int heads,
                  int sectors, int rate_kbps, bool write_protected);
void floppy_eject(int drive);
bool floppy_has_medium(int drive);

// State tests look at: head position (physical cylinder), disk-change line,
// step pulses taken since the last reset.
int floppy_head_position(int drive);
bool floppy_change_line(int drive);
int floppy_step_pulses(int drive);

// Inserts the medium that a mapping text ("path" or
// "path:tracks,heads,sectors") names; 0, or -1 when it names none.
int floppy_insert_mapping(int drive, const std::string& mapping);
// Reads QUILLON_FDA / QUILLON_FDB once per run (later calls do nothing).
void floppy_drives_load_environment();
// Motors off, heads at cylinder 0, pulse counters cleared; media stay.
void floppy_drives_reset();

// --- for the controller ------------------------------------------------

// The drive selected by the digital output register, or -1.
int floppy_selected_drive(uint8_t digital_output);
void floppy_set_motors(uint8_t digital_output, uint64_t now);
// Medium present, motor on and up to speed: index pulses come.
bool floppy_rotating(int drive, uint64_t now);
// Nanoseconds until the motor is up to speed (0 when it is).
uint64_t floppy_spin_up_left(int drive, uint64_t now);
void floppy_step(int drive, int direction);
bool floppy_at_track0(int drive);
// The medium and the track of it that lies under the head, or nullptr.
FloppyMedium* floppy_medium_under_head(int drive, int& track);

}  // namespace platform
