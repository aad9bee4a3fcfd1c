#include "quillon/rt11/user_stop.h"

#include "platform/keyboard.h"
#include "uikit/dialogs.h"

namespace {

constexpr uint8_t kKeyEsc = 0x1B;

}  // namespace

bool rt_user_stop(StopPoll& poll)
{
    const auto now = std::chrono::steady_clock::now();
    if (poll.polled && now - poll.last < poll.interval)
        return false;
    poll.polled = true;
    poll.last = now;
    if (!platform::key_pressed())
        return false;
    const uint8_t key = platform::key_read();
    if (key == 0) {
        platform::key_read();
        return false;
    }
    if (key != kKeyEsc)
        return false;
    const bool stop = ui_ask(11, -1, poll.title, "   Stop this process?   ") == 0;
    // The question's box is gone; the caller's progress box is the viewport
    // the next progress text is drawn into.
    poll.last = std::chrono::steady_clock::now();
    return stop;
}
