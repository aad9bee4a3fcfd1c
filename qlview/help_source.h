// The readable source of a help file and its conversion into the help
// file format (help_text.h).
//
// The source is UTF-8 text, one help line per source line:
//   # ...        a comment line, left out;
//   .c text      the text centred in the window (".c" alone: an empty
//                centred line);
//   .l text      the text at the left margin, as a plain line is;
//   {y} {w} {/}  inside a line: yellow, bright white, and back to the
//                line's own colour.
// Every character must have a code page 866 byte.  The conversion checks
// the format's limits: at most 78 bytes per line, at most 66 visible
// characters at the left margin and 68 centred, 10 to 199 lines, fewer
// than 14000 bytes in all.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// The byte the help file starts with, which the viewer skips.
inline constexpr char kHelpLeadIn = '\n';

inline constexpr int kHelpLeftVisible = 66;
inline constexpr int kHelpCentredVisible = 68;

struct HelpSourceError {
    int line;             // 1-based source line; 0 for the file as a whole
    std::string message;
};

// One source line (no line end) into the bytes of one help line, without
// its NUL.  0, or -1 with `error` set.
int help_source_line(std::string_view line, std::string& out, std::string& error);

// Whether a source line is a comment, which makes no help line.
bool help_source_comment(std::string_view line);

// The whole source into the help file's bytes.  0, or -1 with every error
// found listed (and `out` not to be used).
int help_source_convert(std::string_view source, std::string& out,
                        std::vector<HelpSourceError>& errors);
