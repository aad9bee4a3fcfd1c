// The chunks data moves in: ten blocks by default, as many as the caller
// asks for up to the largest, one at the least; the data the same
// whatever the size.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "rt11/rt_file_io.h"
#include "rt11/rt_initialize.h"
#include "rt11/rt_listing.h"
#include "rt11/rt_segments.h"
#include "rt11/tests/failing_device.h"

namespace {

constexpr uint32_t kVolumeBlocks = 3000;

std::vector<uint8_t> bytes_of(std::size_t size)
{
    std::vector<uint8_t> bytes(size);
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<uint8_t>(i * 13 + i / 512);
    return bytes;
}

// A memory volume whose device counts the blocks of each write request
// beyond the directory's.
struct CountedVolume {
    RtVolume volume;
    std::shared_ptr<std::vector<uint32_t>> data_writes = std::make_shared<std::vector<uint32_t>>();
};

CountedVolume counted_volume()
{
    CountedVolume made;
    RtBlockDevice inner = memory_device(std::make_shared<std::vector<uint8_t>>(kVolumeBlocks * 512, 0));
    made.volume.device = inner;
    made.volume.device.write = [inner, writes = made.data_writes](uint32_t first, uint32_t count,
                                                                    std::span<const uint8_t> in, RtError& error) {
        if (first >= 8)
            writes->push_back(count);
        return inner.write(first, count, in, error);
    };
    RtError error;
    EXPECT_EQ(rt_initialize(made.volume, kVolumeBlocks, error), 0);
    return made;
}

struct Case {
    uint32_t asked;               // chunk_blocks given
    std::vector<uint32_t> chunks; // blocks of each chunk for a file of 2100 blocks and 3 bytes
};

const Case kCases[] = {
    {kRtChunkBlocks, {}},  // filled below: 210 chunks of ten and one of one
    {1000, {1000, 1000, 101}},
    {2048, {2048, 53}},
    {100000, {2048, 53}},  // more than the largest: the largest
};

std::vector<uint32_t> expected_chunks(const Case& c)
{
    if (!c.chunks.empty())
        return c.chunks;
    std::vector<uint32_t> tens(210, 10);
    tens.push_back(1);
    return tens;
}

TEST(ChunkSize, AddWritesInTheChunksAsked)
{
    const std::vector<uint8_t> data = bytes_of(2100 * 512 + 3);
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.asked);
        CountedVolume made = counted_volume();
        RtError error;
        ASSERT_EQ(rt_read_segments(made.volume, error), 0);
        RtNewFile file;
        file.name = "BIG.DAT";
        file.size = data.size();
        auto at = std::make_shared<std::size_t>(0);
        file.read = [&data, at](std::span<uint8_t> into) {
            const std::size_t n = std::min(into.size(), data.size() - *at);
            std::memcpy(into.data(), data.data() + *at, n);
            *at += n;
            return n;
        };
        RtAddRules rules;
        rules.volume_blocks = kVolumeBlocks;
        rules.chunk_blocks = c.asked;
        std::vector<uint32_t> advanced;
        RtProgress progress;
        progress.advance = [&advanced](uint32_t done, uint32_t) { advanced.push_back(done); };
        ASSERT_EQ(rt_add_file(made.volume, file, rules, progress, error), 1) << rt_error_text(error);
        const std::vector<uint32_t> chunks = expected_chunks(c);
        ASSERT_EQ(made.data_writes->size(), chunks.size());
        EXPECT_TRUE(std::equal(chunks.begin(), chunks.end(), made.data_writes->begin()));
        EXPECT_EQ(advanced.size(), chunks.size());
        EXPECT_EQ(advanced.back(), 2101u);

        // Read back in chunks of another size: the same bytes.
        RtListing listing;
        ASSERT_EQ(rt_list_volume(made.volume, kVolumeBlocks, false, listing, error), 0);
        const RtEntryView& entry = listing.entries.front();
        for (const uint32_t read_chunk : {0u, 7u, kRtChunkBlocks, 2048u}) {
            std::vector<uint8_t> back;
            std::vector<std::size_t> sizes;
            ASSERT_EQ(rt_read_file(
                          made.volume, entry.start, entry.length,
                          [&](std::span<const uint8_t> chunk, RtError&) {
                              sizes.push_back(chunk.size() / 512);
                              back.insert(back.end(), chunk.begin(), chunk.end());
                              return 0;
                          },
                          {}, error, read_chunk),
                      0);
            std::vector<uint8_t> expected = data;
            expected.resize(2101 * 512, 0);
            EXPECT_EQ(back, expected) << read_chunk;
            // 0 is taken as one block.
            const std::size_t largest = read_chunk == 0 ? 1 : read_chunk;
            EXPECT_EQ(sizes.front(), std::min<std::size_t>(largest, 2101)) << read_chunk;
            EXPECT_EQ(sizes.size(), (2101 + largest - 1) / largest) << read_chunk;
        }
    }
}

}  // namespace
