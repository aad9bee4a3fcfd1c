// File names between DOS (or Linux) and RT-11.
//
// An RT-11 name is at most six characters, a dot, and at most three
// characters of extension, from the letters, the digits, "$" and a few
// others; this program makes new names of upper-case letters and digits
// only.  A DOS file written from an RT-11 file takes the RT-11 file's name
// as the panel shows it.
#pragma once

#include <string>
#include <string_view>

inline constexpr std::size_t kRtNameChars = 6;
inline constexpr std::size_t kRtExtensionChars = 3;

// The RT-11 name ("NAME.EXT", or "NAME" without extension) for a DOS file
// name.  Letters are upper-cased; everything but letters and digits is
// dropped.  The extension is what follows the last dot, unless that dot
// opens the name (".profile" has none), so "report.v2.txt" gives
// REPORT.TXT; the part in front keeps its first six letters and digits,
// the extension its first three.  Empty when the part in front of the
// extension has no letter or digit: such a name would pack into a first
// name word of 0, which the directory takes for a free area.
std::string rt_name_from_dos(std::string_view dos_name);

// The two parts of an RT-11 "NAME.EXT" text (the extension empty when
// there is no dot).
void rt_split_name(std::string_view rt_name, std::string& name, std::string& extension);

// The DOS file name that a copy of an RT-11 file takes: its display name
// ("NAME.EXT", "NAME." without extension, whose trailing dot the file
// services drop) without the blanks a name or type may hold ("ATAN. CL"
// gives ATAN.CL).  Empty when that is no plain file name: nothing is left
// once the trailing dot goes, or only "." or "..", which name directories.
std::string rt_dos_name_for(std::string_view display_name);
