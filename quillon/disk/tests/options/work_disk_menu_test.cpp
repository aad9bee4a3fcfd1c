// The work disk menu and the RT panel load: the menu's keys, floppies and
// image files chosen, ESC giving back the disk in use before, and the
// Retry/Abort loop around the directory load.
#include <cstdlib>
#include <filesystem>

#include "platform/diskette.h"
#include "platform/headless.h"
#include "platform/keyboard.h"
#include "quillon/disk/drive_params.h"
#include "quillon/disk/tests/disk_test_support.h"
#include "quillon/disk/tests/options/options_fixture.h"
#include "quillon/disk/work_disk.h"
#include "quillon/disk/work_disk_menu.h"
#include "quillon/rt11/rt_directory.h"
#include "uikit/dialogs.h"
#include "uikit/screen.h"

namespace {

using WorkDiskMenuTest = OptionsTest;

const std::string kUp = scan_key(platform::kScanUp);
const std::string kDown = scan_key(platform::kScanDown);
const std::string kHome = scan_key(platform::kScanHome);
const std::string kEnd = scan_key(platform::kScanEnd);

// A volume of `blocks` blocks with two files and a free area.
TestVolume small_volume(uint32_t blocks)
{
    TestVolume volume;
    volume.segments = {segment({file("SWAP.SYS", 20), file("DATA.DAT", 7), free_area(static_cast<uint16_t>(blocks - 14 - 27))})};
    volume.image_blocks = blocks;
    return volume;
}

// B: as the work disk, with a geometry of its own that a wrong choice
// would change.
void use_drive_b()
{
    drive_params[1] = {80, 1, 9, kLayoutInterleaved};
    work_disk.kind = kDiskDriveB;
    disk_use_drive(1);
}

void expect_drive_b_kept()
{
    EXPECT_EQ(work_disk.kind, kDiskDriveB);
    EXPECT_EQ(work_disk.tracks, 80);
    EXPECT_EQ(work_disk.heads, 1);
    EXPECT_EQ(work_disk.sectors, 9);
    EXPECT_EQ(work_disk.layout, kLayoutInterleaved);
    EXPECT_EQ(work_disk.disk_blocks, 720);
    EXPECT_EQ(work_disk.volume_blocks, 720);
}

struct KeyCase {
    const char* what;
    std::string keys;  // ending on Enter
    uint16_t kind;     // the drive chosen
};

TEST_F(WorkDiskMenuTest, CursorKeysMoveAndWrapAndEnterTakesTheDrive)
{
    const KeyCase cases[] = {
        {"Enter on the first item", "\r", kDiskDriveA},
        {"Down", kDown + "\r", kDiskDriveB},
        {"Up from the first wraps to the last, Up again", kUp + kUp + kUp + "\r", kDiskDriveB},
        {"Down from the last wraps to the first", kEnd + kDown + kDown + "\r", kDiskDriveB},
        {"Home", kDown + kDown + kHome + "\r", kDiskDriveA},
        {"End, Up, Up", kEnd + kUp + kUp + kUp + "\r", kDiskDriveA},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.what);
        work_disk = WorkDisk{};
        work_disk.kind = kDiskImage;
        platform::headless_push_keys(c.keys);
        work_disk_menu();
        EXPECT_EQ(work_disk.kind, c.kind);
        EXPECT_EQ(platform::headless_keys_pending(), 0u);
    }
}

TEST_F(WorkDiskMenuTest, OtherKeysBuzz)
{
    const int before = platform::headless_beep_count();
    platform::headless_push_keys("x" + scan_key(platform::kScanF1) + " " + scan_key(platform::kScanLeft) + "\r");
    work_disk_menu();
    EXPECT_EQ(platform::headless_beep_count() - before, 4);
    EXPECT_EQ(work_disk.kind, kDiskDriveA);
}

TEST_F(WorkDiskMenuTest, TheWindowShowsItsItemsAndGoesAway)
{
    const std::string before = platform::headless_screen_text();
    // Column 14, rows 10 to 15: the title on the top frame, the items at
    // column 16 of rows 11 to 14.
    std::vector<std::string> rows;
    uint8_t first_attr = 0;
    uint8_t second_attr = 0;
    DialogScript script({{"-SetOpt-", kDown + "\x1b", [&] {
        for (int row = 10; row <= 14; ++row)
            rows.push_back(screen_text(row, 16, 23));
        first_attr = platform::headless_attr(15, 10);
        second_attr = platform::headless_attr(15, 11);
    }}});
    work_disk_menu();
    ASSERT_EQ(script.done(), 1u);
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_NE(rows[0].find("Drive"), std::string::npos);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(rows[static_cast<std::size_t>(i) + 1], kWorkDiskItems[i]);
    EXPECT_EQ(first_attr, attr_selected());
    EXPECT_EQ(second_attr, attr_dialog());
    EXPECT_EQ(platform::headless_screen_text(), before);
}

TEST_F(WorkDiskMenuTest, ChoosingADriveCopiesItsParameters)
{
    drive_params[1] = {77, 1, 9, kLayoutInterleaved};
    work_disk.base_block = 40;  // a logical disk was mounted
    work_disk.volume_blocks = 30;
    platform::headless_push_keys(kDown + "\r");
    work_disk_menu();
    EXPECT_EQ(work_disk.kind, kDiskDriveB);
    expect_work_disk_geometry({77, 1, 9, kLayoutInterleaved});
}

TEST_F(WorkDiskMenuTest, EscGivesBackTheDiskInUse)
{
    use_drive_b();
    platform::headless_push_keys(kEnd + kUp + "\x1b");
    work_disk_menu();
    expect_drive_b_kept();
}

TEST_F(WorkDiskMenuTest, AnImageFileIsOpenedByName)
{
    write_volume_file(small_volume(300), dir.path / "work.dsk");
    work_disk.base_block = 40;
    // A DOS-style name, in capitals: the temporary folder is drive D:.
    const std::string dos_name = "D:\\WORK.DSK";
    platform::headless_push_keys(kDown + kDown + "\r" + dos_name + "\r");
    work_disk_menu();
    EXPECT_EQ(work_disk.kind, kDiskImage);
    EXPECT_EQ(work_disk.image_name, dos_name);
    EXPECT_NE(work_disk.image_handle, platform::kNoFile);
    EXPECT_EQ(work_disk.disk_blocks, 300);
    EXPECT_EQ(work_disk.volume_blocks, 300);
    EXPECT_EQ(work_disk.base_block, 0);

    // Another drive: the image is closed.
    platform::headless_push_keys("\r");
    work_disk_menu();
    EXPECT_EQ(work_disk.kind, kDiskDriveA);
    EXPECT_EQ(work_disk.image_handle, platform::kNoFile);
}

// A path longer than the input field: typed in full, the field scrolling
// along, and opened.
TEST_F(WorkDiskMenuTest, AnImageFileIsOpenedByALongPath)
{
    std::filesystem::path folder = dir.path;
    for (int level = 0; level < 6; ++level)
        folder /= "a folder whose name alone is longer than the field " + std::to_string(level);
    std::filesystem::create_directories(folder);
    const std::string name = (folder / "work.dsk").string();
    ASSERT_GT(name.size(), 300u);
    write_volume_file(small_volume(300), folder / "work.dsk");
    std::string field;
    DialogScript script({
        {"Enter file name", name, nullptr},
        // The field shows the end of what was typed.
        {"work.dsk", "\r", [&] { field = screen_text(16, 5, 34); }},
    });
    platform::headless_push_keys(kDown + kDown + "\r");
    work_disk_menu();
    EXPECT_EQ(script.done(), 2u);
    EXPECT_EQ(work_disk.kind, kDiskImage);
    EXPECT_EQ(work_disk.image_name, name);
    EXPECT_NE(work_disk.image_handle, platform::kNoFile);
    EXPECT_EQ(work_disk.disk_blocks, 300);
    EXPECT_EQ(field, name.substr(name.size() - 30));
}

TEST_F(WorkDiskMenuTest, EscAfterAFailedImageOpenGivesBackTheDiskInUse)
{
    use_drive_b();
    const std::string missing = "none.dsk";
    DialogScript script({
        {"Enter file name", missing + "\r", nullptr},
        {"Can't open RT-11 disk-image file", "\x1b", nullptr},
        {"-SetOpt-", "\x1b", [] { EXPECT_EQ(work_disk.kind, kDiskImage); }},
    });
    platform::headless_push_keys(kDown + kDown + "\r");
    work_disk_menu();
    EXPECT_EQ(script.done(), 3u);
    expect_drive_b_kept();
    EXPECT_EQ(work_disk.image_handle, platform::kNoFile);
}

TEST_F(WorkDiskMenuTest, RetryGoesBackToTheNameAndEscInTheInputStaysInTheMenu)
{
    use_drive_b();
    const std::filesystem::path image = dir.path / "late.dsk";
    const std::string name = "late.dsk";
    DialogScript script({
        {"Enter file name", name + "\r", nullptr},
        // The file appears while the box is up; Retry takes the name again.
        {"Can't open RT-11 disk-image file", "\r", [&] { write_volume_file(small_volume(200), image); }},
        {"Enter file name", "\r", nullptr},
    });
    platform::headless_push_keys(kDown + kDown + "\r");
    work_disk_menu();
    EXPECT_EQ(script.done(), 3u);
    EXPECT_EQ(work_disk.kind, kDiskImage);
    EXPECT_EQ(work_disk.disk_blocks, 200);

    // ESC in the input line empties the name; the menu goes on, and ESC
    // there gives back the image.
    platform::headless_push_keys(kDown + kDown + "\r" + "\x1b" + "\x1b");
    work_disk_menu();
    EXPECT_EQ(work_disk.kind, kDiskImage);
    EXPECT_EQ(work_disk.image_name, "");
    EXPECT_NE(work_disk.image_handle, platform::kNoFile);
    EXPECT_EQ(work_disk.disk_blocks, 200);
}

TEST_F(WorkDiskMenuTest, ADirectoryOrAPipeIsNoImage)
{
    std::filesystem::create_directory(dir.path / "folder.dsk");
    const std::filesystem::path pipe = dir.path / "pipe.dsk";
    ASSERT_EQ(std::system(("mkfifo '" + pipe.string() + "'").c_str()), 0);
    for (const char* name : {"folder.dsk", "pipe.dsk", "./pipe.dsk", "D:\\PIPE.DSK"}) {
        SCOPED_TRACE(name);
        use_drive_b();
        DialogScript script({
            {"Enter file name", std::string(name) + "\r", nullptr},
            {"Can't open RT-11 disk-image file", "\x1b", nullptr},
            {"-SetOpt-", "\x1b", nullptr},
        });
        platform::headless_push_keys(kDown + kDown + "\r");
        work_disk_menu();
        EXPECT_EQ(script.done(), 3u);
        expect_drive_b_kept();
    }
}

TEST_F(WorkDiskMenuTest, SetOptRunsTheOptionsForDriveAAndEscGivesBackTheDisk)
{
    use_drive_b();
    uint16_t kind_in_options = 99;
    DialogScript script({
        {" RT-11 disk options ", "\x1b", [&] { kind_in_options = work_disk.kind; }},
        {"-SetOpt-", "\x1b", [] { EXPECT_EQ(work_disk.kind, kDiskDriveA); }},
    });
    platform::headless_push_keys(kEnd + "\r");
    work_disk_menu();
    EXPECT_EQ(script.done(), 2u);
    EXPECT_EQ(kind_in_options, kDiskDriveA);
    expect_drive_b_kept();
}

TEST_F(WorkDiskMenuTest, AnImageGivenBackAfterRestoreOptionsKeepsItsOwnSize)
{
    const std::filesystem::path image = dir.path / "big.dsk";
    write_volume_file(small_volume(2000), image);
    ASSERT_EQ(use_image_file(image), 0);
    work_disk.base_block = 30;  // a logical disk mounted inside it
    work_disk.volume_blocks = 100;
    // "Restore options" (eleventh item) puts drive A:'s 1600 blocks in
    // place; ESC twice leaves both menus.
    std::string to_restore;
    for (int i = 0; i < 10; ++i)
        to_restore += kDown;
    DialogScript script({
        {" RT-11 disk options ", to_restore + "\r" + "\x1b", nullptr},
        {"-SetOpt-", "\x1b", nullptr},
    });
    platform::headless_push_keys(kEnd + "\r");
    work_disk_menu();
    EXPECT_EQ(script.done(), 2u);
    EXPECT_EQ(work_disk.kind, kDiskImage);
    EXPECT_EQ(work_disk.disk_blocks, 2000);
    EXPECT_EQ(work_disk.volume_blocks, 2000);
    EXPECT_EQ(work_disk.base_block, 0);
    std::array<uint8_t, 512> block{};
    EXPECT_EQ(disk_read_blocks(1999, 1, block), 0);
}

TEST_F(WorkDiskMenuTest, ChooseWorkDiskWithTheMenuLoadsThePanel)
{
    write_volume_file(small_volume(300), dir.path / "w.dsk");
    std::string prompt_row;
    DialogScript script({{"-SetOpt-", kDown + kDown + "\r" + "w.dsk\r",
                          [&] { prompt_row = screen_text(25, 1, 80); }}});
    int16_t count = 99;
    choose_work_disk(count, 1);
    ASSERT_EQ(script.done(), 1u);
    EXPECT_EQ(prompt_row.find(kWorkDiskPrompt), 19u);
    EXPECT_EQ(count, 3);
    EXPECT_EQ(rt_panel.line_count, 3);
    EXPECT_EQ(screen_text(23, 3, 2 + static_cast<int>(rt_panel.summary.size())), rt_panel.summary);
    EXPECT_NE(rt_panel.summary.find("2 File(s)"), std::string::npos);
}

TEST_F(WorkDiskMenuTest, AFailedLoadIsRetriedUntilItReads)
{
    const std::filesystem::path image = dir.path / "bad.dsk";
    write_whole_file(image, std::vector<uint8_t>(20 * 512, 0));
    ASSERT_EQ(use_image_file(image), 0);
    DialogScript script({{"[ Retry ]", "\r", [&] {
        disk_close_image();
        write_volume_file(small_volume(300), image);
        ASSERT_EQ(use_image_file(image), 0);
    }}});
    int16_t count = 99;
    choose_work_disk(count, 0);
    EXPECT_EQ(script.done(), 1u);
    EXPECT_EQ(count, 3);
}

TEST_F(WorkDiskMenuTest, AbortLeavesTheCountAtMinusOneAndTheSummaryBlank)
{
    const std::filesystem::path image = dir.path / "bad.dsk";
    write_whole_file(image, std::vector<uint8_t>(20 * 512, 0));
    ASSERT_EQ(use_image_file(image), 0);
    put_text_raw(1, 22, "OLD SUMMARY TEXT", 0x1E);
    DialogScript script({{"[ Retry ]", "\x1b", nullptr}});
    int16_t count = 5;
    choose_work_disk(count, 0);
    EXPECT_EQ(script.done(), 1u);
    EXPECT_EQ(count, -1);
    EXPECT_EQ(screen_text(23, 2, 38), std::string(37, ' '));
    EXPECT_EQ(platform::headless_attr(1, 22), make_attr(colour_scheme.black, colour_scheme.panel_bg));
}

TEST_F(WorkDiskMenuTest, RetryLoadsAgainWithoutAnotherReset)
{
    // Drive A: is mapped to a floppy image that is not there yet.  The
    // diskette service looks for its medium again only at a reset, so the
    // floppy put in while the box is up is seen by a reset and never by a
    // retry alone.
    const std::filesystem::path floppy = dir.path / "floppy.img";
    setenv("QUILLON_FDA", (floppy.string() + ":80,2,10").c_str(), 1);
    platform::diskette_close_all();
    work_disk.kind = kDiskDriveA;
    disk_use_drive(0);
    DialogScript script({
        {"[ Retry ]", "\r", [&] { write_volume_file(small_volume(1600), floppy); }},
        {"[ Retry ]", "\x1b", nullptr},
    });
    int16_t count = 5;
    choose_work_disk(count, 0);
    EXPECT_EQ(script.done(), 2u);
    EXPECT_EQ(count, -1);
    platform::headless_set_idle_hook(nullptr);

    // The next refresh resets the drive and finds the floppy.
    choose_work_disk(count, 0);
    EXPECT_EQ(count, 3);
}

}  // namespace
