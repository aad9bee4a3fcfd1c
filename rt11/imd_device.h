// An ImageDisk image as a block device.
//
// The whole file is read into memory when it is opened, and the volume's
// blocks are found in it by the layout its tracks imply (imd_layout.h).
// Reads and writes work on memory; the device's flush (rt_device_flush,
// or rt_end_change after a change) writes the file anew, atomically
// (file_replace.h), with header, comment, modes and maps as read and every
// sector whose bytes are all alike as a fill record.  Until then the file
// is untouched, and writes not flushed are lost when the last copy of the
// record goes.  Taking the device's lock (at the start of a change) locks
// the file the name leads to now and reads it again when another program
// has rewritten it since, so a change never puts an old image back over
// another program's work; so does the device's refresh, with which every
// load of the directory starts, so a listing shows that work too.
//
// A sector the file holds no data for, or one read with an error, is
// never invented: a read that needs it fails with status 0x04 (no data)
// or 0x10 (read with an error), and so does a write, which then leaves the
// whole block as it was.  Deleted-data marks stay with the sectors.
#pragma once

#include <memory>
#include <string>

#include "rt11/block_device.h"
#include "rt11/imd_image.h"
#include "rt11/imd_layout.h"

// The image in memory, shared by the device's copies.
struct RtImdMedium {
    ImdImage image;
    ImdVolumeMap map;
    bool changed = false;  // written since it was read or last flushed
};

// The medium's layout chosen and mapped.
std::shared_ptr<RtImdMedium> rt_imd_medium(ImdImage image);

// A device on a medium in memory, named `name`: no file, no lock and no
// flush (the medium holds what was written).
RtBlockDevice rt_imd_device(std::shared_ptr<RtImdMedium> medium, const std::string& name);

// Reads the file `path` and makes its device, with lock and flush on the
// file.  0; or -1 with code 1 (a host file read) and errno, or code 15
// (kRtErrBadImage) with `problem` saying where the file is not well formed
// (imd_problem_text words it).  `layout`, when given, learns the layout.
int rt_open_imd_device(const std::string& path, RtBlockDevice& device, RtError& error, ImdProblem& problem,
                       ImdLayout* layout = nullptr);
