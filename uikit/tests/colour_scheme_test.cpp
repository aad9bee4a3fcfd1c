// The dialog attributes as both schemes resolve them.
#include "kit_fixture.h"

namespace {

// One attribute accessor and the attribute it should give in the colour scheme and in the
// monochrome scheme.
struct AttrCase {
    const char* use;
    uint8_t (*attr)();
    uint8_t colour;
    uint8_t mono;
};

const AttrCase kAttrCases[] = {
    {"alert box", attr_alert_box, 0x4F, 0x0F},
    {"alert text", attr_alert_text, 0x47, 0x07},
    {"selected", attr_selected, 0x30, 0x70},
    {"dialog", attr_dialog, 0x70, 0x07},
    {"menu title", attr_menu_title, 0x4E, 0x0F},
    {"input frame", attr_input_frame, 0x0E, 0x0F},
    {"input title", attr_input_title, 0x0A, 0x07},
    {"input field", attr_input_field, 0x70, 0x70},
};

TEST(ColourScheme, ResolvesTheKitsAttributesInBothSchemes) {
    for (const AttrCase& c : kAttrCases) {
        // colour_scheme_set_mono changes the global scheme, so each case puts the colour scheme
        // back before checking the colour value.
        colour_scheme = kColourScheme;
        EXPECT_EQ(c.attr(), c.colour) << c.use;
        colour_scheme_set_mono();
        EXPECT_EQ(c.attr(), c.mono) << c.use;
    }
    // Restores the colour scheme so that later tests do not run in monochrome.
    colour_scheme = kColourScheme;
}

TEST(ColourScheme, MonoSetsEverySlotAndRole) {
    colour_scheme = kColourScheme;
    EXPECT_EQ(colour_scheme.mono, 0);
    colour_scheme_set_mono();
    EXPECT_EQ(colour_scheme.mono, 1);
    EXPECT_EQ(colour_scheme.panel_bg, 0);
    EXPECT_EQ(colour_scheme.help_bg, 0);
    EXPECT_EQ(colour_scheme.blue, 7);
    EXPECT_EQ(colour_scheme.yellow, 15);
    colour_scheme = kColourScheme;
}

TEST(ColourScheme, MakeAttrNeverSetsTheBlinkBit) {
    // make_attr takes foreground, then background, and keeps only 3 background bits. Background 15
    // becomes 7, which gives 0x7F.
    EXPECT_EQ(make_attr(15, 15), 0x7F);
    // Foreground 0x1F is cut to 0x0F and background 0x0C to 4, which gives 0x4F.
    EXPECT_EQ(make_attr(0x1F, 0x0C), 0x4F);
    // Black is 0 and the dialog background is 7 in the colour scheme, which gives 0x70.
    EXPECT_EQ(make_attr(colour_scheme.black, colour_scheme.dialog_bg), 0x70);
}

}  // namespace
