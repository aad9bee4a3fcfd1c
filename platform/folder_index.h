// Looking names up in a folder without regard to case, through an index of
// the folder's folded names (used inside the platform layer only, by
// dos_paths.cpp).
//
// A name that does not exist as written can only be found by looking at
// every name of its folder.  Doing that for each lookup makes a batch of
// new files in a large folder cost the square of the folder's size, so
// the names of a folder are read once into an index and the index is kept
// current by the kernel's notices of change: every entry made, removed or
// renamed in the folder, by this program or any other, reaches the index
// before the next lookup answers, so an answer is never older than the
// folder.  A few recently used folders keep their index.
//
// Where notices cannot be had (the kernel gives the program none, or the
// file system is one whose changes made elsewhere are not reported, such
// as a network one) each lookup reads the folder, as correct and as slow
// as before.
#pragma once

#include <cstddef>
#include <string>

namespace platform {

// The entry of folder `dir` ("" for "/") whose name folds (fold_dos_name)
// to `folded`, else one that folds to `folded_plain`, else the one entry
// whose 8.3 display form (short_display_name) folds to `folded_plain` when
// no other entry shares that form; names starting with '.' have no such
// form.  True with the entry's real name; false also when the folder
// cannot be read.
bool folder_find_folded(const std::string& dir, const std::u32string& folded, const std::u32string& folded_plain,
                        std::string& found);

// How many times lookups have read a whole folder so far.
std::size_t folder_reads();

}  // namespace platform
