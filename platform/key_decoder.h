// Turning the bytes a terminal sends for a key press into the keys of the
// PC keyboard: plain bytes, or an extended key (0 and a BIOS scan code).
//
// Terminals encode function and cursor keys as escape sequences in several
// dialects: CSI (ESC [ ... final), SS3 (ESC O final), the Linux console's
// ESC [ [ A, and the ESC-prefixed forms that mark Alt.  This is a pure
// function of the bytes so that it can be tested against a table of the
// sequences real terminals send.
#pragma once

#include <cstddef>
#include <string_view>

namespace platform {

// Values of KeyDecode::key besides a plain byte 0..255.
inline constexpr int kKeyExtended = 0x100;  // | BIOS scan code
inline constexpr int kKeyBreak = 0x200;     // Ctrl-C: the Ctrl-Break
inline constexpr int kKeyNone = 0x300;      // bytes that make no key

struct KeyDecode {
    std::size_t length;  // bytes used; 0 when input holds only the start of a sequence
    int key;
};

// Decodes the first key at the front of `input`.  `utf8`: the terminal sends
// UTF-8 (letters beyond ASCII become their code page 866 byte).
// `more_may_come`: further bytes may still arrive; when false an unfinished
// sequence is taken for what its bytes are on their own (a lone ESC is the
// ESC key).
KeyDecode key_decode(std::string_view input, bool utf8, bool more_may_come);

}  // namespace platform
