// The buzz on a terminal: its bell.  The rising three-step buzz of the PC
// speaker is one short signal here, so ui_beep rings once rather than three
// times in a row.
#include "uikit/beep.h"

#include "platform/video.h"

void ui_beep() {
    platform::speaker_beep();
}

void speaker_buzz(int cycles, int low_ms, int high_ms) {
    (void)low_ms;
    (void)high_ms;
    if (cycles > 0) {
        platform::speaker_beep();
    }
}
