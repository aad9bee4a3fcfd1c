// Shortening a path for the path line and the DOS-INFO window.
#include "quillon/dospanel/shorten_path.h"

std::string shorten_path(std::string_view path, std::size_t width)
{
    if (path.size() <= width)
        return std::string(path);

    std::string out(path.substr(0, width));
    const std::size_t first = out.find('\\');
    if (first == std::string::npos)
        return out;

    // Keep the drive and the root, mark what is left out.  On a width too
    // small for even that, the plain cut is the best that fits.
    std::string shortened = out.substr(0, first + 1) + "...";
    if (shortened.size() > width)
        return out;

    const std::string_view last = path.substr(path.rfind('\\'));
    if (shortened.size() + last.size() <= width)
        shortened += last;
    return shortened;
}
