// Converts a generated KOI8 text of 50 MB (or the size given in MB) to
// code page 866 with the recoder's own file loop, and the same file with
// `iconv -f KOI8-R -t CP866`, and prints both throughputs.  The text holds
// only letters both tools agree on (no yo, no pseudographics), so the two
// outputs must be equal; the benchmark says so when they are not.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

#include "platform/process.h"
#include "qlxlat/xlat_run.h"

namespace fs = std::filesystem;

namespace {

// Words of Russian text in KOI8 (no yo), with Latin, digits and line ends.
std::string make_text(std::size_t bytes)
{
    std::mt19937 random(12345);
    std::string text;
    text.reserve(bytes + 64);
    std::size_t line = 0;
    while (text.size() < bytes) {
        const int kind = static_cast<int>(random() % 10);
        const int length = 2 + static_cast<int>(random() % 9);
        for (int i = 0; i < length; ++i) {
            if (kind < 7)
                text.push_back(static_cast<char>(0xC0 + random() % 64));  // KOI8 letter
            else if (kind < 9)
                text.push_back(static_cast<char>('a' + random() % 26));
            else
                text.push_back(static_cast<char>('0' + random() % 10));
        }
        line += static_cast<std::size_t>(length) + 1;
        if (line > 70) {
            text += "\r\n";
            line = 0;
        } else {
            text.push_back(' ');
        }
    }
    text.resize(bytes);
    return text;
}

std::string read_all(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

double seconds_since(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

int main(int argc, char** argv)
{
    const long megabytes = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 50;
    if (megabytes <= 0) {
        std::fprintf(stderr, "usage: qlxlat_bench [megabytes]\n");
        return 2;
    }
    const std::size_t bytes = static_cast<std::size_t>(megabytes) * 1000 * 1000;
    const fs::path dir = fs::temp_directory_path() /
                         ("qlxlat-bench-" + std::to_string(std::random_device{}()));
    fs::create_directories(dir);
    const fs::path source = dir / "text.koi";
    {
        std::ofstream out(source, std::ios::binary);
        const std::string text = make_text(bytes);
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
    }

    // The recoder's own file loop, without a screen, writing the side file
    // text.~koi.
    xlat::XlatRun run;
    run.temp_seed = 1;
    auto start = std::chrono::steady_clock::now();
    const int status = xlat::xlat_program({"-8o", source.string()}, run);
    const double ours = seconds_since(start);

    const fs::path by_iconv = dir / "text.iconv";
    const std::string command = "iconv -f KOI8-R -t CP866 " + platform::shell_quote(source.string()) +
                                " > " + platform::shell_quote(by_iconv.string());
    start = std::chrono::steady_clock::now();
    const int iconv_status = platform::run_command(command);
    const double theirs = seconds_since(start);

    const double mb = static_cast<double>(bytes) / 1e6;
    std::printf("KOI8 -> ALT, %.0f MB\n", mb);
    if (status != 0)
        std::printf("  qlxlat: failed: %s\n", run.message.stream.c_str());
    else
        std::printf("  qlxlat: %8.3f s  %8.1f MB/s\n", ours, mb / ours);
    if (iconv_status != 0)
        std::printf("  iconv:  not run (status %d)\n", iconv_status);
    else
        std::printf("  iconv:  %8.3f s  %8.1f MB/s\n", theirs, mb / theirs);
    int result = status == 0 ? 0 : 1;
    if (status == 0 && iconv_status == 0) {
        const bool same = read_all(dir / "text.~koi") == read_all(by_iconv);
        std::printf("  outputs %s\n", same ? "equal" : "DIFFER");
        if (!same)
            result = 1;
    }
    std::error_code ec;
    fs::remove_all(dir, ec);
    return result;
}
