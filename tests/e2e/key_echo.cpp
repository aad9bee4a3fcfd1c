// key-echo: a helper for the end-to-end tests.  It opens the terminal
// through the platform layer and shows every key it reads as its bytes in
// hex, "[41]" for a plain key and "[00 3B]" for an extended one, so a test
// can send real terminal keys and read back what the program received.
// The key 'q' ends it.
#include <cstdio>
#include <string>

#include "platform/console.h"
#include "platform/keyboard.h"
#include "platform/video.h"

namespace {

// The longest one sleep of the key wait lasts; a key ends it at once.
constexpr int kIdleWaitMs = 60000;

void put_line(int row, const std::string& text) {
    uint8_t* cells = platform::video_memory() + row * platform::kScreenColumns * 2;
    for (int column = 0; column < platform::kScreenColumns; ++column) {
        const std::size_t i = static_cast<std::size_t>(column);
        cells[column * 2] = static_cast<uint8_t>(i < text.size() ? text[i] : ' ');
        cells[column * 2 + 1] = 0x07;
    }
}

std::string hex(uint8_t byte) {
    char text[3];
    std::snprintf(text, sizeof text, "%02X", byte);
    return text;
}

}  // namespace

int main() {
    if (platform::console_open_terminal() != 0) return 1;
    put_line(1, "key-echo ready: q ends");
    std::string keys;
    for (;;) {
        while (!platform::key_available(kIdleWaitMs)) {
        }
        const uint8_t key = platform::key_read();
        keys += key == 0 ? "[00 " + hex(platform::key_read()) + "]" : "[" + hex(key) + "]";
        for (int row = 0; row < 20; ++row) {
            const std::size_t at = static_cast<std::size_t>(row) * 80;
            put_line(3 + row, at < keys.size() ? keys.substr(at, 80) : std::string());
        }
        if (key == 'q') break;
    }
    platform::console_close();
    return 0;
}
