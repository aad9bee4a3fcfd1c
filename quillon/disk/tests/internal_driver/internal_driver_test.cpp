// An RX50-style floppy (80 cylinders, one side, ten sectors, in the
// interleaved "DY/DZ" layout) in drive A:, reached through the program's
// own diskette driver on the emulated floppy controller.  The options menu
// is set up with keys, the work disk menu chooses the drive, the RT panel
// loads the volume's directory, and blocks written through the work disk
// land on their physical sectors of the image file.
#include <algorithm>
#include <array>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "platform/bios_data.h"
#include "platform/bios_interrupts.h"
#include "platform/fdc_controller.h"
#include "platform/floppy_drive.h"
#include "platform/keyboard.h"
#include "platform/tests/fdc_test_media.h"
#include "quillon/disk/drive_params.h"
#include "quillon/disk/media_state.h"
#include "quillon/disk/tests/disk_test_support.h"
#include "quillon/disk/tests/options/options_fixture.h"
#include "quillon/disk/work_disk.h"
#include "quillon/disk/work_disk_menu.h"
#include "rt11/rt_date.h"
#include "quillon/rt11/rt_directory.h"
#include "quillon/rt11/rt_draw.h"
#include "uikit/key_wait.h"

namespace {

constexpr int kTracks = 80;
constexpr int kSectors = 10;
constexpr uint32_t kBlocks = kTracks * kSectors;
constexpr int kReadData = 0x06;   // low five bits of the command byte
constexpr int kWriteData = 0x05;

// Offset of a sector in the physical-order image of a one-sided disk.
std::size_t physical_offset(int cylinder, int sector)
{
    return (static_cast<std::size_t>(cylinder) * kSectors + static_cast<std::size_t>(sector - 1)) * kBlockBytes;
}

// README.TXT's three blocks: each byte tells its block and place.
std::vector<uint8_t> readme_bytes()
{
    std::vector<uint8_t> bytes(3 * kBlockBytes);
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<uint8_t>('A' + (i / kBlockBytes) * 7 + i % 13);
    return bytes;
}

// Blocks 0-13 are the boot and home blocks and four directory segments;
// the files and free areas fill the other 786.
TestVolume rx50_volume()
{
    TestEntry readme = file("README.TXT", 3);
    readme.data = readme_bytes();
    TestVolume volume;
    volume.segments = {segment({
        file("RT11SJ.SYS", 67, rt_date_pack(1991, 3, 14)),
        protected_file("PIP.SAV", 30, rt_date_pack(1998, 1, 2)),
        free_area(100),
        readme,
        free_area(586),
    })};
    volume.image_blocks = kBlocks;
    return volume;
}

// The panel's lines of that volume ("\xB3" is the column bar │).
const std::vector<std::string> kRx50Lines = {
    "RT11SJ.SYS\xB3    67  \xB3" "14-Mar-91\xB3   14  ",
    "PIP   .SAV\xB3    30 P\xB3" "02-Jan-98\xB3   81  ",
    "< UNUSED >\xB3   100  \xB3         \xB3  111  ",
    "README.TXT\xB3     3  \xB3" "00-?\?\?- 0\xB3  211  ",
    "< UNUSED >\xB3   586  \xB3         \xB3  214  ",
};
const std::string kRx50Summary = "  3 File(s)  100 Block(s)  686 Free";

// Lays the logical-order volume out as the drive holds it, every block on
// the sector the interleaved layout maps it to.  Empty when the mapping
// fails or puts two blocks on one sector.
std::vector<uint8_t> physical_image(const std::vector<uint8_t>& logical)
{
    WorkDisk geometry;
    geometry.tracks = kTracks;
    geometry.heads = 1;
    geometry.sectors = kSectors;
    geometry.layout = kLayoutInterleaved;
    geometry.disk_blocks = geometry.volume_blocks = kBlocks;
    std::vector<uint8_t> physical(kBlocks * kBlockBytes);
    std::set<std::size_t> used;
    for (uint32_t block = 0; block < kBlocks; ++block) {
        FloppyAddress at{};
        if (floppy_map_block(disk_floppy_geometry(geometry), block, at) != 0 || at.head != 0)
            return {};
        const std::size_t offset = physical_offset(at.cylinder, at.sector);
        if (offset >= physical.size() || !used.insert(offset).second)
            return {};
        std::copy_n(logical.begin() + static_cast<std::ptrdiff_t>(block * kBlockBytes), kBlockBytes,
                    physical.begin() + static_cast<std::ptrdiff_t>(offset));
    }
    return physical;
}

// The first offset at which two images differ, or -1.
long first_difference(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b)
{
    if (a.size() != b.size())
        return static_cast<long>(std::min(a.size(), b.size()));
    const auto where = std::mismatch(a.begin(), a.end(), b.begin());
    return where.first == a.end() ? -1 : static_cast<long>(where.first - a.begin());
}

// The controller's commands of one kind since the log was cleared.
std::vector<std::vector<uint8_t>> logged(int opcode)
{
    std::vector<std::vector<uint8_t>> found;
    for (const platform::FdcLoggedCommand& command : platform::fdc_command_log())
        if ((command.bytes[0] & 0x1F) == opcode)
            found.push_back(command.bytes);
    return found;
}

// Whether a read or write command (C, H, R in bytes 2-4) named the sector.
bool names_sector(const std::vector<std::vector<uint8_t>>& commands, int cylinder, int sector)
{
    return std::any_of(commands.begin(), commands.end(), [&](const std::vector<uint8_t>& bytes) {
        return bytes.size() >= 5 && bytes[2] == cylinder && bytes[3] == 0 && bytes[4] == sector;
    });
}

class InternalDriverTest : public OptionsTest {
protected:
    void SetUp() override
    {
        OptionsTest::SetUp();
        fdc_test::reset_machine();
        platform::set_diskette_parameter_table(platform::kStandardDisketteParameters);
        // No mapping from the environment may later replace the medium
        // put into drive A: below.
        unsetenv("QUILLON_FDA");
        platform::floppy_drives_load_environment();
        // Drive A:'s options were last set for a two-sided 40-track disk
        // of nine sectors in the other layout.
        drive_params[0] = {40, 2, 9, kLayoutSequential};
        // The program's key wait holds the work drive's data rate.
        install_media_state_hold();

        image_path = dir.path / "rx50.img";
        const std::vector<uint8_t> logical = build_volume_image(rx50_volume());
        ASSERT_EQ(logical.size(), kBlocks * kBlockBytes);
        const std::vector<uint8_t> physical = physical_image(logical);
        ASSERT_EQ(physical.size(), kBlocks * kBlockBytes);
        write_whole_file(image_path, physical);
    }

    void TearDown() override
    {
        key_wait_set_idle_hook(nullptr);
        fdc_test::reset_machine();
        OptionsTest::TearDown();
    }

    // A double-density medium, read at 300 kbit/s in these drives.
    int insert(bool write_protected = false)
    {
        return platform::floppy_insert(0, image_path.string(), kTracks, 1, kSectors, 300, write_protected);
    }

    // The work disk menu's "-SetOpt-" opens the options; there Tracks,
    // Heads, Sectors, Format, BIOS type and Controller type are each
    // switched once; ESC leaves them and A: is chosen.  The panel loads.
    int16_t choose_through_menus()
    {
        const std::string down = scan_key(platform::kScanDown);
        std::string six_switches;
        for (int item = 0; item < 6; ++item)
            six_switches += down + "\r";
        DialogScript script({
            {"-SetOpt-", scan_key(platform::kScanEnd) + "\r", nullptr},
            {" RT-11 disk options ", six_switches, nullptr},
            {"BIOS interrupt: INTERNAL, Computer type IBM-PC-AT", "\x1b" + scan_key(platform::kScanHome) + "\r",
             nullptr},
        });
        int16_t count = 99;
        choose_work_disk(count, 1);
        EXPECT_EQ(script.done(), 3u);
        if (script.done() == 3u) {
            before_switches = script.screen(1);
            after_switches = script.screen(2);
        }
        return count;
    }

    std::filesystem::path image_path;
    std::string before_switches;
    std::string after_switches;
};

TEST_F(InternalDriverTest, TheMenusSetUpTheDriverAndThePanelLoadsTheFloppy)
{
    ASSERT_EQ(insert(), 0);
    const int16_t count = choose_through_menus();

    // The options window before and after the switches.
    EXPECT_NE(before_switches.find("A: Tracks: 40, Head(s): 2, Sectors: 09, Format: MY/MZ"), std::string::npos);
    EXPECT_NE(before_switches.find("BIOS interrupt: EXTERNAL, Computer type IBM-PC-XT"), std::string::npos);
    EXPECT_NE(after_switches.find("A: Tracks: 80, Head(s): 1, Sectors: 10, Format: DY/DZ"), std::string::npos);
    EXPECT_EQ(bios_type, kBiosInternal);
    EXPECT_EQ(computer_type, kComputerAT);
    EXPECT_EQ(work_disk.kind, kDiskDriveA);
    EXPECT_EQ(work_disk.tracks, kTracks);
    EXPECT_EQ(work_disk.heads, 1);
    EXPECT_EQ(work_disk.sectors, kSectors);
    EXPECT_EQ(work_disk.layout, kLayoutInterleaved);
    EXPECT_EQ(work_disk.disk_blocks, kBlocks);
    // Held at 300 kbit/s, single stepping: the driver searches no rate.
    EXPECT_EQ(platform::bda_read(platform::kBdaMediaStateA), kMediaStateHeld);

    // The panel's lines, its summary on row 23, and the page drawn.
    ASSERT_EQ(count, static_cast<int16_t>(kRx50Lines.size())) << "status " << work_disk.last_status;
    ASSERT_EQ(rt_panel.line_text.size(), kRx50Lines.size());
    for (std::size_t i = 0; i < kRx50Lines.size(); ++i)
        EXPECT_EQ(rt_panel.line_text[i], kRx50Lines[i]) << "line " << i;
    EXPECT_EQ(rt_panel.summary, kRx50Summary);
    EXPECT_EQ(screen_text(23, 3, 2 + static_cast<int>(kRx50Summary.size())), kRx50Summary);
    rt_draw_lines(count);
    for (std::size_t i = 0; i < kRx50Lines.size(); ++i)
        EXPECT_EQ(screen_text(kRtListTop + static_cast<int>(i), kRtListLeft, kRtListRight), kRx50Lines[i])
            << "row " << i;

    // The directory came off the controller: segment 1, blocks 6 and 7,
    // lies on physical cylinder 1 in sectors 4 and 6.
    const auto reads = logged(kReadData);
    EXPECT_TRUE(names_sector(reads, 1, 4));
    EXPECT_TRUE(names_sector(reads, 1, 6));

    // README.TXT's blocks, on sectors 5, 7 and 9 of physical cylinder 22,
    // read in one call.
    std::vector<uint8_t> readme(3 * kBlockBytes);
    platform::fdc_clear_command_log();
    ASSERT_EQ(disk_read_blocks(211, 3, readme), 0) << "status " << work_disk.last_status;
    EXPECT_EQ(readme, readme_bytes());
    EXPECT_TRUE(names_sector(logged(kReadData), 22, 5));
    EXPECT_TRUE(names_sector(logged(kReadData), 22, 7));
    EXPECT_TRUE(names_sector(logged(kReadData), 22, 9));
}

struct PlacedBlock {
    uint16_t block;
    int cylinder;  // physical
    int sector;
    const char* what;
};

TEST_F(InternalDriverTest, WrittenBlocksLandOnTheirPhysicalSectors)
{
    ASSERT_EQ(insert(), 0);
    ASSERT_EQ(choose_through_menus(), static_cast<int16_t>(kRx50Lines.size()));

    const PlacedBlock cases[] = {
        {3, 1, 7, "first logical cylinder, on physical cylinder 1"},
        {15, 2, 4, "in RT11SJ.SYS; the second cylinder's run starts at sector 3"},
        {118, 12, 10, "in the first free area, the track's last sector"},
        {212, 22, 7, "README.TXT's second block"},
        {500, 51, 1, "in the last free area"},
        {797, 0, 4, "the last logical cylinder wraps to physical cylinder 0"},
    };
    for (const PlacedBlock& c : cases) {
        SCOPED_TRACE(testing::Message() << "block " << c.block << ": " << c.what);
        std::vector<uint8_t> data(kBlockBytes);
        for (std::size_t i = 0; i < data.size(); ++i)
            data[i] = static_cast<uint8_t>(c.block * 3 + i * 5 + 0x11);
        std::vector<uint8_t> expected = read_whole_file(image_path);
        ASSERT_EQ(expected.size(), kBlocks * kBlockBytes);
        std::copy(data.begin(), data.end(),
                  expected.begin() + static_cast<std::ptrdiff_t>(physical_offset(c.cylinder, c.sector)));

        platform::fdc_clear_command_log();
        ASSERT_EQ(disk_write_blocks(c.block, 1, data), 0) << "status " << work_disk.last_status;
        const auto writes = logged(kWriteData);
        ASSERT_EQ(writes.size(), 1u);
        EXPECT_TRUE(names_sector(writes, c.cylinder, c.sector));
        // That one sector changed, nothing else.
        EXPECT_EQ(first_difference(read_whole_file(image_path), expected), -1);

        std::vector<uint8_t> back(kBlockBytes);
        ASSERT_EQ(disk_read_blocks(c.block, 1, back), 0) << "status " << work_disk.last_status;
        EXPECT_EQ(back, data);
    }

    // The directory was left alone: the panel loads as before.
    int16_t count = 0;
    choose_work_disk(count, 0);
    EXPECT_EQ(count, static_cast<int16_t>(kRx50Lines.size()));
}

TEST_F(InternalDriverTest, AWriteProtectedFloppyRefusesTheWriteAndKeepsItsBytes)
{
    ASSERT_EQ(insert(true), 0);
    ASSERT_EQ(choose_through_menus(), static_cast<int16_t>(kRx50Lines.size()));
    const std::vector<uint8_t> before = read_whole_file(image_path);
    const std::vector<uint8_t> data(kBlockBytes, 0xE5);
    EXPECT_EQ(disk_write_blocks(500, 1, data), -1);
    EXPECT_EQ(work_disk.last_status, 0x03);
    EXPECT_EQ(first_difference(read_whole_file(image_path), before), -1);
}

}  // namespace
