// Text with in-string colour escapes, placed relative to the viewport.
//
// A string ends at its end or at a NUL.  ESC (0x1B) and the code byte after
// it form a pair that takes no cell:
//   ESC c (c not '*')  remember the current attribute, then make it
//                      (current & 0xF0) | c: "\x1b\x0e" yellow, "\x1b\x0f"
//                      bright white on the same background;
//   ESC '*'            go back to the remembered attribute.
// Only one attribute is remembered, and it starts at 0 for every call.
// The character after a pair is always drawn, whatever it is.
#pragma once

#include <string_view>

inline constexpr char kEsc = '\x1b';

// The text up to its first NUL (the whole text when it has none).
std::string_view until_nul(std::string_view text);

// Cells the text occupies: escape pairs take none.
int ui_text_length(std::string_view text);

// Draws text at viewport-relative (x, y) in attr, with its escapes.  x = -1
// centres it in the viewport.  A text that would reach past the viewport's
// right edge, or a row below it, is not drawn at all (a centred text is not
// tested for width).  The hardware cursor does not move.
void ui_text(int x, int y, std::string_view text, int attr);
