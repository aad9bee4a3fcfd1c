#include "quillon/dospanel/dos_open_volume.h"

#include <cstddef>
#include <string>

#include "platform/drives.h"
#include "quillon/disk/volume_probe.h"
#include "quillon/disk/work_disk_menu.h"
#include "quillon/dospanel/dos_panel.h"

int dos_open_volume(int line, int count)
{
    if (line < 0 || line >= count || static_cast<std::size_t>(line) >= dos_panel.entries.size())
        return 0;
    const DosEntry& entry = dos_panel.entries[static_cast<std::size_t>(line)];
    if ((entry.attributes & platform::kAttrDirectory) != 0)
        return 0;
    // The full path, so that the name kept for "--File--" and in the
    // options file still finds the file from any directory.
    const std::string name = platform::host_path(entry.real_name);
    if (!image_holds_volume(name))
        return 0;
    return work_disk_open_image(name) == 0 ? 1 : 0;
}
