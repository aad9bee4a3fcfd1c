// Text mode: RT-11 text and Linux text.
//
// An RT-11 text file is lines ended by CR LF in whole blocks: the last
// block is padded with NUL bytes, or the text ends with Ctrl-Z and
// whatever follows is padding.  Its Linux form has lines ended by LF and
// no padding.  Reading goes chunk by chunk (a CR at a chunk's end waits
// for the next one); writing takes the whole text, whose size the volume
// needs before its data.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

inline constexpr char kRtTextEnd = 0x1A;  // Ctrl-Z

struct QlrtTextReader {
    bool pending_cr = false;  // the last chunk ended in CR
    bool ended = false;       // Ctrl-Z seen: the rest is padding
};

// Appends the Linux text of the next chunk of an RT-11 text file: NULs
// dropped, CR LF as LF, nothing from Ctrl-Z on.  A CR not followed by LF
// stays.
void qlrt_text_from_rt(QlrtTextReader& reader, std::span<const uint8_t> chunk, std::string& out);

// The end of the file: a CR held back is written.
void qlrt_text_from_rt_finish(QlrtTextReader& reader, std::string& out);

// RT-11 text of a Linux text: every LF not already after a CR gets one in
// front.  The volume pads the last block with NULs.
std::string qlrt_text_to_rt(std::string_view text);
