// Fuzz target for the engine's writers (libFuzzer): adding, deleting and
// reading files on a volume whose directory the input has spoiled.
//
// The input is laid over the directory area of a sound two-segment volume
// with exclusive or, as in the loader's own fuzz target; its first bytes
// choose the size of the file added, whether it may replace one of the
// same name, and which files are deleted and read.  The volume lies on a
// memory device with guard blocks behind it.  Whatever the bytes:
//   - nothing is written outside the volume the first listing saw;
//   - the volume then lists, or fails with a directory error;
//   - a volume the independent checker found sound stays sound and still
//     lists.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "quillon/rt11/tests/volume_builder.h"
#include "quillon/rt11/tests/volume_check.h"
#include "rt11/rt_date.h"
#include "rt11/rt_delete.h"
#include "rt11/rt_file_io.h"
#include "rt11/rt_listing.h"
#include "rt11/rt_segments.h"
#include "rt11/tests/failing_device.h"

namespace {

constexpr uint8_t kGuard = 0xC3;
constexpr std::size_t kGuardBlocks = 8;

std::vector<uint8_t> base_volume()
{
    TestVolume volume;
    volume.total = 2;
    volume.segments = {
        segment({file("SWAP.SYS", 5, rt_date_pack(1990, 3, 3)), free_area(10), protected_file("PIP.SAV", 3),
                 free_area(2)}),
        segment({file("FUZZ.DAT", 2), free_area(30), file("A.MAC", 1)}),
    };
    return build_volume_image(volume);
}

// The pick'th file of the listing, or nullptr.
const RtEntryView* file_entry(const RtListing& listing, unsigned pick)
{
    std::vector<const RtEntryView*> files;
    for (const RtEntryView& entry : listing.entries)
        if (entry.name_words[0] != 0)
            files.push_back(&entry);
    return files.empty() ? nullptr : files[pick % files.size()];
}

int list(RtVolume& volume, uint32_t blocks, RtListing& listing, RtError& error)
{
    const int result = rt_list_volume(volume, blocks, false, listing, error);
    if (result != 0 && error.code != kRtErrDirectory && error.code != kRtErrRead)
        std::abort();
    return result;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    static const std::vector<uint8_t> base = base_volume();
    uint8_t choice[4] = {0, 0, 0, 0};
    for (std::size_t i = 0; i < 4 && size > 0; ++i, ++data, --size)
        choice[i] = *data;

    const std::size_t volume_bytes = base.size();
    const uint32_t volume_blocks = static_cast<uint32_t>(volume_bytes / 512);
    auto bytes = std::make_shared<std::vector<uint8_t>>(volume_bytes + kGuardBlocks * 512, kGuard);
    std::copy(base.begin(), base.end(), bytes->begin());
    const std::size_t directory = 6 * 512;
    const std::size_t limit = directory + 2 * 1024;
    if (directory + size > limit)
        size = limit - directory;
    for (std::size_t i = 0; i < size; ++i)
        (*bytes)[directory + i] ^= data[i];
    const std::vector<uint8_t> image(bytes->begin(), bytes->begin() + static_cast<std::ptrdiff_t>(volume_bytes));
    const bool sound = check_volume(image, volume_blocks).problem.empty();

    RtVolume volume;
    volume.device = memory_device(bytes);
    RtListing listing;
    RtError error;
    if (list(volume, volume_blocks, listing, error) != 0)
        return 0;

    // Add a file of 97 * choice[0] bytes named like one that is there (so
    // that it may replace it) or not.
    auto added = std::make_shared<std::vector<uint8_t>>(static_cast<std::size_t>(choice[0]) * 97, 0x5A);
    RtNewFile file;
    file.name = (choice[1] & 1) != 0 ? "FUZZ.DAT" : "NEW.DAT";
    file.size = added->size();
    auto at = std::make_shared<std::size_t>(0);
    file.read = [added, at](std::span<uint8_t> into) {
        const std::size_t n = std::min(into.size(), added->size() - *at);
        std::copy_n(added->begin() + static_cast<std::ptrdiff_t>(*at), n, into.begin());
        *at += n;
        return n;
    };
    RtAddRules rules;
    rules.volume_blocks = volume_blocks;
    rules.may_replace = [&choice](bool) { return (choice[1] & 2) != 0; };
    rt_add_file(volume, file, rules, {}, error);

    if (list(volume, volume_blocks, listing, error) == 0) {
        if (const RtEntryView* entry = file_entry(listing, choice[2]))
            rt_delete_file(volume, rt_file_ref(*entry), error);
    }
    if (list(volume, volume_blocks, listing, error) == 0) {
        if (const RtEntryView* entry = file_entry(listing, choice[3])) {
            std::size_t read = 0;
            rt_read_file(
                volume, entry->start, entry->length,
                [&read](std::span<const uint8_t> chunk, RtError&) {
                    read += chunk.size();
                    return 0;
                },
                {}, error);
        }
    }

    for (std::size_t i = volume_bytes; i < bytes->size(); ++i)
        if ((*bytes)[i] != kGuard)
            std::abort();
    const int listed = list(volume, volume_blocks, listing, error);
    const std::vector<uint8_t> after(bytes->begin(), bytes->begin() + static_cast<std::ptrdiff_t>(volume_bytes));
    if (sound && (listed != 0 || !check_volume(after, volume_blocks).problem.empty()))
        std::abort();
    return 0;
}
