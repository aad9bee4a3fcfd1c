// Reading the help file into memory and the messages for a file that
// cannot be shown.
#pragma once

#include <string>
#include <string_view>

#include "qlview/help_text.h"

enum class HelpLoadResult {
    ok,
    not_found,       // the file does not open for reading
    illegal_size,    // kHelpMaxFileBytes bytes or more
    out_of_memory,   // no block for the file and its slack
    read_error,      // fewer bytes read than the file's size
    bad_format,      // fewer than 10 or more than 199 lines
};

// Opens the file, checks its size, reads it whole with one read, closes
// it and indexes its lines.  On a result other than ok `text` holds
// nothing the viewer may show.
HelpLoadResult help_load(const std::string& path, HelpText& text);

// The alert box that reports a result other than ok.
struct HelpMessage {
    std::string_view title;
    std::string_view text;
};
HelpMessage help_load_message(HelpLoadResult result);
