// The recoder's command line: "qlxlat -{78aks} file(s) [file(s) ...]".
//
// Leading words that begin with "-" are option groups, each letter one
// option; the first word that does not begin with "-" and every word after
// it is a file pattern.  When every word is an option group, the last group
// is taken as the pattern (and is then normally reported as not found).
#pragma once

#include <string>
#include <vector>

namespace xlat {

inline constexpr const char* kReasonMissing = "Missing opion or file(s) name";
inline constexpr const char* kReasonUnknown = "Unknow option";

struct XlatOptions {
    int mode = 0;                         // XlatMode; the last mode letter wins
    bool side_file = false;               // -o: write name.~ext, keep the file
    bool form_feed_to_line_feed = false;  // -l
    std::vector<std::string> patterns;
    const char* usage_reason = nullptr;   // why the usage window is shown
};

// Reads the words after the program name.  Returns 0, or -1 with
// usage_reason set (fewer than two words, or an unknown option letter).
int parse_command_line(const std::vector<std::string>& words, XlatOptions& options);

}  // namespace xlat
