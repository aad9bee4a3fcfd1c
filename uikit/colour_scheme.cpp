// The scheme in force and the dialog attributes built from it.
#include "uikit/colour_scheme.h"

ColourScheme colour_scheme = kColourScheme;

void colour_scheme_set_mono() {
    colour_scheme = kMonochromeScheme;
}

uint8_t attr_alert_box() {
    return make_attr(colour_scheme.white, colour_scheme.alert_bg);
}

uint8_t attr_alert_text() {
    return make_attr(colour_scheme.light_grey, colour_scheme.alert_bg);
}

uint8_t attr_selected() {
    return make_attr(colour_scheme.black, colour_scheme.cyan);
}

uint8_t attr_dialog() {
    return make_attr(colour_scheme.dialog_fg, colour_scheme.dialog_bg);
}

uint8_t attr_menu_title() {
    return make_attr(colour_scheme.yellow, colour_scheme.alert_bg);
}

// The input dialog keeps a black background: only the foreground slot is
// used, whole (bit 3 included).
uint8_t attr_input_frame() {
    return static_cast<uint8_t>(colour_scheme.yellow & 15);
}

uint8_t attr_input_title() {
    return static_cast<uint8_t>(colour_scheme.light_green & 15);
}

uint8_t attr_input_field() {
    return make_attr(colour_scheme.black, colour_scheme.white);
}
