// Converting one file of the list.
//
// The output goes to a temporary file created new (never through a name
// that already exists) in the file's own directory; only when the whole
// file was written and synced does it replace its target (the file itself,
// or its side file with -o) by one atomic rename.  On every failure and on
// ESC the temporary file is deleted and the file stays as it was.
#pragma once

#include <string>

#include "platform/files.h"
#include "qlxlat/xlat_run.h"

namespace xlat {

// Creates a temporary file in `directory` under the first free candidate
// name from `seed` on.  Returns its handle with `name` set, or kNoFile.
platform::FileHandle temp_file_create(const std::string& directory, uint32_t seed,
                                      std::string& name);

// 0, or -1 with the closing message set.
int convert_file(XlatRun& run, const FileEntry& entry);

}  // namespace xlat
