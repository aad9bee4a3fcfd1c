#include "dospanel_fixture.h"

#include <cstdlib>
#include <fstream>
#include <random>

#include "platform/cp866.h"
#include "platform/drives.h"
#include "platform/files.h"
#include "platform/headless.h"
#include "quillon/disk/error_code.h"
#include "quillon/dospanel/dos_panel.h"
#include "quillon/rt11/rt_directory.h"
#include "uikit/screen.h"

namespace fs = std::filesystem;

uint16_t dos_date_word(const DosDate& date)
{
    return static_cast<uint16_t>((date.year - 1980) << 9 | date.month << 5 | date.day);
}

void DosPanelTest::SetUp()
{
    old_cwd_ = fs::current_path();
    std::random_device random;
    root_ = fs::temp_directory_path() / ("qldospanel." + std::to_string(random()) + std::to_string(random()));
    ASSERT_TRUE(fs::create_directory(root_));
    root_ = fs::canonical(root_);
    fs::current_path(root_);
    setenv("QUILLON_DRIVES", ("D=" + root_.string()).c_str(), 1);
    platform::drives_reset();
    ASSERT_EQ(platform::select_drive(3), 0);

    platform::headless_open(3);
    colour_scheme = kColourScheme;
    video = VideoState{};
    video_init();
    key_wait = KeyWait{};

    dos_panel = DosPanel{};
    rt_panel = RtPanel{};
    error_code = kErrNone;
}

void DosPanelTest::TearDown()
{
    platform::headless_set_idle_hook(nullptr);
    fs::current_path(old_cwd_);
    unsetenv("QUILLON_DRIVES");
    platform::drives_reset();
    std::error_code ignored;
    // Read-only files must be writable again for the removal of their
    // directory to go through on every file system.
    for (const auto& item : fs::recursive_directory_iterator(root_, ignored))
        fs::permissions(item.path(), fs::perms::owner_all, fs::perm_options::add, ignored);
    fs::remove_all(root_, ignored);
}

void DosPanelTest::make_file(const std::string& name, std::size_t size, const DosDate& date,
                             bool read_only) const
{
    {
        std::ofstream out(path(name), std::ios::binary);
        out << std::string(size, 'x');
        ASSERT_TRUE(out.good()) << name;
    }
    const platform::FileHandle file = platform::file_open(path(name).string(), platform::OpenMode::read_write);
    ASSERT_NE(file, platform::kNoFile) << name;
    EXPECT_EQ(platform::file_set_time(file, dos_date_word(date), 12 << 11), 0);
    platform::file_close(file);
    if (read_only)
        fs::permissions(path(name), fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                        fs::perm_options::remove);
}

void DosPanelTest::make_dir(const std::string& name, const DosDate& date) const
{
    ASSERT_TRUE(fs::create_directory(path(name))) << name;
    // The directory takes the time of a file given that date.
    const fs::path stamp = root_ / ".stamp";
    make_file(".stamp", 0, date);
    fs::last_write_time(path(name), fs::last_write_time(stamp));
    fs::remove(stamp);
}

void DosPanelTest::enter(const std::string& relative) const
{
    ASSERT_EQ(platform::change_directory(path(relative).string()), 0) << relative;
}

std::string screen_picture(int left, int top, int right, int bottom)
{
    std::string out;
    for (int row = top; row <= bottom; ++row) {
        std::string bytes;
        for (int column = left; column <= right; ++column)
            bytes += static_cast<char>(platform::headless_char(column - 1, row - 1));
        if (row > top)
            out += '\n';
        out += platform::cp866_to_utf8(bytes);
    }
    return out;
}

std::string scan_key(uint8_t code) { return std::string(1, '\0') + static_cast<char>(code); }
