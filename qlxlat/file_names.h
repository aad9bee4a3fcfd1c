// Names around a recoded file: the directory part of a pattern or path,
// the side file written with -o, and the temporary file the output goes to
// before it replaces its target.
#pragma once

#include <cstdint>
#include <string>

namespace xlat {

// Everything up to and including the last "/" or "\" (or the "X:" of a
// drive-relative name); "" for a bare name.
std::string directory_part(const std::string& path);

// The side file of -o, beside the file: "name.~ext" with the whole
// extension (the part after the last dot of the last component); a file
// without an extension gives "name.~".
std::string side_file_name(const std::string& path);

// The n-th candidate temporary name in a directory: "cdNNNNN.tmp" (five
// decimal digits of n modulo 100000) after the directory part.
std::string temp_file_name(const std::string& directory, uint32_t n);

}  // namespace xlat
