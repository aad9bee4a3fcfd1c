// The window that shows what a check of the volume found (and what a
// repair did): a framed list of lines, longer ones wrapped, scrolled with
// the cursor keys and closed with ESC.
//
// The window is 70 x 18 at column 5, row 4, like the help: 16 text rows of
// 66 characters.  Errors stand out in their own colour, so that they are
// told from warnings at a glance (and by their "error:" in front); the
// frame shows an arrow where more lines lie above or below.
#pragma once

#include <string>
#include <string_view>
#include <vector>

enum class RtReportKind { plain, warning, error, repair };

struct RtReportLine {
    RtReportKind kind;
    std::string text;
};

inline constexpr int kRtReportTextRows = 16;
inline constexpr int kRtReportTextWidth = 66;

// The rows the lines take: each line cut at blanks into pieces of at most
// kRtReportTextWidth characters, the pieces after the first indented by
// two blanks; a word longer than a row is cut where the row ends.
std::vector<RtReportLine> rt_report_rows(const std::vector<RtReportLine>& lines);

// Where the first shown row is after a key, or -1 for a key the window
// does not take.  `rows` is the number of rows, `top` the first shown.
int rt_report_scroll(int top, int rows, unsigned char scan);

// Shows the lines under `title` until ESC; Up, Down, PgUp, PgDn, Home and
// End scroll (End shows the last page), other keys buzz.  The window is
// gone afterwards; the viewport is left to the caller.
void rt_show_report(std::string_view title, const std::vector<RtReportLine>& lines);
