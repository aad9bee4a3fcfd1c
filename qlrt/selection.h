// The files of a listing that a command's patterns pick.
#pragma once

#include <string>
#include <vector>

#include "rt11/rt_listing.h"

// "NAME.TYP", or "NAME" for a file without type: how qlrt names a file in
// its output and messages, and how a user types it back.
std::string qlrt_file_name(const RtEntryView& entry);

// The files the patterns match, as indexes into listing.entries in
// directory order, each once; every file when there is no pattern.  The
// patterns that matched no file go to `unmatched`.
std::vector<std::size_t> qlrt_select_files(const RtListing& listing, const std::vector<std::string>& patterns,
                                           std::vector<std::string>& unmatched);
