/*
 * Converts RT-11 text to Linux text one chunk at a time, keeping in QlrtTextReader whether a CR is
 * being held back and whether Ctrl-Z has ended the text, and converts Linux text to RT-11 text in
 * a single pass over the whole string.
 */
#include "qlrt/text_mode.h"

void qlrt_text_from_rt(QlrtTextReader& reader, std::span<const uint8_t> chunk, std::string& out)
{
    for (const uint8_t byte : chunk) {
        if (reader.ended)
            return;
        const char c = static_cast<char>(byte);
        if (c == '\0')
            continue;
        if (c == kRtTextEnd) {
            reader.ended = true;
            continue;
        }
        // A held CR is written only when this byte is not LF, so "\r\n" gives "\n" and "A\rB"
        // keeps its CR; NULs and Ctrl-Z skip this step, so "\r\0\n" still becomes one LF.
        if (reader.pending_cr && c != '\n')
            out.push_back('\r');
        reader.pending_cr = c == '\r';
        if (!reader.pending_cr)
            out.push_back(c);
    }
}

void qlrt_text_from_rt_finish(QlrtTextReader& reader, std::string& out)
{
    if (reader.pending_cr)
        out.push_back('\r');
    reader.pending_cr = false;
}

std::string qlrt_text_to_rt(std::string_view text)
{
    std::string out;
    out.reserve(text.size() + text.size() / 16);
    char previous = '\0';
    for (const char c : text) {
        // Looking at the previous byte keeps an existing CR LF as it is instead of making it CR CR
        // LF.
        if (c == '\n' && previous != '\r')
            out.push_back('\r');
        out.push_back(c);
        previous = c;
    }
    return out;
}
