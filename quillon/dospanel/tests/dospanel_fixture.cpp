/*
 * Prepares each DOS panel test and builds its files. SetUp maps the scratch directory as a drive,
 * opens a headless screen, and resets both global panels and the error code. The helpers write
 * files and directories into the scratch root and stamp them with DOS date words. make_dir creates
 * a temporary file through make_file and copies that file's timestamp.
 */
#include "dospanel_fixture.h"

#include <fstream>

#include "platform/drives.h"
#include "platform/files.h"
#include "platform/headless.h"
#include "quillon/disk/error_code.h"
#include "quillon/dospanel/dos_panel.h"
#include "quillon/rt11/rt_directory.h"

namespace fs = std::filesystem;

uint16_t dos_date_word(const DosDate& date)
{
    // DOS packs years since 1980 into bits 9–15, the month into bits 5–8 and the day into bits
    // 0–4, so 1990-03-15 gives 10<<9 | 3<<5 | 15 = 5231.
    return static_cast<uint16_t>((date.year - 1980) << 9 | date.month << 5 | date.day);
}

void DosPanelTest::SetUp()
{
    ASSERT_EQ(drive_.map(scratch_.path), 0);
    open_headless_screen();

    dos_panel = DosPanel{};
    rt_panel = RtPanel{};
    error_code = kErrNone;
}

void DosPanelTest::TearDown()
{
    platform::headless_set_idle_hook(nullptr);
}

void DosPanelTest::make_file(const std::string& name, std::size_t size, const DosDate& date,
                             bool read_only) const
{
    {
        // The inner scope closes the stream before the time is set, so the write cannot restamp
        // the file afterwards.
        std::ofstream out(path(name), std::ios::binary);
        out << std::string(size, 'x');
        ASSERT_TRUE(out.good()) << name;
    }
    const platform::FileHandle file = platform::file_open(path(name).string(), platform::OpenMode::read_write);
    ASSERT_NE(file, platform::kNoFile) << name;
    // 12 << 11 is the DOS time word for 12:00:00, with hours held in bits 11–15.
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
    const fs::path stamp = path(".stamp");
    make_file(".stamp", 0, date);
    fs::last_write_time(path(name), fs::last_write_time(stamp));
    fs::remove(stamp);
}

void DosPanelTest::enter(const std::string& relative) const
{
    ASSERT_EQ(platform::change_directory(path(relative).string()), 0) << relative;
}
