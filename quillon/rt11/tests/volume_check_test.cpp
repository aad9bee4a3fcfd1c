// The Volume menu's Check: a read-only walk over the volume, its findings
// in a window that scrolls, errors told from warnings, and the repair of
// what needs no guess offered only where it would change something.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/file_lock.h"
#include "platform/files.h"
#include "platform/headless.h"
#include "quillon/disk/work_disk.h"
#include "quillon/rt11/rt_directory.h"
#include "quillon/rt11/tests/volume_menu_fixture.h"
#include "tests/support/headless_screen.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kScrollHint = "Scroll, ESC - close";
constexpr const char* kNoErrors = "The volume has no errors";
constexpr const char* kRepairQuestion = "Repair what needs no guessing?";

// `count` tentative files T0.T, T1.T, ... of one block, then K.K with its
// bytes: one warning for each tentative file.
TestVolume tentative_files(int count)
{
    std::vector<TestEntry> entries;
    for (int i = 0; i < count; ++i)
        entries.push_back(tentative("T" + std::to_string(i) + ".T", 1));
    entries.push_back(with_data(file("K.K", 2), 7));
    TestVolume volume;
    volume.segments = {segment(entries)};
    return volume;
}

// Whether the report window's text rows (screen rows 5 to 20) show `text`.
bool window_shows(const std::string& screen, const std::string& text)
{
    std::size_t row_start = 0;
    for (int row = 1; row <= 20; ++row) {
        const std::size_t end = screen.find('\n', row_start);
        const std::string line = screen.substr(row_start, end - row_start);
        if (row >= 5 && line.find(text) != std::string::npos)
            return true;
        row_start = end + 1;
    }
    return false;
}

// The character at the right frame of the window's first and last text
// rows: an arrow where more rows lie beyond.
std::pair<uint8_t, uint8_t> frame_marks()
{
    return {platform::headless_char(73, 4), platform::headless_char(73, 19)};
}

class VolumeCheckTest : public VolumeMenuTest {};

TEST_F(VolumeCheckTest, SoundVolumeGetsTheBoxAndNothingIsWritten)
{
    TestVolume volume;
    volume.segments = {segment({with_data(file("A.A", 3), 1), free_area(5), with_data(protected_file("B.B", 2), 2)}),
                       segment({with_data(file("C.C", 4), 3)})};
    ASSERT_EQ(load(volume), 4);
    const std::vector<uint8_t> before = read_image(image());
    std::string box;
    script({{"Volume", volume_item(kCheckItem)},
            {kNoErrors, kYes, [&] { box = platform::headless_screen_text(); }}});
    EXPECT_EQ(run_menu(0), 0);
    EXPECT_EQ(steps_taken(), 2u);
    EXPECT_NE(box.find(" Check "), std::string::npos) << box;
    EXPECT_EQ(read_image(image()), before);
}

// Twenty warnings of two rows each and their count take 41 rows: the
// window shows 16, and the keys move through the rest.
TEST_F(VolumeCheckTest, FindingsScrollThroughTheWindow)
{
    ASSERT_EQ(load(tentative_files(20)), 21);
    const std::vector<uint8_t> before = read_image(image());
    struct Look {
        std::string key;     // typed before the look
        const char* first;   // on the top row
        const char* hidden;  // on no row
        uint8_t above;       // the frame's mark at the first row
        uint8_t below;       // and at the last
    };
    const uint8_t frame = 0xBA;  // the double frame's vertical
    const char* kSecondHalf = "writing never finished";  // the second row of a warning
    const Look looks[] = {
        {"", "0 error(s), 20 warning(s)", "(T8.T)", frame, 0x19},
        {scan_key(0x50), "warning: segment 1 entry 1: is a tentative file (T0.T)", "warning(s)", 0x18, 0x19},
        {scan_key(0x4F), "entry 13: is a tentative file (T12.T)", "(T11.T)", 0x18, frame},
        {scan_key(0x50), "entry 13: is a tentative file (T12.T)", "(T11.T)", 0x18, frame},
        {scan_key(0x48), kSecondHalf, "(T10.T)", 0x18, 0x19},
        {scan_key(0x47), "0 error(s), 20 warning(s)", "(T8.T)", frame, 0x19},
        {scan_key(0x51), kSecondHalf, "(T6.T)", 0x18, 0x19},
        {scan_key(0x49), "0 error(s), 20 warning(s)", "(T8.T)", frame, 0x19},
    };
    std::vector<Step> steps = {{"Volume", volume_item(kCheckItem)}};
    std::vector<std::string> screens(std::size(looks));
    std::vector<std::pair<uint8_t, uint8_t>> marks(std::size(looks));
    for (std::size_t i = 0; i < std::size(looks); ++i) {
        const std::string next = i + 1 < std::size(looks) ? looks[i + 1].key : "\x1b";
        steps.push_back({kScrollHint, next, [&screens, &marks, i] {
                             screens[i] = platform::headless_screen_text();
                             marks[i] = frame_marks();
                         }});
    }
    steps.push_back({kRepairQuestion, kNo});
    script(steps);
    EXPECT_EQ(run_menu(0), 0);
    ASSERT_EQ(steps_taken(), steps.size());
    for (std::size_t i = 0; i < std::size(looks); ++i) {
        SCOPED_TRACE(i);
        const std::string& screen = screens[i];
        const std::size_t top_row = 4;
        std::size_t start = 0;
        for (std::size_t row = 0; row < top_row; ++row)
            start = screen.find('\n', start) + 1;
        const std::string top = screen.substr(start, screen.find('\n', start) - start);
        EXPECT_NE(top.find(looks[i].first), std::string::npos) << screen;
        EXPECT_FALSE(window_shows(screen, looks[i].hidden)) << screen;
        EXPECT_EQ(marks[i].first, looks[i].above);
        EXPECT_EQ(marks[i].second, looks[i].below);
    }
    // Nothing is repaired unless the user says so.
    EXPECT_EQ(read_image(image()), before);
}

// An error stands out from the warnings in its colour, and says so first.
TEST_F(VolumeCheckTest, ErrorsAreToldFromWarnings)
{
    TestVolume volume;
    volume.segments = {segment({with_status(0x0000, 2), tentative("T.T", 1), with_data(file("K.K", 2), 7)})};
    load(volume);  // the panel may refuse the directory; the check does not
    int error_attr = -1;
    int warning_attr = -1;
    std::string screen;
    script({{"Volume", volume_item(kCheckItem)},
            {kScrollHint, "\x1b", [&] {
                 screen = platform::headless_screen_text();
                 for (int row = 4; row < 20; ++row) {
                     const std::string text = platform::headless_row_text(row);
                     if (text.find("error: ") != std::string::npos)
                         error_attr = platform::headless_attr(8, row);
                     if (text.find("warning: ") != std::string::npos)
                         warning_attr = platform::headless_attr(8, row);
                 }
             }}});
    EXPECT_EQ(run_menu(0), 0);
    EXPECT_NE(screen.find("1 error(s), 1 warning(s)"), std::string::npos) << screen;
    ASSERT_NE(error_attr, -1) << screen;
    ASSERT_NE(warning_attr, -1) << screen;
    EXPECT_NE(error_attr, warning_attr);
    // Not a question: a volume with errors has its directory left alone.
    EXPECT_EQ(screen.find(kRepairQuestion), std::string::npos);
}

// A volume whose directory the panel cannot load is checked all the same:
// it is the one most in need of it.
TEST_F(VolumeCheckTest, CheckWorksWithoutLines)
{
    TestVolume volume;
    TestSegment first = segment({with_data(file("A.A", 2), 1)});
    first.next = 9;  // past the segments allotted
    volume.segments = {first};
    ASSERT_EQ(load(volume), -1);
    std::string screen;
    script({{"Volume", volume_item(kCheckItem)},
            {kScrollHint, "\x1b", [&] { screen = platform::headless_screen_text(); }}});
    EXPECT_EQ(run_menu(0), 0);
    EXPECT_EQ(steps_taken(), 2u);
    EXPECT_NE(screen.find("error: segment 1"), std::string::npos) << screen;
}

// The home block's checksum, a tentative file and two empty areas side by
// side: each is repaired, every file keeps its blocks and bytes, and the
// window lists what was done.
TEST_F(VolumeCheckTest, RepairMakesWhatNeedsNoGuessAndSaysSo)
{
    TestVolume volume;
    volume.segments = {segment({with_data(file("A.A", 3), 1), tentative("T.T", 2), free_area(4), free_area(1),
                                with_data(protected_file("B.B", 2), 2)})};
    write_volume_file(volume, image());
    {
        std::fstream out(image(), std::ios::binary | std::ios::in | std::ios::out);
        out.seekp(512 + 510);  // the checksum word's low byte
        out.put('\x55');
        ASSERT_TRUE(out.good());
    }
    ASSERT_EQ(use_image_file(image()), 0);
    ASSERT_EQ(reload(), 5);

    std::string repaired;
    script({{"Volume", volume_item(kCheckItem)},
            {kScrollHint, "\x1b"},
            {kRepairQuestion, kYes},
            {"repaired: ", "\x1b", [&] { repaired = platform::headless_screen_text(); }}});
    EXPECT_EQ(run_menu(0), 1);
    EXPECT_EQ(steps_taken(), 4u);
    EXPECT_NE(repaired.find("repaired: the home block's checksum"), std::string::npos) << repaired;
    EXPECT_NE(repaired.find("tentative file T.T"), std::string::npos) << repaired;
    EXPECT_NE(repaired.find("joined"), std::string::npos) << repaired;
    EXPECT_NE(repaired.find("0 error(s), 0 warning(s)"), std::string::npos) << repaired;

    EXPECT_EQ(listing(), "A.A 3@14\n- 7@17\nB.B 2@24 P\n");
    expect_volume_files({{"A.A", pattern(3 * 512, 1)}, {"B.B", pattern(2 * 512, 2)}});
    const std::vector<uint8_t> after = read_image(image());
    uint16_t sum = 0;
    for (std::size_t i = 512; i < 512 + 510; i += 2)
        sum = static_cast<uint16_t>(sum + after[i] + (after[i + 1] << 8));
    EXPECT_EQ(after[512 + 510] | (after[512 + 511] << 8), sum);

    // And the next check finds nothing.
    script({{"Volume", volume_item(kCheckItem)}, {kNoErrors, kYes}});
    EXPECT_EQ(run_menu(0), 0);
    EXPECT_EQ(steps_taken(), 2u);
}

TEST_F(VolumeCheckTest, DeclinedRepairWritesNothing)
{
    ASSERT_EQ(load(tentative_files(2)), 3);
    const std::vector<uint8_t> before = read_image(image());
    script({{"Volume", volume_item(kCheckItem)}, {kScrollHint, "\x1b"}, {kRepairQuestion, kNo}});
    EXPECT_EQ(run_menu(0), 0);
    EXPECT_EQ(steps_taken(), 3u);
    EXPECT_EQ(read_image(image()), before);
}

// The repair goes through the change guard: a lock another program holds
// refuses it, and a write that fails is reported; neither leaves a byte
// changed.
TEST_F(VolumeCheckTest, RepairThatCannotWriteLeavesTheImage)
{
    struct Case {
        const char* what;
        bool locked;
        const char* box;
    };
    const Case cases[] = {
        {"locked", true, "in use by another program"},
        {"failing writes", false, "RT: Disk writing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(load(tentative_files(2)), 3);
        const std::vector<uint8_t> before = read_image(image());
        platform::FileHandle other = platform::kNoFile;
        if (c.locked) {
            other = platform::file_open(image().string(), platform::OpenMode::read_write);
            ASSERT_EQ(platform::file_lock_exclusive(other), 0);
        } else {
            fail_writes();
        }
        script({{"Volume", volume_item(kCheckItem)}, {kScrollHint, "\x1b"}, {kRepairQuestion, kYes}, {c.box, kYes}});
        EXPECT_EQ(run_menu(0), 1);
        EXPECT_EQ(steps_taken(), 4u);
        EXPECT_EQ(read_image(image()), before);
        if (other != platform::kNoFile)
            platform::file_close(other);
        heal();
        disk_close_image();
    }
}

// No question where a repair would change nothing (a bad date is the
// user's to decide), nor on a disk that may not be written.
TEST_F(VolumeCheckTest, RepairIsOfferedOnlyWhereItWouldWrite)
{
    struct Case {
        const char* what;
        TestVolume volume;
        bool read_only;
    };
    TestVolume bad_date;
    bad_date.segments = {segment({with_data(file("A.A", 2, 0x3C25), 1)})};
    const Case cases[] = {
        {"a bad date", bad_date, false},
        {"a tentative file on a read-only image", tentative_files(1), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        write_volume_file(c.volume, image());
        if (c.read_only)
            fs::permissions(image(), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
        const std::vector<uint8_t> before = read_image(image());
        ASSERT_EQ(use_image_file(image()), 0);
        ASSERT_EQ(disk_is_read_only(), c.read_only);
        ASSERT_GE(reload(), 1);
        script({{"Volume", volume_item(kCheckItem)}, {kScrollHint, "\x1b"}, {kRepairQuestion, kNo}});
        EXPECT_EQ(run_menu(0), 0);
        EXPECT_EQ(steps_taken(), 2u);
        EXPECT_EQ(read_image(image()), before);
        fs::permissions(image(), fs::perms::owner_all);
        disk_close_image();
    }
}

}  // namespace
