/*
 * Moves file data between a volume's device and the caller through one heap buffer per operation,
 * a whole number of blocks long. Reading reads up to a chunk of blocks at a time and hands each to
 * the sink. Adding first looks for a file of the same name and lets may_replace decide, then picks
 * a free area by first fit and makes room for the entry. Only then does it write the data and
 * insert the entry. Both loops ask progress.stop before each chunk and report progress.advance
 * after it.
 */
#include "rt11/rt_file_io.h"

#include <algorithm>
#include <array>
#include <memory>
#include <new>
#include <vector>

#include "rt11/rt_directory_index.h"
#include "rt11/rt_insert.h"
#include "rt11/rt_names.h"
#include "rt11/rt_segments.h"

namespace {

// The operation's buffer of `blocks` blocks (1 to kRtMaxChunkBlocks; 0 is
// taken as 1).  Empty when there is no memory for it.
struct Chunk {
    std::unique_ptr<uint8_t[]> bytes;
    std::size_t size = 0;
    std::span<uint8_t> span() const { return {bytes.get(), size}; }
};

Chunk make_chunk(uint32_t blocks)
{
    // A request of 0 becomes 1 block and one of 5000 becomes kRtMaxChunkBlocks, so callers may
    // pass any count.
    const uint32_t kept = std::clamp<uint32_t>(blocks, 1, kRtMaxChunkBlocks);
    Chunk chunk;
    chunk.size = static_cast<std::size_t>(kept) * kRtBlockBytes;
    // The nothrow new gives null instead of throwing; a size of 0 is the sign both callers turn
    // into code 8.
    chunk.bytes.reset(new (std::nothrow) uint8_t[chunk.size]);
    if (!chunk.bytes)
        chunk.size = 0;
    return chunk;
}

int out_of_memory(RtError& error)
{
    error = RtError{};
    error.code = kRtErrMemory;
    return -1;
}

bool stopped(const RtProgress& progress, RtError& error)
{
    if (!progress.stop || !progress.stop())
        return false;
    // A stop clears the whole error, so the caller returns with code 0 as the header promises for
    // a stop.
    error = RtError{};
    return true;
}

void advanced(const RtProgress& progress, uint32_t done, uint32_t total)
{
    if (progress.advance)
        progress.advance(done, total);
}

// Fills the chunk from the source until it is full or the data ends.
std::size_t fill(const RtNewFile& file, std::span<uint8_t> chunk)
{
    std::size_t filled = 0;
    while (filled < chunk.size()) {
        const std::size_t got = file.read(chunk.subspan(filled));
        if (got == 0)
            break;
        // The min keeps `filled` within the chunk even if the source reports more bytes than it
        // was given room for.
        filled += std::min(got, chunk.size() - filled);
    }
    return filled;
}

// The data into the allocated blocks.  1 when every block was written, 0
// when stopped, -1 on an error.
int write_data(const RtVolume& volume, const RtAllocation& allocation, const RtNewFile& file,
               const RtProgress& progress, uint32_t chunk_blocks, RtError& error)
{
    const Chunk buffer = make_chunk(chunk_blocks);
    if (buffer.size == 0)
        return out_of_memory(error);
    const std::span<uint8_t> chunk = buffer.span();
    uint32_t block = allocation.start;
    while (block < allocation.end) {
        // Every chunk but the data's last comes back full, so only the final pass can pad.
        const std::size_t bytes = fill(file, chunk);
        if (bytes == 0)
            break;
        if (stopped(progress, error))
            return 0;
        // With 512-byte blocks, 1300 bytes round up to 3 blocks. The min stops a source that has
        // more data than file.size from writing past the allocation.
        const uint32_t blocks =
            std::min<uint32_t>(static_cast<uint32_t>((bytes + kRtBlockBytes - 1) / kRtBlockBytes), allocation.end - block);
        // The file's last block is partly used: its rest goes out as zeros,
        // not as what an earlier chunk left in the buffer.
        const std::size_t used = static_cast<std::size_t>(blocks) * kRtBlockBytes;
        if (bytes < used)
            std::fill(chunk.begin() + static_cast<std::ptrdiff_t>(bytes), chunk.begin() + static_cast<std::ptrdiff_t>(used),
                      uint8_t{0});
        if (rt_device_write(volume.device, block, blocks, chunk.first(used), error) != 0)
            return -1;
        block += blocks;
        // Progress counts blocks written against the allocation's length, not bytes.
        advanced(progress, block - allocation.start, allocation.length);
    }
    // The loop also leaves early when the source gives nothing. Ending short of the allocation
    // means the data was shorter than its stated size.
    if (block == allocation.end)
        return 1;
    error.code = kRtErrSourceEnded;
    return -1;
}

}  // namespace

int rt_read_file(const RtVolume& volume, uint16_t start, uint16_t length,
                 const std::function<int(std::span<const uint8_t> chunk, RtError& error)>& sink,
                 const RtProgress& progress, RtError& error, uint32_t chunk_blocks)
{
    const Chunk buffer = make_chunk(chunk_blocks);
    if (buffer.size == 0)
        return out_of_memory(error);
    // The chunk's size in blocks after make_chunk's clamp, not the count the caller asked for.
    const uint32_t chunk_size = static_cast<uint32_t>(buffer.size / kRtBlockBytes);
    uint32_t done = 0;
    while (done < length) {
        if (stopped(progress, error))
            return -1;
        // For a file of 25 blocks and chunks of 10, the reads are 10, 10 and 5 blocks.
        const uint32_t blocks = std::min<uint32_t>(chunk_size, length - done);
        // The span covers only the blocks just read, so the sink never sees bytes left from an
        // earlier, longer chunk.
        const std::span<uint8_t> part(buffer.bytes.get(), static_cast<std::size_t>(blocks) * kRtBlockBytes);
        if (rt_device_read(volume.device, start + done, blocks, part, error) != 0)
            return -1;
        if (sink(part, error) != 0)
            return -1;
        done += blocks;
        advanced(progress, done, length);
    }
    return 0;
}

int rt_add_file(RtVolume& volume, const RtNewFile& file, const RtAddRules& rules, const RtProgress& progress,
                RtError& error)
{
    RtAllocation allocation;
    allocation.name = file.name;
    std::string name;
    std::string extension;
    rt_split_name(file.name, name, extension);
    uint16_t old_segment = 0;
    uint16_t old_entry = 0;
    bool old_protected = false;
    if (rt_find_file(volume, name, extension, old_segment, old_entry, old_protected)) {
        // Without a may_replace callback, or when it says no, the add ends with 0 and a cleared
        // error before anything is written.
        if (!rules.may_replace || !rules.may_replace(old_protected)) {
            error = RtError{};
            return 0;
        }
        allocation.replaces = true;
        allocation.old_segment = old_segment;
        allocation.old_entry = old_entry;
    }

    // The old file's blocks are not free yet: it goes only when the new
    // file is safely in, so the new one must fit beside it.
    const RtSegment* first = rt_first_segment(volume);
    if (first == nullptr) {
        error.code = kRtErrDirectory;
        return -1;
    }
    const uint16_t first_data_block = rt_get_segment_header(first->buffer).first_block;
    // The free areas are only gathered from the directory when the caller gives none. `own` must
    // outlive the span that may point into it.
    const std::vector<RtFreeArea> own = rules.areas.empty() ? rt_index_free_areas(volume) : std::vector<RtFreeArea>{};
    const std::span<const RtFreeArea> areas = rules.areas.empty() ? std::span<const RtFreeArea>(own) : rules.areas;
    // rt_first_fit fills the allocation's segment, entry, start, length and split from the first
    // area long enough for the file's blocks.
    if (!rt_first_fit(areas, first_data_block, rules.volume_blocks, rt_blocks_for(file.size), allocation)) {
        error.code = kRtErrNoRoom;
        return -1;
    }
    // The entry's room is made before any data goes out, so a full directory (code 11) stops the
    // add with the disk's data untouched.
    if (rt_entry_fits(volume, allocation, error) != 0)
        return -1;
    const int written = write_data(volume, allocation, file, progress, rules.chunk_blocks, error);
    // A stop (0) or a failure (-1) returns before the entry is written, so the new blocks stay
    // described as free.
    if (written != 1)
        return written;
    // Writing the entry is the moment the new file exists and any file it replaces goes.
    return rt_insert_entry(volume, allocation, file.date, error) == 0 ? 1 : -1;
}
