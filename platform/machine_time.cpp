// The emulated clock and the delivery of the timer and diskette interrupts.
#include "platform/machine_time.h"

#include "platform/bios_interrupts.h"
#include "platform/dma_controller.h"
#include "platform/fdc_controller.h"
#include "platform/floppy_drive.h"

namespace platform {

namespace {

struct MachineClock {
    uint64_t now = 0;
    uint64_t next_tick = kTimerTickNanoseconds;
    uint64_t ticks_pending = 0;
    uint64_t ticks_delivered = 0;
    bool irq6_pending = false;
    bool interrupts_enabled = true;
    bool in_handler = false;
};

MachineClock clock_state;

// Runs the handlers of pending interrupts.  A handler that touches a port
// moves the clock again; the guard keeps it from nesting.
void deliver_interrupts() {
    if (!clock_state.interrupts_enabled || clock_state.in_handler) return;
    clock_state.in_handler = true;
    while (clock_state.ticks_pending > 0 || clock_state.irq6_pending) {
        if (clock_state.ticks_pending > 0) {
            --clock_state.ticks_pending;
            ++clock_state.ticks_delivered;
            bios_timer_interrupt();
        } else {
            clock_state.irq6_pending = false;
            bios_diskette_interrupt();
        }
    }
    clock_state.in_handler = false;
}

}  // namespace

void cpu_interrupts_off() { clock_state.interrupts_enabled = false; }

void cpu_interrupts_on() {
    clock_state.interrupts_enabled = true;
    deliver_interrupts();
}

bool cpu_interrupts_enabled() { return clock_state.interrupts_enabled; }

void cpu_spin() { machine_advance_ns(kSpinNanoseconds); }

uint64_t machine_now_ns() { return clock_state.now; }

void machine_advance_ns(uint64_t nanoseconds) {
    clock_state.now += nanoseconds;
    fdc_advance(clock_state.now);
    while (clock_state.now >= clock_state.next_tick) {
        ++clock_state.ticks_pending;
        clock_state.next_tick += kTimerTickNanoseconds;
    }
    deliver_interrupts();
}

// Only noted here: the handler runs at the next moment the processor
// takes interrupts (the next tick of the clock or cpu_interrupts_on).
void machine_request_irq6() { clock_state.irq6_pending = true; }

uint64_t machine_ticks_delivered() { return clock_state.ticks_delivered; }

void machine_reset() {
    clock_state = MachineClock{};
    dma_reset();
    floppy_drives_reset();
    fdc_reset_controller();
}

}  // namespace platform
