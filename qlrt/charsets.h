// Cyrillic text between the RT-11 side's codes and UTF-8 on the Linux
// side, with the recoder's letter table (qlxlat's: one table for both
// programs).
//
// koi8 is KOI8; koi7 is KOI-7 with SO and SI (Latin letters outside the
// shift, Cyrillic inside, as the recoder writes it, so a yo becomes ye);
// cp866 is code page 866.  The way in is code page 866 through the
// recoder's table, then each byte above 0x7F as the character that code
// page shows; bytes below 0x80 are ASCII on both sides.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "qlrt/command_line.h"
#include "qlxlat/recode.h"

// Reading the RT-11 side's text chunk by chunk (KOI-7's shift state is
// carried from one chunk to the next).
struct QlrtDecoder {
    QlrtCharset charset = QlrtCharset::none;
    xlat::Recoder recoder;
};

void qlrt_decoder_init(QlrtDecoder& decoder, QlrtCharset charset);

// Appends the UTF-8 text of `bytes` (without a character set, the bytes
// themselves).  NUL bytes are dropped.
void qlrt_decode(QlrtDecoder& decoder, std::string_view bytes, std::string& out);

// The RT-11 side's bytes of a whole UTF-8 text.  A character the code has
// no byte for (and a byte that is no UTF-8) is written as "?" and counted
// in `unmapped`.  Without a character set the text is returned as it is.
std::string qlrt_encode(QlrtCharset charset, std::string_view utf8, std::size_t& unmapped);
