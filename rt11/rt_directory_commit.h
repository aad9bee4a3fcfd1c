// Putting a whole new directory on the medium so that a reader finds
// either the old one or the new one, complete, whatever write is the last
// to reach the medium.
//
// The loader follows a chain through any segment slots, so only segment 1
// has a fixed place (blocks 6 and 7), and its header (the chain's first
// link, the highest-in-use word, the first data block) lies in block 6.
// A commit therefore:
//   1. writes the new segments 2..k into slots the committed chain does
//      not use: nothing links to them, so no reader sees them yet;
//   2. writes block 7 of the new segment 1 when its entries reach that
//      far, which is allowed only while the committed segment 1 lies
//      wholly in block 6 (block 7 is then behind the committed end mark);
//   3. syncs the device: the new segments, and every data block written
//      before the commit, are on the medium;
//   4. writes block 6: the one write that switches to the new directory
//      (block 7's old bytes, when not written, lie behind the new end mark);
//   5. syncs again, so that nothing written after the commit (data into
//      blocks the commit freed) reaches the medium before it.
//
// An intermediate commit keeps segment 1 within block 6 and puts segments
// 2..k into the highest free slots (a chain left there by a stop is valid,
// and a split, which takes the next slot above the highest in use, reaches
// them last); the final commit puts them into slots 2..k exactly, segment
// 1 filled to its end.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "rt11/rt11_format.h"
#include "rt11/rt_volume.h"

// What the committed directory on the medium is, as far as a commit needs.
struct RtCommittedDirectory {
    uint16_t total = 0;        // segments allotted (header word 0, kept)
    uint16_t extra_bytes = 0;  // header word 3, kept
    uint16_t first_block = 0;  // first data block (segment 1's header word 4)
    std::array<bool, kRtMaxSegments> in_chain{};  // by slot index (segment number - 1)
    std::array<uint16_t, kRtMaxSegments> chain{}; // slot indexes in chain order
    uint16_t count = 0;                           // segments in the chain
    bool first_in_block_6 = false;  // segment 1's entries and end mark lie in block 6
};

enum class RtCommitKind : uint8_t {
    intermediate,  // segment 1 within block 6, the others in the highest free slots
    final,         // segments in slots 1..k, segment 1 filled up
};

// One directory entry as stored: its seven words and the extra bytes.
using RtRawEntry = std::vector<uint8_t>;

// The committed directory of a loaded volume (its segment 1 and chain).
RtCommittedDirectory rt_committed_directory(RtVolume& volume);

// Entries a segment holds with its end mark's status word inside it
// (`first_block_only`: inside its first block), for entries of `words`.
uint32_t rt_segment_capacity(uint32_t words, bool first_block_only);

// The segments `count` entries take in a commit of `kind` over `committed`.
uint32_t rt_commit_segments(const RtCommittedDirectory& committed, std::size_t count, RtCommitKind kind);

// Whether a commit of `kind` of `count` entries can be made safely: enough
// free slots (or slots 2..k free, for the final one), and a segment 1 that
// reaches block 7 only over one lying in block 6.
bool rt_commit_possible(const RtCommittedDirectory& committed, std::size_t count, RtCommitKind kind);

// Whether the volume's loaded directory already is what a final commit of
// `entries` would write (chain 1..k, same headers and entries).
bool rt_directory_is(RtVolume& volume, const std::vector<RtRawEntry>& entries);

// The committed directory after a commit of `kind` of `count` entries
// that rt_commit_possible allows.
RtCommittedDirectory rt_committed_after(const RtCommittedDirectory& committed, std::size_t count, RtCommitKind kind);

// Commits `entries` (in block order, covering the data area from the first
// data block; each entry_words * 2 bytes) on `device` as described above.
// 0 with `committed` describing the new directory; -1 with code 9 when the
// commit is not possible, or the device's error (code 6) when a write or
// sync failed: the committed directory on the medium is then the old one
// or, when only the last sync failed, the new one, complete either way.
int rt_commit_directory(const RtBlockDevice& device, RtCommittedDirectory& committed,
                        const std::vector<RtRawEntry>& entries, RtCommitKind kind, RtError& error);
