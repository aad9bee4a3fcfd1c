// qlrt info: what the image file is, what the home block says, how large
// the device and the volume are, and how full the directory and the
// volume are.  A partitioned disk without -p shows its partitions.
#include <algorithm>
#include <array>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "qlrt/commands.h"
#include "qlrt/exit_status.h"
#include "qlrt/json_format.h"
#include "qlrt/messages.h"
#include "qlrt/partition_text.h"
#include "qlrt/volume_open.h"
#include "rt11/rt11_format.h"
#include "rt11/rt_device_sizes.h"
#include "rt11/rt_segments.h"

namespace {

// Filled by qlrt_run_info and printed by print_text or print_json; home_read and listed say
// whether the home-block fields and the directory fields hold anything, and the JSON writes null
// for the fields of a group that was not read.
struct Info {
    std::string volume;        // the image, the floppy or the logical disk
    std::string container;     // rt_container_name; "floppy" for A: and B:
    std::optional<uint32_t> partition;     // the one -p chose
    std::vector<RtPartition> partitions;   // of a partitioned disk
    uint32_t device_blocks = 0;
    std::string device_kind;   // "RL02" when the device has that disk's size
    bool read_only = false;
    bool home_read = false;
    std::string volume_id;
    std::string owner;
    std::string system_id;
    bool listed = false;       // the directory could be read
    uint32_t volume_blocks = 0;
    uint16_t segments_allotted = 0;
    int segments_in_use = 0;
    int32_t files = 0;
    int32_t used_blocks = 0;
    int32_t free_blocks = 0;
};

// An id as text: trailing blanks dropped, anything but printable ASCII as
// "?".
std::string id_text(const std::array<char, 12>& id)
{
    // Unprintable bytes become "?" before the trim, so a control byte at the end is kept as "?";
    // an id of twelve blanks gives an empty string, since npos plus one wraps to 0.
    std::string text(id.begin(), id.end());
    for (char& c : text)
        if (c < ' ' || c > '~')
            c = '?';
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

std::string device_kind(uint32_t blocks)
{
    // The first entry whose medium or volume size equals the block count wins, and its name is
    // upper-cased; no match gives an empty string, which drops the "(… size)" from the text and
    // writes null in the JSON.
    for (const RtDeviceSize& device : rt_device_sizes()) {
        if (blocks == device.medium_blocks || blocks == device.volume_blocks) {
            std::string name(device.name);
            for (char& c : name)
                if (c >= 'a' && c <= 'z')
                    c = static_cast<char>(c - 'a' + 'A');
            return name;
        }
    }
    return {};
}

void print_text(const Info& info)
{
    std::string out;
    // Each label is padded to 18 characters, so every value starts in the same column: "volume"
    // gets 12 blanks.
    const auto line = [&out](const char* label, const std::string& value) {
        char head[24];
        std::snprintf(head, sizeof head, "%-18s", label);
        out += head + value + "\n";
    };
    line("volume", info.volume);
    line("container", info.container);
    if (info.partition)
        line("partition", std::to_string(*info.partition));
    line("device blocks", std::to_string(info.device_blocks) +
                              (info.device_kind.empty() ? "" : " (" + info.device_kind + " size)") +
                              (info.read_only ? ", read-only" : ""));
    if (info.home_read) {
        line("volume id", info.volume_id);
        line("owner", info.owner);
        line("system id", info.system_id);
    }
    if (info.listed) {
        line("volume blocks", std::to_string(info.volume_blocks));
        line("segments", std::to_string(info.segments_allotted) + " allotted, " +
                             std::to_string(info.segments_in_use) + " in use");
        line("files", std::to_string(info.files));
        line("used blocks", std::to_string(info.used_blocks));
        line("free blocks", std::to_string(info.free_blocks));
    }
    if (!info.partitions.empty())
        out += "partitions\n" + qlrt_partition_lines(info.partitions);
    std::fwrite(out.data(), 1, out.size(), stdout);
}

void print_json(const Info& info)
{
    QlrtJsonObject object;
    qlrt_json_field(object, "volume", qlrt_json_string(info.volume));
    qlrt_json_field(object, "container", qlrt_json_string(info.container));
    // Fields take ready-made JSON text, so strings go through qlrt_json_string while numbers and
    // null are written bare.
    qlrt_json_field(object, "partition", info.partition ? std::to_string(*info.partition) : std::string("null"));
    qlrt_json_number(object, "device_blocks", info.device_blocks);
    qlrt_json_field(object, "device_kind",
                    info.device_kind.empty() ? std::string("null") : qlrt_json_string(info.device_kind));
    qlrt_json_flag(object, "read_only", info.read_only);
    const auto text_or_null = [](bool known, const std::string& text) {
        return known ? qlrt_json_string(text) : std::string("null");
    };
    qlrt_json_field(object, "volume_id", text_or_null(info.home_read, info.volume_id));
    qlrt_json_field(object, "owner", text_or_null(info.home_read, info.owner));
    qlrt_json_field(object, "system_id", text_or_null(info.home_read, info.system_id));
    // Taking int64_t lets the uint32_t, uint16_t and int fields all pass through one lambda
    // without loss.
    const auto number_or_null = [](bool known, int64_t value) {
        return known ? std::to_string(value) : std::string("null");
    };
    qlrt_json_field(object, "volume_blocks", number_or_null(info.listed, info.volume_blocks));
    qlrt_json_field(object, "segments_allotted", number_or_null(info.listed, info.segments_allotted));
    qlrt_json_field(object, "segments_in_use", number_or_null(info.listed, info.segments_in_use));
    qlrt_json_field(object, "files", number_or_null(info.listed, info.files));
    qlrt_json_field(object, "used_blocks", number_or_null(info.listed, info.used_blocks));
    qlrt_json_field(object, "free_blocks", number_or_null(info.listed, info.free_blocks));
    std::string partitions = "[";
    for (const RtPartition& partition : info.partitions) {
        QlrtJsonObject one;
        qlrt_json_number(one, "number", partition.number);
        qlrt_json_number(one, "first_block", partition.first);
        qlrt_json_number(one, "blocks", partition.blocks);
        qlrt_json_flag(one, "directory", partition.has_directory);
        qlrt_json_field(one, "volume_id",
                        partition.has_directory ? qlrt_json_string(partition.volume_id) : std::string("null"));
        // A comma goes before every object but the first, since the text is longer than "[" only
        // once an object has been added.
        partitions += (partitions.size() > 1 ? "," : "") + qlrt_json_close(one);
    }
    qlrt_json_field(object, "partitions", partitions + "]");
    const std::string text = qlrt_json_close(object) + "\n";
    std::fwrite(text.data(), 1, text.size(), stdout);
}

}  // namespace

int qlrt_run_info(const QlrtOptions& options)
{
    QlrtVolume opened;
    // QlrtWholeDisk::shown lets a partitioned disk open without -p, so its partitions can be
    // listed.
    if (qlrt_open_reported(options, opened, QlrtWholeDisk::shown) != 0)
        return kQlrtFailed;
    Info info;
    info.volume = opened.volume.device.name;
    info.container = opened.floppy ? std::string("floppy") : rt_container_name(opened.container);
    info.partition = opened.partition;
    if (opened.container.kind == RtContainerKind::partitioned)
        info.partitions = opened.container.partitions;
    // With no partition chosen there is no home block or directory to read, so only the device
    // size, read-only flag and partitions are shown, and the result is always kQlrtDone.
    if (opened.container.kind == RtContainerKind::partitioned && !opened.partition) {
        // The whole disk: no volume of its own to look into.
        info.device_blocks = opened.volume.device.blocks;
        info.read_only = opened.volume.device.read_only;
        if (options.json)
            print_json(info);
        else
            print_text(info);
        return kQlrtDone;
    }
    info.device_blocks = opened.volume.device.blocks;
    info.device_kind = device_kind(info.device_blocks);
    info.read_only = opened.volume.device.read_only;

    // What can be read is shown even when the rest cannot.
    std::vector<std::string> failures;
    std::array<uint8_t, kRtBlockBytes> block{};
    RtError error;
    // A failed read of the home block is kept as a message and the directory is still tried.
    if (rt_device_read(opened.volume.device, kRtHomeBlock, 1, block, error) == 0) {
        const RtHomeBlock home = rt_home_block_decode(block);
        info.home_read = true;
        info.volume_id = id_text(home.volume_id);
        info.owner = id_text(home.owner_name);
        info.system_id = id_text(home.system_id);
    } else {
        failures.push_back(qlrt_error_words(error));
    }
    RtListing listing;
    std::string message;
    if (qlrt_list(opened, listing, message) == 0) {
        info.listed = true;
        // The volume size is the end that qlrt_directory_end gives for the listing; the allotted
        // segments come from the first segment's header and the segments in use from the volume's
        // segment count, both read only after a successful listing.
        info.volume_blocks = qlrt_directory_end(listing);
        info.segments_allotted = rt_get_segment_header(rt_first_segment(opened.volume)->buffer).total;
        info.segments_in_use = opened.volume.segments.count;
        info.files = listing.files;
        info.used_blocks = listing.used_blocks;
        info.free_blocks = listing.free_blocks;
    } else {
        failures.push_back(message);
    }

    if (options.json)
        print_json(info);
    else
        print_text(info);
    // What could be gathered is printed and flushed before any failure is reported.
    std::fflush(stdout);
    for (const std::string& failure : failures)
        qlrt_report(info.volume, failure);
    // Any read that failed makes the exit status kQlrtFailed, even though the rest was printed.
    return failures.empty() ? kQlrtDone : kQlrtFailed;
}
