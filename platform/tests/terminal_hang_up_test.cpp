// A program on a terminal that goes away: its break handler is called, and
// when the program then still waits for a key it ends with the hang-up's
// status instead of waiting forever on a terminal nobody types on.
//
// The program runs in a child process whose controlling terminal is a
// pseudo-terminal; the test closes the master side, which is what a closed
// terminal window does.
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <csignal>
#include <string>

#include "platform/console.h"
#include "platform/keyboard.h"
#include "pty_child.h"

namespace platform {
namespace {

// The child tells: 'R' once it waits for keys, 'B' each time its break
// handler runs.
void handler_returns() { pty_child_report('B'); }

void handler_waits_for_a_key() {
    pty_child_report('B');
    key_read();
}

BreakHandler chosen_handler = nullptr;

void wait_for_keys() {
    set_break_handler(chosen_handler);
    pty_child_report('R');
    for (;;) key_read();
}

struct Outcome {
    int status = -1;       // the child's wait status, -1 when it never ended
    std::string reports;   // what the child told through the pipe
};

Outcome hang_up_while_waiting(BreakHandler handler) {
    chosen_handler = handler;
    PtyChild child;
    if (pty_child_start(child, 80, 25, wait_for_keys) != 0) return {};
    // Once the child waits for keys, the terminal goes away.
    if (pty_child_wait(child, [&] { return child.told.find('R') != std::string::npos; })) {
        pty_child_close_terminal(child);
        pty_child_wait(child, [&] { return child.status != -1; });
    }
    const Outcome outcome{child.status, child.told};
    pty_child_end(child);
    return outcome;
}

TEST(TerminalHangUp, ProgramStillWaitingAfterItsBreakHandlerEndsWithTheHangUpStatus) {
    struct Case {
        const char* what;
        BreakHandler handler;
    };
    const Case cases[] = {
        {"handler returns, program reads on", handler_returns},
        {"handler itself waits for a key", handler_waits_for_a_key},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Outcome outcome = hang_up_while_waiting(c.handler);
        ASSERT_NE(outcome.status, -1) << "still waiting on a terminal that is gone; told: "
                                      << outcome.reports;
        ASSERT_TRUE(WIFEXITED(outcome.status)) << "wait status " << outcome.status;
        EXPECT_EQ(WEXITSTATUS(outcome.status), 128 + SIGHUP);
        EXPECT_NE(outcome.reports.find("RB"), std::string::npos) << outcome.reports;
    }
}

}  // namespace
}  // namespace platform
