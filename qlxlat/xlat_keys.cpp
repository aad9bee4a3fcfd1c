// Key waits over the platform's console input.
#include "qlxlat/xlat_keys.h"

#include <cstdint>

#include "platform/keyboard.h"

namespace xlat {

namespace {

// The longest one sleep of a key wait lasts; a key or a break ends it at
// once, so this only bounds it.
constexpr int kIdleWaitMs = 60000;

// Set from the platform's break hook, which runs in the program's own flow
// (at a key poll), so a plain flag is enough.
bool break_seen = false;

int read_one_key()
{
    const uint8_t key = platform::key_read();
    if (key == 0)
        platform::key_read();  // the scan code of an extended key
    return key;
}

}  // namespace

void xlat_break_handler()
{
    break_seen = true;
}

bool xlat_break_requested()
{
    return break_seen;
}

void xlat_break_reset()
{
    break_seen = false;
}

int xlat_wait_key()
{
    // key_available sleeps until a key or a break comes (the recoder has
    // no clock to keep), and a break ends this wait.
    while (!platform::key_available(kIdleWaitMs)) {
        if (break_seen)
            return -1;
    }
    if (break_seen)
        return -1;
    return read_one_key();
}

bool xlat_stop_requested()
{
    if (platform::key_pressed() && read_one_key() == kKeyEscape)
        return true;
    return break_seen;
}

}  // namespace xlat
