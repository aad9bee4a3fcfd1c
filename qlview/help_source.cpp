// Converting the help source into the help file format.
#include "qlview/help_source.h"

#include <cstdio>

#include "platform/cp866.h"
#include "qlview/help_text.h"
#include "uikit/text.h"

namespace {

struct ColourMark {
    std::string_view mark;
    char code;  // the byte after ESC
};

// yellow, bright white, back to the saved colour
constexpr ColourMark kMarks[] = {{"{y}", '\x0e'}, {"{w}", '\x0f'}, {"{/}", '*'}};

// The mark at the start of `rest`, or nullptr.
const ColourMark* mark_at(std::string_view rest) {
    for (const ColourMark& m : kMarks) {
        if (rest.substr(0, m.mark.size()) == m.mark) {
            return &m;
        }
    }
    return nullptr;
}

std::string code_point_text(char32_t c) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "U+%04X", static_cast<unsigned>(c));
    return buffer;
}

// The text of a line, without its directive, into code page 866 bytes with
// the colour escapes.  0, or -1 with `error` set.
int convert_text(std::string_view text, std::string& out, std::string& error) {
    bool pair_waiting = false;  // an escape pair that needs a character after it
    std::size_t pos = 0;
    while (pos < text.size()) {
        if (const ColourMark* m = mark_at(text.substr(pos))) {
            // ui_text draws the byte after a pair whatever it is, so a
            // second pair right after the first would show its ESC.
            if (pair_waiting) {
                error = "two colour marks in a row";
                return -1;
            }
            out += '\x1b';
            out += m->code;
            pair_waiting = true;
            pos += m->mark.size();
            continue;
        }
        char32_t c = 0;
        if (platform::utf8_decode(text, pos, c) != 0) {
            error = "not UTF-8 text";
            return -1;
        }
        if (c < 0x20 || c == 0x7F) {
            error = "control character " + code_point_text(c);
            return -1;
        }
        const int b = platform::unicode_to_cp866(c);
        if (b < 0) {
            error = "character " + code_point_text(c) + " has no code page 866 byte";
            return -1;
        }
        // The PC glyph of ESC (an arrow to the left) cannot be shown: its
        // byte would start an escape pair.
        if (b == 0x1B) {
            error = "character " + code_point_text(c) + " is the ESC byte";
            return -1;
        }
        out += static_cast<char>(b);
        pair_waiting = false;
    }
    // A mark at the very end colours nothing; the bytes are saved.
    if (pair_waiting) {
        out.resize(out.size() - 2);
    }
    return 0;
}

// ".c" or ".l" alone or followed by a blank.
bool has_directive(std::string_view line, char letter) {
    return line.size() >= 2 && line[0] == '.' && line[1] == letter &&
           (line.size() == 2 || line[2] == ' ');
}

}  // namespace

bool help_source_comment(std::string_view line) {
    return !line.empty() && line[0] == '#';
}

int help_source_line(std::string_view line, std::string& out, std::string& error) {
    out.clear();
    const bool centred = has_directive(line, 'c');
    const bool left = has_directive(line, 'l');
    if (centred || left) {
        line.remove_prefix(line.size() == 2 ? 2 : 3);
    }
    std::string text;
    if (convert_text(line, text, error) != 0) {
        return -1;
    }
    if (centred) {
        out = std::string("\x1b") + kHelpCentre;
    } else if (left || (!text.empty() && text[0] == '\x1b')) {
        // A line that starts with a colour mark needs a directive in front,
        // or its ESC would be read as one.
        out = std::string("\x1b") + kHelpLeft;
    }
    out += text;

    const int visible = ui_text_length(text);
    const int most = centred ? kHelpCentredVisible : kHelpLeftVisible;
    if (visible > most) {
        error = std::to_string(visible) + " characters wide, at most " + std::to_string(most) +
                (centred ? " fit centred" : " fit at the left margin");
        return -1;
    }
    if (out.size() > static_cast<std::size_t>(kHelpLineBytes)) {
        error = std::to_string(out.size()) + " bytes with its colour marks, at most " +
                std::to_string(kHelpLineBytes);
        return -1;
    }
    return 0;
}

int help_source_convert(std::string_view source, std::string& out,
                        std::vector<HelpSourceError>& errors) {
    out.assign(1, kHelpLeadIn);
    errors.clear();
    int lines = 0;
    int number = 0;
    std::size_t pos = 0;
    while (pos < source.size()) {
        std::size_t end = source.find('\n', pos);
        if (end == std::string_view::npos) {
            end = source.size();
        }
        std::string_view line = source.substr(pos, end - pos);
        pos = end + 1;
        ++number;
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        if (help_source_comment(line)) {
            continue;
        }
        std::string bytes;
        std::string error;
        if (help_source_line(line, bytes, error) != 0) {
            errors.push_back({number, error});
            continue;
        }
        out += bytes;
        out += '\0';
        ++lines;
    }
    if (lines < kHelpMinLines || lines > kHelpMaxLines) {
        errors.push_back({0, std::to_string(lines) + " lines, the viewer shows " +
                                 std::to_string(kHelpMinLines) + " to " +
                                 std::to_string(kHelpMaxLines)});
    }
    if (static_cast<long>(out.size()) >= kHelpMaxFileBytes) {
        errors.push_back({0, std::to_string(out.size()) + " bytes, the viewer takes fewer than " +
                                 std::to_string(kHelpMaxFileBytes)});
    }
    return errors.empty() ? 0 : -1;
}
