// Small RT-11 volumes made by the engine itself on memory, and the files a
// volume holds, for the tests of the containers that carry volumes.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "rt11/block_device.h"
#include "rt11/rt_file_io.h"
#include "rt11/rt_volume.h"
#include "rt11/rt_walker.h"

struct TestFile {
    std::string name;  // "NAME.EXT"
    std::vector<uint8_t> data;
};

// `size` bytes that differ from block to block and from seed to seed.
std::vector<uint8_t> patterned_bytes(std::size_t size, uint8_t seed);

// The bytes padded with zeros to whole blocks, as a volume keeps them.
std::vector<uint8_t> block_padded(std::vector<uint8_t> bytes);

// Initializes a volume of `blocks` on the device and adds the files in
// order; a failure is a test failure.
void write_test_volume(const RtBlockDevice& device, uint32_t blocks, const std::vector<TestFile>& files);

// The same on memory: the volume's bytes.
std::vector<uint8_t> engine_volume(uint32_t blocks, const std::vector<TestFile>& files);

// A new file whose data is read from memory.
RtNewFile memory_new_file(const std::string& name, std::shared_ptr<const std::vector<uint8_t>> data,
                          uint16_t date = 0);

// Adds one more file (the directory read afresh first).  1 when added.
int add_test_file(const RtBlockDevice& device, uint32_t blocks, const TestFile& file, RtError& error);

// The whole blocks of one file as the engine reads them; a read that fails
// is a test failure.
std::vector<uint8_t> file_bytes(const RtVolume& volume, const RtEntryView& entry);

// "NAME.EXT" -> contents (whole blocks) of every file on the volume; a
// volume that cannot be listed or read is a test failure.
std::map<std::string, std::vector<uint8_t>> volume_files(const RtBlockDevice& device, uint32_t blocks);

// The files as a volume gives them back.
std::map<std::string, std::vector<uint8_t>> expected_files(const std::vector<TestFile>& files);
