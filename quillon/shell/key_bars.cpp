// Each bar is one 78-character text in the panel colour on the light
// slot, with the ten key names written over it in yellow on black.  The
// names stand at the same columns in every bar, so the Alt bar still shows
// "F2", "F4", "F5" and "F6" beside blanks.
#include "quillon/shell/key_bars.h"

#include <string_view>

#include "uikit/cells.h"
#include "uikit/colour_scheme.h"

namespace {

constexpr std::string_view kDosBar =
    "F1Help F2Menu F3Drive F4Info  F5Copy  F6Move  F7MkDir F8Delete F9DOS   F10Exit";
constexpr std::string_view kRtBar =
    "F1Help F2Menu F3Drive F4Info  F5Copy  F6Move  F7Init  F8Delete F9DOS   F10Exit";
constexpr std::string_view kAltBar =
    "F1Help        F3Drive                         F7Dump  F8Format F9DOS   F10Exit";

struct KeyName {
    int column;  // 1-based
    std::string_view text;
};

constexpr KeyName kKeyNames[] = {
    {1, "F1"},   {7, " F2"},  {14, " F3"}, {22, " F4"}, {30, " F5"},
    {38, " F6"}, {46, " F7"}, {54, " F8"}, {63, " F9"}, {71, " F10"},
};

void draw_bar(std::string_view text) {
    put_text_raw(0, kKeyRow - 1, text, make_attr(colour_scheme.panel_bg, colour_scheme.white));
    const int name_attr = make_attr(colour_scheme.yellow, colour_scheme.black);
    for (const KeyName& name : kKeyNames) {
        put_text_raw(name.column - 1, kKeyRow - 1, name.text, name_attr);
    }
}

}  // namespace

void clear_key_row() {
    for (int column = 1; column <= 79; ++column) {
        put_cell(column, kKeyRow, ' ', 0);
    }
}

void draw_dos_key_bar() {
    draw_bar(kDosBar);
}

void draw_key_bar() {
    draw_bar(kRtBar);
}

void draw_alt_key_bar() {
    draw_bar(kAltBar);
}
