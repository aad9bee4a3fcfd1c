/*
 * Checks the home block encoder and its checksum. A default `RtHomeBlock` is encoded over a block
 * filled with 0xAA, and the test fixes its words, its three 12-character text fields, the zero
 * bytes and the stored checksum. A second test shows how `rt_home_block_checksum` sums the bytes.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstring>

#include "quillon/rt11/rt11_format.h"

namespace {

TEST(HomeBlock, TheInitializersBlockHasChecksum05CC)
{
    std::array<uint8_t, 512> block{};
    block.fill(0xAA);  // every byte must be written
    rt_home_block_encode(RtHomeBlock{}, block);
    // Words are stored low byte first, so each field is read back as `low | high << 8`.
    EXPECT_EQ(block[510] | block[511] << 8, 0x05CC);
    EXPECT_EQ(block[466] | block[467] << 8, 1);
    EXPECT_EQ(block[468] | block[469] << 8, 6);
    EXPECT_EQ(block[470] | block[471] << 8, 0x8EF9);
    EXPECT_EQ(std::memcmp(block.data() + 472, "RT11A       ", 12), 0);
    EXPECT_EQ(std::memcmp(block.data() + 484, "            ", 12), 0);
    EXPECT_EQ(std::memcmp(block.data() + 496, "DECRT11A    ", 12), 0);
    // The 0xAA fill means a zero here could only come from the encoder.
    for (std::size_t i = 0; i < 466; ++i)
        ASSERT_EQ(block[i], 0) << i;
    EXPECT_EQ(block[508], 0);
    EXPECT_EQ(block[509], 0);
}

TEST(HomeBlock, ChecksumCountsBytesAsSigned)
{
    std::array<uint8_t, 512> block{};
    block[0] = 0xFF;  // -1
    block[1] = 0x02;
    block[510] = 0x77;  // the checksum word itself is not counted
    // 0xFF counts as -1 and 0x02 as 2, so the sum is 1; byte 510 is left out of the sum.
    EXPECT_EQ(rt_home_block_checksum(block), 1);
    block[2] = 0x80;    // -128
    // Adding -128 gives -127, which is 0xFF81 as an unsigned 16-bit word.
    EXPECT_EQ(rt_home_block_checksum(block), static_cast<uint16_t>(1 - 128));
}

}  // namespace
