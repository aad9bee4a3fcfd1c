// File names between DOS (or Linux) and RT-11.
//
// An RT-11 name is at most six characters, a dot, and at most three
// characters of extension, from the letters, the digits, "$" and a few
// others; this program makes new names of upper-case letters, digits and
// "$" only.  A DOS file written from an RT-11 file takes the RT-11 file's
// name as the panel shows it, without blanks.
#pragma once

#include <functional>
#include <set>
#include <string>
#include <string_view>

inline constexpr std::size_t kRtNameChars = 6;
inline constexpr std::size_t kRtExtensionChars = 3;

// The RT-11 name ("NAME.EXT", or "NAME" without extension) for a DOS file
// name, which is UTF-8 text.  Letters are upper-cased and Cyrillic ones
// spelled in Latin (cyrillic_latin.h: "файл.txt" gives FAJL.TXT);
// everything but letters, digits and "$" is dropped.  The extension is
// what follows the last dot, unless that dot opens the name (".profile"
// has none), so "report.v2.txt" gives REPORT.TXT; the part in front keeps
// its first six characters, the extension its first three.  Empty when
// nothing is left of the part in front of the extension: such a name
// would pack into a first name word of 0, which the directory takes for a
// free area.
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

// Variant n (1, 2, ...) of an RT-11 name: the number put at the end of the
// name part, which gives up as many of its last characters as the number
// needs to stay within six (LONGNA.TXT gives LONGN1.TXT, ... LONG10.TXT;
// AB gives AB1).  Empty when the number has more than six digits.
std::string rt_name_variant(std::string_view rt_name, int n);

// Variant n of a DOS file name: the number put in front of the extension
// (NOTE.TXT gives NOTE1.TXT, NAME gives NAME1).
std::string rt_dos_name_variant(std::string_view dos_name, int n);

// The name a file of a batch is written as, so that one batch never
// replaces a file it wrote itself: `name` unless `written` (the names the
// batch wrote so far) holds it, else its first variant (`variant`: one of
// the two above) that the batch did not write and `taken` says is not
// there.  Empty for an empty name or when no variant is free.
std::string rt_batch_variant(const std::set<std::string>& written, const std::string& name,
                             std::string (*variant)(std::string_view name, int n),
                             const std::function<bool(const std::string&)>& taken);
