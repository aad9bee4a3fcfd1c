// The volume is written the way RT-11 lays it out: boot block 0, home
// block 1, blocks 2 to 5 reserved, the directory from block 6 (two blocks
// per segment), then the files one after another in directory order.
#include "quillon/shell/tools/demo_volume.h"

#include <array>
#include <fstream>
#include <span>
#include <string_view>

#include "rt11/rt11_format.h"

namespace {

// Every offset and length in this file is counted in these 512-byte blocks; a file's data starts
// at its first block times kBlock.
constexpr std::size_t kBlock = 512;
// Word counts from rt11_format.h turned into bytes: the first entry sits right after the segment
// header, and each entry written here has only the fixed words, so entries lie kEntryBytes apart.
constexpr std::size_t kFirstEntry = kSegHeaderWords * 2;
constexpr std::size_t kEntryBytes = kEntFixedWords * 2;

// A free area's length is given as is; a file's length is its data rounded up to whole blocks, so
// 513 bytes take (513 + 511) / 512 = 2 blocks and empty data takes 0.
uint16_t blocks_of(const VolumeItem& item) {
    if (item.free_blocks != 0) {
        return item.free_blocks;
    }
    return static_cast<uint16_t>((item.data.size() + kBlock - 1) / kBlock);
}

// A free area gets only the empty status and its length, with name and date left zero; a file is
// permanent, protected when asked, with its name in two Radix-50 words and its extension in a
// third.
RtDirEntry entry_of(const VolumeItem& item) {
    RtDirEntry entry{};
    entry.length = blocks_of(item);
    if (item.free_blocks != 0) {
        entry.status = kStatusEmpty;
        return entry;
    }
    entry.status = kStatusPermanent;
    if (item.is_protected) {
        entry.status |= kStatusProtected;
    }
    std::array<uint16_t, 2> name{};
    rad50_pack(item.name, name);
    std::array<uint16_t, 1> extension{};
    rad50_pack(item.extension, extension);
    entry.name = {name[0], name[1], extension[0]};
    // A year of 0 marks an undated file and is stored as the date word 0 rather than packed.
    entry.date = item.year == 0 ? 0 : rt_date_pack(item.year, item.month, item.day);
    return entry;
}

// Each LF becomes CR LF, so "A\nB" turns into the four bytes A, CR, LF, B; every other byte passes
// through unchanged.
std::vector<uint8_t> text_bytes(std::string_view text) {
    std::vector<uint8_t> bytes;
    for (const char c : text) {
        // RT-11 text files end their lines with CR LF.
        if (c == '\n') {
            bytes.push_back('\r');
        }
        bytes.push_back(static_cast<uint8_t>(c));
    }
    return bytes;
}

// A repeatable stream of bytes that looks like program code.
std::vector<uint8_t> binary_bytes(std::size_t size, uint32_t seed) {
    // Each byte is bits 16 to 23 of a linear congruential state started at `seed`, so the same
    // size and seed always give the same bytes.
    std::vector<uint8_t> bytes(size);
    uint32_t state = seed;
    for (uint8_t& byte : bytes) {
        state = state * 1103515245u + 12345u;
        byte = static_cast<uint8_t>(state >> 16);
    }
    return bytes;
}

// Byte i holds i mod 256, so each run of 256 bytes covers all values 0 to 255; the 4 blocks of
// BYTES.DAT repeat that run 8 times.
std::vector<uint8_t> every_byte_value(std::size_t size) {
    std::vector<uint8_t> bytes(size);
    for (std::size_t i = 0; i < size; ++i) {
        bytes[i] = static_cast<uint8_t>(i);
    }
    return bytes;
}

VolumeItem file(std::string name, std::string extension, std::vector<uint8_t> data, int year,
                int month, int day) {
    VolumeItem item;
    item.name = std::move(name);
    item.extension = std::move(extension);
    item.data = std::move(data);
    item.year = year;
    item.month = month;
    item.day = day;
    return item;
}

// The name stays empty, since entry_of never reads it for a free area.
VolumeItem free_area(uint16_t blocks) {
    VolumeItem item;
    item.free_blocks = blocks;
    return item;
}

constexpr std::string_view kReadme =
    "This volume was made for a first look at Quillon.\n"
    "\n"
    "Move with the cursor keys, PgUp, PgDn, Home and End.\n"
    "Ins selects a file, + selects all, - selects none.\n"
    "Tab goes to the MS-DOS panel and back.\n"
    "Enter on GAMES.DSK opens the volume stored in that file;\n"
    "ESC goes back to this volume.\n"
    "F5 copies files to the MS-DOS panel, F10 quits.\n";

constexpr std::string_view kHello =
    "\t.TITLE\tHELLO\n"
    "\t.MCALL\t.PRINT,.EXIT\n"
    "START:\t.PRINT\t#MSG\n"
    "\t.EXIT\n"
    "MSG:\t.ASCIZ\t/HELLO, WORLD/\n"
    "\t.EVEN\n"
    "\t.END\tSTART\n";

constexpr std::string_view kNotes =
    "Files inside a logical disk are read and written like any other.\n";

// The volume stored inside GAMES.DSK: 60 blocks with a single segment, where NOTES.TXT takes 1
// block, TETRIS.SAV takes 9, and build_rt_volume turns the rest into a free area.
std::vector<uint8_t> inner_volume() {
    const std::vector<VolumeItem> items = {
        file("NOTES", "TXT", text_bytes(kNotes), 1991, 2, 11),
        file("TETRIS", "SAV", binary_bytes(9 * kBlock, 7), 1988, 6, 6),
    };
    return build_rt_volume(60, 1, items);
}

}  // namespace

std::vector<uint8_t> build_rt_volume(uint16_t total_blocks, uint16_t segments,
                                     const std::vector<VolumeItem>& items) {
    // File data starts at the first block past all `segments` directory segments; the volume is
    // zero-filled first, so the boot block and any block left unwritten read as zeros.
    const uint32_t first_data = rt_segment_block(segments + 1u);
    std::vector<uint8_t> volume(static_cast<std::size_t>(total_blocks) * kBlock, 0);
    // An empty result means the directory alone would fill the volume, or the segment count is 0
    // or above kRtMaxSegments.
    if (first_data >= total_blocks || segments == 0 || segments > kRtMaxSegments) {
        return {};
    }

    RtHomeBlock home;
    rt_home_block_encode(home, std::span<uint8_t, 512>(volume.data() + kRtHomeBlock * kBlock, kBlock));

    std::span<uint8_t> segment(volume.data() + kRtDirectoryBlock * kBlock, kRtSegmentBytes);
    // In RT-11 header order: segments available, next segment 0 (none follows), highest segment in
    // use 1, no extra bytes per entry, and the block where file data starts.
    rt_put_segment_header(segment, {segments, 0, 1, 0, static_cast<uint16_t>(first_data)});

    // `offset` walks the segment entry by entry and `block` walks the data area, because RT-11
    // keeps no start block in an entry: a file's start is the data start plus the lengths of all
    // entries before it.
    std::size_t offset = kFirstEntry;
    uint32_t block = first_data;
    // A free area has no data to copy, so for it only the length moves `block` on.
    auto put = [&](const VolumeItem& item) {
        const RtDirEntry entry = entry_of(item);
        rt_put_entry(segment, offset, entry);
        std::copy(item.data.begin(), item.data.end(), volume.begin() + static_cast<long>(block * kBlock));
        offset += kEntryBytes;
        block += entry.length;
    };
    // Room for every entry, the free area after them and the end marker.
    if (kFirstEntry + (items.size() + 2) * kEntryBytes > kRtSegmentBytes) {
        return {};
    }
    for (const VolumeItem& item : items) {
        // Checked before each put, so no copy runs past the end of the volume; a free area among
        // the items counts its blocks just as a file does.
        if (block + blocks_of(item) > total_blocks) {
            return {};
        }
        put(item);
    }
    // Whatever blocks remain become one trailing free area; a volume filled exactly gets none, and
    // the end marker then follows the last item.
    if (block < total_blocks) {
        put(free_area(static_cast<uint16_t>(total_blocks - block)));
    }
    // The end-of-segment entry closes the directory, and entries are read only up to it.
    rt_put_entry(segment, offset, RtDirEntry{kStatusEndOfSegment, {0, 0, 0}, 0, 0, 0});
    return volume;
}

// Items are laid out in this order, so the files sit on the disk in this order, with free areas of
// 12 and 40 blocks between them besides the one added at the end.
std::vector<VolumeItem> demo_volume_items() {
    std::vector<VolumeItem> items = {
        file("README", "TXT", text_bytes(kReadme), 1990, 5, 21),
        file("HELLO", "MAC", text_bytes(kHello), 1987, 11, 3),
        file("HELLO", "SAV", binary_bytes(2 * kBlock, 1), 1987, 11, 3),
        free_area(12),
        file("CALC", "SAV", binary_bytes(23 * kBlock, 2), 1986, 4, 15),
        file("BYTES", "DAT", every_byte_value(4 * kBlock), 1992, 8, 30),
        file("GAMES", "DSK", inner_volume(), 1991, 2, 11),
        file("SWAP", "SYS", binary_bytes(27 * kBlock, 3), 1985, 1, 9),
        free_area(40),
        file("LETTER", "TXT", text_bytes("Dear colleague,\nthe floppies are in the post.\n"),
             1993, 12, 24),
    };
    // Index 7 is SWAP.SYS, because the free area at index 3 is counted; adding an item before it
    // changes which item this marks.
    items[7].is_protected = true;
    return items;
}

std::vector<uint8_t> demo_volume_bytes() {
    // Four segments are declared though only the first holds entries, so file data starts only
    // after the blocks of all four.
    return build_rt_volume(kDemoVolumeBlocks, 4, demo_volume_items());
}

int write_file_bytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    // trunc replaces any existing file; the stream is checked again after close, so a failed write
    // or close also gives -1.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) {
        return -1;
    }
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    out.close();
    return out ? 0 : -1;
}
