// Reading and writing the options file.
#include "quillon/disk/options_file.h"

#include "platform/drives.h"
#include "platform/files.h"
#include "platform/process.h"
#include "quillon/disk/work_disk.h"

OptionsLocation options_location;

namespace {

constexpr char kFileName[] = "quillon.ini";
constexpr char kConfigFolder[] = "quillon";

// Word offsets of the file.
constexpr std::size_t kMagicAt = 0;
constexpr std::size_t kDriveAt[2] = {2, 10};  // tracks, heads, sectors, layout follow
constexpr std::size_t kBiosTypeAt = 18;
constexpr std::size_t kComputerTypeAt = 20;

// The containers a user may choose, by their code in the file (0: none
// chosen).
constexpr RtContainerKind kChosenContainers[] = {RtContainerKind::flat, RtContainerKind::rx01,
                                                  RtContainerKind::rx02, RtContainerKind::imd};
constexpr uint16_t kNoContainerChosen = 0;

uint16_t container_code(std::optional<RtContainerKind> container)
{
    for (std::size_t i = 0; container && i < std::size(kChosenContainers); ++i)
        if (kChosenContainers[i] == *container)
            return static_cast<uint16_t>(i + 1);
    return kNoContainerChosen;
}

// A word read past the end of the file reads as -1, as a word read from a
// file at its end does.
uint16_t get_word(std::span<const uint8_t> bytes, std::size_t at)
{
    if (at + 2 > bytes.size())
        return 0xFFFF;
    return static_cast<uint16_t>(bytes[at] | (bytes[at + 1] << 8));
}

void put_word(std::vector<uint8_t>& bytes, std::size_t at, uint16_t value)
{
    bytes[at] = static_cast<uint8_t>(value & 0xFF);
    bytes[at + 1] = static_cast<uint8_t>(value >> 8);
}

bool in_range(uint16_t word, int low, int high)
{
    const int value = static_cast<int16_t>(word);
    return value >= low && value <= high;
}

// The name: a text line, so it ends at a line end (which is not kept);
// a zero byte or a carriage return ends it too, since neither can be
// part of a file name typed in the input line.
std::string read_name(std::span<const uint8_t> bytes)
{
    std::string name;
    for (std::size_t at = kOptionsNameOffset; at < bytes.size() && name.size() < kImageNameMax; ++at) {
        const char c = static_cast<char>(bytes[at]);
        if (c == '\n' || c == '\r' || c == '\0')
            break;
        name.push_back(c);
    }
    return name;
}

// The image file choices behind a name that ends at `at` (a zero byte, the
// container's code, the partition's two words), when they are there whole.
void read_choices(std::span<const uint8_t> bytes, std::size_t at, OptionsValues& values)
{
    if (at + kOptionsChoicesBytes > bytes.size() || bytes[at] != 0)
        return;
    const uint16_t code = get_word(bytes, at + 1);
    if (code > std::size(kChosenContainers))
        return;
    values.container = code == kNoContainerChosen ? std::nullopt
                                                  : std::optional<RtContainerKind>(kChosenContainers[code - 1]);
    values.partition = static_cast<uint32_t>(get_word(bytes, at + 3)) |
                       static_cast<uint32_t>(get_word(bytes, at + 5)) << 16;
}

std::string folder_of(const std::string& path)
{
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

// The bytes of the first file that opens: the configuration folder's,
// then the program's.  False when neither opens.
bool read_options_file(std::vector<uint8_t>& bytes)
{
    for (const std::string* path : {&options_location.config_file, &options_location.program_file}) {
        if (path->empty())
            continue;
        const platform::FileHandle file = platform::file_open(*path, platform::OpenMode::read);
        if (file == platform::kNoFile)
            continue;
        // Nothing past the longest name is ever looked at.
        bytes.assign(kOptionsNameOffset + kImageNameMax + kOptionsChoicesBytes, 0);
        const long got = platform::file_read(file, bytes.data(), bytes.size());
        platform::file_close(file);
        bytes.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
        return true;
    }
    return false;
}

platform::FileHandle create_in_config_folder()
{
    const std::string& path = options_location.config_file;
    if (path.empty())
        return platform::kNoFile;
    const std::string folder = folder_of(path);
    // ~/.config itself may be missing on a fresh account; both levels are
    // made, and an existing one is no failure.
    platform::make_directory(folder_of(folder));
    platform::make_directory(folder);
    return platform::file_create(path);
}

// The file to write: the configuration folder's when it is there (it is
// the one read back), else the one beside the program, else a new one in
// the configuration folder.
platform::FileHandle create_options_file()
{
    const std::string& config = options_location.config_file;
    if (!config.empty() && platform::file_exists(config))
        return platform::file_create(config);
    if (!options_location.program_file.empty()) {
        const platform::FileHandle file = platform::file_create(options_location.program_file);
        if (file != platform::kNoFile)
            return file;
    }
    return create_in_config_folder();
}

}  // namespace

void options_set_location(const std::string& program_file)
{
    options_location.program_file = program_file;
    options_location.config_file.clear();
    const std::optional<std::string> xdg = platform::env_get("XDG_CONFIG_HOME");
    std::string base;
    if (xdg && !xdg->empty() && xdg->front() == '/') {
        base = *xdg;
    } else {
        const std::optional<std::string> home = platform::env_get("HOME");
        if (home && !home->empty() && home->front() == '/')
            base = *home + "/.config";
    }
    if (!base.empty())
        options_location.config_file = base + "/" + kConfigFolder + "/" + kFileName;
}

std::vector<uint8_t> options_encode(const OptionsValues& values)
{
    std::vector<uint8_t> bytes(kOptionsNameOffset);
    put_word(bytes, kMagicAt, kOptionsMagic);
    for (int d = 0; d < 2; ++d) {
        const DriveParams& p = values.drives[d];
        put_word(bytes, kDriveAt[d], static_cast<uint16_t>(p.tracks));
        put_word(bytes, kDriveAt[d] + 2, static_cast<uint16_t>(p.heads));
        put_word(bytes, kDriveAt[d] + 4, static_cast<uint16_t>(p.sectors));
        put_word(bytes, kDriveAt[d] + 6, p.layout);
    }
    put_word(bytes, kBiosTypeAt, values.bios_type);
    put_word(bytes, kComputerTypeAt, values.computer_type);
    bytes.insert(bytes.end(), values.image_name.begin(), values.image_name.end());
    const uint16_t code = container_code(values.container);
    if (code == kNoContainerChosen && values.partition == 0)
        return bytes;
    const std::size_t at = bytes.size();
    bytes.resize(at + kOptionsChoicesBytes, 0);
    put_word(bytes, at + 1, code);
    put_word(bytes, at + 3, static_cast<uint16_t>(values.partition & 0xFFFF));
    put_word(bytes, at + 5, static_cast<uint16_t>(values.partition >> 16));
    return bytes;
}

int options_decode(std::span<const uint8_t> bytes, OptionsValues& values)
{
    if (get_word(bytes, kMagicAt) != kOptionsMagic)
        return -1;
    OptionsValues read{};
    for (int d = 0; d < 2; ++d) {
        const uint16_t tracks = get_word(bytes, kDriveAt[d]);
        const uint16_t heads = get_word(bytes, kDriveAt[d] + 2);
        const uint16_t sectors = get_word(bytes, kDriveAt[d] + 4);
        const uint16_t layout = get_word(bytes, kDriveAt[d] + 6);
        if (!in_range(tracks, 1, 255) || !in_range(heads, 1, 2) || !in_range(sectors, 1, 63) ||
            !in_range(layout, 0, 1))
            return -1;
        read.drives[d] = {static_cast<int16_t>(tracks), static_cast<int16_t>(heads),
                          static_cast<int16_t>(sectors), static_cast<uint8_t>(layout)};
    }
    read.bios_type = get_word(bytes, kBiosTypeAt);
    read.computer_type = get_word(bytes, kComputerTypeAt);
    if (!in_range(read.bios_type, 0, 1) || !in_range(read.computer_type, 0, 1))
        return -1;
    read.image_name = read_name(bytes);
    read_choices(bytes, kOptionsNameOffset + read.image_name.size(), read);
    values = read;
    return 0;
}

OptionsValues options_current()
{
    return {{drive_params[0], drive_params[1]}, bios_type,
            computer_type, work_disk.image_name,
            work_disk.container_choice, work_disk.image_partition};
}

void options_apply(const OptionsValues& values)
{
    drive_params[0] = values.drives[0];
    drive_params[1] = values.drives[1];
    bios_type = values.bios_type;
    computer_type = values.computer_type;
    if (!values.image_name.empty())
        work_disk.image_name = values.image_name;
    work_disk.container_choice = values.container;
    work_disk.image_partition = values.partition;
}

void save_options()
{
    const platform::FileHandle file = create_options_file();
    if (file == platform::kNoFile)
        return;
    const std::vector<uint8_t> bytes = options_encode(options_current());
    platform::file_write(file, bytes.data(), bytes.size());
    platform::file_close(file);
}

void restore_options()
{
    std::vector<uint8_t> bytes;
    OptionsValues values{};
    if (!read_options_file(bytes) || options_decode(bytes, values) != 0) {
        default_options();
        save_options();
        return;
    }
    options_apply(values);
    disk_use_geometry(drive_params[0]);
}
