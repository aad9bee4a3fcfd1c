// The RT panel while its screen is hidden (the terminal is too small and
// asks to be made larger): the delete key and the Enter that would confirm
// it reach nothing, whether the screen hid before the delete key or while
// its question waited, and the file stays, on the panel and in the image.
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "platform/headless.h"
#include "quillon/dospanel/panel_sort.h"
#include "quillon/rt11/rt_directory.h"
#include "quillon/shell/rt_panel_keys.h"
#include "shell_fixture.h"

namespace {

constexpr const char* kQuestion = "Delete file 'README.TXT'";

class HiddenScreen : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        use_image("demo.dsk", kDemoVolumeBlocks, demo_volume_items());
        image_ = image_bytes();
        ASSERT_FALSE(image_.empty());
        files_ = rt_count;
    }

    std::vector<char> image_bytes() const {
        std::ifstream in(path("demo.dsk"), std::ios::binary);
        return std::vector<char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    // Runs the RT panel's loop over `keys`.  Each time it waits with no key
    // queued, the next step runs (it may hide or show the screen, look at
    // it, or type); after the last one F10 ends the loop, and `last_view_`
    // keeps what the list showed then.
    void run_steps(const std::string& keys, const std::vector<std::function<void()>>& steps) {
        std::size_t next = 0;
        platform::headless_set_idle_hook([&] {
            if (next < steps.size()) {
                steps[next++]();
            } else if (next++ == steps.size()) {
                last_view_ = read_list(kPanelRt);
                platform::headless_push_scan(kF10);
            }
        });
        platform::headless_push_keys(keys);
        EXPECT_EQ(run_rt_panel(rt_count, dos_count), 0);
        platform::headless_set_idle_hook(nullptr);
        EXPECT_EQ(next, steps.size() + 1) << "the loop ended early";
    }

    // README.TXT is still there, under the cursor, and the image unchanged.
    void expect_nothing_deleted() {
        EXPECT_EQ(rt_count, files_);
        EXPECT_EQ(rt_panel.lines[0].display_name, "README.TXT");
        EXPECT_EQ(last_view_.cursor_row, 0);
        EXPECT_TRUE(image_bytes() == image_) << "the image was written";
        EXPECT_EQ(platform::headless_screen_text().find(kQuestion), std::string::npos);
    }

    std::vector<char> image_;
    int files_ = 0;
    ListView last_view_;
};

TEST_F(HiddenScreen, DeleteAndEnterTypedWhileHiddenDoNothing) {
    platform::headless_set_screen_hidden(true);
    run_steps(scan_key(kF8) + "\r", {
        [] { platform::headless_set_screen_hidden(false); },
    });
    expect_nothing_deleted();
}

TEST_F(HiddenScreen, EnterTypedWhenTheScreenHidesUnderTheQuestionDoesNotAnswerIt) {
    std::string during;
    run_steps(scan_key(kF8), {
        [] {
            // The question waits; the screen hides and Enter comes with it.
            platform::headless_set_screen_hidden(true);
            platform::headless_push_keys("\r");
        },
        [&] {
            during = platform::headless_screen_text();
            platform::headless_set_screen_hidden(false);
        },
        [] { platform::headless_push_keys("\x1b"); },
    });
    EXPECT_NE(during.find(kQuestion), std::string::npos) << during;
    expect_nothing_deleted();
}

}  // namespace
