// How long work reports how far it is and learns whether to stop.
//
// The caller passes one in: a panel draws its progress box and asks about
// ESC; a command line prints a progress line and watches for Ctrl-C.  Both
// functions may be empty.  The engine calls them between chunks of ten
// blocks, never in the middle of a write.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

struct RtProgress {
    // Blocks done so far of the total, after each chunk.
    std::function<void(uint32_t done, uint32_t total)> advance;
    // Asked before each chunk; true stops the work there (error code 0).
    std::function<bool()> stop;
    // Work over many files (a squeeze) names each file as it turns to it.
    std::function<void(std::string_view name)> item;
};
