// Which backend serves the screen and keys right now.
#include "platform/backend.h"

namespace platform {
namespace {

const Backend* current = nullptr;

}  // namespace

const Backend* backend_current() { return current; }

void backend_install(const Backend* backend) { current = backend; }

void backend_close() {
    const Backend* closing = current;
    current = nullptr;
    if (closing != nullptr && closing->close != nullptr) closing->close();
}

}  // namespace platform
