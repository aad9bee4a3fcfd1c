// Reading the RT panel's lines again after a command changed the volume.
#pragma once

// Reloads rt_panel from the work disk, as every refresh of the RT panel
// does (Retry/Abort while the directory cannot be read).  After Abort the
// panel has no lines (line count -1), which later commands take as
// nothing loaded.
void rt_reload_panel();
