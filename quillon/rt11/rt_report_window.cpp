/*
 * Shows check and repair findings in a scrolling window. rt_report_rows wraps every line into rows
 * once; draw paints a page from the first shown row and marks the frame with arrows where rows lie
 * above or below; rt_report_scroll turns an extended key into the new first row. rt_show_report
 * runs them in a key loop until ESC.
 */
#include "quillon/rt11/rt_report_window.h"

#include <algorithm>

#include "platform/keyboard.h"
#include "uikit/dialogs.h"

namespace {

constexpr int kLeft = 5;
constexpr int kTop = 4;
constexpr int kWidth = 70;
// Text rows plus the top and bottom frame lines; the key hint is written on row kHeight, the
// bottom frame line.
constexpr int kHeight = kRtReportTextRows + 2;
constexpr int kTextX = 3;
constexpr int kFirstRow = 2;
constexpr int kLastRow = kFirstRow + kRtReportTextRows - 1;
constexpr int kContinuationIndent = 2;

// " PgUp PgDn End Home ↓ ↑ - Scroll, ESC - close "
constexpr const char* kKeyHint = " PgUp PgDn End Home \x19 \x18 - Scroll, ESC - close ";
constexpr uint8_t kMoreAbove = 0x18;  // up arrow
constexpr uint8_t kMoreBelow = 0x19;  // down arrow
constexpr int kKeyEsc = 27;

int row_attr(RtReportKind kind)
{
    switch (kind) {
    case RtReportKind::error:
        // Red does not show in the monochrome scheme; bright white does.
        return make_attr(colour_scheme.mono ? colour_scheme.white : colour_scheme.red, colour_scheme.dialog_bg);
    case RtReportKind::repair:
        return make_attr(colour_scheme.mono ? colour_scheme.white : colour_scheme.blue, colour_scheme.dialog_bg);
    default:
        return attr_dialog();
    }
}

// Cuts one line into rows.
void wrap(const RtReportLine& line, std::vector<RtReportLine>& rows)
{
    std::string rest = line.text;
    std::string indent;
    // The loop runs at least once, so an empty line still gives one empty row.
    do {
        const std::size_t room = static_cast<std::size_t>(kRtReportTextWidth) - indent.size();
        std::size_t cut = rest.size();
        // With room 66 and a 70-character line whose last blank at or before 66 is at 60, the
        // first row takes 60 characters. The blanks after the cut are skipped, and the rest goes
        // on a row with two leading blanks and 64 characters of room.
        if (cut > room) {
            const std::size_t blank = rest.rfind(' ', room);
            // A blank at 0 would give an empty row, so the word is cut where the row ends instead.
            cut = blank != std::string::npos && blank > 0 ? blank : room;
        }
        std::string piece = rest.substr(0, cut);
        // An all-blank piece becomes empty, since npos + 1 is 0.
        piece.erase(piece.find_last_not_of(' ') + 1);
        rows.push_back({line.kind, indent + piece});
        const std::size_t next = rest.find_first_not_of(' ', cut);
        rest = next == std::string::npos ? std::string() : rest.substr(next);
        indent.assign(kContinuationIndent, ' ');
    } while (!rest.empty());
}

// Each text row is written full width with blanks, so a shorter row leaves nothing of the last
// page behind; rows past the end are blank in the dialog colour.
void draw(const std::vector<RtReportLine>& rows, int top)
{
    for (int r = 0; r < kRtReportTextRows; ++r) {
        const int i = top + r;
        std::string text(kRtReportTextWidth, ' ');
        int attr = attr_dialog();
        if (i < static_cast<int>(rows.size())) {
            const RtReportLine& row = rows[static_cast<std::size_t>(i)];
            text.replace(0, row.text.size(), row.text);
            attr = row_attr(row.kind);
        }
        ui_text(kTextX, kFirstRow + r, text, attr);
    }
    const bool above = top > 0;
    const bool below = top + kRtReportTextRows < static_cast<int>(rows.size());
    const FrameSet frame = frame_set(2);
    // The arrows take the place of the frame's vertical bar at column kWidth, on the first and
    // last text rows.
    view_put_char(kWidth, kFirstRow, above ? kMoreAbove : frame.vertical, attr_dialog());
    view_put_char(kWidth, kLastRow, below ? kMoreBelow : frame.vertical, attr_dialog());
}

}  // namespace

std::vector<RtReportLine> rt_report_rows(const std::vector<RtReportLine>& lines)
{
    std::vector<RtReportLine> rows;
    for (const RtReportLine& line : lines)
        wrap(line, rows);
    return rows;
}

int rt_report_scroll(int top, int rows, unsigned char scan)
{
    // last_top keeps the last page full: with 40 rows it is 24, so End shows rows 24 to 39. Fewer
    // rows than a page give 0.
    const int last_top = std::max(0, rows - kRtReportTextRows);
    switch (scan) {
    case platform::kScanUp:
        return std::max(0, top - 1);
    case platform::kScanDown:
        return std::min(last_top, top + 1);
    case platform::kScanPgUp:
        return std::max(0, top - kRtReportTextRows);
    case platform::kScanPgDn:
        return std::min(last_top, top + kRtReportTextRows);
    case platform::kScanHome:
        return 0;
    case platform::kScanEnd:
        return last_top;
    default:
        return -1;
    }
}

void rt_show_report(std::string_view title, const std::vector<RtReportLine>& lines)
{
    const std::vector<RtReportLine> rows = rt_report_rows(lines);
    Window window;
    window.x = kLeft;
    window.y = kTop;
    window.width = kWidth;
    window.height = kHeight;
    window.shadow = 1;
    window.frame_style = 2;
    window.fill_attr = attr_dialog();
    window.frame_attr = attr_dialog();
    window.title_attr = attr_menu_title();
    // A window that cannot open shows nothing and reads no keys.
    if (window_open(window, title) != 0)
        return;
    ui_text(-1, kHeight, kKeyHint, attr_menu_title());
    int top = 0;
    draw(rows, top);
    for (;;) {
        const int key = ui_getkey();
        if (key == kKeyEsc)
            break;
        // A nonzero key is a plain key and is refused; 0 is followed by a scan code, which
        // read_key gives.
        if (key != 0) {
            ui_beep();
            continue;
        }
        const int next = rt_report_scroll(top, static_cast<int>(rows.size()), read_key());
        if (next < 0) {
            ui_beep();
            continue;
        }
        top = next;
        draw(rows, top);
    }
    window_close(window);
}
