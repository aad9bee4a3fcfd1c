// Time and interrupts of the emulated PC that the diskette driver runs on.
//
// There are no real interrupts here.  The machine keeps an emulated clock
// that moves only when the program spends time on the hardware: each
// iteration of a counted busy loop (cpu_spin) and each port access
// (port_io.h) advance it by a fixed amount.  As the clock passes the
// moments at which the floppy controller finishes a command or the timer
// ticks, their interrupts are delivered, just as the machine's IRQ 6 and
// IRQ 0 handlers would run them: at once while interrupts are enabled,
// held back while they are disabled and delivered when they are enabled
// again.  No real time passes, so tests of long waits run fast.
#pragma once

#include <cstdint>

namespace platform {

// One busy-loop iteration: a slow processor, so that the driver's counted
// waits and time-outs are at least the delays they stand for.
inline constexpr uint64_t kSpinNanoseconds = 4000;
inline constexpr uint64_t kPortAccessNanoseconds = 1000;
// The timer interrupt comes 18.2 times a second.
inline constexpr uint64_t kTimerTickNanoseconds = 54925494;

void cpu_interrupts_off();
void cpu_interrupts_on();
bool cpu_interrupts_enabled();

// One iteration of a busy loop.
void cpu_spin();

uint64_t machine_now_ns();
void machine_advance_ns(uint64_t nanoseconds);

// The floppy controller raised its interrupt line (and the digital output
// register lets it through): IRQ 6 is pending until delivered.
void machine_request_irq6();

// Timer ticks delivered since the last machine_reset (tests look at it).
uint64_t machine_ticks_delivered();

// Power-on state of the emulated machine: clock at 0, interrupts enabled,
// nothing pending, the floppy controller, DMA controller and drives reset
// (the drives keep their media).  The BIOS data area is not touched.
void machine_reset();

}  // namespace platform
