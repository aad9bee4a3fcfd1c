// Replacing a file's whole content so that a failure on the way never
// leaves it half written: the new content goes into a new file beside the
// old one (in the same folder, so the rename stays inside one file
// system), is synced to the medium, and is renamed over the old name in
// one step.  Whoever opens the name sees the old content or the new, never
// a mixture.  The new file gets the old one's permission bits, and a name
// that is a symbolic link stays one: the file it leads to is replaced.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "platform/files.h"
#include "rt11/rt_error.h"

// The new file is "<path>.new", or "<path>.new1" ... when that name is
// taken (by a file a stopped program left behind, which is never reused
// nor removed), up to this many names.
inline constexpr int kRtReplaceNames = 100;

// Gives `path` the content `bytes`.  0 with `replaced` the new file, open
// for reading and writing; when `lock` asks, its exclusive advisory lock
// was taken before the rename, so no other program of this system can
// take the new file between the rename and the caller.  -1 with code 4 (a
// host file write) and the system's errno: the old file is as it was and
// the new one is removed.
int rt_replace_file(const std::string& path, std::span<const uint8_t> bytes, bool lock,
                    platform::FileHandle& replaced, RtError& error);
