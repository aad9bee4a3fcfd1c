// The next display point, found by arithmetic instead of a division per
// byte.
#include "qlxlat/progress.h"

namespace xlat {

namespace {

// Smallest k with k * 100 / size >= p, that is k * 100 >= p * size, split
// so that p * size cannot overflow for any real file.
uint64_t first_byte_at(uint64_t p, uint64_t size)
{
    return (size / 100) * p + ((size % 100) * p + 99) / 100;
}

}  // namespace

uint64_t next_progress_byte(uint64_t done, uint64_t size, int last_shown, int& percent)
{
    uint64_t p = static_cast<uint64_t>(last_shown) + 2 - static_cast<uint64_t>(last_shown) % 2;
    for (;;) {
        uint64_t k = first_byte_at(p, size);
        if (k <= done)
            k = done + 1;
        const uint64_t q = k * 100 / size;
        // The percentage may jump over p (a file of fewer than 50 bytes);
        // an odd landing waits for the next even value.
        if (q % 2 == 0) {
            percent = static_cast<int>(q);
            return k;
        }
        p = q + 1;
    }
}

}  // namespace xlat
