// An ImageDisk image in memory under the volume, and its file rewritten
// whole on flush.
#include "rt11/imd_device.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

#include "platform/file_lock.h"
#include "rt11/file_replace.h"
#include "rt11/shared_file.h"

namespace {

// The sector of a piece that is no hole.
template <typename Medium>
auto& sector_of(Medium& medium, const ImdPiece& piece)
{
    return medium.image.tracks[static_cast<std::size_t>(piece.track)].sectors[static_cast<std::size_t>(piece.sector)];
}

// The status that refuses a piece, or 0 when its bytes are there.
uint16_t piece_status(const RtImdMedium& medium, const ImdPiece& piece)
{
    if (piece.track == kImdHole)
        return kRtStatusSectorNotFound;
    const ImdSector& sector = sector_of(medium, piece);
    if (!imd_has_data(sector))
        return kRtStatusSectorNotFound;
    if (imd_read_with_error(sector))
        return kRtStatusBadCrc;
    return 0;
}

// Calls `part` for every piece of block `block` with the offset in the
// piece, the offset in the block and the bytes; stops at the first result
// that is not 0.
template <typename Part>
int each_part(const RtImdMedium& medium, uint32_t block, const Part& part)
{
    const uint64_t begin = static_cast<uint64_t>(block) * kRtBlockBytes;
    uint64_t at = begin;
    while (at < begin + kRtBlockBytes) {
        const ImdPiece* piece = imd_piece_at(medium.map, at);
        if (piece == nullptr)
            return kRtStatusOutsideDisk;
        const uint64_t inside = at - piece->start;
        const uint64_t bytes = std::min<uint64_t>(piece->bytes - inside, begin + kRtBlockBytes - at);
        const int result = part(*piece, static_cast<std::size_t>(inside), static_cast<std::size_t>(at - begin),
                                static_cast<std::size_t>(bytes));
        if (result != 0)
            return result;
        at += bytes;
    }
    return 0;
}

int read_block(const RtImdMedium& medium, uint32_t block, std::span<uint8_t> out)
{
    return each_part(medium, block, [&](const ImdPiece& piece, std::size_t inside, std::size_t to, std::size_t bytes) {
        const int status = piece_status(medium, piece);
        if (status != 0)
            return status;
        const ImdSector& sector = sector_of(medium, piece);
        if (imd_is_fill(sector))
            std::memset(out.data() + to, sector.fill, bytes);
        else
            std::memcpy(out.data() + to, sector.data.data() + inside, bytes);
        return 0;
    });
}

// Every piece is checked before any is changed, so a refused block stays
// whole.
int write_block(RtImdMedium& medium, uint32_t block, std::span<const uint8_t> in)
{
    const int refused = each_part(medium, block, [&](const ImdPiece& piece, std::size_t, std::size_t, std::size_t) {
        return static_cast<int>(piece_status(medium, piece));
    });
    if (refused != 0)
        return refused;
    return each_part(medium, block, [&](const ImdPiece& piece, std::size_t inside, std::size_t from, std::size_t bytes) {
        ImdSector& sector = sector_of(medium, piece);
        if (imd_is_fill(sector)) {
            // A fill record becomes a sector stored whole; the writer makes
            // it a fill record again when its bytes are still all alike.
            sector.data.assign(piece.bytes, sector.fill);
            sector.type = static_cast<uint8_t>(sector.type - 1);
        }
        std::memcpy(sector.data.data() + inside, in.data() + from, bytes);
        medium.changed = true;
        return 0;
    });
}

// The file under an opened device: its handle (replaced by the new file
// after each flush), whether the device's lock is held now, and the bytes
// the file held when the medium was last read from it or written to it.
struct ImdFile {
    std::string path;
    RtSharedFile file;
    bool locked = false;
    std::vector<uint8_t> known;
    ImdFile(std::string name, platform::FileHandle handle) : path(std::move(name)), file(handle) {}
};

int flush_to_file(RtImdMedium& medium, ImdFile& file, RtError& error)
{
    if (!medium.changed)
        return 0;
    const std::vector<uint8_t> bytes = imd_serialize(medium.image);
    platform::FileHandle replaced = platform::kNoFile;
    if (rt_replace_file(file.path, bytes, file.locked, replaced, error) != 0)
        return -1;
    // The lock moved with the new file; closing the old one drops its own.
    file.file.replace(replaced);
    file.known = bytes;
    medium.changed = false;
    return 0;
}

// The largest file taken for an ImageDisk image: far more than any floppy
// (an 8-inch double-sided disk of 8192-byte sectors is some 2 MB), and
// little enough to hold in memory.
constexpr int64_t kLargestImdFile = 64 << 20;

int read_whole(platform::FileHandle file, std::vector<uint8_t>& bytes)
{
    const int64_t length = platform::file_length(file);
    if (length < 0 || platform::file_seek(file, 0) != 0)
        return -1;
    // Only the first bytes past the limit are read: enough for the reader
    // to refuse the file as too large.
    const int64_t wanted = std::min(length, kLargestImdFile + 1);
    bytes.resize(static_cast<std::size_t>(wanted));
    const long got = platform::file_read(file, bytes.data(), bytes.size());
    if (got < 0)
        return -1;
    bytes.resize(static_cast<std::size_t>(got));
    return 0;
}

// The largest number of tries to lock the file the name leads to while
// other programs keep renaming new files over it.
constexpr int kLockTries = 5;

// Opens the file the name leads to now in place of the one held, when
// another program renamed a new file over the name.  0; or -1 (errno)
// when the name leads to no file that opens.
int open_named_file(ImdFile& file)
{
    if (platform::file_is_named(file.file.file, file.path))
        return 0;
    bool read_only = false;
    const platform::FileHandle current = platform::file_open_update(file.path, read_only);
    if (current == platform::kNoFile)
        return -1;
    file.file.replace(current);
    return 0;
}

// Locks the file the name leads to now.  Another program rewrites an
// image by renaming a new file over the name, so the file this device
// opened may be an old one nobody else will lock any more.
int lock_named_file(ImdFile& file)
{
    for (int attempt = 0; attempt < kLockTries; ++attempt) {
        if (open_named_file(file) != 0)
            return -1;
        if (platform::file_lock_exclusive(file.file.file) != 0)
            return -1;
        if (platform::file_is_named(file.file.file, file.path))
            return 0;
        platform::file_unlock(file.file.file);
    }
    return -1;
}

// Makes the medium what the file's bytes are now, when they differ from
// what the medium was last read from or written to.  -1 (the medium as it
// was) when its own writes are not yet flushed, or the bytes are no
// well-formed image of the same volume size.
int follow_file(RtImdMedium& medium, ImdFile& file, std::vector<uint8_t> bytes)
{
    if (bytes == file.known)
        return 0;
    ImdImage image;
    ImdProblem problem;
    if (medium.changed || static_cast<int64_t>(bytes.size()) > kLargestImdFile || imd_parse(bytes, image, problem) != 0)
        return -1;
    const std::shared_ptr<RtImdMedium> current = rt_imd_medium(std::move(image));
    if (current->map.blocks != medium.map.blocks)
        return -1;
    medium.image = std::move(current->image);
    medium.map = std::move(current->map);
    file.known = std::move(bytes);
    return 0;
}

// Takes the lock for a change and makes the medium what the file holds
// now: a change made on the image as it was read earlier would put that
// image back over whatever another program wrote since.  A file that no
// longer holds a well-formed image of the same volume size, or a medium
// with writes of its own not yet flushed, refuses the lock.
int lock_current(RtImdMedium& medium, ImdFile& file)
{
    if (lock_named_file(file) != 0)
        return -1;
    std::vector<uint8_t> bytes;
    const int cause = read_whole(file.file.file, bytes) != 0 ? errno
                      : follow_file(medium, file, std::move(bytes)) != 0
                          // Changed into something this device cannot
                          // follow: as good as held by another program.
                          ? EWOULDBLOCK
                          : 0;
    if (cause != 0) {
        platform::file_unlock(file.file.file);
        errno = cause;
        return -1;
    }
    file.locked = true;
    return 0;
}

// Outside a change: the listing shows what another program wrote since.
// The file the name leads to now is read; nothing is locked, and a file
// that cannot be read or followed leaves the medium as it was.
void refresh_from_file(RtImdMedium& medium, ImdFile& file)
{
    if (file.locked || open_named_file(file) != 0)
        return;
    std::vector<uint8_t> bytes;
    if (read_whole(file.file.file, bytes) == 0)
        follow_file(medium, file, std::move(bytes));
}

}  // namespace

std::shared_ptr<RtImdMedium> rt_imd_medium(ImdImage image)
{
    auto medium = std::make_shared<RtImdMedium>();
    medium->map = imd_volume_map(image, imd_choose_layout(image));
    medium->image = std::move(image);
    return medium;
}

RtBlockDevice rt_imd_device(std::shared_ptr<RtImdMedium> medium, const std::string& name)
{
    RtBlockDevice device;
    device.name = name;
    device.blocks = medium->map.blocks;
    device.limit = medium->map.blocks;
    device.read = [medium](uint32_t first, uint32_t count, std::span<uint8_t> out, RtError& error) {
        for (uint32_t i = 0; i < count; ++i) {
            const int status = read_block(*medium, first + i, out.subspan(i * kRtBlockBytes, kRtBlockBytes));
            if (status != 0)
                return rt_refuse(error, kRtErrRead, static_cast<uint16_t>(status));
        }
        return 0;
    };
    device.write = [medium](uint32_t first, uint32_t count, std::span<const uint8_t> in, RtError& error) {
        for (uint32_t i = 0; i < count; ++i) {
            const int status = write_block(*medium, first + i, in.subspan(i * kRtBlockBytes, kRtBlockBytes));
            if (status != 0)
                return rt_refuse(error, kRtErrWrite, static_cast<uint16_t>(status));
        }
        return 0;
    };
    return device;
}

int rt_open_imd_device(const std::string& path, RtBlockDevice& device, RtError& error, ImdProblem& problem,
                       ImdLayout* layout)
{
    bool read_only = false;
    const platform::FileHandle handle = platform::file_open_update(path, read_only);
    if (handle == platform::kNoFile)
        return rt_file_failure(error, kRtErrDosRead);
    const auto file = std::make_shared<ImdFile>(path, handle);
    std::vector<uint8_t> bytes;
    if (read_whole(handle, bytes) != 0)
        return rt_file_failure(error, kRtErrDosRead);
    ImdImage image;
    if (static_cast<int64_t>(bytes.size()) > kLargestImdFile) {
        problem = ImdProblem{static_cast<uint64_t>(kLargestImdFile), "too large for a floppy's image"};
        error = RtError{};
        error.code = kRtErrBadImage;
        return -1;
    }
    if (imd_parse(bytes, image, problem) != 0) {
        error = RtError{};
        error.code = kRtErrBadImage;
        return -1;
    }
    file->known = std::move(bytes);
    const std::shared_ptr<RtImdMedium> medium = rt_imd_medium(std::move(image));
    RtBlockDevice opened = rt_imd_device(medium, path);
    opened.read_only = read_only;
    opened.lock = [medium, file]() { return lock_current(*medium, *file); };
    opened.refresh = [medium, file]() { refresh_from_file(*medium, *file); };
    opened.unlock = [file]() {
        platform::file_unlock(file->file.file);
        file->locked = false;
    };
    opened.flush = [medium, file](RtError& failure) { return flush_to_file(*medium, *file, failure); };
    device = std::move(opened);
    if (layout != nullptr)
        *layout = medium->map.layout;
    return 0;
}
