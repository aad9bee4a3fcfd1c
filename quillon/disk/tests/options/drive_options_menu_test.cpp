// The options window and its menu: every item's rule, the lines the
// window shows, and the media-state hold in the key wait.
#include <filesystem>

#include "platform/bios_data.h"
#include "platform/headless.h"
#include "platform/keyboard.h"
#include "quillon/disk/drive_options_menu.h"
#include "quillon/disk/drive_params.h"
#include "quillon/disk/media_state.h"
#include "quillon/disk/options_file.h"
#include "quillon/disk/tests/disk_test_support.h"
#include "quillon/disk/tests/options/options_fixture.h"
#include "quillon/disk/work_disk.h"
#include "uikit/dialogs.h"
#include "uikit/screen.h"

namespace {

using OptionsMenuTest = OptionsTest;

// Item numbers as options_menu_action takes them, in the menu's order: kDrive is item 0, so Home
// lands on it, and one Down from the top reaches kTracks, as the script in
// TheWindowFollowsTheMenuAndClosesWithIt relies on.
enum {
    kDrive,
    kTracks,
    kHeads,
    kSectors,
    kFormat,
    kBios,
    kController,
    kName,
    kContainer,
    kSave,
    kRestore,
    kDefault,
    kExit
};

// Runs one item through the menu's callback, as Enter on it does.
int run_item(int item)
{
    // A fixed frame for the callback; the tests look only at its result, which is 1 for every item
    // but kExit, which gives 0.
    Window menu;
    menu.x = 20;
    menu.y = 4;
    menu.width = 27;
    menu.height = 14;
    return options_menu_action(menu, item);
}

// One toggle: the value the work drive's field holds before the item runs and the value it must
// hold after.
struct GeometryToggle {
    int item;
    int16_t before;
    int16_t after;
};

// Any item other than kTracks or kHeads selects sectors, so pass only the three geometry items.
int16_t& geometry_field(DriveParams& p, int item)
{
    return item == kTracks ? p.tracks : item == kHeads ? p.heads : p.sectors;
}

TEST_F(OptionsMenuTest, GeometryItemsToggleTheWorkDrivesOwnValues)
{
    // Tracks go 80 to 40 and back, and any other value (77, 1) goes to 80; heads swap between 2
    // and 1; sectors go 10 to 9 and back, and any other value (8, 15) goes to 10.
    const GeometryToggle cases[] = {
        {kTracks, 80, 40}, {kTracks, 40, 80}, {kTracks, 77, 80}, {kTracks, 1, 80},
        {kHeads, 2, 1},    {kHeads, 1, 2},
        {kSectors, 10, 9}, {kSectors, 9, 10}, {kSectors, 8, 10}, {kSectors, 15, 10},
    };
    // The two drive kinds double as indices 0 and 1 into drive_params, so 1 - drive is the other
    // drive.
    for (uint16_t drive : {kDiskDriveA, kDiskDriveB}) {
        for (const GeometryToggle& c : cases) {
            SCOPED_TRACE(testing::Message() << "drive " << drive << " item " << c.item << " from " << c.before);
            drive_params[0] = kDefaultDriveA;
            drive_params[1] = kDefaultDriveB;
            work_disk = WorkDisk{};
            work_disk.kind = drive;
            geometry_field(drive_params[drive], c.item) = c.before;
            // Copied before the toggle, so the checks below prove the other drive's geometry is
            // untouched.
            const DriveParams other = drive_params[1 - drive];
            EXPECT_EQ(run_item(c.item), 1);
            EXPECT_EQ(geometry_field(drive_params[drive], c.item), c.after);
            EXPECT_EQ(drive_params[1 - drive].tracks, other.tracks);
            EXPECT_EQ(drive_params[1 - drive].heads, other.heads);
            EXPECT_EQ(drive_params[1 - drive].sectors, other.sectors);
            // The working geometry waits for the next choice of a drive.
            EXPECT_EQ(work_disk.tracks, 80);
            EXPECT_EQ(work_disk.heads, 2);
            EXPECT_EQ(work_disk.sectors, 10);
            // 1600 is 80 × 2 × 10 from the WorkDisk{} reset at the top of the loop, so the item
            // did not recompute the working block count either.
            EXPECT_EQ(work_disk.disk_blocks, 1600);
        }
    }
}

// With B as the work drive, Format flips only drive_params[1].layout; A keeps its layout, and the
// working layout waits like the geometry does.
TEST_F(OptionsMenuTest, FormatAndDriveItemsSwitchBetweenTheirTwoValues)
{
    work_disk.kind = kDiskDriveB;
    EXPECT_EQ(run_item(kFormat), 1);
    EXPECT_EQ(drive_params[1].layout, kLayoutInterleaved);
    EXPECT_EQ(drive_params[0].layout, kLayoutSequential);
    EXPECT_EQ(work_disk.layout, kLayoutSequential);
    EXPECT_EQ(run_item(kFormat), 1);
    EXPECT_EQ(drive_params[1].layout, kLayoutSequential);

    // The drive item alternates the work drive between A: and B:.
    EXPECT_EQ(run_item(kDrive), 1);
    EXPECT_EQ(work_disk.kind, kDiskDriveA);
    EXPECT_EQ(run_item(kDrive), 1);
    EXPECT_EQ(work_disk.kind, kDiskDriveB);
    // The drive switch copies no geometry.
    EXPECT_EQ(work_disk.tracks, 80);
}

TEST_F(OptionsMenuTest, BiosTypeSwitchesTheServiceAndResetsTheDrive)
{
    // Drive A: has nothing mapped: a reset through the machine's service
    // answers "time-out" and leaves it in BIOS data 0x41.
    setenv("QUILLON_FDA", (dir.path / "absent.img").string().c_str(), 1);
    // The status is checked only after both switches, so either switch may be the reset that left
    // it.
    EXPECT_EQ(run_item(kBios), 1);
    EXPECT_EQ(bios_type, kBiosInternal);
    EXPECT_EQ(run_item(kBios), 1);
    EXPECT_EQ(bios_type, kBiosExternal);
    EXPECT_EQ(platform::bda_read(platform::kBdaDisketteStatus), 0x80);
}

TEST_F(OptionsMenuTest, ControllerTypeHoldsOrGivesBackTheMediaState)
{
    // The value the XT switch is expected to write back; it differs from the 0x02 preset below,
    // which shows the switch restores saved_media_state rather than the byte it found.
    saved_media_state = 0x15;
    for (uint16_t drive : {kDiskDriveA, kDiskDriveB}) {
        SCOPED_TRACE(drive);
        work_disk.kind = drive;
        // The media-state bytes of A: and B: sit one after the other from kBdaMediaStateA, indexed
        // by the drive kind.
        const uint16_t byte = static_cast<uint16_t>(platform::kBdaMediaStateA + drive);
        platform::bda_write(byte, 0x02);
        computer_type = kComputerXT;
        EXPECT_EQ(run_item(kController), 1);
        EXPECT_EQ(computer_type, kComputerAT);
        EXPECT_EQ(platform::bda_read(byte), 0x54);
        EXPECT_EQ(run_item(kController), 1);
        EXPECT_EQ(computer_type, kComputerXT);
        EXPECT_EQ(platform::bda_read(byte), 0x15);
    }
}

// Typed text replaces the old name on Enter, and ESC leaves the name empty rather than keeping the
// old one.
TEST_F(OptionsMenuTest, ImageNameItemEditsTheName)
{
    work_disk.image_name = "OLD.DSK";
    platform::headless_push_keys("/tmp/new.dsk\r");
    EXPECT_EQ(run_item(kName), 1);
    EXPECT_EQ(work_disk.image_name, "/tmp/new.dsk");
    platform::headless_push_keys("\x1b");
    EXPECT_EQ(run_item(kName), 1);
    EXPECT_EQ(work_disk.image_name, "");

    // A name longer than the field stays whole, and more can be typed.
    const std::string long_name = "/" + std::string(200, 'd') + "/image.dsk";
    work_disk.image_name = long_name;
    platform::headless_push_keys("\r");
    EXPECT_EQ(run_item(kName), 1);
    EXPECT_EQ(work_disk.image_name, long_name);
    // End moves past the last of the 212 characters already in the field, so the "2" is appended.
    platform::headless_push_keys(scan_key(platform::kScanEnd) + "2\r");
    EXPECT_EQ(run_item(kName), 1);
    EXPECT_EQ(work_disk.image_name, long_name + "2");
}

// Save writes drive_params and the image name to the program file; Default and Restore then show
// which settings each brings back.
TEST_F(OptionsMenuTest, SaveRestoreAndDefaultItems)
{
    drive_params[0].tracks = 40;
    work_disk.image_name = "S.DSK";
    EXPECT_EQ(run_item(kSave), 1);
    EXPECT_EQ(read_whole_file(program_file()),
              options_bytes({0xF274, 40, 2, 10, 0, 40, 2, 10, 0, 0, 0}, "S.DSK"));

    // Default resets drive A's tracks to 80 and the work drive to A:, giving 80 × 2 × 10 = 1600
    // blocks.
    work_disk.kind = kDiskDriveB;
    EXPECT_EQ(run_item(kDefault), 1);
    EXPECT_EQ(drive_params[0].tracks, 80);
    EXPECT_EQ(work_disk.kind, kDiskDriveA);
    EXPECT_EQ(work_disk.disk_blocks, 1600);

    // Restore brings back the saved 40 tracks but keeps the work drive kind set just before; the
    // working geometry is recomputed, 800 blocks being 40 × 2 × 10.
    work_disk.kind = kDiskDriveB;
    EXPECT_EQ(run_item(kRestore), 1);
    EXPECT_EQ(drive_params[0].tracks, 40);
    EXPECT_EQ(work_disk.kind, kDiskDriveB);
    EXPECT_EQ(work_disk.tracks, 40);
    EXPECT_EQ(work_disk.disk_blocks, 800);

    // Only Exit returns 0, which ends the menu.
    EXPECT_EQ(run_item(kExit), 0);
}

// Sectors are shown with two digits; the sequential layout reads MY/MZ and the interleaved one
// DY/DZ.
TEST_F(OptionsMenuTest, WindowLines)
{
    drive_params[1] = {77, 1, 9, kLayoutInterleaved};
    bios_type = kBiosInternal;
    computer_type = kComputerAT;
    EXPECT_EQ(drive_params_line(0), "A: Tracks: 80, Head(s): 2, Sectors: 10, Format: MY/MZ");
    EXPECT_EQ(drive_params_line(1), "B: Tracks: 77, Head(s): 1, Sectors: 09, Format: DY/DZ");
    EXPECT_EQ(diskette_settings_line(), "BIOS interrupt: INTERNAL, Computer type IBM-PC-AT");
    bios_type = kBiosExternal;
    computer_type = kComputerXT;
    EXPECT_EQ(diskette_settings_line(), "BIOS interrupt: EXTERNAL, Computer type IBM-PC-XT");
}

// "Disk image container..." goes round its five choices, the window's
// fifth row showing each; "Set default" brings Auto back.
TEST_F(OptionsMenuTest, TheContainerItemGoesRoundItsChoices)
{
    // Each row gives the choice and line expected before the next press; the sixth press, after
    // Auto, goes round to Flat.
    const struct {
        std::optional<RtContainerKind> choice;
        const char* line;
    } round[] = {
        {std::nullopt, "Disk image container: Auto"},
        {RtContainerKind::flat, "Disk image container: Flat"},
        {RtContainerKind::rx01, "Disk image container: RX01"},
        {RtContainerKind::rx02, "Disk image container: RX02"},
        {RtContainerKind::imd, "Disk image container: ImageDisk"},
        {std::nullopt, "Disk image container: Auto"},
    };
    for (std::size_t i = 0; i < std::size(round); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(work_disk.container_choice, round[i].choice);
        EXPECT_EQ(container_choice_line(), round[i].line);
        EXPECT_EQ(run_item(kContainer), 1);
    }
    EXPECT_EQ(work_disk.container_choice, RtContainerKind::flat);
    // Default clears the container choice back to Auto (nullopt).
    EXPECT_EQ(run_item(kDefault), 1);
    EXPECT_EQ(work_disk.container_choice, std::nullopt);

    // The window shows the choice on its fifth row (screen row 23).
    work_disk.container_choice = RtContainerKind::rx02;
    // The script's hook copies screen row 23 while the window is up, before ESC closes it.
    std::string row;
    DialogScript script({{" RT-11 disk options ", "\x1b", [&] { row = screen_text(23, 1, 80); }}});
    options_window();
    ASSERT_EQ(script.done(), 1u);
    EXPECT_NE(row.find("Disk image container: RX02"), std::string::npos) << row;
}

// The first screen is captured before any key: B: still shows 40 tracks. Down and Enter then
// toggle B:'s tracks to 80, Home and Enter switch the work drive to A:, and ESC closes.
TEST_F(OptionsMenuTest, TheWindowFollowsTheMenuAndClosesWithIt)
{
    const std::string before = platform::headless_screen_text();
    work_disk.kind = kDiskDriveB;
    // Down to "Tracks...", Enter; then "Drive..." (Home, Enter); ESC.
    DialogScript script({
        {" RT-11 disk options ", scan_key(platform::kScanDown) + "\r", nullptr},
        {"B: Tracks: 80, Head(s): 2", scan_key(platform::kScanHome) + "\r", nullptr},
        {"A: Tracks: 80", "\x1b", nullptr},
    });
    options_window();
    ASSERT_EQ(script.done(), 3u);
    const std::string& first = script.screen(0);
    EXPECT_NE(first.find(" Current drive parameters "), std::string::npos);
    EXPECT_NE(first.find("B: Tracks: 40, Head(s): 2, Sectors: 10, Format: MY/MZ"), std::string::npos);
    EXPECT_NE(first.find("BIOS interrupt: EXTERNAL, Computer type IBM-PC-XT"), std::string::npos);
    EXPECT_NE(first.find("Exit from menu [ESC]"), std::string::npos);
    EXPECT_EQ(drive_params[1].tracks, 80);
    EXPECT_EQ(work_disk.kind, kDiskDriveA);
    // Closing the window puts back every character of the screen that was there before it opened.
    EXPECT_EQ(platform::headless_screen_text(), before);
}

// Only the work drive's line is drawn in yellow; the other drive's line stays light grey.
TEST_F(OptionsMenuTest, TheCurrentDrivesLineIsHighlighted)
{
    const uint8_t normal = make_attr(colour_scheme.light_grey, colour_scheme.panel_bg);
    const uint8_t highlight = make_attr(colour_scheme.yellow, colour_scheme.panel_bg);
    ASSERT_NE(normal, highlight);
    uint8_t a_attr = 0;
    uint8_t b_attr = 0;
    std::string a_row;
    std::string b_row;
    work_disk.kind = kDiskDriveB;
    DialogScript script({{" RT-11 disk options ", "\x1b", [&] {
        // The window's rows 2 and 3 are screen rows 20 and 21.
        a_row = screen_text(20, 1, 80);
        b_row = screen_text(21, 1, 80);
        const std::size_t a_at = a_row.find("A: Tracks");
        const std::size_t b_at = b_row.find("B: Tracks");
        if (a_at != std::string::npos && b_at != std::string::npos) {
            // headless_attr takes a zero-based column and row here: screen rows 20 and 21 are rows
            // 19 and 20, and the find index into a row read from column 1 already counts from
            // zero.
            a_attr = platform::headless_attr(static_cast<int>(a_at), 19);
            b_attr = platform::headless_attr(static_cast<int>(b_at), 20);
        }
    }}});
    options_window();
    EXPECT_NE(a_row.find("A: Tracks: 80, Head(s): 2, Sectors: 10, Format: MY/MZ"), std::string::npos);
    EXPECT_NE(b_row.find("B: Tracks: 40, Head(s): 2, Sectors: 10, Format: MY/MZ"), std::string::npos);
    EXPECT_EQ(a_attr, normal);
    EXPECT_EQ(b_attr, highlight);
}

TEST_F(OptionsMenuTest, TheKeyWaitHoldsTheWorkDriveAt300Kbits)
{
    install_media_state_hold();
    struct HoldCase {
        uint16_t computer;
        uint16_t kind;
        uint8_t expected_a;
        uint8_t expected_b;
    };
    // Only an AT with a drive as the work disk holds that drive's byte at 0x54; an image work disk
    // or an XT leaves both bytes as preset.
    const HoldCase cases[] = {
        {kComputerAT, kDiskDriveA, 0x54, 0x97},
        {kComputerAT, kDiskDriveB, 0x97, 0x54},
        {kComputerAT, kDiskImage, 0x97, 0x97},
        {kComputerXT, kDiskDriveA, 0x97, 0x97},
    };
    for (const HoldCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "computer " << c.computer << " kind " << c.kind);
        computer_type = c.computer;
        work_disk.kind = c.kind;
        // Both media-state bytes are preset to 0x97 so that any write the key wait makes shows.
        platform::bda_write(0x90, 0x97);
        platform::bda_write(0x91, 0x97);
        // Seen while the program waits, after its idle passes have run.
        uint8_t seen_a = 0;
        uint8_t seen_b = 0;
        int calls = 0;
        platform::headless_set_idle_hook([&] {
            // Sampling on the third idle call lets the program's own idle passes run first; the
            // pushed key then ends ui_getkey's wait.
            if (++calls == 3) {
                seen_a = platform::bda_read(0x90);
                seen_b = platform::bda_read(0x91);
                platform::headless_push_keys("x");
            }
        });
        EXPECT_EQ(ui_getkey(), 'x');
        platform::headless_set_idle_hook(nullptr);
        EXPECT_EQ(seen_a, c.expected_a);
        EXPECT_EQ(seen_b, c.expected_b);
    }
}

TEST_F(OptionsMenuTest, ReleaseGivesTheDrivesBackToTheMachine)
{
    setenv("QUILLON_FDA", (dir.path / "absent.img").string().c_str(), 1);
    setenv("QUILLON_FDB", (dir.path / "absent.img").string().c_str(), 1);
    saved_media_state = 0x15;
    // release_diskettes always goes back to the external service, but it restores
    // saved_media_state only into the byte of the work drive; with an image work disk both bytes
    // keep 0x54.
    for (uint16_t kind : {kDiskDriveA, kDiskDriveB, kDiskImage}) {
        SCOPED_TRACE(kind);
        bios_type = kBiosInternal;
        work_disk.kind = kind;
        platform::bda_write(0x90, 0x54);
        platform::bda_write(0x91, 0x54);
        release_diskettes();
        EXPECT_EQ(bios_type, kBiosExternal);
        EXPECT_EQ(platform::bda_read(0x90), kind == kDiskDriveA ? 0x15 : 0x54);
        EXPECT_EQ(platform::bda_read(0x91), kind == kDiskDriveB ? 0x15 : 0x54);
    }
    unsetenv("QUILLON_FDB");
}

}  // namespace
