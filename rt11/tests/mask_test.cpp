#include <gtest/gtest.h>

#include "rt11/rt_mask.h"

namespace {

struct MaskCase {
    const char* mask;
    const char* name;
    int match;
};

TEST(RtMaskMatch, FollowsTheMaskCharacterByCharacter)
{
    const MaskCase cases[] = {
        {"*.*", "SWAP.SYS", 1},
        {"*.*", "NAME.", 1},
        {"*.MAC", "TEST.MAC", 1},
        {"*.MAC", "TEST.SAV", 0},
        {"*.mac", "TEST.MAC", 1},     // the mask is compared in upper case
        {"A?", "A", 0},
        {"A?", "AB", 1},
        {"A%", "AB", 1},
        {"A?", "ABC", 0},
        {"*", "ANYTHING.AT", 1},
        {"", "", 1},
        {"", "A", 0},
        {"A", "", 0},
        {"*B", "AB", 1},
        {"*B", "ABC", 0},              // the name goes on after the first B
        {"*B*", "ABCB", 1},
        {"*.C", "A.B.C", 0},           // no backtracking: only the first dot is tried
        {"*X", "ABC", 0},
        {"DK*.*", "DK1.DSK", 1},
        {"???.SAV", "PIP.SAV", 1},
        {"???.SAV", "DUP1.SAV", 0},
    };
    for (const MaskCase& c : cases)
        EXPECT_EQ(rt_mask_match(c.mask, c.name), c.match) << c.mask << " ~ " << c.name;
}

}  // namespace
