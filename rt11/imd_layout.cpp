// The volume's layout in an ImageDisk image, from the tracks it holds.
#include "rt11/imd_layout.h"

#include <algorithm>
#include <array>

#include "rt11/block_device.h"
#include "rt11/floppy_map.h"
#include "rt11/rx_map.h"

namespace {

// An RX50 side is 80 cylinders of 10 sectors; both numbers feed the chooser's shape, the volume
// map's interleaved geometry and the blank image.
constexpr uint32_t kRx50Cylinders = 80;
constexpr uint32_t kRx50Sectors = 10;
// In ImageDisk a sector holds 128 bytes shifted left by its size code, so codes 0, 1 and 2 give
// the three sizes noted here.
constexpr uint8_t kRx01SizeCode = 0;  // 128 bytes
constexpr uint8_t kRx02SizeCode = 1;  // 256 bytes
constexpr uint8_t kRx50SizeCode = 2;  // 512 bytes

// What the tracks of one floppy kind look like: one side, cylinders up to
// `last_cylinder`, and from `first_cylinder` on sectors of one size
// numbered 1..`sectors`.  Tracks in front of `first_cylinder` may hold
// anything (the RX floppies' track 0 is not the volume's).
struct Shape {
    uint32_t first_cylinder;
    uint32_t last_cylinder;
    uint8_t size_code;
    uint32_t sectors;
};

// True when every track fits the shape and at least one lies at or past first_cylinder. Sectors
// are checked only by number, so a file missing sectors or whole tracks still matches and the gaps
// become holes. A single track on head 1, past the last cylinder or of another size rejects the
// shape. An empty file matches nothing, and for the RX shapes neither does a file holding only
// track 0.
bool has_shape(const ImdImage& image, const Shape& shape)
{
    bool any = false;
    for (const ImdTrack& track : image.tracks) {
        if (track.head != 0 || track.cylinder > shape.last_cylinder)
            return false;
        if (track.cylinder < shape.first_cylinder)
            continue;
        if (track.size_code != shape.size_code)
            return false;
        for (const ImdSector& sector : track.sectors)
            if (sector.number < 1 || sector.number > shape.sectors)
                return false;
        any = true;
    }
    return any;
}

// Track indexes by cylinder and head.
using TrackIndex = std::array<int32_t, 512>;

// Slot cylinder * 2 + head, so 256 cylinders of two heads fill the 512 slots: cylinder 3, head 1
// lands in slot 7. A track the file holds twice keeps its later index.
TrackIndex index_tracks(const ImdImage& image)
{
    TrackIndex index;
    index.fill(kImdHole);
    for (std::size_t i = 0; i < image.tracks.size(); ++i)
        index[static_cast<std::size_t>(image.tracks[i].cylinder) * 2 + image.tracks[i].head] = static_cast<int32_t>(i);
    return index;
}

// The piece for sector `number` on cylinder / head, a hole when the file
// lacks the track or the sector.
ImdPiece piece_for(const ImdImage& image, const TrackIndex& index, uint32_t cylinder, uint32_t head,
                   uint32_t number, uint32_t bytes)
{
    // The piece starts as a hole that still carries its size, so a hole takes its room in the
    // volume's byte offsets.
    ImdPiece piece;
    piece.bytes = bytes;
    // Keeps cylinder * 2 + head inside the 512 slots.
    if (cylinder > 255 || head > 1)
        return piece;
    const int32_t track = index[cylinder * 2 + head];
    if (track == kImdHole)
        return piece;
    const std::vector<ImdSector>& sectors = image.tracks[static_cast<std::size_t>(track)].sectors;
    // There is no break, so a sector number that appears twice on the track resolves to its last
    // copy.
    for (std::size_t i = 0; i < sectors.size(); ++i)
        if (sectors[i].number == number) {
            piece.track = track;
            piece.sector = static_cast<int32_t>(i);
        }
    return piece;
}

// Makes one piece per logical sector, in logical order, each placed by rx_place on head 0. The
// size comes from the kind, not the file, so a missing sector still holds its 128 or 256 bytes.
void rx_pieces(const ImdImage& image, const RxKind& kind, std::vector<ImdPiece>& pieces)
{
    const TrackIndex index = index_tracks(image);
    for (uint32_t logical = 0; logical < kRxVolumeSectors; ++logical) {
        const RxPlace place = rx_place(logical);
        pieces.push_back(piece_for(image, index, place.track, 0, place.sector, kind.sector_bytes));
    }
}

void rx50_pieces(const ImdImage& image, std::vector<ImdPiece>& pieces)
{
    const TrackIndex index = index_tracks(image);
    const FloppyGeometry geometry{kRx50Cylinders, 1, kRx50Sectors, kFloppyInterleaved};
    // Each volume block, taken in order, is placed by floppy_map_block on the interleaved geometry
    // and becomes one block-sized piece, or a hole when the file lacks that sector.
    for (uint32_t block = 0; block < floppy_blocks(geometry); ++block) {
        FloppyAddress address{};
        floppy_map_block(geometry, block, address);
        pieces.push_back(piece_for(image, index, static_cast<uint32_t>(address.cylinder),
                                   static_cast<uint32_t>(address.head), static_cast<uint32_t>(address.sector),
                                   kRtBlockBytes));
    }
}

// Every sector the file holds becomes a piece, so this layout has no holes. Track and sector
// indexes are sorted rather than the tracks themselves, so pieces still point into the file's own
// order. std::sort is not stable, so two tracks of one cylinder and head, or two sectors of one
// number, come in no set order.
void sequential_pieces(const ImdImage& image, std::vector<ImdPiece>& pieces)
{
    std::vector<int32_t> order(image.tracks.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = static_cast<int32_t>(i);
    std::sort(order.begin(), order.end(), [&](int32_t a, int32_t b) {
        const ImdTrack& x = image.tracks[static_cast<std::size_t>(a)];
        const ImdTrack& y = image.tracks[static_cast<std::size_t>(b)];
        return x.cylinder != y.cylinder ? x.cylinder < y.cylinder : x.head < y.head;
    });
    for (const int32_t track : order) {
        const ImdTrack& t = image.tracks[static_cast<std::size_t>(track)];
        std::vector<int32_t> sectors(t.sectors.size());
        for (std::size_t i = 0; i < sectors.size(); ++i)
            sectors[i] = static_cast<int32_t>(i);
        std::sort(sectors.begin(), sectors.end(), [&](int32_t a, int32_t b) {
            return t.sectors[static_cast<std::size_t>(a)].number < t.sectors[static_cast<std::size_t>(b)].number;
        });
        for (const int32_t sector : sectors)
            pieces.push_back(ImdPiece{track, sector, imd_sector_bytes(t.size_code), 0});
    }
}

}  // namespace

const char* imd_layout_name(ImdLayout layout)
{
    switch (layout) {
    case ImdLayout::rx01:
        return "RX01";
    case ImdLayout::rx02:
        return "RX02";
    case ImdLayout::rx50:
        return "RX50";
    // Falls out of the switch, so this value and any value outside the enum share the last name.
    case ImdLayout::sequential:
        break;
    }
    return "sectors in order";
}

ImdLayout imd_choose_layout(const ImdImage& image)
{
    // The RX shapes start at cylinder 1, so track 0 may hold any size: an RX02 image with a
    // 128-byte track 0 still matches RX02. RX50 starts at 0, so all of its tracks must hold
    // 512-byte sectors, and a file matching no shape falls to sequential.
    const uint32_t last_rx_cylinder = kRxTracks - 1;
    if (has_shape(image, Shape{1, last_rx_cylinder, kRx01SizeCode, kRxSectorsPerTrack}))
        return ImdLayout::rx01;
    if (has_shape(image, Shape{1, last_rx_cylinder, kRx02SizeCode, kRxSectorsPerTrack}))
        return ImdLayout::rx02;
    if (has_shape(image, Shape{0, kRx50Cylinders - 1, kRx50SizeCode, kRx50Sectors}))
        return ImdLayout::rx50;
    return ImdLayout::sequential;
}

ImdVolumeMap imd_volume_map(const ImdImage& image, ImdLayout layout)
{
    ImdVolumeMap map;
    map.layout = layout;
    switch (layout) {
    case ImdLayout::rx01:
        rx_pieces(image, kRx01, map.pieces);
        break;
    case ImdLayout::rx02:
        rx_pieces(image, kRx02, map.pieces);
        break;
    case ImdLayout::rx50:
        rx50_pieces(image, map.pieces);
        break;
    case ImdLayout::sequential:
        sequential_pieces(image, map.pieces);
        break;
    }
    // Offsets are a running sum, so the pieces lie back to back in volume order and imd_piece_at
    // can binary-search them: RX01 piece 4 starts at 4 * 128 = 512.
    uint64_t start = 0;
    for (ImdPiece& piece : map.pieces) {
        piece.start = start;
        start += piece.bytes;
    }
    // Only whole blocks count and the total is capped: ten 128-byte sectors make 1280 bytes, which
    // is 2 blocks with the last 256 bytes unused.
    map.blocks = static_cast<uint32_t>(std::min<uint64_t>(start / kRtBlockBytes, kRtMaxVolumeBlocks));
    return map;
}

ImdImage imd_blank_image(ImdLayout layout, std::string header, std::string comment)
{
    ImdImage image;
    image.header = std::move(header);
    image.comment = std::move(comment);
    // Recording modes: 0 is single density at 500 kbps, 3 double density
    // at 500 kbps, 5 double density at 250 kbps.
    struct Shape {
        uint32_t cylinders;
        uint32_t sectors;
        uint8_t size_code;
        uint8_t mode;
    } shape{};
    switch (layout) {
    case ImdLayout::rx01:
        shape = {kRxTracks, kRxSectorsPerTrack, kRx01SizeCode, 0};
        break;
    case ImdLayout::rx02:
        shape = {kRxTracks, kRxSectorsPerTrack, kRx02SizeCode, 3};
        break;
    case ImdLayout::rx50:
        shape = {kRx50Cylinders, kRx50Sectors, kRx50SizeCode, 5};
        break;
    case ImdLayout::sequential:
        // The image keeps its header and comment but gets no tracks.
        return image;
    }
    // Cylinders run from 0 up, so the RX images include the track 0 that the volume map never
    // reads.
    for (uint32_t cylinder = 0; cylinder < shape.cylinders; ++cylinder) {
        ImdTrack track;
        track.mode = shape.mode;
        track.cylinder = static_cast<uint8_t>(cylinder);
        track.size_code = shape.size_code;
        // Sectors are numbered from 1, as the volume maps look them up.
        for (uint32_t number = 1; number <= shape.sectors; ++number) {
            ImdSector sector;
            sector.number = static_cast<uint8_t>(number);
            sector.cylinder = track.cylinder;
            sector.type = 2;  // a fill record
            track.sectors.push_back(sector);
        }
        image.tracks.push_back(std::move(track));
    }
    return image;
}

const ImdPiece* imd_piece_at(const ImdVolumeMap& map, uint64_t offset)
{
    // upper_bound finds the first piece starting after offset, which relies on starts ascending as
    // imd_volume_map sets them.
    const auto after = std::upper_bound(map.pieces.begin(), map.pieces.end(), offset,
                                        [](uint64_t at, const ImdPiece& piece) { return at < piece.start; });
    // An empty map, or one whose first piece starts after offset, has no piece for it.
    if (after == map.pieces.begin())
        return nullptr;
    const ImdPiece& piece = *(after - 1);
    // The piece before starts at or before offset, but offset may lie past its end. For RX01,
    // offset 300 gives piece 2 (start 256, and 44 < 128), while an offset past the last piece's
    // end gives nullptr.
    return offset - piece.start < piece.bytes ? &piece : nullptr;
}
