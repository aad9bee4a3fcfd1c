// Ground shared by the squeeze tests: files with recognisable bytes, what
// a volume holds as its user sees it, and whether its bytes are a sound
// volume, read afresh.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "rt11/rt_squeeze.h"
#include "rt11/tests/upkeep_fixture.h"

// The entry with `length` blocks of bytes made from `seed`.
TestEntry with_data(TestEntry entry, uint8_t seed);
TestEntry data_file(const std::string& name, uint16_t length, uint8_t seed);

// What a file is to its user: bytes, date, protection.
using Facts = std::tuple<std::vector<uint8_t>, uint16_t, bool>;

// The files of the image as the independent reader finds them (the test
// fails when it finds the volume unsound).
std::map<std::string, Facts> files_in(const std::vector<uint8_t>& image, uint32_t blocks);
std::map<std::string, Facts> files_in(const MemoryVolume& memory);

// The volume read afresh from its bytes: it loads, and the engine's own
// check finds no error.
void expect_sound(const MemoryVolume& memory);
void expect_sound(const std::vector<uint8_t>& image);

// A whole squeeze in chunks of three blocks (the test fails when it fails).
RtSqueezeReport squeezed(MemoryVolume& memory, const RtProgress& progress = {});

// Squeezes a volume made by `make` again and again, write n failing (and
// every later one, as on a medium that is gone; or that one alone) for
// every n until a squeeze succeeds: each time the bytes left must be a
// sound volume holding every file whole.  The writes a whole squeeze made.
uint32_t expect_no_loss_at_any_write(MemoryVolume (*make)());
