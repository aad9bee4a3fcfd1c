// The RT-INFO window (F4 in the RT panel): what the work disk is, its
// size, the selection and the mounted logical disk.
#pragma once

#include <string>
#include <vector>

// Opens the window, waits for any key, closes it (the screen under it
// comes back) and makes the RT panel's list area the viewport again.
// `count` is the panel's line count; the selection is counted among
// lines 0 .. count - 1.
void rt_show_info(int count);

// The image file name as the window shows it: control bytes (ESC above
// all, which would start a colour escape) as '_', and a name longer than
// the window's interior cut to its last characters behind "...".
std::string rt_info_image_name(const std::string& name);

// The rows an image file's window shows under its name, the rows below
// moving down: the container ("RX01 (physical order)", "ImageDisk RX50",
// "partitioned, 3 partitions") and, on a partitioned disk, "Partition 1"
// (the number highlighted).  None for a floppy or a flat image.
std::vector<std::string> rt_info_container_lines();
