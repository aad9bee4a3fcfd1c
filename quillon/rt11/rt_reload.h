// Reading the RT panel's lines again after a command changed the volume.
#pragma once

// Reloads rt_panel from the disk.  A failed load leaves the panel without
// lines (line count -1), which later commands take as nothing loaded.
void rt_reload_panel();
