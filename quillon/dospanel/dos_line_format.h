// The DOS panel's 37-character lines, in code page 866 bytes.
//
// The list area's separators (0xB3, │) fall on columns 13, 23 and 32:
//   directory  "SUB         │  <DIR>  │03-15-90│dw--a"
//   file       "readme  .txt│     1234│03-15-90│-w--a"
// A file name shows its dot in column 9; a directory name stands unchanged.
#pragma once

#include <cstdint>
#include <string>

struct DosEntry;

// The attribute letters of a file: "-----" with 'w' when the read-only bit
// is clear, 'h' for hidden, 's' for system and 'a' for archive.
std::string dos_attribute_text(uint16_t attributes);
// The fixed attribute text of every directory.
inline constexpr const char* kDosDirectoryAttributes = "dw--a";

// "mm-dd-yy" of a DOS date word (month first, two-digit year).
std::string dos_date_text(uint16_t date);

// The size right-aligned in nine columns.  A size of ten digits or more is
// shown in whole KB, MB or GB with its letter ("  976562K"), so that the
// column never grows.
std::string dos_size_text(uint64_t size);

// The line of an entry: exactly 37 bytes.
std::string dos_format_line(const DosEntry& entry);
