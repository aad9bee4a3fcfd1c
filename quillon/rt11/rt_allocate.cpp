#include "quillon/rt11/rt_allocate.h"

#include "quillon/disk/error_code.h"
#include "quillon/disk/error_text.h"
#include "quillon/disk/work_disk.h"
#include "quillon/rt11/rt_directory.h"
#include "rt11/rt_names.h"
#include "quillon/rt11/rt_walker.h"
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
    for (int i = 0; i < rt_panel.line_count && i < static_cast<int>(rt_panel.lines.size()); ++i) {
        const RtLine& line = rt_panel.lines[static_cast<std::size_t>(i)];
        if (!line.free_area || line.end < line.start || line.position == 0)
            continue;
        // A spoiled directory can describe an area in front of the first
        // data block (over the directory itself) or past the volume's end;
        // data is never written there.
        if (line.start < rt_panel.first_data_block || line.end > work_disk.volume_blocks)
            continue;
        const uint32_t area = static_cast<uint32_t>(line.end - line.start);
        if (area < needed)
            continue;
        allocation.start = line.start;
        allocation.length = static_cast<uint16_t>(needed);
        allocation.end = static_cast<uint16_t>(line.start + needed);
        allocation.segment = line.segment;
        allocation.entry = static_cast<uint16_t>(line.position - 1);
        allocation.split = area > needed ? 1 : 0;
        allocation.found = true;
        return true;
    }
    return false;
}

}  // namespace

int rt_find_file(std::string_view name, std::string_view extension, uint16_t& segment,
                 uint16_t& entry, bool& is_protected)
{
    rt_walk_restart();
    RtEntryView view{};
    while (rt_next_entry(view)) {
        if (view.name_words[0] == 0 || view.name != name || view.extension != extension)
            continue;
        segment = view.segment;
        entry = static_cast<uint16_t>(view.position - 1);
        is_protected = view.is_protected;
        return 1;
    }
    return 0;
}

uint32_t rt_blocks_for(uint64_t size)
{
    const uint64_t blocks = size / 512 + (size % 512 != 0 ? 1 : 0);
    return blocks > 0xFFFF ? 0x10000 : static_cast<uint32_t>(blocks);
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
    if (needed > 0xFFFF || !first_fit(allocation, needed)) {
        allocation.found = false;
        ui_alert(-1, 11, kTitle, " Incufficient free space on RT-11 disk ");
        return 0;
    }
    return 1;
}
