// rt11-demo: writes the demo RT-11 volume, and points the options file's
// image name at it so that the Drive menu's "--File--" and Enter open it.
//
//   rt11-demo <image file>
//   rt11-demo --options <options file> <image name>
//
// An options file the user has set up keeps its settings; only an image
// name still at the program's default (or empty) is replaced.  A missing
// or foreign file is written with the default settings.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "quillon/disk/options_file.h"
#include "quillon/disk/work_disk.h"
#include "quillon/shell/tools/demo_volume.h"

namespace {

std::vector<uint8_t> read_file_bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return {};
    }
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

int point_options_at(const std::string& options_path, const std::string& image_name) {
    const std::string default_name = WorkDisk{}.image_name;
    OptionsValues values = options_current();
    const std::vector<uint8_t> old_bytes = read_file_bytes(options_path);
    if (!old_bytes.empty() && options_decode(old_bytes, values) == 0 &&
        !values.image_name.empty() && values.image_name != default_name) {
        return 0;  // the user's own image name stays
    }
    values.image_name = image_name;
    return write_file_bytes(options_path, options_encode(values));
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 3 && args[0] == "--options") {
        if (point_options_at(args[1], args[2]) != 0) {
            std::fprintf(stderr, "rt11-demo: cannot write %s\n", args[1].c_str());
            return 1;
        }
        return 0;
    }
    if (args.size() != 1) {
        std::fputs("usage: rt11-demo <image file>\n"
                   "       rt11-demo --options <options file> <image name>\n",
                   stderr);
        return 2;
    }
    const std::vector<uint8_t> volume = demo_volume_bytes();
    if (volume.empty() || write_file_bytes(args[0], volume) != 0) {
        std::fprintf(stderr, "rt11-demo: cannot write %s\n", args[0].c_str());
        return 1;
    }
    return 0;
}
