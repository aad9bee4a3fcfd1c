// ImageDisk files: the reader, which checks every count against the bytes
// there are, and the writer.
#include "rt11/imd_image.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace {

// The comment ends at the first byte of this value anywhere after the header tag, so the header
// line and comment can never contain it.
constexpr uint8_t kCommentEnd = 0x1A;
// In a track's head byte, bit 7 and bit 6 flag the optional maps and the low six bits hold the
// head itself.
constexpr uint8_t kCylinderMapFlag = 0x80;
constexpr uint8_t kHeadMapFlag = 0x40;
constexpr uint8_t kHeadBits = 0x3F;
constexpr std::size_t kTrackHeaderBytes = 5;

// A forward-only cursor over the file: every read first compares what it needs against left(), so
// `at` never passes the end; `problem` is the caller's and is filled by fail.
struct Reader {
    std::span<const uint8_t> bytes;
    std::size_t at = 0;
    ImdProblem& problem;

    std::size_t left() const { return bytes.size() - at; }

    // Returns -1 so that callers can write `return in.fail(...)` and pass the failure straight up.
    int fail(std::size_t offset, std::string what)
    {
        problem.offset = offset;
        problem.what = std::move(what);
        return -1;
    }
};

std::string track_name(unsigned cylinder, unsigned head)
{
    return "cylinder " + std::to_string(cylinder) + " head " + std::to_string(head);
}

// The header runs up to and including the first '\n' of the text before 0x1A, and the comment is
// the rest; with no '\n' the whole text is the header and the comment is empty. For the text "IMD
// x\nab" followed by 0x1A, the header is "IMD x\n" (6 bytes), the comment is "ab", and `at`
// becomes 9, just past the end mark.
int read_text(Reader& in, ImdImage& image)
{
    static constexpr std::array<uint8_t, 4> kTag = {'I', 'M', 'D', ' '};
    if (in.bytes.size() < kTag.size() || !std::equal(kTag.begin(), kTag.end(), in.bytes.begin()))
        return in.fail(0, "no \"IMD \" header: not an ImageDisk file");
    const auto end = std::find(in.bytes.begin(), in.bytes.end(), kCommentEnd);
    if (end == in.bytes.end())
        return in.fail(in.bytes.size(), "the comment has no end mark (byte 0x1A)");
    const std::string text(in.bytes.begin(), end);
    const std::size_t line_end = text.find('\n');
    const std::size_t header_bytes = line_end == std::string::npos ? text.size() : line_end + 1;
    image.header = text.substr(0, header_bytes);
    image.comment = text.substr(header_bytes);
    in.at = text.size() + 1;
    return 0;
}

// The track record's five header bytes, each checked against what a
// floppy can have.
int read_track_header(Reader& in, ImdTrack& track, uint8_t& count)
{
    // The cylinder (byte 1) and the sector count (byte 3) take any byte value, so only the mode,
    // head and size code are checked.
    const std::size_t start = in.at;
    if (in.left() < kTrackHeaderBytes)
        return in.fail(start, "the file ends inside a track header");
    const uint8_t* header = in.bytes.data() + start;
    if (header[0] > kImdLargestMode)
        return in.fail(start, "impossible recording mode " + std::to_string(header[0]));
    // Only the low six bits are tested, because the map flags share this byte.
    if ((header[2] & kHeadBits) > 1)
        return in.fail(start + 2, "impossible head " + std::to_string(header[2] & kHeadBits));
    if (header[4] > kImdLargestSizeCode)
        return in.fail(start + 4, "impossible sector size code " + std::to_string(header[4]));
    track.mode = header[0];
    track.cylinder = header[1];
    track.head = header[2] & kHeadBits;
    track.cylinder_map = (header[2] & kCylinderMapFlag) != 0;
    track.head_map = (header[2] & kHeadMapFlag) != 0;
    count = header[3];
    track.size_code = header[4];
    in.at += kTrackHeaderBytes;
    return 0;
}

// The offset given is the start of the track record, not the point where the bytes run out.
int past_the_end(Reader& in, std::size_t start, const ImdTrack& track)
{
    return in.fail(start, "the record of " + track_name(track.cylinder, track.head) +
                              " runs past the end of the file");
}

// The sector map and the optional cylinder and head maps.
int read_maps(Reader& in, std::size_t start, ImdTrack& track, uint8_t count)
{
    // With 9 sectors and both maps, 27 bytes are needed; checking them once here lets the three
    // loops below index without further checks.
    const std::size_t maps = 1u + (track.cylinder_map ? 1u : 0u) + (track.head_map ? 1u : 0u);
    if (in.left() < maps * count)
        return past_the_end(in, start, track);
    // Sector numbers are single bytes, so 256 entries cover every possible number.
    std::array<bool, 256> seen{};
    track.sectors.resize(count);
    for (uint8_t i = 0; i < count; ++i) {
        ImdSector& sector = track.sectors[i];
        sector.number = in.bytes[in.at + i];
        if (seen[sector.number])
            return in.fail(in.at + i, "sector " + std::to_string(sector.number) + " appears twice on " +
                                          track_name(track.cylinder, track.head));
        seen[sector.number] = true;
        // Each sector takes the track's cylinder and head unless a map that follows overrides
        // them.
        sector.cylinder = track.cylinder;
        sector.head = track.head;
    }
    in.at += count;
    if (track.cylinder_map) {
        for (uint8_t i = 0; i < count; ++i)
            track.sectors[i].cylinder = in.bytes[in.at + i];
        in.at += count;
    }
    if (track.head_map) {
        for (uint8_t i = 0; i < count; ++i)
            track.sectors[i].head = in.bytes[in.at + i];
        in.at += count;
    }
    return 0;
}

// An even type stores one fill byte and an odd type stores the whole sector; for example, size
// code 2 gives 512 bytes, so 513 bytes must remain, counting the type byte.
int read_sector_data(Reader& in, std::size_t start, const ImdTrack& track, ImdSector& sector)
{
    if (in.left() < 1)
        return past_the_end(in, start, track);
    const uint8_t type = in.bytes[in.at];
    if (type > kImdLargestType)
        return in.fail(in.at, "impossible sector type " + std::to_string(type));
    sector.type = type;
    if (type == kImdNoData) {
        in.at += 1;
        return 0;
    }
    const std::size_t bytes = type % 2 == 0 ? 1 : imd_sector_bytes(track.size_code);
    if (in.left() < 1 + bytes)
        return past_the_end(in, start, track);
    if (type % 2 == 0)
        sector.fill = in.bytes[in.at + 1];
    else
        sector.data.assign(in.bytes.begin() + static_cast<std::ptrdiff_t>(in.at + 1),
                           in.bytes.begin() + static_cast<std::ptrdiff_t>(in.at + 1 + bytes));
    in.at += 1 + bytes;
    return 0;
}

int read_track(Reader& in, ImdTrack& track, std::array<bool, 512>& tracks_seen)
{
    const std::size_t start = in.at;
    uint8_t count = 0;
    if (read_track_header(in, track, count) != 0)
        return -1;
    // Since the head is at most 1 and the cylinder at most 255, the index cylinder * 2 + head is
    // at most 511 and fits the 512 entries.
    bool& seen = tracks_seen[static_cast<std::size_t>(track.cylinder) * 2 + track.head];
    if (seen)
        return in.fail(start, track_name(track.cylinder, track.head) + " appears twice");
    seen = true;
    if (read_maps(in, start, track, count) != 0)
        return -1;
    for (ImdSector& sector : track.sectors)
        if (read_sector_data(in, start, track, sector) != 0)
            return -1;
    return 0;
}

// Empty data counts as not uniform, so data[0] is read only when it exists.
bool uniform(const std::vector<uint8_t>& data)
{
    return !data.empty() && std::all_of(data.begin(), data.end(), [&](uint8_t b) { return b == data[0]; });
}

// Odd and even types come in pairs (1/2, 3/4, ...): the odd type of the pair is the whole form and
// the next type is the fill form. Type 4 becomes 3 or 4, and a type 5 sector whose bytes are all
// alike is written as 6.
void write_sector(const ImdSector& sector, std::vector<uint8_t>& out)
{
    if (sector.type == kImdNoData) {
        out.push_back(kImdNoData);
        return;
    }
    // The marks (deleted, error) stay; whole or fill is chosen afresh.
    const uint8_t whole_type = static_cast<uint8_t>(sector.type % 2 == 0 ? sector.type - 1 : sector.type);
    if (imd_is_fill(sector) || uniform(sector.data)) {
        out.push_back(static_cast<uint8_t>(whole_type + 1));
        out.push_back(imd_is_fill(sector) ? sector.fill : sector.data[0]);
        return;
    }
    out.push_back(whole_type);
    out.insert(out.end(), sector.data.begin(), sector.data.end());
}

}  // namespace

// The image is cleared at the start and again on any failure, so a caller never keeps a partly
// read image. A file that ends right after the comment gives an image with no tracks.
int imd_parse(std::span<const uint8_t> bytes, ImdImage& image, ImdProblem& problem)
{
    image = ImdImage{};
    Reader in{bytes, 0, problem};
    if (read_text(in, image) != 0)
        return -1;
    // Each cylinder and head once at most: 256 cylinders, 2 heads.
    std::array<bool, 512> tracks_seen{};
    // Each pass reads one whole track record; the loop stops only when the bytes are used up
    // exactly or a record fails.
    while (in.left() > 0) {
        ImdTrack track;
        if (read_track(in, track, tracks_seen) != 0) {
            image = ImdImage{};
            return -1;
        }
        image.tracks.push_back(std::move(track));
    }
    return 0;
}

// Each track is written in the order the reader expects: the five header bytes, the sector map,
// the cylinder map and head map when flagged, then one data record per sector.
std::vector<uint8_t> imd_serialize(const ImdImage& image)
{
    std::vector<uint8_t> out(image.header.begin(), image.header.end());
    out.insert(out.end(), image.comment.begin(), image.comment.end());
    out.push_back(kCommentEnd);
    for (const ImdTrack& track : image.tracks) {
        const uint8_t flags = static_cast<uint8_t>((track.cylinder_map ? kCylinderMapFlag : 0) |
                                                   (track.head_map ? kHeadMapFlag : 0));
        out.push_back(track.mode);
        out.push_back(track.cylinder);
        out.push_back(static_cast<uint8_t>(track.head | flags));
        out.push_back(static_cast<uint8_t>(track.sectors.size()));
        out.push_back(track.size_code);
        for (const ImdSector& sector : track.sectors)
            out.push_back(sector.number);
        if (track.cylinder_map)
            for (const ImdSector& sector : track.sectors)
                out.push_back(sector.cylinder);
        if (track.head_map)
            for (const ImdSector& sector : track.sectors)
                out.push_back(sector.head);
        for (const ImdSector& sector : track.sectors)
            write_sector(sector, out);
    }
    return out;
}

// The offset is printed as a decimal number.
std::string imd_problem_text(const std::string& file, const ImdProblem& problem)
{
    return file + ": byte " + std::to_string(problem.offset) + ": " + problem.what;
}
