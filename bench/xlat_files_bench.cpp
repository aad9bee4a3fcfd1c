// Recoding many small files: the built qlxlat over 100 KOI8 files of 20 KB
// (or the count and size given), beside a shell loop that recodes the
// same files with iconv the same way (into a new file, synced, renamed
// over the old one), in the same run.  Both run without a terminal, as in
// a script.
//
//   xlat_files_bench [files] [kilobytes]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "platform/process.h"

namespace fs = std::filesystem;

namespace {

double seconds_since(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// KOI8 letters, Latin letters and line ends: text both tools recode alike.
void make_files(const fs::path& dir, int files, std::size_t bytes)
{
    std::mt19937 random(777);
    fs::create_directories(dir);
    for (int i = 0; i < files; ++i) {
        std::string text(bytes, ' ');
        for (std::size_t j = 0; j < bytes; ++j) {
            const unsigned r = random() % 100;
            text[j] = r < 60 ? static_cast<char>(0xC0 + r % 64) : r < 90 ? static_cast<char>('a' + r % 26) : '\n';
        }
        std::ofstream(dir / ("f" + std::to_string(i) + ".txt"), std::ios::binary) << text;
    }
}

}  // namespace

int main(int argc, char** argv)
{
    const int files = argc > 1 ? std::atoi(argv[1]) : 100;
    const long kilobytes = argc > 2 ? std::strtol(argv[2], nullptr, 10) : 20;
    if (files <= 0 || kilobytes <= 0) {
        std::fprintf(stderr, "usage: xlat_files_bench [files] [kilobytes]\n");
        return 2;
    }
    const fs::path qlxlat = fs::path(QUILLON_BIN_DIR) / "qlxlat";
    const fs::path root = fs::temp_directory_path() / ("xlat-files-bench-" + std::to_string(std::random_device{}()));
    make_files(root / "ours", files, static_cast<std::size_t>(kilobytes) * 1000);
    make_files(root / "iconv", files, static_cast<std::size_t>(kilobytes) * 1000);

    // setsid: no controlling terminal, so the recoder draws nothing.
    auto start = std::chrono::steady_clock::now();
    const int ours_status = platform::run_command("cd " + platform::shell_quote((root / "ours").string()) +
                                                  " && setsid -w " + platform::shell_quote(qlxlat.string()) +
                                                  " -8 '*.txt' > /dev/null 2>&1");
    const double ours = seconds_since(start);

    start = std::chrono::steady_clock::now();
    const int iconv_status = platform::run_command(
        "cd " + platform::shell_quote((root / "iconv").string()) +
        " && for f in *.txt; do iconv -f KOI8-R -t CP866 \"$f\" > \"$f.new\" && sync \"$f.new\" && "
        "mv \"$f.new\" \"$f\" || exit 1; done");
    const double theirs = seconds_since(start);

    std::printf("KOI8 -> ALT, %d files of %ld KB\n", files, kilobytes);
    std::printf("  qlxlat:      %8.3f s%s\n", ours, ours_status == 0 ? "" : "  (failed)");
    std::printf("  iconv loop:  %8.3f s%s\n", theirs, iconv_status == 0 ? "" : "  (failed)");
    if (ours_status == 0 && iconv_status == 0)
        std::printf("  ratio:       %8.2fx\n", ours / theirs);
    std::error_code ignored;
    fs::remove_all(root, ignored);
    return ours_status == 0 && iconv_status == 0 ? 0 : 1;
}
