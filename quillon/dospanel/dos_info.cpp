/*
 * Shows a window for the current drive: its letter, total and free KB, the listing's file count
 * and size, the path and the selection. It waits for one key, closes and restores the list
 * viewport.
 */
#include "quillon/dospanel/dos_info.h"

#include <string>

#include "platform/drives.h"
#include "quillon/dospanel/dos_panel.h"
#include "quillon/dospanel/dos_panel_draw.h"
#include "uikit/colour_scheme.h"
#include "uikit/dialogs.h"
#include "uikit/key_wait.h"
#include "uikit/text.h"
#include "uikit/viewport.h"

namespace {

// "╟───...───╢": a single rule joining the double frame, 37 cells
// (0xC7, 35 times 0xC4, 0xB6 in code page 866).
std::string rule_line()
{
    return "\xC7" + std::string(35, '\xC4') + "\xB6";
}

std::string yellow(uint64_t value)
{
    return "\x1b\x0e" + std::to_string(value) + "\x1b*";
}

// Sizes round up to whole 512-byte blocks: 1025 bytes is 2 full blocks plus 1 for the remainder,
// giving 3. An empty file gives 0.
uint32_t blocks_of(uint64_t size)
{
    return static_cast<uint32_t>(size / 512 + (size % 512 != 0 ? 1 : 0));
}

}  // namespace

uint32_t dos_listed_kb(uint32_t blocks)
{
    // 5 blocks give 2 + 1 = 3 KB; 0 blocks still give 1.
    return blocks / 2 + 1;
}

void dos_show_info(int count)
{
    const int text_attr = make_attr(colour_scheme.dialog_fg, colour_scheme.dialog_bg);
    Window window;
    window.x = 41;
    window.y = -1;
    window.width = 37;
    window.height = 12;
    window.shadow = 1;
    window.frame_style = 2;
    window.fill_attr = text_attr;
    window.frame_attr = text_attr;
    window.title_attr = make_attr(colour_scheme.black, colour_scheme.cyan);
    if (window_open(window, " DOS-INFO ") != 0)
        return;

    uint32_t blocks = 0;
    // Directories add nothing. The loop also stops at the end of entries if count is larger.
    for (int i = 0; i < count && static_cast<std::size_t>(i) < dos_panel.entries.size(); ++i) {
        const DosEntry& entry = dos_panel.entries[static_cast<std::size_t>(i)];
        if ((entry.attributes & platform::kAttrDirectory) == 0)
            blocks += blocks_of(entry.size);
    }

    const int drive = platform::current_drive();
    platform::FreeSpace space{};
    uint64_t disk_kb = 0;
    uint64_t free_kb = 0;
    if (platform::drive_free_space(drive, space) == 0) {
        // The cluster size is computed in 64 bits before it is multiplied by the cluster counts.
        // For example, 4 sectors of 512 bytes with 1000 clusters give 2000 KB. If the query fails,
        // both figures stay 0.
        const uint64_t cluster = static_cast<uint64_t>(space.sectors_per_cluster) * space.bytes_per_sector;
        disk_kb = space.total_clusters * cluster / 1024;
        free_kb = space.available_clusters * cluster / 1024;
    }

    ui_text(-1, 2, "Current drive is " + std::string(1, static_cast<char>('A' + drive)) + ":", text_attr);
    ui_text(-1, 3, "Total available space " + yellow(disk_kb) + " KB", text_attr);
    ui_text(-1, 4, "Total free space " + yellow(free_kb) + " KB", text_attr);
    for (const int row : {5, 8, 10})
        ui_text(1, row, rule_line(), text_attr);
    // A negative count, as after an aborted read, shows as 0 files.
    ui_text(-1, 6, yellow(static_cast<uint64_t>(count < 0 ? 0 : count)) + " files use " + yellow(dos_listed_kb(blocks)) + " KB in",
            text_attr);
    dos_show_path(1);
    if (dos_panel.selected_count == 0)
        ui_text(-1, 9, "No files selected", text_attr);
    else
        ui_text(-1, 9, "Selected " + yellow(dos_panel.selected_count) + " file(s) [" +
                           yellow(dos_panel.selected_blocks / 2) + " KB]",
                text_attr);
    ui_text(-1, 11, "[  OK  ]", make_attr(colour_scheme.black, colour_scheme.cyan));

    ui_getkey();
    window_close(window);
    set_viewport(kDosListLeft, kDosListTop, kDosListRight, kDosListBottom);
}
