// Logical sectors of an RX01 / RX02 volume to track and sector.
#include "rt11/rx_map.h"

RxPlace rx_place(uint32_t logical)
{
    const uint32_t track = logical / kRxSectorsPerTrack + 1;
    const uint32_t index = logical % kRxSectorsPerTrack;
    // The 2:1 interleave: the first half on the even places, the second
    // half on the odd ones.
    uint32_t place = index < 13 ? 2 * index : 2 * index - 25;
    // Six places of skew from one track to the next, counted from track 1.
    place = (place + 6 * (track - 1)) % kRxSectorsPerTrack;
    return RxPlace{track, place + 1};
}
