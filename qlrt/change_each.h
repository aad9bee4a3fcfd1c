// The frame of the commands that change the files their patterns pick,
// one by one (rm, protect, unprotect): the volume opened and locked with
// its directory read afresh, patterns that pick nothing reported, Ctrl-C
// asked before each file, the change ended (its flush reported) and the
// exit status made.
#pragma once

#include <functional>
#include <string>

#include "qlrt/command_line.h"
#include "qlrt/volume_open.h"

// Calls `change` for each picked file of the listing made at the start.
// `change` says on standard error what failed (`image` is the name
// messages give the volume) and returns 0, or -1 to make the exit status
// a failure while the other files go on.
int qlrt_change_each_file(
    const QlrtOptions& options,
    const std::function<int(QlrtVolume& opened, const RtEntryView& file, const std::string& image)>& change);
