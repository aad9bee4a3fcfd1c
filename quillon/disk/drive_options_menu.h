// The "Current drive parameters" window and its " RT-11 disk options "
// menu: per-drive geometry and layout, the diskette service, the computer
// type, the image file name, the container image files are opened as, and
// saving, restoring or defaulting them.
//
// The drive the items change is the work disk's drive (`kind`, 0 or 1
// while the window is open).  Geometry items change only the stored
// drive parameters; the working geometry follows when a drive is next
// chosen as the work disk, or at once through "Restore options" and
// "Set default".
#pragma once

#include <optional>
#include <string>

#include "rt11/image_detect.h"

struct Window;

inline constexpr int kOptionsItemCount = 13;
// The menu's items, each padded to 23 characters, ended by a null entry.
extern const char* const kOptionsMenuItems[kOptionsItemCount + 1];

// Opens the window (centred, row 19, 66 x 6), shows the parameters with
// the work disk's drive highlighted, runs the menu at row 4 and closes the
// window when the menu ends (item 12 or ESC).
void options_window();

// Redraws the open options window: drive A:'s line at row 2, B:'s at row
// 3 (the current drive's in the highlight colour), the diskette service
// and computer type at row 4, the container choice at row 5.
void show_drive_params(int current_drive);

// The menu's callback: performs items 0 to 11, shows the parameters again
// and returns 1 to stay in the menu; item 12 returns 0.  "Disk image
// container..." steps the choice Auto, Flat, RX01, RX02, ImageDisk and
// round again; it rules every image file opened from then on (Auto: the
// container is told from the file).
int options_menu_action(Window& menu, int item);

// The choice after `choice` in that round.
std::optional<RtContainerKind> next_container_choice(std::optional<RtContainerKind> choice);

// The texts of the window's lines.
std::string drive_params_line(int drive);
std::string diskette_settings_line();
// "Disk image container: Auto" (Flat, RX01, RX02, ImageDisk).
std::string container_choice_line();
