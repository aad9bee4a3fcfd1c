// The RT panel's "Volume" menu: the upkeep of the volume and its files.
//
//   Rename...   the file under the cursor gets a new name (rt_rename.h)
//   Protect     the selected files, or the one under the cursor, are
//   Unprotect   protected against deletion or no longer (rt_protect.h)
//   Squeeze     the files are moved towards the start of the volume, so
//               that its free space becomes one area (rt_volume_squeeze.h)
//   Check       the volume is checked, and repaired where no guess is
//               needed (rt_volume_check.h)
#pragma once

// The items, padded to one length as the menu shows them.
inline constexpr int kRtVolumeItemCount = 5;
extern const char* const kRtVolumeItems[kRtVolumeItemCount + 1];

// Shows the menu (title "Volume", row 3, column 5, over the RT panel) and
// runs the item chosen with Enter once the menu is closed; ESC chooses
// nothing.  `current` is the cursor's line, `count` the panel's lines:
// with no lines only Squeeze and Check do anything.  1 when the command
// read the directory again or changed the volume (the key loop then
// reloads both panels), 0 otherwise.
int rt_volume_menu(int current, int count);
