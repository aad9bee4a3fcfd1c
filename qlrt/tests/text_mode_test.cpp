// RT-11 text and Linux text, both ways.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qlrt/text_mode.h"

namespace {

std::span<const uint8_t> bytes(const std::string& text)
{
    return std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(text.data()), text.size());
}

// The Linux text of `rt`, read in chunks of `chunk` bytes.
std::string from_rt(const std::string& rt, std::size_t chunk)
{
    QlrtTextReader reader;
    std::string out;
    for (std::size_t at = 0; at < rt.size(); at += chunk)
        qlrt_text_from_rt(reader, bytes(rt).subspan(at, std::min(chunk, rt.size() - at)), out);
    qlrt_text_from_rt_finish(reader, out);
    return out;
}

TEST(QlrtTextMode, RtTextBecomesLinuxText)
{
    struct Case {
        const char* what;
        std::string rt;
        std::string linux_text;
    };
    const Case cases[] = {
        {"CR LF lines", "ONE\r\nTWO\r\n", "ONE\nTWO\n"},
        {"NUL padding", std::string("END\r\n\0\0\0\0", 9), "END\n"},
        {"Ctrl-Z ends the text", "TEXT\r\n\x1AGARBAGE\r\n", "TEXT\n"},
        {"NULs inside", std::string("A\0B\r\0\n", 6), "AB\n"},
        {"a CR alone stays", "OVER\rPRINT\r\n", "OVER\rPRINT\n"},
        {"a CR at the end stays", "LAST\r", "LAST\r"},
        {"a CR before Ctrl-Z stays", "X\r\x1A", "X\r"},
        {"LF alone", "A\nB\n", "A\nB\n"},
        {"CR CR LF", "A\r\r\n", "A\r\n"},
        {"form feeds and tabs", "\tA\f\r\n", "\tA\f\n"},
        {"nothing", "", ""},
    };
    for (const Case& c : cases) {
        // Every chunk size: a CR LF split between two chunks is one line end.
        for (const std::size_t chunk : {std::size_t{1}, std::size_t{2}, std::size_t{3}, std::size_t{512}}) {
            SCOPED_TRACE(std::string(c.what) + ", chunks of " + std::to_string(chunk));
            EXPECT_EQ(from_rt(c.rt, chunk), c.linux_text);
        }
    }
}

TEST(QlrtTextMode, LinuxTextBecomesRtText)
{
    struct Case {
        std::string linux_text;
        std::string rt;
        std::string back;  // read back in text mode
    };
    const Case cases[] = {
        {"ONE\nTWO\n", "ONE\r\nTWO\r\n", "ONE\nTWO\n"},
        {"NO END", "NO END", "NO END"},
        // A CR LF already there gets no second CR, and reads back as LF.
        {"DOS\r\nTEXT\r\n", "DOS\r\nTEXT\r\n", "DOS\nTEXT\n"},
        {"\n\n", "\r\n\r\n", "\n\n"},
        {"A\rB\n", "A\rB\r\n", "A\rB\n"},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(qlrt_text_to_rt(c.linux_text), c.rt) << c.linux_text;
        EXPECT_EQ(from_rt(qlrt_text_to_rt(c.linux_text), 512), c.back) << c.linux_text;
    }
}

}  // namespace
