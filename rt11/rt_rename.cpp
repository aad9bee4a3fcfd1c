/*
 * Checks the new name, packs it into three Radix-50 words, finds the file's entry, refuses a name
 * another file carries, and then has rt_change_file_entry put the three words into the entry.
 */
#include "rt11/rt_rename.h"

#include <algorithm>
#include <array>
#include <string>

#include "rt11/le_words.h"
#include "rt11/rad50.h"
#include "rt11/rt_allocation.h"
#include "rt11/rt_names.h"
#include "rt11/rt_segment_update.h"

namespace {

bool name_char(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '$';
}

bool valid_part(std::string_view part, std::size_t longest)
{
    return part.size() <= longest && std::all_of(part.begin(), part.end(), name_char);
}

int fail(RtError& error, int code)
{
    error.code = code;
    return -1;
}

}  // namespace

bool rt_is_valid_name(std::string_view rt_name)
{
    std::string name;
    std::string extension;
    rt_split_name(rt_name, name, extension);
    // An empty extension passes, so NAME and NAME. are both valid, while A.B.C fails on the dot
    // left in its extension.
    return !name.empty() && valid_part(name, kRtNameChars) && valid_part(extension, kRtExtensionChars);
}

int rt_rename_file(RtVolume& volume, const RtFileRef& file, std::string_view new_name, RtError& error)
{
    if (!rt_is_valid_name(new_name))
        return fail(error, kRtErrBadName);
    std::string name;
    std::string extension;
    rt_split_name(new_name, name, extension);
    // Two words hold the six name characters, one the three of the extension.
    std::array<uint16_t, 3> words{0, 0, 0};
    rad50_pack(name, std::span<uint16_t>(words.data(), 2));
    rad50_pack(extension, std::span<uint16_t>(words.data() + 2, 1));

    RtEntryView found{};
    if (rt_locate_file(volume, file, found, error) != 0)
        return -1;
    // Equal packed words mean the name is unchanged, so nothing is written.
    if (found.name_words == words)
        return 0;
    // Another file of the new name, as the walker spells names.
    uint16_t other_segment = 0;
    uint16_t other_entry = 0;
    bool other_protected = false;
    // The search runs on the unpacked text, the walker's spelling; the file itself cannot match,
    // since its own words differ here.
    if (rt_find_file(volume, rad50_unpack(std::span<const uint16_t>(words.data(), 2)),
                     rad50_unpack(std::span<const uint16_t>(words.data() + 2, 1)), other_segment, other_entry,
                     other_protected))
        return fail(error, kRtErrNameTaken);
    return rt_change_file_entry(
        volume, file,
        [&words](RtSegment& segment, std::size_t offset) {
            le_put16(segment.buffer, offset + kEntName, words[0]);
            le_put16(segment.buffer, offset + kEntName + 2, words[1]);
            le_put16(segment.buffer, offset + kEntExtension, words[2]);
        },
        error);
}
