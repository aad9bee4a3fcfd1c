// Logical disks: RT-11 volumes stored in files of extension DSK.
//
// Mounting one makes the RT panel and every RT-11 operation work inside
// the file as if it were the whole disk: the file's start block becomes
// the work disk's base_block and its length the volume_blocks, and the
// block layer refuses every block at or beyond that length, so nothing
// done inside the logical disk (a corrupt directory of its own included)
// reaches the files around it.
//
// Logical disks nest: a DSK file inside a mounted logical disk can be
// entered too.  Its start block counts from the enclosing logical disk's
// block 0, so the bases add up.  The mounts form a stack; each dismount
// goes back one level, and the panel names the innermost disk.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct RtMount {
    uint16_t base_block;     // work disk block of the logical disk's block 0
    uint16_t volume_blocks;  // the DSK file's length
    std::string name;        // the DSK file's display name, e.g. "WORK.DSK"
};

struct RtLogicalDisks {
    std::vector<RtMount> stack;  // outermost first, innermost last
};

extern RtLogicalDisks rt_logical_disks;

// ENTER on a line: when it is a file of extension DSK lying wholly inside
// the volume shown, mounts it (base_block and volume_blocks as above) and
// returns 1; the caller reloads both panels and clears the selection.
// Any other line returns 0 with nothing changed.  A DSK file that reaches
// past the end of the volume shown is refused with the directory error
// box (error_code 9), since mounting it would fence nothing.
int rt_mount_logical_disk(int line);

// ESC: goes back one level (to the enclosing logical disk, or to the whole
// work disk) and returns 1; the caller reloads both panels and clears the
// selection.  0 when no logical disk is mounted.
int rt_dismount_logical_disk();

// Ends every mount at once, as choosing a work disk or setting its size
// does: base_block 0, volume_blocks = disk_blocks, no name.
void rt_end_logical_disks();

// The innermost mounted disk's name, or an empty text when none is
// mounted.  Whoever sets base_block to 0 directly ends the mounts too: the
// stack counts only while its innermost base is the work disk's.
std::string rt_logical_disk_name();

// Levels mounted now (0 when the whole work disk is shown).
int rt_logical_disk_depth();
