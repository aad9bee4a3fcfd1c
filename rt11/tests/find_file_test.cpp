// Finding a file by name compares packed words where that says the same
// as comparing the names, and the names themselves where it may not:
// whatever the words on the disk, the file found is the first whose name
// and extension, as a listing shows them, are the ones sought.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "rt11/rt11_format.h"
#include "rt11/rt_allocation.h"
#include "rt11/rt_initialize.h"
#include "rt11/rt_listing.h"
#include "rt11/tests/failing_device.h"

namespace {

uint16_t word_of(const char* three)
{
    std::array<uint16_t, 1> word{0};
    rad50_pack(three, word);
    return word[0];
}

struct Entry {
    uint16_t status;
    std::array<uint16_t, 3> words;
};

// A volume whose segment 1 holds the entries, one block each, then the
// rest of the volume free.
RtVolume volume_of(const std::vector<Entry>& entries)
{
    auto bytes = std::make_shared<std::vector<uint8_t>>(200 * 512, 0);
    RtVolume volume;
    volume.device = memory_device(bytes);
    RtError error;
    EXPECT_EQ(rt_initialize(volume, 200, error), 0);
    std::span<uint8_t> segment(bytes->data() + kRtDirectoryBlock * 512, kRtSegmentBytes);
    std::size_t offset = kSegHeaderWords * 2;
    for (const Entry& entry : entries) {
        rt_put_entry(segment, offset, RtDirEntry{entry.status, entry.words, 1, 0, 0});
        offset += kEntFixedWords * 2;
    }
    const uint16_t left = static_cast<uint16_t>(200 - 8 - entries.size());
    rt_put_entry(segment, offset, RtDirEntry{kStatusEmpty, {0, 0, 0}, left, 0, 0});
    rt_put_entry(segment, offset + kEntFixedWords * 2, RtDirEntry{kStatusEndOfSegment, {0, 0, 0}, 0, 0, 0});
    return volume;
}

TEST(FindFile, TheFirstFileOfThatNameWhateverItsWords)
{
    const uint16_t abc = word_of("ABC");
    const uint16_t mac = word_of("MAC");
    const std::vector<Entry> entries = {
        {kStatusPermanent, {word_of("SWA"), word_of("P"), word_of("SYS")}},  // 0: SWAP.SYS
        {kStatusPermanent, {abc, 64000, mac}},                                // 1: ABC.MAC, a word that ends the name
        {kStatusPermanent, {word_of("DEF"), 0, 65535}},                       // 2: DEF, an extension word that ends it
        {kStatusPermanent, {1 * 1600 + 0 * 40 + 2, 0, word_of("X")}},         // 3: "A B".X
        {kStatusPermanent, {abc, 0, mac}},                                    // 4: ABC.MAC again, packed plainly
        {kStatusPermanent | kStatusProtected, {17 * 1600 + 29 * 40 + 17, 0, 0}},  // 5: Q@Q
        {kStatusEmpty, {word_of("GON"), word_of("E"), 0}},                   // 6: a deleted file: no file
        {kStatusPermanent, {word_of("DEF"), 0, 0}},                           // 7: DEF again
        {kStatusPermanent, {word_of("LAS"), word_of("T"), word_of("X")}},     // 8: LAST.X
    };
    struct Case {
        const char* name;
        const char* extension;
        std::optional<uint16_t> entry;  // 0-based index in segment 1
    };
    const Case cases[] = {
        {"SWAP", "SYS", 0},
        {"ABC", "MAC", 1},
        {"DEF", "", 2},
        {"A B", "X", 3},
        {"Q@Q", "", 5},
        {"LAST", "X", 8},
        {"GONE", "", std::nullopt},
        {"swap", "sys", std::nullopt},  // names are upper case
        {"SWAP", "", std::nullopt},
        {"SWAP", "SY", std::nullopt},
        {"SWAPPED", "SYS", std::nullopt},
        {"AB", "MAC", std::nullopt},
        {"", "", std::nullopt},
    };
    RtVolume volume = volume_of(entries);
    RtListing listing;
    RtError error;
    ASSERT_EQ(rt_list_volume(volume, 200, false, listing, error), 0) << rt_error_text(error);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + "." + c.extension);
        // What a listing shows.
        std::optional<uint16_t> listed;
        for (const RtEntryView& view : listing.entries) {
            if (view.name_words[0] != 0 && view.name == c.name && view.extension == c.extension) {
                listed = static_cast<uint16_t>(view.position - 1);
                break;
            }
        }
        EXPECT_EQ(listed, c.entry);

        uint16_t segment = 99;
        uint16_t entry = 99;
        bool is_protected = false;
        const int found = rt_find_file(volume, c.name, c.extension, segment, entry, is_protected);
        EXPECT_EQ(found, c.entry ? 1 : 0);
        if (c.entry) {
            EXPECT_EQ(segment, 0);
            EXPECT_EQ(entry, *c.entry);
            EXPECT_EQ(is_protected, *c.entry == 5);
        }
    }
}

}  // namespace
