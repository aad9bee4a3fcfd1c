#include "quillon/rt11/rt_allocate.h"

#include <vector>

#include "quillon/disk/error_code.h"
#include "quillon/disk/error_text.h"
#include "quillon/disk/work_disk.h"
#include "quillon/rt11/rt_directory.h"
#include "rt11/rt_names.h"
#include "quillon/rt11/panel_volume.h"
#include "uikit/dialogs.h"

namespace {

constexpr const char* kTitle = " Copy/Move ";

// Asks about the file of the same name.  True when the copy may go on.
bool agree_to_replace(bool is_protected)
{
    if (ui_ask(11, -1, kTitle, " File already exist; Overwrite? ") != 0)
        return false;
    // Refusing to delete a protected file stops this copy: going on would
    // leave two files of one name in the directory.
    return !is_protected || ui_ask(11, -1, " Delete ", " File protected; Delete it? ") == 0;
}

bool first_fit(RtAllocation& allocation, uint32_t needed)
{
    std::vector<RtFreeArea> areas;
    for (int i = 0; i < rt_panel.line_count && i < static_cast<int>(rt_panel.lines.size()); ++i) {
        const RtLine& line = rt_panel.lines[static_cast<std::size_t>(i)];
        if (line.free_area)
            areas.push_back(RtFreeArea{line.start, line.end, line.segment, line.position});
    }
    return rt_first_fit(areas, rt_panel.first_data_block, work_disk.volume_blocks, needed, allocation);
}

}  // namespace

int rt_find_file(std::string_view name, std::string_view extension, uint16_t& segment,
                 uint16_t& entry, bool& is_protected)
{
    return rt_find_file(rt_volume, name, extension, segment, entry, is_protected);
}

int rt_allocate(std::string_view rt_name, uint64_t size, RtAllocation& allocation)
{
    allocation = RtAllocation{};
    // Without a loaded directory there is no free area to speak of: the
    // load's own error says why.
    if (rt_panel.line_count < 0) {
        if (error_code == kErrNone)
            error_code = kErrRtDirectory;
        ui_alert(-1, 11, kTitle, error_text());
        return 0;
    }
    allocation.name = std::string(rt_name);
    const uint32_t needed = rt_blocks_for(size);

    std::string name;
    std::string extension;
    rt_split_name(allocation.name, name, extension);
    uint16_t old_segment = 0;
    uint16_t old_entry = 0;
    bool old_protected = false;
    if (rt_find_file(name, extension, old_segment, old_entry, old_protected)) {
        if (!agree_to_replace(old_protected))
            return 0;
        allocation.replaces = true;
        allocation.old_segment = old_segment;
        allocation.old_entry = old_entry;
    }

    // The old file's blocks are not free yet: it goes only when the new
    // file is safely in, so the new one must fit beside it.
    if (!first_fit(allocation, needed)) {
        allocation.found = false;
        ui_alert(-1, 11, kTitle, " Incufficient free space on RT-11 disk ");
        return 0;
    }
    return 1;
}
