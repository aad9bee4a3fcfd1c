// Whether a file holds an RT-11 volume, asked without giving up the work
// disk: the DOS panel opens a file as the work disk only when it does.
#pragma once

#include <string>

#include "quillon/disk/work_disk.h"

// True when `name` opens as a disk-image file, the way "--File--" opens
// one, and holds a volume: the RT-11 directory in it loads as the RT panel
// would load it (with the panel's mask), or for a partitioned disk, one of
// its partitions holds a directory.  The work disk, its open image, the RT
// panel's lines and the loaded directory segments are all as they were
// afterwards, and so is error_code: a file that holds no volume leaves no
// trace.
bool image_holds_volume(const std::string& name);

// The same for a file already opened (disk_open_container).
bool image_holds_volume(const OpenedImage& opened);
