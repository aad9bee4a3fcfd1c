// Shared ground for the tests of the Volume menu: the writers' scratch
// image and DOS folder, a fresh selection, and a script of the dialogs
// to come, each answered once it is on the screen, with a look at the
// screen at that moment.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "quillon/rt11/tests/writers_fixture.h"

// The keys that choose item `item` of the Volume menu (0 Rename, 1 Protect,
// 2 Unprotect, 3 Squeeze, 4 Check).
std::string volume_item(int item);

inline constexpr int kRenameItem = 0;
inline constexpr int kProtectItem = 1;
inline constexpr int kUnprotectItem = 2;
inline constexpr int kSqueezeItem = 3;
inline constexpr int kCheckItem = 4;

class VolumeMenuTest : public WritersTest {
protected:
    void SetUp() override;

    // When the screen shows `seen` while the program waits for a key,
    // `look` (if any) runs and then `keys` are typed; the steps come in
    // order, each once.
    struct Step {
        std::string seen;
        std::string keys;
        std::function<void()> look = {};
    };
    void script(std::vector<Step> steps);
    // How many steps were taken.
    std::size_t steps_taken() const { return *taken_; }

    // The menu over the panel's lines, the cursor on line `current`.
    int run_menu(int current);

    std::shared_ptr<std::size_t> taken_ = std::make_shared<std::size_t>(0);
};

// A file entry holding its own bytes (`seed` makes them differ).
TestEntry with_data(TestEntry entry, uint8_t seed);
// The image's bytes outside the directory segments (blocks 6 .. 6 + 2 *
// `segments`): what no change of an entry may touch.
std::vector<uint8_t> outside_directory(const std::vector<uint8_t>& image, int segments);
