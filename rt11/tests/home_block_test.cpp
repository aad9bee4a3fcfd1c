#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "rt11/rad50.h"
#include "rt11/rt11_format.h"
#include "rt11/tests/reference_volumes.h"

namespace {

uint16_t word_at(const uint8_t* bytes, std::size_t offset)
{
    return static_cast<uint16_t>(bytes[offset] | bytes[offset + 1] << 8);
}

// The block written for a new volume is, word for word, the one the
// system's own initializer wrote on each reference volume.
TEST(HomeBlock, IsTheOneTheSystemWritesWordForWord)
{
    std::array<uint8_t, 512> block{};
    block.fill(0xAA);  // every byte must be written
    rt_home_block_encode(RtHomeBlock{}, block);
    for (const char* volume : {"rl01_init.dsk", "rx50_ref.dsk"}) {
        SCOPED_TRACE(volume);
        const std::vector<uint8_t> image = reference_volume(volume);
        ASSERT_GE(image.size(), 1024u);
        for (std::size_t offset = 0; offset < 512; offset += 2)
            ASSERT_EQ(word_at(block.data(), offset), word_at(image.data() + 512, offset)) << "offset 0" << std::oct
                                                                                        << offset;
    }
    // The words that matter, named: an empty bad-block table, the cluster
    // size, the directory's block, the version, the ids and the checksum.
    EXPECT_EQ(word_at(block.data(), 02), 0170000);
    EXPECT_EQ(word_at(block.data(), 04), 0007777);
    EXPECT_EQ(word_at(block.data(), 0700), 0177777);
    EXPECT_EQ(word_at(block.data(), 0722), 1);
    EXPECT_EQ(word_at(block.data(), 0724), 6);
    const std::array<uint16_t, 1> version{word_at(block.data(), 0726)};
    EXPECT_EQ(rad50_unpack(version), "V05");
    EXPECT_EQ(std::memcmp(block.data() + 0730, "RT11A       ", 12), 0);
    EXPECT_EQ(std::memcmp(block.data() + 0744, "            ", 12), 0);
    EXPECT_EQ(std::memcmp(block.data() + 0760, "DECRT11A    ", 12), 0);
    EXPECT_EQ(word_at(block.data(), 0776), 0117610);
}

TEST(HomeBlock, ChecksumIsTheSumOfTheWordsBeforeIt)
{
    struct Case {
        std::size_t offset;
        uint16_t word;
        uint16_t sum;
    };
    const Case cases[] = {
        {0, 0x00FF, 0x00FF},      // bytes are not taken as signed
        {2, 0xFF00, 0xFF00},      // a high byte counts as the word's high byte
        {508, 0x8000, 0x8000},    // the last word before the checksum counts
        {510, 0x1234, 0},         // the checksum's own word does not
    };
    for (const Case& c : cases) {
        std::array<uint8_t, 512> block{};
        block[c.offset] = static_cast<uint8_t>(c.word);
        block[c.offset + 1] = static_cast<uint8_t>(c.word >> 8);
        EXPECT_EQ(rt_home_block_checksum(block), c.sum) << c.offset;
    }
    // Carries out of 16 bits are dropped.
    std::array<uint8_t, 512> block{};
    block[0] = block[2] = 0xFF;
    block[1] = block[3] = 0xFF;
    EXPECT_EQ(rt_home_block_checksum(block), 0xFFFE);
}

// What a home block holds comes back field by field, ids as the 12 bytes
// stored.
TEST(HomeBlock, DecodesWhatWasEncoded)
{
    RtHomeBlock home;
    home.cluster_size = 4;
    home.volume_id = rt_home_id("WORK DISK 2");
    home.owner_name = rt_home_id("ANNA");
    std::array<uint8_t, 512> block{};
    rt_home_block_encode(home, block);
    const RtHomeBlock back = rt_home_block_decode(block);
    EXPECT_EQ(back.cluster_size, 4);
    EXPECT_EQ(back.directory_start, 6);
    EXPECT_EQ(back.system_version, RtHomeBlock{}.system_version);
    EXPECT_EQ(std::string(back.volume_id.begin(), back.volume_id.end()), "WORK DISK 2 ");
    EXPECT_EQ(std::string(back.owner_name.begin(), back.owner_name.end()), "ANNA        ");
    EXPECT_EQ(std::string(back.system_id.begin(), back.system_id.end()), "DECRT11A    ");

    // The system's own volumes read back as the system wrote them.
    const std::vector<uint8_t> image = reference_volume("rl01_init.dsk");
    ASSERT_GE(image.size(), 1024u);
    const RtHomeBlock reference = rt_home_block_decode(std::span<const uint8_t, 512>(image.data() + 512, 512));
    EXPECT_EQ(std::string(reference.volume_id.begin(), reference.volume_id.end()), "RT11A       ");
}

TEST(HomeBlock, IdTexts)
{
    struct Case {
        const char* text;
        bool valid;
        const char* stored;  // the 12 bytes
    };
    const Case cases[] = {
        {"", true, "            "},
        {"RT11A", true, "RT11A       "},
        {"twelve chars", true, "twelve chars"},
        {"~!@# $%^&*()", true, "~!@# $%^&*()"},
        {"thirteen char", false, "thirteen cha"},
        {"TAB\tX", false, "TAB\tX       "},
        {"\x7F", false, "\x7F           "},
        {"\xC3\xA9t\xC3\xA9", false, "\xC3\xA9t\xC3\xA9       "},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(rt_home_id_valid(c.text), c.valid) << c.text;
        const std::array<char, 12> id = rt_home_id(c.text);
        EXPECT_EQ(std::string(id.begin(), id.end()), c.stored) << c.text;
    }
}

}  // namespace
