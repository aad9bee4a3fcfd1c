// The pieces under the image device: the CRC-32 of a footer, and what
// makes a block a footer.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "rt11/crc32.h"
#include "rt11/image_blocks.h"
#include "rt11/tests/image_files.h"

namespace {

TEST(Crc32, KnownValue)
{
    const std::string text = "123456789";
    EXPECT_EQ(crc32_of(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(text.data()), text.size())),
              0xCBF43926u);
}

TEST(ImageFooter, OnlyATaggedBlockWithItsSumIsAFooter)
{
    auto good = simulator_footer(false);
    EXPECT_TRUE(image_is_footer(good));
    EXPECT_TRUE(image_is_footer(simulator_footer(true)));
    auto bad_sum = good;
    bad_sum[100] ^= 1;
    EXPECT_FALSE(image_is_footer(bad_sum));
    auto bad_tag = simulator_footer(true);
    bad_tag[0] = 'S';
    EXPECT_FALSE(image_is_footer(bad_tag));
    std::array<uint8_t, 512> zeros{};
    EXPECT_FALSE(image_is_footer(zeros));
}

}  // namespace
