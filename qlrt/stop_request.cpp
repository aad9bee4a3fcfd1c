#include "qlrt/stop_request.h"

#include <csignal>

#include "qlrt/exit_status.h"

namespace {

// Written by the signal handler: a lock-free atomic store only.
volatile std::sig_atomic_t stop_signal = 0;

extern "C" void note_stop(int signal_number)
{
    stop_signal = signal_number;
}

}  // namespace

void qlrt_stop_install()
{
    std::signal(SIGINT, note_stop);
    std::signal(SIGTERM, note_stop);
}

bool qlrt_stop_requested()
{
    return stop_signal != 0;
}

int qlrt_stop_status()
{
    return kQlrtStoppedBase + static_cast<int>(stop_signal);
}
