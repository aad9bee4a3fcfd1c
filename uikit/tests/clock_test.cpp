// The clock: where and how it is drawn, and when it is redrawn.
#include "kit_fixture.h"

namespace {

class ClockTest : public KitTest {};

// A fixed date, so that only the hour, minute and second matter.
platform::DateTime at(int hour, int minute, int second = 0) {
    return platform::DateTime{2026, 3, 4, hour, minute, second};
}

TEST_F(ClockTest, DrawsHoursAndMinutesWithABlinkingColon) {
    platform::headless_set_time(at(9, 5));
    clock_update();
    // The clock writes only columns 74-78 of row 2. The 0x07 cells at 73 and 79, and the blank
    // rows above and below, show that it draws no padding or frame.
    EXPECT_EQ(picture(73, 2, 79, 2), " 09:05 ");
    // The digits are in 0x70 and the colon in 0xF0, the blink bit.
    EXPECT_EQ(attr_map(73, 2, 79, 2, {{0x70, 'c'}, {0xF0, 'b'}, {0x07, '.'}}), ".ccbcc.");
    EXPECT_EQ(picture(74, 1, 78, 1), "     ");
    EXPECT_EQ(picture(74, 3, 78, 3), "     ");
}

TEST_F(ClockTest, SameAttributesInMonochrome) {
    reset_kit(7);
    colour_scheme_set_mono();
    platform::headless_set_time(at(23, 59));
    clock_update();
    EXPECT_EQ(picture(74, 2, 78, 2), "23:59");
    EXPECT_EQ(attr_map(74, 2, 78, 2, {{0x70, 'c'}, {0xF0, 'b'}}), "ccbcc");
}

TEST_F(ClockTest, RedrawsOnlyWhenTheTimeShownChanges) {
    struct Step {
        platform::DateTime time;
        bool redrawn;
        const char* shows;
    };
    const Step steps[] = {
        {at(9, 5, 0), true, "09:05"},
        {at(9, 5, 59), false, "#####"},
        {at(9, 6, 0), true, "09:06"},
        {at(9, 6, 30), false, "#####"},
        {at(10, 6, 0), true, "10:06"},  // an hour later, same minute
    };
    for (const Step& s : steps) {
        // "#####" at zero-based (73, 1) covers exactly the clock's cells. The marks are left
        // standing when the clock skips its redraw.
        put_text_raw(73, 1, "#####", 0x07);
        platform::headless_set_time(s.time);
        clock_update();
        EXPECT_EQ(picture(74, 2, 78, 2), s.shows) << s.time.hour << ":" << s.time.minute
                                                   << ":" << s.time.second;
    }
}

TEST_F(ClockTest, IsNotClippedToTheViewport) {
    set_viewport(1, 10, 10, 12);
    // "12:00" is the time the fixture starts with. The clock is drawn at row 2 even though the
    // viewport holds only rows 10-12.
    clock_update();
    EXPECT_EQ(picture(74, 2, 78, 2), "12:00");
}

}  // namespace
