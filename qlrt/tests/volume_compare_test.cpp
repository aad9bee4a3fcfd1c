// convert trusts what it wrote only when the copy holds the same files:
// each way a copy can differ from its source is caught and named.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "qlrt/volume_compare.h"
#include "rt11/rt11_format.h"
#include "rt11/rt_delete.h"
#include "rt11/rt_file_ref.h"
#include "rt11/rt_listing.h"
#include "rt11/rt_protect.h"
#include "rt11/rt_rename.h"
#include "rt11/rt_segments.h"
#include "rt11/tests/failing_device.h"
#include "rt11/tests/test_volumes.h"

namespace {

// Block count given to both volumes for opening and listing.
constexpr uint32_t kBlocks = 300;

// The caller keeps the same shared_ptr, so it can still edit the bytes after the device is made.
QlrtVolume opened_on(std::shared_ptr<std::vector<uint8_t>> bytes)
{
    QlrtVolume opened;
    opened.volume.device = memory_device(std::move(bytes));
    opened.blocks = kBlocks;
    opened.device_blocks = kBlocks;
    return opened;
}

// The loaded file of that name, as a listing shows it.
RtEntryView entry_named(QlrtVolume& opened, const std::string& name)
{
    RtListing listing;
    RtError error;
    // An entry whose first name word is 0 carries no name and is skipped, so empty areas never
    // match.
    EXPECT_EQ(rt_list_volume(opened.volume, kBlocks, true, listing, error), 0);
    for (const RtEntryView& entry : listing.entries)
        if (entry.name_words[0] != 0 && entry.name + "." + entry.extension == name)
            return entry;
    // Records a failure but returns an empty entry, so the caller still runs on.
    ADD_FAILURE() << name << " is not on the volume";
    return {};
}

// A change gets both the opened volume, for library calls, and its raw bytes, for direct edits.
struct CopyChange {
    const char* what;
    std::function<void(QlrtVolume& copy, std::vector<uint8_t>& bytes)> change;
    const char* named;  // a text the difference must hold
};

TEST(QlrtCompareVolumes, NamesTheFirstDifferenceOfACopy)
{
    const std::vector<TestFile> files = {{"FIRST.TXT", patterned_bytes(900, 1)},
                                         {"SECOND.MAC", patterned_bytes(1500, 2)},
                                         {"THIRD.SAV", patterned_bytes(40, 3)}};
    const std::vector<uint8_t> source_bytes = engine_volume(kBlocks, files);
    RtError error;
    const CopyChange changes[] = {
        {"one byte of a file's data", [](QlrtVolume& copy, std::vector<uint8_t>& bytes) {
             const RtEntryView second = entry_named(copy, "SECOND.MAC");
             // SECOND.MAC is 1500 bytes long, so byte 700 falls in its second block; flipping one
             // bit changes only its data, not the directory.
             bytes[std::size_t{second.start} * kRtBlockBytes + 700] ^= 0x01;
         }, "SECOND.MAC"},
        {"a file renamed", [&error](QlrtVolume& copy, std::vector<uint8_t>&) {
             ASSERT_EQ(rt_rename_file(copy.volume, rt_file_ref(entry_named(copy, "THIRD.SAV")), "OTHER.SAV", error), 0);
         }, "OTHER.SAV"},
        {"a file protected", [&error](QlrtVolume& copy, std::vector<uint8_t>&) {
             ASSERT_EQ(rt_set_protection(copy.volume, rt_file_ref(entry_named(copy, "FIRST.TXT")), true, error), 0);
         }, "status"},
        {"a file missing", [&error](QlrtVolume& copy, std::vector<uint8_t>&) {
             ASSERT_EQ(rt_delete_file(copy.volume, rt_file_ref(entry_named(copy, "THIRD.SAV")), error), 0);
         }, "files"},
        {"a date changed", [](QlrtVolume& copy, std::vector<uint8_t>& bytes) {
             const RtEntryView first = entry_named(copy, "FIRST.TXT");
             const std::span<uint8_t> segment(bytes.data() + kRtDirectoryBlock * kRtBlockBytes, kRtSegmentBytes);
             // Byte offset of the entry in the first directory segment: the segment header words,
             // then 7 words for each earlier entry, since position counts from 1; doubled to turn
             // words into bytes.
             const std::size_t offset = (kSegHeaderWords + (first.position - 1u) * 7u) * 2;
             RtDirEntry entry = rt_get_entry(segment, offset);
             entry.date = static_cast<uint16_t>(entry.date + 1);
             rt_put_entry(segment, offset, entry);
         }, "date"},
    };

    {
        // Two identical images must compare as equal before any change is tried.
        QlrtVolume source = opened_on(std::make_shared<std::vector<uint8_t>>(source_bytes));
        QlrtVolume same = opened_on(std::make_shared<std::vector<uint8_t>>(source_bytes));
        std::string difference;
        EXPECT_EQ(qlrt_compare_volumes(source, same, difference), 0) << difference;
    }
    for (const CopyChange& c : changes) {
        SCOPED_TRACE(c.what);
        auto copy_bytes = std::make_shared<std::vector<uint8_t>>(source_bytes);
        QlrtVolume source = opened_on(std::make_shared<std::vector<uint8_t>>(source_bytes));
        QlrtVolume copy = opened_on(copy_bytes);
        ASSERT_EQ(rt_read_segments(copy.volume, error), 0);
        c.change(copy, *copy_bytes);
        std::string difference;
        EXPECT_EQ(qlrt_compare_volumes(source, copy, difference), -1);
        // Each change must be caught with -1 and named: the file's name, the new name, or the word
        // status, files or date.
        EXPECT_NE(difference.find(c.named), std::string::npos) << difference;
    }
}

}  // namespace
