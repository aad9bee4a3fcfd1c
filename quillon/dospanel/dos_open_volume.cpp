#include "quillon/dospanel/dos_open_volume.h"

#include <cstddef>
#include <string>

#include "platform/drives.h"
#include "quillon/disk/error_text.h"
#include "quillon/disk/volume_probe.h"
#include "quillon/disk/work_disk_menu.h"
#include "quillon/dospanel/dos_panel.h"
#include "uikit/dialogs.h"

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
    OpenedImage opened;
    RtError error;
    if (disk_open_container(name, opened, error) != 0) {
        // A file that claims to be a container and is none is said so;
        // any other file is simply no volume.
        if (error.code == kRtErrBadImage)
            ui_alert(-1, -1, " Error ", container_error_box_text(name, opened.container, error));
        return 0;
    }
    if (!image_holds_volume(opened))
        return 0;
    return work_disk_take_image(name, std::move(opened)) == ImageChoice::opened ? 1 : 0;
}
