// DOS file services on the Linux file system.
//
// Every name may be written the DOS way ("C:\TMP\A.DSK", "..\X", "D:NAME")
// or the Linux way ("/tmp/a.dsk", "x/y"); drives.h says how they map.  A
// name may be UTF-8 (as directory search returns it) or code page 866 text
// typed on the screen.  As on DOS, case does not matter: a name that does
// not exist as written finds the entry that differs only in case, or the
// one entry that shows it as its 8.3 form.  A name created the DOS way with
// a trailing dot ("NAME.") is created without the dot.  Failures return -1 with errno set (the run-time library's text
// for it is strerror); device-level failures go through the critical-error
// hook first (critical_error.h).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/clock.h"

namespace platform {

using FileHandle = int;
inline constexpr FileHandle kNoFile = -1;

enum class OpenMode { read, read_write };

// Opens an existing regular file, byte for byte.  Never creates a file;
// fails at once (errno EISDIR, ENODEV, ...) on a directory, device, pipe
// or socket, and never blocks on one.
FileHandle file_open(const std::string& name, OpenMode mode);
// Opens an existing regular file for reading and writing where that is
// allowed, else for reading only, and says which in `read_only`.  Reading
// only: the file system or the permissions refuse writing (without the
// critical-error hook: that is no failure here), or no write permission
// bit is set for anybody, so a file its owner marked read-only stays
// unwritten also for a user the system would let write.
FileHandle file_open_update(const std::string& name, bool& read_only);
// Creates or truncates a file, open for reading and writing.
FileHandle file_create(const std::string& name);
// Creates a new file that must not exist yet (no name planted beforehand
// is followed, not even a symbolic link).  For temporary files.
FileHandle file_create_new(const std::string& name);

// Bytes moved, or -1.  A short read at the end of the file is no failure.
long file_read(FileHandle file, void* buffer, std::size_t count);
long file_write(FileHandle file, const void* buffer, std::size_t count);
int file_seek(FileHandle file, int64_t offset);
int64_t file_length(FileHandle file);
// Makes sure what was written is on the medium (before a rename over an
// old file).
int file_sync(FileHandle file);
// The same for the file's data (and its length) alone: what a barrier
// between writes of the file needs.
int file_sync_data(FileHandle file);
void file_close(FileHandle file);
// Whether the open file is the one `name` leads to now: false when the
// name was given to another file since (a rename over it) or is gone.
bool file_is_named(FileHandle file, const std::string& name);

// The file `name` leads to when it is a symbolic link: that file's path,
// so that a new file written beside it and renamed over it replaces the
// file and leaves the link a link.  `name` itself when it is no link or
// the link leads nowhere.
std::string file_link_target(const std::string& name);
// Gives the open file the permission bits of the file `name` (a new file
// about to take an old one's place).  0, or -1 with errno.
int file_take_permissions(FileHandle file, const std::string& name);

int file_delete(const std::string& name);
// Renames within a file system; an existing `to` is replaced atomically.
int file_rename(const std::string& from, const std::string& to);
// True for an existing regular file or directory.
bool file_exists(const std::string& name);
int file_clear_readonly(const std::string& name);

// Last-write date and time of an open file in DOS packed form; setting
// them changes the file's modification time.
int file_get_time(FileHandle file, uint16_t& date, uint16_t& time);
int file_set_time(FileHandle file, uint16_t date, uint16_t time);
// The same as a local calendar date and time of day, the year in full and
// not bound to the DOS years (an RT-11 date may lie in the 1970s).
int file_get_date_time(FileHandle file, DateTime& when);
int file_set_date_time(FileHandle file, const DateTime& when);

// DOS packed date ((year - 1980) << 9 | month << 5 | day) and time
// (hour << 11 | minute << 5 | second / 2) of a Unix time in local time,
// clamped to 1980-01-01 .. 2107-12-31; and back.
void pack_dos_date_time(int64_t unix_time, uint16_t& date, uint16_t& time);
int64_t unpack_dos_date_time(uint16_t date, uint16_t time);

}  // namespace platform
