/*
 * Sets up the tests that write an RT volume: a new DOS folder mapped as a drive, a headless
 * screen, and work disk, panel and error state reset. load() writes a TestVolume to the image
 * file, opens it and builds the panel's lines, and checked() and expect_volume_files() read the
 * file back with the separate volume checker. Dialogs are answered from the headless idle hook,
 * which replies() and watch_batch() each replace and TearDown clears. fail_writes() and
 * fail_blocks_from() put a failing device in front of the image device, and heal() empties the
 * plans it shares.
 */
#include "quillon/rt11/tests/writers_fixture.h"

#include <fstream>
#include <iterator>

#include "platform/files.h"
#include "platform/headless.h"
#include "quillon/disk/error_code.h"
#include "quillon/disk/work_disk.h"
#include "quillon/rt11/rt_directory.h"
#include "quillon/rt11/rt_lines.h"
#include "quillon/rt11/rt_sort.h"
#include "tests/support/headless_screen.h"

namespace fs = std::filesystem;

void WritersTest::SetUp()
{
    // create_directory returns false when the folder already exists, so files left over from
    // another run fail the setup instead of mixing in.
    ASSERT_TRUE(fs::create_directory(dos_));
    ASSERT_EQ(drive_.map(dos_), 0);
    open_headless_screen();
    work_disk = WorkDisk{};
    rt_panel = RtPanel{};
    error_code = kErrNone;
}

void WritersTest::TearDown()
{
    // The hook is cleared first so that no scripted answers reach the next test's screen.
    platform::headless_set_idle_hook(nullptr);
    disk_close_image();
}

int WritersTest::load(const TestVolume& volume)
{
    write_volume_file(volume, image());
    // Returns -100 when the image cannot be opened, and no lines are built.
    if (use_image_file(image()) != 0)
        return -100;
    return rt_build_lines();
}

int WritersTest::reload()
{
    return rt_build_lines();
}

VolumeCheck WritersTest::checked() const
{
    // A problem reported by the checker fails the calling test, but the check is still returned
    // for further asserts.
    VolumeCheck check = check_volume_file(image(), work_disk.volume_blocks);
    EXPECT_EQ(check.problem, "");
    return check;
}

void WritersTest::expect_volume_files(const std::map<std::string, std::vector<uint8_t>>& files) const
{
    const VolumeCheck check = checked();
    const std::vector<uint8_t> image_bytes = read_image(image());
    std::map<std::string, std::vector<uint8_t>> found;
    for (const CheckedEntry& entry : check.entries)
        if (entry.file)
            found[entry.name] = image_blocks(image_bytes, entry.start, entry.length);
    std::map<std::string, std::vector<uint8_t>> expected;
    for (const auto& [name, bytes] : files) {
        std::vector<uint8_t> padded = bytes;
        // Found bytes are whole blocks, so each expected file is zero-padded up: 1000 bytes become
        // 1024.
        padded.resize((bytes.size() + 511) / 512 * 512, 0);
        expected[name] = padded;
    }
    // The counts are compared so that an extra file on the volume fails even when every expected
    // file matches.
    EXPECT_EQ(found.size(), expected.size());
    for (const auto& [name, bytes] : expected) {
        const auto it = found.find(name);
        if (it == found.end())
            ADD_FAILURE() << name << " is not on the volume";
        else
            EXPECT_TRUE(it->second == bytes) << name << " holds other bytes";
    }
}

void WritersTest::make_dos_file(const std::string& name, const std::vector<uint8_t>& bytes, int year, int month,
                                int day) const
{
    {
        // The inner scope closes the stream, which flushes it, before the file is opened again to
        // set its date.
        std::ofstream out(dos(name), std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        ASSERT_TRUE(out.good()) << name;
    }
    const platform::FileHandle file = platform::file_open(dos(name).string(), platform::OpenMode::read_write);
    ASSERT_NE(file, platform::kNoFile) << name;
    EXPECT_EQ(platform::file_set_date_time(file, platform::DateTime{year, month, day, 12, 0, 0}), 0);
    platform::file_close(file);
}

std::vector<uint8_t> WritersTest::dos_bytes(const std::string& name) const
{
    std::ifstream in(dos(name), std::ios::binary);
    // A missing file gives an empty vector.
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WritersTest::answer(const std::string& keys)
{
    platform::headless_push_keys(keys);
}

void WritersTest::replies(std::vector<Reply> list)
{
    *replied_ = 0;
    // Unlike script(), this pushes the keys before counting the reply and has no look; the counter
    // is reset on each call.
    platform::headless_set_idle_hook([list = std::move(list), done = replied_]() {
        if (*done >= list.size())
            return;
        if (platform::headless_screen_text().find(list[*done].seen) == std::string::npos)
            return;
        platform::headless_push_keys(list[*done].keys);
        ++*done;
    });
}

std::shared_ptr<WritersTest::BatchWatch> WritersTest::watch_batch(std::vector<std::string> names)
{
    auto watch = std::make_shared<BatchWatch>();
    // Each idle records every name shown after a backslash, answers Yes to the first "file(s)
    // selected" only (the flag stops a repeat while the box stays up), and answers Yes to every
    // overwrite question, counting them.
    platform::headless_set_idle_hook([watch, names = std::move(names)]() {
        const std::string screen = platform::headless_screen_text();
        for (const std::string& name : names)
            if (screen.find("\\" + name) != std::string::npos)
                watch->shown.insert(name);
        if (!watch->confirmed && screen.find("file(s) selected") != std::string::npos) {
            watch->confirmed = true;
            platform::headless_push_keys(kYes);
        } else if (screen.find("File already exist; Overwrite?") != std::string::npos) {
            ++watch->overwrite_questions;
            platform::headless_push_keys(kYes);
        }
    });
    return watch;
}

namespace {

// The image's device behind a failing one; its plan, shared with the
// device, decides what fails.
std::shared_ptr<FailingPlan> put_failing_device_in_front()
{
    FailingDevice failing = failing_device(work_disk.image_device);
    // The current device is wrapped, so a second call stacks a new failing device on the first;
    // failing_ keeps each plan.
    work_disk.image_device = failing.device;
    return failing.plan;
}

}  // namespace

void WritersTest::fail_blocks_from(uint16_t block)
{
    failing_.push_back(put_failing_device_in_front());
    failing_.back()->reads_fail_from = block;
    failing_.back()->writes_fail_from = block;
}

void WritersTest::fail_writes()
{
    failing_.push_back(put_failing_device_in_front());
    failing_.back()->fail_write = 1;
    // On a read-only disk the block layer refuses writes itself, so the plan's failures would not
    // be reached.
    ASSERT_FALSE(work_disk.read_only);
}

void WritersTest::heal()
{
    // Only the plans are reset; the wrapping devices stay in place and now pass everything
    // through.
    for (const std::shared_ptr<FailingPlan>& plan : failing_)
        *plan = FailingPlan{};
}

std::vector<uint8_t> pattern(std::size_t size, uint8_t seed)
{
    std::vector<uint8_t> bytes(size);
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<uint8_t>((i + seed) % 251);
    return bytes;
}
