// The floppy controller's registers, command and result phases, seeks and
// interrupts.  The data commands' execution is in fdc_transfer.cpp.
#include "platform/fdc_controller.h"

#include <algorithm>
#include <array>
#include <limits>

#include "platform/fdc_transfer.h"
#include "platform/floppy_drive.h"
#include "platform/machine_time.h"

namespace platform {

namespace {

// Sentinel for "nothing scheduled": std::min with it leaves the other times alone, and fdc_advance
// skips fields holding it for any time below the 64-bit maximum.
constexpr uint64_t kNever = std::numeric_limits<uint64_t>::max();
// Nanoseconds (8 µs), set through rqm_at, during which RQM stays low after each byte; in that gap
// the data register ignores writes and reads 0xFF.
constexpr uint64_t kByteGap = 8000;          // RQM low after a byte
// A seek or recalibrate that issues no step pulse still finishes 100000 ns (0.1 ms) later, so its
// interrupt never comes in the same instant as the command.
constexpr uint64_t kEmptySeek = 100000;      // a seek to where the head is
// RECALIBRATE gives up after this many pulses; a drive still not at track 0 then gets ST0 0x70
// plus the unit, which adds abnormal termination and equipment check to seek end.
constexpr int kRecalibrateSteps = 77;

// In reset the main status reads 0; idle takes a first command byte; command collects the rest;
// execution keeps RQM low until the result; result hands its bytes out through the data register.
enum class Phase { reset, idle, command, execution, result };

// Indexed by the unit number from the command's low two bits, not by physical drive; a done_at
// other than kNever also shows as that unit's busy bit in the main status.
struct SeekUnit {
    uint64_t done_at = kNever;   // seek still running until then
    // Set by fdc_advance when done_at passes; SENSE INTERRUPT STATUS reports and clears the lowest
    // pending unit first.
    bool status_pending = false;
    uint8_t st0 = 0;
};

struct Controller {
    Phase phase = Phase::idle;
    // Bit 2 clear holds the controller in reset, and bit 3 lets the interrupt reach IRQ 6;
    // floppy_selected_drive reads the selection from this register.
    uint8_t dor = 0x0C;
    uint8_t rate = 0;
    // Nine bytes, the longest command; command_needed comes from the first byte, and run_command
    // fires when command_length reaches it.
    std::array<uint8_t, 9> command{};
    int command_length = 0;
    int command_needed = 0;
    std::array<uint8_t, 7> result{};
    int result_length = 0;
    int result_next = 0;
    // Until this time RQM reads clear and the data register ignores the host.
    uint64_t rqm_at = 0;
    uint64_t start_at = kNever;    // data command waits for the medium
    uint64_t result_at = kNever;   // data command's result phase begins
    // Computed as soon as a data command starts; its bytes become the result only at result_at.
    FdcOutcome outcome;
    // The high nibble is the step rate used by step_time; the rest of both SPECIFY bytes is only
    // stored.
    uint8_t specify1 = 0xDF;
    uint8_t specify2 = 0x02;
    // The controller's own request, kept whether or not the digital output register gates it
    // through.
    bool interrupt_line = false;
    bool reset_status_pending = false;
    // The cylinder the controller believes each unit is on; SEEK steps from it without asking the
    // drive.
    std::array<uint8_t, 4> pcn{};
    std::array<SeekUnit, 4> units{};
};

Controller fdc;
std::vector<FdcLoggedCommand> command_log;
// The earliest moment at which something scheduled is due; the clock asks
// many times between events, and this keeps those calls cheap.
uint64_t next_due = kNever;

// Must run after any change to start_at, result_at or a done_at; otherwise fdc_advance could
// return early and miss an event that is due.
void reschedule() {
    next_due = std::min(fdc.start_at, fdc.result_at);
    for (const SeekUnit& u : fdc.units) next_due = std::min(next_due, u.done_at);
}

int rate_kbps() {
    static constexpr int kRates[4] = {500, 300, 250, 1000};
    return kRates[fdc.rate & 3];
}

// Step time from SPECIFY's step rate field: 16 - SRT milliseconds at
// 500 kbit/s, longer at the slower rates.
uint64_t step_time() {
    // With the default 0xDF, SRT is 13, giving 3 ms at 500 kbit/s; at 250 kbit/s that becomes
    // 3000000 * 500 / 250 = 6000000 ns.
    uint64_t ms500 = 16 - (fdc.specify1 >> 4);
    uint64_t ns = ms500 * 1000000;
    return ns * 500 / static_cast<uint64_t>(rate_kbps());
}

// The line stays raised even with the gate closed, so fdc_write_digital_output can forward it
// later, when bit 3 opens.
void raise_interrupt() {
    fdc.interrupt_line = true;
    if (fdc.dor & 0x08) machine_request_irq6();
}

void enter_result(std::initializer_list<uint8_t> bytes) {
    fdc.result_length = 0;
    for (uint8_t b : bytes) fdc.result[fdc.result_length++] = b;
    fdc.result_next = 0;
    fdc.phase = Phase::result;
}

// Counts every byte of the command, the first included; only the low five bits choose it, so the
// multi-track, MFM and skip bits are ignored (0x46 gives 9). A result of 0 marks an invalid byte.
int command_length_for(uint8_t first) {
    switch (first & 0x1F) {
        case 0x03: return 3;  // SPECIFY
        case 0x04: return 2;  // SENSE DRIVE STATUS
        case 0x05: return 9;  // WRITE DATA
        case 0x06: return 9;  // READ DATA
        case 0x07: return 2;  // RECALIBRATE
        case 0x08: return 1;  // SENSE INTERRUPT STATUS
        case 0x0D: return 6;  // FORMAT TRACK
        case 0x0F: return 3;  // SEEK
        default: return 0;
    }
}

// Step pulses go to the drive that is selected now; an unselected drive
// never reports track 0.
void start_seek(int unit, bool recalibrate, uint8_t target) {
    // The drive comes from the digital output register, not from the command's unit bits.
    int drive = floppy_selected_drive(fdc.dor);
    uint64_t now = machine_now_ns();
    int steps = 0;
    uint8_t st0 = static_cast<uint8_t>(0x20 | unit);
    if (recalibrate) {
        while (steps < kRecalibrateSteps && !floppy_at_track0(drive)) {
            floppy_step(drive, -1);
            ++steps;
        }
        if (!floppy_at_track0(drive)) st0 = static_cast<uint8_t>(0x70 | unit);
        // PCN becomes 0 even when track 0 was not found.
        fdc.pcn[unit] = 0;
    } else {
        int from = fdc.pcn[unit];
        // When target equals from, the loop takes no step and the seek lasts kEmptySeek.
        int direction = target > from ? 1 : -1;
        for (int c = from; c != target; c += direction, ++steps) floppy_step(drive, direction);
        fdc.pcn[unit] = target;
    }
    SeekUnit& u = fdc.units[unit];
    // For example, 10 steps at the default 3 ms step time end 30 ms from now.
    u.done_at = now + (steps == 0 ? kEmptySeek : steps * step_time());
    // Any status from this unit's earlier seek that was not yet sensed is dropped.
    u.status_pending = false;
    u.st0 = st0;
    // Seeks have no result phase, so the controller takes the next command while the head still
    // moves.
    fdc.phase = Phase::idle;
    reschedule();
}

// Reports the reset first, then finished seeks in unit order, one per call; with nothing pending
// the answer is the single byte 0x80.
void sense_interrupt() {
    if (fdc.reset_status_pending) {
        fdc.reset_status_pending = false;
        // The line drops even while other units still wait; each of them needs its own SENSE
        // INTERRUPT STATUS.
        fdc.interrupt_line = false;
        enter_result({0xC0, fdc.pcn[0]});
        return;
    }
    for (int unit = 0; unit < 4; ++unit) {
        SeekUnit& u = fdc.units[unit];
        if (!u.status_pending) continue;
        u.status_pending = false;
        fdc.interrupt_line = false;
        enter_result({u.st0, fdc.pcn[unit]});
        return;
    }
    enter_result({0x80});
}

void sense_drive_status() {
    int drive = floppy_selected_drive(fdc.dor);
    // The low three bits of the second byte give head and unit; 0x20 always reports the drive
    // ready.
    uint8_t st3 = static_cast<uint8_t>(0x20 | (fdc.command[1] & 7));  // ready
    int track = 0;
    FloppyMedium* m = floppy_medium_under_head(drive, track);
    if (m != nullptr && m->write_protected) st3 |= 0x40;
    if (floppy_at_track0(drive)) st3 |= 0x10;
    if (drive >= 0) st3 |= 0x08;  // two-sided drive
    enter_result({st3});
}

void run_command() {
    // Logged before it runs, with the data rate in force at this moment.
    command_log.push_back(FdcLoggedCommand{
        std::vector<uint8_t>(fdc.command.begin(), fdc.command.begin() + fdc.command_length),
        rate_kbps()});
    switch (fdc.command[0] & 0x1F) {
        case 0x03:
            fdc.specify1 = fdc.command[1];
            fdc.specify2 = fdc.command[2];
            fdc.phase = Phase::idle;
            break;
        case 0x04: sense_drive_status(); break;
        case 0x07: start_seek(fdc.command[1] & 3, true, 0); break;
        case 0x08: sense_interrupt(); break;
        case 0x0F: start_seek(fdc.command[1] & 3, false, fdc.command[2]); break;
        default:
            // A data command: the execution phase starts once the selected
            // drive's medium turns at full speed.
            fdc.phase = Phase::execution;
            // Due at once, so the next fdc_advance makes the first attempt.
            fdc.start_at = machine_now_ns();
            reschedule();
            break;
    }
}

// Drops any command in progress and any pending seek without an interrupt; PCN, the SPECIFY
// values, the rate and rqm_at are kept.
void reset_state() {
    fdc.phase = Phase::reset;
    fdc.command_length = 0;
    fdc.result_length = 0;
    fdc.start_at = kNever;
    fdc.result_at = kNever;
    fdc.interrupt_line = false;
    fdc.reset_status_pending = false;
    for (SeekUnit& u : fdc.units) u = SeekUnit{};
    reschedule();
}

void try_start_transfer(uint64_t now) {
    int drive = floppy_selected_drive(fdc.dor);
    if (!floppy_rotating(drive, now)) {
        // Without a turning medium the attempt is retried: at the end of the spin-up when time is
        // left, otherwise once per rotation, so the command waits until a medium turns.
        uint64_t wait = drive >= 0 ? floppy_spin_up_left(drive, now) : 0;
        fdc.start_at = now + (wait > 0 ? wait : kRotationNanoseconds);
        return;
    }
    fdc.start_at = kNever;
    // The whole transfer, DMA included, happens here; only the result phase waits for duration_ns.
    fdc.outcome = fdc_execute_transfer(fdc.command, drive, rate_kbps());
    fdc.result_at = now + fdc.outcome.duration_ns;
}

}  // namespace

// Bits 0-3 are busy units, 0x10 controller busy, 0x40 data toward the host, 0x80 RQM.
uint8_t fdc_read_main_status() {
    uint8_t busy_drives = 0;
    for (int unit = 0; unit < 4; ++unit)
        if (fdc.units[unit].done_at != kNever) busy_drives |= static_cast<uint8_t>(1 << unit);
    bool rqm = machine_now_ns() >= fdc.rqm_at;
    switch (fdc.phase) {
        case Phase::reset: return 0;
        case Phase::idle: return static_cast<uint8_t>((rqm ? 0x80 : 0) | busy_drives);
        case Phase::command: return static_cast<uint8_t>((rqm ? 0x80 : 0) | 0x10 | busy_drives);
        case Phase::execution: return static_cast<uint8_t>(0x10 | busy_drives);
        // DIO stays set while RQM is low between result bytes.
        case Phase::result: return static_cast<uint8_t>((rqm ? 0xC0 : 0x40) | 0x10 | busy_drives);
    }
    return 0;
}

uint8_t fdc_read_data() {
    if (fdc.phase != Phase::result || machine_now_ns() < fdc.rqm_at) return 0xFF;
    uint8_t byte = fdc.result[fdc.result_next++];
    fdc.rqm_at = machine_now_ns() + kByteGap;
    // After the last byte the controller is idle; a pending reset report keeps the line up until
    // it is sensed.
    if (fdc.result_next >= fdc.result_length) {
        fdc.phase = Phase::idle;
        // Reading the result of a data command clears its interrupt.
        if (!fdc.reset_status_pending) fdc.interrupt_line = false;
    }
    return byte;
}

void fdc_write_data(uint8_t value) {
    // Writes during execution, result or reset are lost, as are writes within the byte gap.
    if (fdc.phase != Phase::idle && fdc.phase != Phase::command) return;
    if (machine_now_ns() < fdc.rqm_at) return;
    fdc.rqm_at = machine_now_ns() + kByteGap;
    if (fdc.phase == Phase::idle) {
        fdc.command_length = 0;
        fdc.command_needed = command_length_for(value);
        // An invalid first byte is logged alone and answered at once with ST0 0x80, without an
        // interrupt.
        if (fdc.command_needed == 0) {
            command_log.push_back(FdcLoggedCommand{{value}, rate_kbps()});
            enter_result({0x80});
            return;
        }
        fdc.phase = Phase::command;
    }
    fdc.command[fdc.command_length++] = value;
    if (fdc.command_length == fdc.command_needed) run_command();
}

// Only bit 7 is driven, from the selected drive's change line.
uint8_t fdc_read_digital_input() {
    int drive = floppy_selected_drive(fdc.dor);
    return drive >= 0 && floppy_change_line(drive) ? 0x80 : 0x00;
}

void fdc_write_digital_output(uint8_t value) {
    uint8_t old = fdc.dor;
    fdc.dor = value;
    floppy_set_motors(value, machine_now_ns());
    if (!(value & 0x04)) {
        reset_state();
        return;
    }
    // Only a change of bit 2 from 0 to 1 announces leaving reset; writing 1 again does not.
    if (!(old & 0x04)) {
        // Out of reset: the controller reports it with an interrupt whose
        // status SENSE INTERRUPT STATUS reads as 0xC0.
        fdc.phase = Phase::idle;
        fdc.rqm_at = machine_now_ns() + kByteGap;
        fdc.reset_status_pending = true;
        raise_interrupt();
        return;
    }
    // The interrupt gate opening on a line already raised.
    if ((value & 0x08) && !(old & 0x08) && fdc.interrupt_line) machine_request_irq6();
}

// Only the low two bits are kept, and a rate change does not reset the controller.
void fdc_write_rate(uint8_t value) { fdc.rate = value & 3; }

// Handles seeks, then the start of a pending data command, then its result; a result_at set by a
// transfer started here is checked in this same call.
void fdc_advance(uint64_t now) {
    if (now < next_due) return;
    for (int unit = 0; unit < 4; ++unit) {
        SeekUnit& u = fdc.units[unit];
        if (now < u.done_at) continue;
        u.done_at = kNever;
        u.status_pending = true;
        raise_interrupt();
    }
    if (now >= fdc.start_at) try_start_transfer(now);
    if (now >= fdc.result_at) {
        fdc.result_at = kNever;
        fdc.result = fdc.outcome.result;
        fdc.result_length = 7;
        fdc.result_next = 0;
        fdc.phase = Phase::result;
        raise_interrupt();
    }
    reschedule();
}

void fdc_reset_controller() {
    reset_state();
    // Also returns PCN, the SPECIFY values, the digital output (0x0C) and the rate (500 kbit/s) to
    // their defaults.
    fdc = Controller{};
    command_log.clear();
    reschedule();
}

uint8_t fdc_rate_register() { return fdc.rate; }
uint8_t fdc_digital_output() { return fdc.dor; }

const std::vector<FdcLoggedCommand>& fdc_command_log() { return command_log; }
void fdc_clear_command_log() { command_log.clear(); }

}  // namespace platform
