/*
 * Keeps the DOS panel's selection flags and their two totals in step. In this file, flags are set
 * only by dos_select and cleared only by dos_unselect or dos_clear_selection. Each checks the flag
 * first, so the count and blocks change only when a flag really flips. The flag vector may be
 * shorter than the listing: reads treat a missing flag as 0, and dos_select grows it when needed.
 */
#include "quillon/dospanel/dos_selection.h"

#include <cstddef>
#include <cstdint>

#include "platform/drives.h"
#include "quillon/dospanel/dos_panel.h"

namespace {

bool in_listing(int line)
{
    return line >= 0 && static_cast<std::size_t>(line) < dos_panel.entries.size();
}

// A file's share of the selected blocks: its size in 512-byte blocks,
// rounded up.
uint32_t file_blocks(int line)
{
    const uint64_t size = dos_panel.entries[static_cast<std::size_t>(line)].size;
    // Rounded up: 1000 bytes give (1000 + 511) / 512 = 2 blocks, and an empty file gives 0.
    return static_cast<uint32_t>((size + 511) / 512);
}

}  // namespace

int dos_is_selected(int line)
{
    const auto index = static_cast<std::size_t>(line);
    // The index is also checked against selected's own size, since the flags may lag behind a
    // longer listing.
    return in_listing(line) && index < dos_panel.selected.size() && dos_panel.selected[index] != 0 ? 1 : 0;
}

int dos_is_selectable(int line)
{
    if (!in_listing(line))
        return 0;
    return (dos_panel.entries[static_cast<std::size_t>(line)].attributes & platform::kAttrDirectory) == 0 ? 1 : 0;
}

void dos_select(int line)
{
    if (!dos_is_selectable(line) || dos_is_selected(line))
        return;
    // The flags follow the listing's length, which no cap bounds.
    if (dos_panel.selected.size() < dos_panel.entries.size())
        dos_panel.selected.resize(dos_panel.entries.size(), 0);
    dos_panel.selected[static_cast<std::size_t>(line)] = 1;
    ++dos_panel.selected_count;
    dos_panel.selected_blocks += file_blocks(line);
}

void dos_unselect(int line)
{
    if (!dos_is_selected(line))
        return;
    dos_panel.selected[static_cast<std::size_t>(line)] = 0;
    --dos_panel.selected_count;
    dos_panel.selected_blocks -= file_blocks(line);
}

void dos_select_all(int count)
{
    for (int line = 0; line < count; ++line)
        dos_select(line);
}

void dos_clear_selection()
{
    // Sized to the listing, so the flags match the entries again.
    dos_panel.selected.assign(dos_panel.entries.size(), 0);
    dos_panel.selected_count = 0;
    dos_panel.selected_blocks = 0;
}

int dos_selection_target(int cursor, int count)
{
    // One selected entry among 0 .. count - 1 is enough to return -1; an index beyond count is not
    // looked at.
    for (int i = 0; i < count; ++i)
        if (dos_is_selected(i))
            return -1;
    return cursor;
}
