// The line index of the help file and the reading of one line.
#include "qlview/help_text.h"

namespace {

// The column of a line without a directive, and of ESC 'L'.
constexpr int kLeftMargin = 4;

}  // namespace

void help_index_lines(HelpText& text) {
    text.positions[0] = 0;
    text.count = 0;
    if (!text.bytes) {
        return;
    }
    for (std::size_t at = 0; at < text.size && text.count < kHelpIndexEntries; ++at) {
        if (text.bytes[at] == 0) {
            ++text.count;
            // The file is shorter than kHelpMaxFileBytes, so every position
            // fits in 16 bits.
            text.positions[text.count] = static_cast<uint16_t>(at);
        }
    }
}

bool help_count_ok(const HelpText& text) {
    return text.count >= kHelpMinLines && text.count <= kHelpMaxLines;
}

std::string_view help_line(const HelpText& text, int i) {
    if (i < 0 || i >= text.count || !text.bytes) {
        return {};
    }
    // When the file begins with a NUL, line 0 runs from byte 1 to the NUL
    // at byte 0: it is empty.
    const std::size_t start = static_cast<std::size_t>(text.positions[i]) + 1;
    const std::size_t end = text.positions[i + 1];
    if (end <= start) {
        return {};
    }
    std::size_t length = end - start;
    if (length > static_cast<std::size_t>(kHelpLineBytes)) {
        length = kHelpLineBytes;
    }
    return std::string_view(reinterpret_cast<const char*>(text.bytes.get()) + start, length);
}

HelpLinePlace help_line_place(std::string_view line) {
    if (line.empty() || line[0] != '\x1b') {
        return {kLeftMargin, line};
    }
    // A lone ESC at the very end of a line has no directive byte after it:
    // nothing of the line is drawn.
    if (line.size() < 2) {
        return {kLeftMargin, {}};
    }
    const int column = line[1] == kHelpCentre ? -1 : kLeftMargin;
    return {column, line.substr(2)};
}
