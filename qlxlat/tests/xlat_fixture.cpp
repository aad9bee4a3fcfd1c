#include "xlat_fixture.h"

#include <fstream>
#include <iterator>
#include <random>

#include "platform/headless.h"

namespace fs = std::filesystem;

namespace {

// The file window is 60 wide, centred, at row 10: its bar (window row 3,
// columns 6-55) is screen row 12, columns 16-65 (1-based).
constexpr int kBarRow0 = 11;
constexpr int kBarFirstColumn0 = 15;

}  // namespace

void XlatFixture::SetUp()
{
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dir = fs::temp_directory_path() /
          (std::string("qlxlat-") + info->name() + "-" + std::to_string(std::random_device{}()));
    fs::create_directories(dir);
    platform::headless_open();
    run.screen.on = true;
    run.temp_seed = 1;
}

void XlatFixture::TearDown()
{
    platform::headless_set_idle_hook(nullptr);
    std::error_code ec;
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
    for (uint8_t ch : bar_row_at_wait)
        cells += (ch == 0xDB);
    return cells;
}

int XlatFixture::run_words(const std::vector<std::string>& words)
{
    int polls = 0;
    platform::headless_set_idle_hook([this, &polls] {
        const std::string screen = platform::headless_screen_text();
        if (screen.find("Message window") == std::string::npos &&
            screen.find("Press any key...") == std::string::npos) {
            // a key poll during a conversion: the first one comes before
            // the first bar cell, the second after it
            if (++polls == 2)
                screen_at_poll = screen;
            return;
        }
        screen_at_wait = screen;
        bar_row_at_wait.clear();
        for (int c = 0; c < xlat::kBarCells; ++c)
            bar_row_at_wait.push_back(platform::headless_char(kBarFirstColumn0 + c, kBarRow0));
        ++waits;
        platform::headless_push_keys("\r");
    });
    const int status = xlat::xlat_program(words, run);
    platform::headless_set_idle_hook(nullptr);
    return status;
}
