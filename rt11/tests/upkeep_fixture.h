// Ground for the engine's upkeep tests (rename, protect, delete, check,
// repair): a volume written from a readable description (the fixture
// builder of the panel's tests) onto a memory device that can be made to
// fail, the engine's volume on it, and the independent directory reader
// that tells what the bytes hold.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "quillon/rt11/tests/volume_builder.h"
#include "quillon/rt11/tests/volume_check.h"
#include "rt11/rt_file_ref.h"
#include "rt11/rt_volume.h"
#include "rt11/tests/failing_device.h"

struct MemoryVolume {
    std::shared_ptr<std::vector<uint8_t>> bytes;
    FailingDevice failing;  // in front of the bytes; its plan fails nothing until a test says
    RtVolume volume;        // on `failing`, its directory loaded
    uint32_t blocks = 0;    // the image's blocks

    // The bytes as the independent reader sees them.
    VolumeCheck checked() const { return check_volume(*bytes, blocks); }
    std::string listing() const { return volume_listing(checked()); }
    // Block writes the device was asked for so far.
    uint32_t writes() const { return failing.log->write_attempts; }
};

// The image of `description` on a memory device, with the directory
// loaded (the test fails when it does not load).
MemoryVolume memory_volume(const TestVolume& description);
MemoryVolume memory_volume(std::vector<uint8_t> image);
// The same without loading: for directories the loader refuses.
MemoryVolume unloaded_volume(std::vector<uint8_t> image);

// The file "NAME.EXT" ("NAME" without extension) as the engine lists the
// volume now; a reference that finds nothing when there is no such file.
RtFileRef file_named(MemoryVolume& memory, const std::string& name);

// One segment of files and free areas, as a description.
TestVolume one_segment(std::vector<TestEntry> entries);
