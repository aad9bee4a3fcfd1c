// The progress line: its text, and when it is drawn and cleared.
#include <gtest/gtest.h>

#include "qlrt/progress_line.h"

namespace {

TEST(QlrtProgress, LineText)
{
    struct Case {
        QlrtProgressState state;
        std::size_t width;
        const char* text;
    };
    const Case cases[] = {
        {{"put", "HELLO.SAV", 3, 40, 120, 400}, 79, "qlrt: put 3/40 HELLO.SAV 120/400 blocks"},
        {{"get", "BIG.DSK", 1, 1, 10, 20000}, 79, "qlrt: get BIG.DSK 10/20000 blocks"},
        {{"cat", "EMPTY.TXT", 1, 1, 0, 0}, 79, "qlrt: cat EMPTY.TXT"},
        {{"put", "HELLO.SAV", 3, 40, 120, 400}, 20, "qlrt: put 3/40 HELLO"},
        // Work on the whole volume: no file in hand, its own unit.
        {{"squeeze", "", 0, 0, 12, 40, "files"}, 79, "qlrt: squeeze 12/40 files"},
        {{"squeeze", "", 0, 0, 0, 0, "files"}, 79, "qlrt: squeeze"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(qlrt_progress_text(c.state, c.width), c.text);
}

using std::chrono::milliseconds;

TEST(QlrtProgress, DrawnForLongWorkOnlyAndNotTooOften)
{
    QlrtProgressLine line;
    line.on = true;
    const auto start = QlrtProgressLine::Clock::time_point{} + milliseconds(1000);
    line.started = start;
    const QlrtProgressState long_name{"put", "LONGNA.SAV", 1, 2, 10, 400};
    const QlrtProgressState short_name{"put", "A.SAV", 2, 2, 5, 5};
    struct Step {
        int at_ms;                 // after the start
        const QlrtProgressState* state;
        std::string bytes;         // written
    };
    const Step steps[] = {
        {0, &long_name, ""},
        {499, &long_name, ""},  // work this short shows nothing
        {500, &long_name, "\rqlrt: put 1/2 LONGNA.SAV 10/400 blocks"},
        {599, &long_name, ""},  // at most ten times a second
        // Blanks over the rest of the longer line.
        {600, &short_name, "\rqlrt: put 2/2 A.SAV 5/5 blocks" + std::string(38 - 30, ' ')},
        {800, &short_name, "\rqlrt: put 2/2 A.SAV 5/5 blocks"},
    };
    for (const Step& step : steps)
        EXPECT_EQ(qlrt_progress_redraw(line, *step.state, start + milliseconds(step.at_ms)), step.bytes) << step.at_ms;
    EXPECT_EQ(qlrt_progress_wipe(line), "\r" + std::string(30, ' ') + "\r");
    EXPECT_EQ(qlrt_progress_wipe(line), "");

    // Standard error is no terminal: never a byte.
    QlrtProgressLine off;
    off.started = start;
    EXPECT_EQ(qlrt_progress_redraw(off, long_name, start + milliseconds(5000)), "");
    EXPECT_EQ(qlrt_progress_wipe(off), "");
}

}  // namespace
