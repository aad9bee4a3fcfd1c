/*
 * Gives each test its own scratch directory and a headless screen, and drives xlat_program while
 * an idle hook answers each waiting window with Enter. The hook copies the screen text and the
 * video cells at the second key poll of a conversion and again at each waiting window. bar_cells
 * and the tests then read those copies. A copy holds two bytes per cell, the character and then
 * the attribute, row by row.
 */
#include "xlat_fixture.h"

#include <fstream>
#include <iterator>
#include <random>

#include "platform/headless.h"
#include "platform/video.h"

namespace fs = std::filesystem;

namespace {

// The file window is 60 wide, centred, at row 10: its bar (window row 3,
// columns 6-55) is screen row 12, columns 16-65 (1-based).
constexpr int kBarRow0 = 11;
// These are the 0-based forms of row 12 and column 16.
constexpr int kBarFirstColumn0 = 15;

}  // namespace

void XlatFixture::SetUp()
{
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // The random suffix keeps two runs of the same test from sharing a directory.
    dir = fs::temp_directory_path() /
          (std::string("qlxlat-") + info->name() + "-" + std::to_string(std::random_device{}()));
    fs::create_directories(dir);
    platform::headless_open();
    // With the screen on, the run draws its windows and waits for a key.
    run.screen.on = true;
    // A fixed seed makes the temporary-file names predictable; a test may set its own seed before
    // running.
    run.temp_seed = 1;
}

void XlatFixture::TearDown()
{
    // The hook may capture the fixture, so it is cleared before the fixture goes away.
    platform::headless_set_idle_hook(nullptr);
    std::error_code ec;
    // The error_code form keeps a failed cleanup from throwing out of TearDown.
    fs::remove_all(dir, ec);
}

void XlatFixture::write(const std::string& name, const std::string& bytes) const
{
    std::ofstream out(dir / name, std::ios::binary);
    out << bytes;
}

std::string XlatFixture::read(const std::string& name) const
{
    std::ifstream in(dir / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::set<std::string> XlatFixture::names() const
{
    std::set<std::string> result;
    for (const auto& entry : fs::directory_iterator(dir))
        result.insert(entry.path().filename().string());
    return result;
}

int XlatFixture::bar_cells() const
{
    int cells = 0;
    for (int c = 0; c < xlat::kBarCells; ++c)
        cells += (char_at(cells_at_wait, kBarFirstColumn0 + c, kBarRow0) == 0xDB);
    return cells;
}

uint8_t XlatFixture::char_at(const std::vector<uint8_t>& cells, int column, int row)
{
    const std::size_t at = static_cast<std::size_t>(row * platform::kScreenColumns + column) * 2;
    // A cell outside the copy reads as 0, so when no window waited the copy is empty and bar_cells
    // gives 0.
    return at < cells.size() ? cells[at] : 0;
}

uint8_t XlatFixture::attr_at(const std::vector<uint8_t>& cells, int column, int row)
{
    const std::size_t at = static_cast<std::size_t>(row * platform::kScreenColumns + column) * 2 + 1;
    return at < cells.size() ? cells[at] : 0;
}

int XlatFixture::run_words(const std::vector<std::string>& words)
{
    int polls = 0;
    platform::headless_set_idle_hook([this, &polls] {
        const std::string screen = platform::headless_screen_text();
        // The screen counts as waiting when it shows the message window or the "Press any key..."
        // prompt.
        if (screen.find("Message window") == std::string::npos &&
            screen.find("Press any key...") == std::string::npos) {
            // a key poll during a conversion: the first one comes before
            // the first bar cell, the second after it
            if (++polls == 2) {
                screen_at_poll = screen;
                cells_at_poll.assign(platform::video_memory(), platform::video_memory() + platform::kVideoBytes);
            }
            return;
        }
        screen_at_wait = screen;
        cells_at_wait.assign(platform::video_memory(), platform::video_memory() + platform::kVideoBytes);
        ++waits;
        // Enter is queued to answer the wait, so the run can go on to its end.
        platform::headless_push_keys("\r");
    });
    const int status = xlat::xlat_program(words, run);
    // The hook captures the local polls, so it is removed before run_words returns.
    platform::headless_set_idle_hook(nullptr);
    return status;
}
