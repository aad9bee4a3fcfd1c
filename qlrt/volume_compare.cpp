/*
 * Compares two opened volumes file by file: it lists both, keeps the entries that carry a name,
 * pairs them by their order in the directory and stops at the first pair that differs in name,
 * status, date, length or data. The first difference, or a listing or read failure, goes into
 * difference and the result is -1; 0 means every pair matched.
 */
#include "qlrt/volume_compare.h"

#include <cstdint>
#include <vector>

#include "qlrt/messages.h"
#include "qlrt/selection.h"
#include "rt11/rt_file_io.h"

namespace {

// The entries that carry a name: files, also tentative ones.
std::vector<RtEntryView> named_entries(const RtListing& listing)
{
    std::vector<RtEntryView> named;
    for (const RtEntryView& entry : listing.entries)
        if (entry.name_words[0] != 0)
            named.push_back(entry);
    return named;
}

int read_whole(const QlrtVolume& opened, const RtEntryView& entry, std::vector<uint8_t>& bytes, std::string& message)
{
    bytes.clear();
    RtError error;
    const auto keep = [&bytes](std::span<const uint8_t> chunk, RtError&) {
        bytes.insert(bytes.end(), chunk.begin(), chunk.end());
        return 0;
    };
    // Reads length blocks from start, appending each chunk to bytes; on a failure the file's name
    // and RT's error words go into message.
    if (rt_read_file(opened.volume, entry.start, entry.length, keep, {}, error, kRtMaxChunkBlocks) != 0) {
        message = qlrt_file_name(entry) + ": " + qlrt_error_words(error);
        return -1;
    }
    return 0;
}

// What differs between two entries of one place in the directory, ""
// for nothing.
std::string entry_difference(const RtEntryView& a, const RtEntryView& b)
{
    // The name is checked first, so a renamed file is reported by the name the copy now has.
    if (a.name_words != b.name_words)
        return "the copy has " + qlrt_file_name(b) + " in its place";
    if (a.status != b.status)
        return "its status differs in the copy";
    if (a.date != b.date)
        return "its date differs in the copy";
    if (a.length != b.length)
        return "its length differs in the copy";
    return {};
}

}  // namespace

int qlrt_compare_volumes(QlrtVolume& expected, QlrtVolume& actual, std::string& difference)
{
    RtListing expected_listing;
    RtListing actual_listing;
    std::string message;
    if (qlrt_list(expected, expected_listing, message) != 0 || qlrt_list(actual, actual_listing, message) != 0) {
        difference = message;
        return -1;
    }
    const std::vector<RtEntryView> files = named_entries(expected_listing);
    const std::vector<RtEntryView> copies = named_entries(actual_listing);
    // The counts must match before pairing, so the index loop stays within both lists.
    if (files.size() != copies.size()) {
        difference = std::to_string(files.size()) + " files, but " + std::to_string(copies.size()) + " in the copy";
        return -1;
    }
    std::vector<uint8_t> bytes;
    std::vector<uint8_t> copied;
    // Pairing by index means a file at another place in the directory counts as a difference; the
    // two buffers are reused, and read_whole clears them for each file.
    for (std::size_t i = 0; i < files.size(); ++i) {
        const std::string differs = entry_difference(files[i], copies[i]);
        if (!differs.empty()) {
            difference = qlrt_file_name(files[i]) + ": " + differs;
            return -1;
        }
        if (read_whole(expected, files[i], bytes, difference) != 0 ||
            read_whole(actual, copies[i], copied, difference) != 0)
            return -1;
        if (bytes != copied) {
            difference = qlrt_file_name(files[i]) + ": its bytes differ in the copy";
            return -1;
        }
    }
    return 0;
}
