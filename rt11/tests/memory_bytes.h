// A byte image over memory, for the tests of the devices that stand on one:
// reads past the end give zeros, writes there make the buffer longer, and
// the buffer is shared with the test, which looks at it afterwards.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "rt11/byte_image.h"

RtByteImage memory_byte_image(std::shared_ptr<std::vector<uint8_t>> bytes);
