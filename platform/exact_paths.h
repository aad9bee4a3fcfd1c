// Linux files named by exact paths, for command-line tools.
//
// The DOS file services (files.h) find a name the way the panel's DOS side
// does: a name that is not there as written finds an entry whose name
// differs only in case, which takes a look through the whole folder.  A
// command-line tool names files exactly, as every Linux program does:
// "HELLO.MAC" is never "hello.mac".  The handles these give are ordinary
// ones for file_read, file_write, file_sync, file_set_date_time and
// file_close.
#pragma once

#include <string>

#include "platform/files.h"

namespace platform {

// Whether anything (file, folder, ...) is there under exactly that path.
bool exact_path_exists(const std::string& path);

// Creates a new file that must not exist yet under exactly that path (a
// symbolic link planted there is not followed), open for reading and
// writing.  kNoFile with errno when it cannot.
FileHandle exact_file_create_new(const std::string& path);

// Renames within a file system; an existing `to` is replaced in one step.
// 0; or -1 with errno.
int exact_file_rename(const std::string& from, const std::string& to);

// Removes the file.  0; or -1 with errno.
int exact_file_delete(const std::string& path);

}  // namespace platform
