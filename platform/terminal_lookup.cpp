// The terminal description lookup, on its own: <term.h> defines every
// capability name as a macro (lines, columns, ...), which must not reach
// any other code.
#include "platform/terminal.h"

// After every header of ours, so that its macros meet none of our names.
#include <term.h>

namespace platform {

bool terminal_type_known(int fd) {
    int result = 0;
    if (setupterm(nullptr, fd, &result) != OK) return false;
    del_curterm(cur_term);
    return true;
}

}  // namespace platform
