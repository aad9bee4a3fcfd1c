// The partition menu: a scrolling list in the menu box.
#include "quillon/disk/partition_menu.h"

#include <algorithm>
#include <cstdio>

#include "platform/keyboard.h"
#include "uikit/dialogs.h"
#include "uikit/screen.h"

namespace {

constexpr int kItemX = 3;
constexpr char kNoDirectory[] = "no RT-11 directory";

// The list refers to the caller's vector without copying it. selection and top index into it, and
// rows is at most the number of partitions, so draw never reads past the end.
struct PartitionList {
    const std::vector<RtPartition>& partitions;
    Window window;
    int selection = 0;
    int top = 0;     // the first partition shown
    int rows = 0;    // partitions shown at once
};

int last_index(const PartitionList& list)
{
    return static_cast<int>(list.partitions.size()) - 1;
}

void draw(PartitionList& list)
{
    // The selection is always in view.
    list.top = std::clamp(list.top, list.selection - list.rows + 1, list.selection);
    // This keeps the box full at the end of the list. With 20 partitions, 15 rows and both top and
    // selection at 19, the clamp above keeps top at 19 and this line pulls it to 5, showing 5 to
    // 19.
    list.top = std::min(list.top, last_index(list) + 1 - list.rows);
    window_activate(list.window);
    for (int row = 0; row < list.rows; ++row) {
        const int index = list.top + row;
        ui_text(kItemX, row + 2, partition_line(list.partitions[static_cast<std::size_t>(index)]),
                index == list.selection ? attr_selected() : attr_dialog());
    }
}

// The selection after an extended key, or -1 for one the menu does not
// take.
int moved(const PartitionList& list, uint8_t scan)
{
    const int last = last_index(list);
    switch (scan) {
    case platform::kScanUp:
        // Up from the first entry wraps to the last, and Down from the last wraps to the first.
        // PgUp and PgDn below stop at the ends instead.
        return list.selection == 0 ? last : list.selection - 1;
    case platform::kScanDown:
        return list.selection == last ? 0 : list.selection + 1;
    case platform::kScanHome:
        return 0;
    case platform::kScanEnd:
        return last;
    case platform::kScanPgUp:
        return std::max(0, list.selection - list.rows);
    case platform::kScanPgDn:
        return std::min(last, list.selection + list.rows);
    default:
        return -1;
    }
}

}  // namespace

std::string partition_line(const RtPartition& partition)
{
    const std::string what = partition.has_directory ? partition.volume_id : kNoDirectory;
    char line[64];
    std::snprintf(line, sizeof line, "Partition %3u  %5u blocks  %-18.18s", static_cast<unsigned>(partition.number),
                  static_cast<unsigned>(partition.blocks), what.c_str());
    return line;
}

int partition_menu(const std::vector<RtPartition>& partitions, uint32_t& chosen)
{
    if (partitions.empty())
        return -1;
    PartitionList list{partitions, Window{}};
    // There is no break, so when several entries carry the number the last one wins. No match
    // leaves the first selected.
    for (std::size_t i = 0; i < partitions.size(); ++i)
        if (partitions[i].number == chosen)
            list.selection = static_cast<int>(i);
    list.rows = std::min(kPartitionMenuRows, static_cast<int>(partitions.size()));
    // top starts at the selection, and draw then pulls it back so the list ends on a full box.
    list.top = list.selection;
    list.window.x = -1;
    list.window.y = -1;
    // The width is taken from the first partition's line alone. It relies on partition_line's
    // fixed field widths to fit every other line.
    list.window.width = static_cast<int>(partition_line(partitions.front()).size()) + 4;
    list.window.height = list.rows + 2;
    list.window.shadow = 1;
    list.window.frame_style = 2;
    list.window.fill_attr = attr_dialog();
    list.window.frame_attr = attr_dialog();
    list.window.title_attr = attr_menu_title();
    // If the box cannot be opened, the menu returns -1 with chosen left as it was.
    if (window_open(list.window, kPartitionMenuTitle) != 0)
        return -1;
    draw(list);
    int result = -1;
    for (;;) {
        const int key = ui_getkey();
        // 27 is ESC and 13 is Enter.
        if (key == 27)
            break;
        if (key == 13) {
            chosen = partitions[static_cast<std::size_t>(list.selection)].number;
            result = 0;
            break;
        }
        // A zero key is followed by the extended key's scan code. Any other key, or a scan code
        // moved rejects, gives -1 and a beep.
        const int next = key == 0 ? moved(list, read_key()) : -1;
        if (next < 0) {
            ui_beep();
            continue;
        }
        list.selection = next;
        draw(list);
    }
    window_close(list.window);
    return result;
}
