// Telling an image file's container, and opening it as one.
#include "rt11/image_detect.h"

#include <array>
#include <cctype>
#include <cstring>

#include "rt11/byte_image.h"
#include "rt11/image_device.h"
#include "rt11/imd_device.h"
#include "rt11/rt_error.h"
#include "rt11/rx_physical_device.h"
#include "rt11/volume_probe.h"

namespace {

struct KindWord {
    RtContainerKind kind;
    const char* word;
};

constexpr std::array<KindWord, 5> kKindWords = {{
    {RtContainerKind::flat, "flat"},
    {RtContainerKind::rx01, "rx01"},
    {RtContainerKind::rx02, "rx02"},
    {RtContainerKind::imd, "imd"},
    {RtContainerKind::partitioned, "partitioned"},
}};

bool starts_as_imd(const RtByteImage& image, RtError& error, bool& imd)
{
    std::array<uint8_t, 4> start{};
    if (image.read(0, start, error) != 0)
        return false;
    imd = image.size >= start.size() && std::memcmp(start.data(), "IMD ", start.size()) == 0;
    return true;
}

// An RX image of exactly the medium's size whose physical mapping shows a
// sound directory.
bool holds_rx_volume(const RtByteImage& image, const RxKind& kind)
{
    // The exact size is tested first, so the physical mapping is only searched for a directory in
    // a file that is the whole medium.
    return image.size == kind.image_bytes &&
           rt_holds_directory(rt_rx_physical_device(image, kind), kind.volume_blocks);
}

// More blocks than the largest volume in front of a footer, if any.
bool more_than_a_volume(const std::string& path)
{
    RtBlockDevice whole;
    RtError error;
    // The file is opened again as a whole-file device, which counts only the blocks in front of
    // any footer; if that open fails, the file is simply not taken as partitioned.
    return rt_open_image_device(path, whole, error, nullptr, RtImageReach::whole_file) == 0 &&
           whole.blocks > kRtMaxVolumeBlocks;
}

int open_flat_or_partitioned(const std::string& path, RtContainerKind kind, RtContainer& opened,
                             RtError& error)
{
    if (kind == RtContainerKind::flat)
        return rt_open_image_device(path, opened.device, error);
    // The device reaches the whole file rather than stopping at one volume's size, so that
    // rt_list_partitions can see every partition on it.
    if (rt_open_image_device(path, opened.device, error, nullptr, RtImageReach::whole_file) != 0)
        return -1;
    opened.partitions = rt_list_partitions(opened.device);
    return 0;
}

int open_imd(const std::string& path, RtContainer& opened, RtError& error)
{
    ImdProblem problem;
    if (rt_open_imd_device(path, opened.device, error, problem, &opened.imd_layout) != 0) {
        // Only a malformed file gets a problem text; an open or read failure leaves just the
        // error, which rt_container_error_text then words with rt_error_text.
        if (error.code == kRtErrBadImage)
            opened.problem = imd_problem_text(path, problem);
        return -1;
    }
    return 0;
}

}  // namespace

const char* rt_container_word(RtContainerKind kind)
{
    for (const KindWord& entry : kKindWords)
        if (entry.kind == kind)
            return entry.word;
    return "flat";
}

std::optional<RtContainerKind> rt_container_named(std::string_view word)
{
    for (const KindWord& entry : kKindWords) {
        const std::string_view known = entry.word;
        if (known.size() == word.size() &&
            std::equal(known.begin(), known.end(), word.begin(), [](char a, char b) {
                // Only the typed character is lowered, against words that are all lower case, so
                // "RX01", "Rx01" and "rx01" all name rx01; the length test first keeps "rx" from
                // matching "rx01".
                return a == std::tolower(static_cast<unsigned char>(b));
            }))
            return entry.kind;
    }
    return std::nullopt;
}

int rt_detect_container(const std::string& path, RtContainerKind& kind, RtError& error)
{
    RtByteImage image;
    if (rt_open_byte_image(path, image, error) != 0)
        return -1;
    bool imd = false;
    if (!starts_as_imd(image, error, imd)) {
        // Only the code is changed: the errno that the failed read left in the error stays as it
        // was.
        error.code = kRtErrDosRead;
        return -1;
    }
    // The IMD tag is tested before everything else, and for partitioned the cheap size test runs
    // before the reopen. A file of 65,536 blocks whose last block is a simh footer passes the size
    // test, but the reopen counts 65,535 blocks in front of the footer, so the file is taken as
    // flat.
    if (imd)
        kind = RtContainerKind::imd;
    else if (holds_rx_volume(image, kRx01))
        kind = RtContainerKind::rx01;
    else if (holds_rx_volume(image, kRx02))
        kind = RtContainerKind::rx02;
    else if (image.size / kRtBlockBytes > kRtMaxVolumeBlocks && more_than_a_volume(path))
        kind = RtContainerKind::partitioned;
    else
        kind = RtContainerKind::flat;
    return 0;
}

int rt_open_container(const std::string& path, std::optional<RtContainerKind> wanted, RtContainer& opened,
                      RtError& error)
{
    // The record is reset first, so partitions, a problem or a layout from an earlier open never
    // carry into this one.
    opened = RtContainer{};
    RtContainerKind kind = RtContainerKind::flat;
    if (wanted)
        kind = *wanted;
    else if (rt_detect_container(path, kind, error) != 0)
        return -1;
    opened.kind = kind;
    switch (kind) {
    case RtContainerKind::imd:
        return open_imd(path, opened, error);
    case RtContainerKind::rx01:
        return rt_open_rx_physical_device(path, kRx01, opened.device, error);
    case RtContainerKind::rx02:
        return rt_open_rx_physical_device(path, kRx02, opened.device, error);
    case RtContainerKind::flat:
    case RtContainerKind::partitioned:
        break;
    }
    return open_flat_or_partitioned(path, kind, opened, error);
}

std::string rt_container_name(const RtContainer& container)
{
    switch (container.kind) {
    case RtContainerKind::rx01:
        return "RX01 (physical order)";
    case RtContainerKind::rx02:
        return "RX02 (physical order)";
    case RtContainerKind::imd:
        // The sequential layout's name is a phrase, so it takes a comma ("ImageDisk, sectors in
        // order"); the other layouts read as "ImageDisk RX50".
        if (container.imd_layout == ImdLayout::sequential)
            return std::string("ImageDisk, ") + imd_layout_name(container.imd_layout);
        return std::string("ImageDisk ") + imd_layout_name(container.imd_layout);
    case RtContainerKind::partitioned: {
        const std::size_t count = container.partitions.size();
        return "partitioned, " + std::to_string(count) + (count == 1 ? " partition" : " partitions");
    }
    case RtContainerKind::flat:
        break;
    }
    return "flat";
}

std::string rt_container_error_text(const RtContainer& container, const RtError& error)
{
    if (error.code == kRtErrBadImage && !container.problem.empty())
        return container.problem;
    return rt_error_text(error);
}
