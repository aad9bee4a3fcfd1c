// Linux paths taken exactly as written.
//
// The platform's file services find a name the way the panel's DOS side
// does: one that is not there as written finds a file whose name differs
// only in case.  A command-line tool must not: "qlrt get" of HELLO.MAC
// into a folder holding the source hello.mac writes HELLO.MAC beside it,
// never over it.  The name-based steps go through these; open files are
// still read and written through platform/files.h.
#pragma once

#include <string>

// Whether something (a file, a folder) is there under exactly that path.
bool qlrt_path_exists(const std::string& path);

// Renames `from` over `to` (an existing `to` is replaced in one step).
// 0; or -1 with errno set.
int qlrt_rename_over(const std::string& from, const std::string& to);
