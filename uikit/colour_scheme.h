// The colour scheme: sixteen palette slots and six roles from which the
// programs build every attribute they draw with, so that switching to the
// monochrome scheme recolours the whole screen.  The kit's own dialog
// attributes are built here too.
#pragma once

#include <cstdint>

// Attribute byte of a foreground and a background colour: bits 0-3 the
// foreground, bits 4-6 the background.  The blink bit (7) is never set
// here; the clock's colon adds it itself.
constexpr uint8_t make_attr(int fg, int bg) {
    return static_cast<uint8_t>(((bg & 7) << 4) | (fg & 15));
}

// Each slot holds the colour number that the named colour stands for in
// the scheme in force.
struct ColourScheme {
    int black;
    int blue;
    int green;
    int cyan;
    int red;
    int magenta;
    int brown;
    int dark_grey;
    int light_grey;
    int light_blue;
    int light_green;
    int light_cyan;
    int light_red;
    int light_magenta;
    int yellow;
    int white;

    int alert_bg;   // error, question and alert boxes, menu titles
    int dialog_bg;  // status boxes and menus (taken & 7 by make_attr)
    int dialog_fg;  // status boxes and menus
    int panel_bg;   // the file manager's panels and key bar
    int help_bg;    // the help viewer's window and text
    int mono;       // 1 while the monochrome scheme is in force
};

inline constexpr ColourScheme kColourScheme = {
    0, 1, 2, 3, 4, 5, 6, 8, 7, 9, 10, 11, 12, 13, 14, 15,
    4, 15, 0, 1, 3, 0,
};

inline constexpr ColourScheme kMonochromeScheme = {
    0, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 15, 15,
    0, 0, 7, 0, 0, 1,
};

// The program's scheme; it starts as the colour scheme.
extern ColourScheme colour_scheme;

// Puts the monochrome values into every slot and role.
void colour_scheme_set_mono();

// Attributes of the kit's dialogs, resolved from the scheme in force.
uint8_t attr_alert_box();      // alert/question box frame, fill and title
uint8_t attr_alert_text();     // alert/question box text, unselected button
uint8_t attr_selected();       // selected button, selected menu item
uint8_t attr_dialog();         // status box and menu frame, fill and items
uint8_t attr_menu_title();     // menu title
uint8_t attr_input_frame();    // input dialog frame and fill
uint8_t attr_input_title();    // input dialog title
uint8_t attr_input_field();    // input field and clock
