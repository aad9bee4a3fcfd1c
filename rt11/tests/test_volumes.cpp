/*
 * Builds small RT-11 volumes through the engine's own initialize and add calls, on any block
 * device or on a zero-filled memory buffer, and reads them back as maps from "NAME.EXT" to bytes.
 * patterned_bytes and block_padded make file contents and the whole-block form a volume returns
 * them in. memory_new_file turns a shared buffer into a streaming source for rt_add_file.
 * add_test_file reloads the directory before each add, so write_test_volume can add files one
 * after another. volume_files lists and reads every used entry, and expected_files builds the map
 * a correct volume must equal.
 */
#include "rt11/tests/test_volumes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>

#include "rt11/rt_file_io.h"
#include "rt11/rt_initialize.h"
#include "rt11/rt_listing.h"
#include "rt11/rt_segments.h"
#include "rt11/tests/failing_device.h"

std::vector<uint8_t> patterned_bytes(std::size_t size, uint8_t seed)
{
    std::vector<uint8_t> bytes(size);
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<uint8_t>(seed * 31 + i * 7 + i / 512 * 13);
    return bytes;
}

std::vector<uint8_t> block_padded(std::vector<uint8_t> bytes)
{
    // Rounds the size up to a whole number of blocks and appends zeros; with 512-byte blocks, 700
    // bytes become (700+511)/512 = 2 blocks = 1024 bytes, and an empty vector stays empty.
    bytes.resize((bytes.size() + kRtBlockBytes - 1) / kRtBlockBytes * kRtBlockBytes, 0);
    return bytes;
}

RtNewFile memory_new_file(const std::string& name, std::shared_ptr<const std::vector<uint8_t>> data, uint16_t date)
{
    RtNewFile file;
    file.name = name;
    file.size = data->size();
    file.date = date;
    // The lambda's call operator is const, so the read position lives behind a shared pointer; it
    // can then advance, and every copy of the returned RtNewFile shares one position.
    auto at = std::make_shared<std::size_t>(0);
    file.read = [data, at](std::span<uint8_t> into) {
        // Each call copies at most what remains, so the subtraction never underflows; once the
        // position reaches the end, every later call returns 0.
        const std::size_t n = std::min(into.size(), data->size() - *at);
        std::memcpy(into.data(), data->data() + *at, n);
        *at += n;
        return n;
    };
    return file;
}

int add_test_file(const RtBlockDevice& device, uint32_t blocks, const TestFile& file, RtError& error)
{
    RtVolume volume;
    volume.device = device;
    // Loads the directory fresh, so this add sees files added by earlier calls; a failed load
    // returns -1 with `error` filled by the loader.
    if (rt_read_segments(volume, error) != 0)
        return -1;
    RtAddRules rules;
    rules.volume_blocks = blocks;
    // The data is copied into a new shared buffer and the date stays 0; the empty braces pass a
    // default progress record, with no stop check.
    return rt_add_file(volume, memory_new_file(file.name, std::make_shared<const std::vector<uint8_t>>(file.data)),
                       rules, {}, error);
}

void write_test_volume(const RtBlockDevice& device, uint32_t blocks, const std::vector<TestFile>& files)
{
    RtVolume volume;
    volume.device = device;
    RtError error;
    // An ASSERT inside a helper returns only from this helper; the calling test keeps running
    // unless it checks for fatal failures.
    ASSERT_EQ(rt_initialize(volume, static_cast<uint16_t>(blocks), error), 0) << rt_error_text(error);
    for (const TestFile& file : files)
        ASSERT_EQ(add_test_file(device, blocks, file, error), 1) << file.name << ": " << rt_error_text(error);
}

std::vector<uint8_t> engine_volume(uint32_t blocks, const std::vector<TestFile>& files)
{
    // memory_device shares this buffer, so after the writes the returned copy holds exactly what
    // the engine wrote.
    auto bytes = std::make_shared<std::vector<uint8_t>>(static_cast<std::size_t>(blocks) * kRtBlockBytes, 0);
    write_test_volume(memory_device(bytes), blocks, files);
    return *bytes;
}

std::vector<uint8_t> file_bytes(const RtVolume& volume, const RtEntryView& entry)
{
    std::vector<uint8_t> out;
    RtError error;
    // Collects the file's `length` blocks from `start` chunk by chunk, so the result is whole
    // blocks, including the zeros past the data.
    const int result = rt_read_file(
        volume, entry.start, entry.length,
        [&out](std::span<const uint8_t> chunk, RtError&) {
            out.insert(out.end(), chunk.begin(), chunk.end());
            return 0;
        },
        {}, error);
    EXPECT_EQ(result, 0) << rt_error_text(error);
    return out;
}

std::map<std::string, std::vector<uint8_t>> volume_files(const RtBlockDevice& device, uint32_t blocks)
{
    std::map<std::string, std::vector<uint8_t>> files;
    RtVolume volume;
    volume.device = device;
    RtListing listing;
    RtError error;
    EXPECT_EQ(rt_list_volume(volume, blocks, false, listing, error), 0) << rt_error_text(error);
    for (const RtEntryView& entry : listing.entries)
        if (entry.name_words[0] != 0)
            files[entry.name + "." + entry.extension] = file_bytes(volume, entry);
    return files;
}

std::map<std::string, std::vector<uint8_t>> expected_files(const std::vector<TestFile>& files)
{
    std::map<std::string, std::vector<uint8_t>> expected;
    for (const TestFile& file : files)
        expected[file.name] = block_padded(file.data);
    return expected;
}
