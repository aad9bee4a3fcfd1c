// Message formatting.
#include "qlxlat/messages.h"

#include <cstring>

#include "platform/cp866.h"

namespace xlat {

std::string format_message(const char* format, const std::string& arg)
{
    std::string text = format;
    const auto at = text.find("%s");
    if (at != std::string::npos)
        text.replace(at, 2, arg);
    return text;
}

XlatMessage make_message(const char* format, const std::string& arg, bool failure,
                         std::size_t room)
{
    XlatMessage message;
    message.failure = failure;
    message.stream = format_message(format, arg);

    std::string shown = platform::utf8_to_cp866(arg);
    // A name typed with control bytes in it must not reach the screen as
    // colour escapes or cursor movements.
    for (char& ch : shown) {
        if (static_cast<unsigned char>(ch) < 0x20)
            ch = '?';
    }
    const std::size_t fixed = std::strstr(format, "%s") ? std::strlen(format) - 2 : std::strlen(format);
    if (fixed + shown.size() > room) {
        const std::size_t keep = room > fixed + 3 ? room - fixed - 3 : 0;
        shown = "..." + shown.substr(shown.size() - keep);
    }
    message.screen = format_message(format, shown);
    return message;
}

}  // namespace xlat
