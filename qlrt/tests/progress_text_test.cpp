// The progress line's text.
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
    };
    for (const Case& c : cases)
        EXPECT_EQ(qlrt_progress_text(c.state, c.width), c.text);
}

}  // namespace
