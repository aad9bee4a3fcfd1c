// How a name given to a DOS service becomes a Linux path (used inside the
// platform layer only; callers use files.h and drives.h).
//
// A name arrives either as a host name (UTF-8, as directory search returns
// it) or as text typed on the code page 866 screen.  Text that is not valid
// UTF-8 is taken as code page 866.  DOS names ignore case, so a component
// that does not exist as written is looked up without regard to case, and
// "NAME." finds or creates "NAME".
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The name as UTF-8 bytes: valid UTF-8 stays, anything else is read as code
// page 866 (ASCII bytes unchanged).
std::string host_name_bytes(std::string_view name);

// Code page 866 form of a host text for display when every character has a
// code page 866 letter; otherwise the host bytes unchanged, so that the text
// still names the same file when it comes back.
std::string display_text(std::string_view host);

// Splits a path at '/' and '\' (empty components dropped).
std::vector<std::string> path_components(std::string_view path);

// The drive that holds an absolute, normalised Linux path (the longest
// mapped root that contains it, C: otherwise) and the path below its root.
int drive_of_host_path(const std::string& host, std::string& below_root);

// The drive a DOS-style name refers to: its "X:" prefix, else the current
// drive.  Linux absolute names give the drive that holds them.
int drive_of_name(const std::string& name);

// Linux path of an existing file or directory: like host_path, then each
// component missing as written is looked up without regard to case (and
// "NAME." as "NAME"), and last by its 8.3 display form when exactly one
// entry of the directory shows that form.  When nothing fits, the plain mapping comes back and
// the caller's system call reports ENOENT.
std::string resolve_existing(const std::string& name);

// Linux path for a file or directory about to be made: an existing entry of
// the same name in another case is reused (as DOS would), else the last
// component as written without a trailing dot.
std::string resolve_for_create(const std::string& name);

// Lexically normalised absolute form of a Linux path ("." and ".."
// removed, never above "/").
std::string normalise_host_path(std::string_view path);

// The Linux path of a name as drives.h maps it.  With `decode` false the
// bytes are taken as they are (a host name that is not valid UTF-8 must
// still name its own file).  "" when the name's drive does not exist.
std::string map_dos_name(const std::string& name, bool decode);

// The characters of a name (UTF-8, or code page 866 text read as
// host_name_bytes reads it), upper-cased for DOS comparison: ASCII and
// Cyrillic letters.
std::u32string fold_dos_name(std::string_view name);

// True for a host name that cannot come back through a DOS name unchanged:
// it holds a backslash or starts like a drive ("c:x").  Directory search
// leaves such names out, so that no operation lands on another file.
bool unsafe_host_name(std::string_view name);

}  // namespace platform
