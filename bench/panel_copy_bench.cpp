// The panels' copy of a selection of many files, both ways, beside the
// library's own call loop copying the same files the same way, in the
// same run.  What the panels add (a status box per file, the clock, the
// look for ESC between files) shows as the ratio; the keyboard waits of
// each panel copy are counted too (with no key pressed there are none).
//
//   panel_copy_bench [files]
//
// The default is 1100 files of 1 to 8 blocks.  Runs in a scratch folder
// under the system's temporary folder, on the headless screen.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench/bench_support.h"
#include "platform/drives.h"
#include "platform/headless.h"
#include "platform/keyboard.h"
#include "quillon/disk/work_disk.h"
#include "quillon/dospanel/dos_file_commands.h"
#include "quillon/dospanel/dos_listing.h"
#include "quillon/dospanel/dos_selection.h"
#include "quillon/rt11/rt_batch_names.h"
#include "quillon/rt11/rt_copy_in.h"
#include "quillon/rt11/rt_copy_out.h"
#include "quillon/rt11/rt_directory.h"
#include "quillon/rt11/rt_file_commands.h"
#include "quillon/rt11/rt_reload.h"
#include "quillon/rt11/rt_selection.h"
#include "uikit/dialogs.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kProgram = "panel_copy_bench";
constexpr uint32_t kVolumeBlocks = 16000;
constexpr int kRounds = 3;

std::string source_name(int i)
{
    char name[16];
    std::snprintf(name, sizeof name, "f%05d.dat", i);
    return name;
}

int files_on_volume()
{
    int files = 0;
    for (int i = 0; i < rt_panel.line_count; ++i)
        if (!rt_panel.lines[static_cast<std::size_t>(i)].free_area)
            ++files;
    return files;
}

std::size_t files_in(const fs::path& folder)
{
    std::size_t files = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        files += entry.is_regular_file() ? 1 : 0;
    return files;
}

// One direction's figures.
struct Timing {
    double library = 0;
    double panel = 0;
    std::size_t panel_waits = 0;  // the most of any round
};

// The time of a file at the start and at the end of a copy into the
// volume: a cost per file that grows with the directory shows here.
struct PerFile {
    double first_tenth = 0;  // seconds a file, over the first tenth of the files
    double last_tenth = 0;   // the same over the last tenth
};

// The library's loop: every file of the folder into the work volume as one
// batch, inside one status box, as the panel's command runs it (the panel
// is read again once, after the batch).
double copy_in_by_library(int files, PerFile& per_file)
{
    Window status;
    ui_status(-1, 8, " Copy/Move ", "              Copying file 'f00000.dat'              ", status);
    const int tenth = std::max(1, files / 10);
    const bench::Clock::time_point start = bench::Clock::now();
    bench::Clock::time_point last_start = start;
    RtCopyBatch batch;
    batch.reload_each = false;
    for (int i = 0; i < files; ++i) {
        if (i == tenth)
            per_file.first_tenth = bench::seconds_since(start) / tenth;
        if (i == files - tenth)
            last_start = bench::Clock::now();
        rt_copy_from_dos(source_name(i), batch);
    }
    per_file.last_tenth = bench::seconds_since(last_start) / tenth;
    const double seconds = bench::seconds_since(start);
    window_close(status);
    rt_reload_panel();
    return seconds;
}

// The DOS panel's F5 on every file of the folder, Enter to its question.
double copy_in_by_panel(std::size_t& waits)
{
    const int count = dos_build_lines();
    dos_select_all(count);
    platform::headless_push_keys("\r");
    const std::size_t waits_before = platform::key_waits();
    const bench::Clock::time_point start = bench::Clock::now();
    dos_copy_to_rt(0, count, 0);
    const double seconds = bench::seconds_since(start);
    waits = std::max(waits, platform::key_waits() - waits_before);
    return seconds;
}

// The library's loop: every file of the volume into the current folder as
// one batch, inside one status box.
double copy_out_by_library()
{
    Window status;
    ui_status(-1, 8, " Copy/Move ", "              Copying file 'F00000.DAT'              ", status);
    const bench::Clock::time_point start = bench::Clock::now();
    RtCopyBatch batch;
    for (int i = 0; i < rt_panel.line_count; ++i) {
        const RtLine& line = rt_panel.lines[static_cast<std::size_t>(i)];
        if (!line.free_area)
            rt_copy_file_to_dos(line, batch);
    }
    const double seconds = bench::seconds_since(start);
    window_close(status);
    return seconds;
}

// The RT panel's F5 on every file of the volume, Enter to its question.
double copy_out_by_panel(std::size_t& waits)
{
    rt_clear_selection();
    rt_select_all(rt_panel.line_count);
    platform::headless_push_keys("\r");
    const std::size_t waits_before = platform::key_waits();
    const bench::Clock::time_point start = bench::Clock::now();
    rt_copy_files_to_dos(0, rt_panel.line_count, 0);
    const double seconds = bench::seconds_since(start);
    waits = std::max(waits, platform::key_waits() - waits_before);
    return seconds;
}

void print(const char* what, const Timing& t)
{
    std::printf("%-26s library: %.3f s   panel: %.3f s   ratio %.2f   keyboard waits in the panel's copy: %zu\n",
                what, t.library, t.panel, t.panel / t.library, t.panel_waits);
}

}  // namespace

int main(int argc, char** argv)
{
    const int files = argc > 1 ? std::atoi(argv[1]) : 1100;
    if (files < 1 || files > 1500)
        return bench::fail(kProgram, "usage: panel_copy_bench [files, 1 to 1500]");

    const fs::path root = bench::make_scratch("qlbench-panel");
    bench::make_files(root / "in", files, source_name);
    bench::open_headless_screen();

    // The best of a few rounds each: the first copy into a new image or
    // folder pays for what later ones find ready.
    Timing in{1e9, 1e9, 0};
    PerFile per_file;
    Timing out{1e9, 1e9, 0};
    for (int round = 0; round < kRounds; ++round) {
        const std::string n = std::to_string(round);
        platform::change_directory((root / "in").string());
        if (bench::make_work_volume(root / ("library" + n + ".dsk"), kVolumeBlocks) != 0)
            return bench::fail(kProgram, "cannot make the volume");
        PerFile round_per_file;
        const double library = copy_in_by_library(files, round_per_file);
        if (library < in.library)
            per_file = round_per_file;
        in.library = std::min(in.library, library);
        if (files_on_volume() != files)
            return bench::fail(kProgram, "the library's copy into the volume failed");
        if (bench::make_work_volume(root / ("panel" + n + ".dsk"), kVolumeBlocks) != 0)
            return bench::fail(kProgram, "cannot make the volume");
        in.panel = std::min(in.panel, copy_in_by_panel(in.panel_waits));
        rt_reload_panel();
        if (files_on_volume() != files)
            return bench::fail(kProgram, "the panel's copy into the volume failed");

        for (const char* way : {"library", "panel"}) {
            const fs::path folder = root / ("out-" + std::string(way) + n);
            fs::create_directories(folder);
            platform::change_directory(folder.string());
            if (way[0] == 'l')
                out.library = std::min(out.library, copy_out_by_library());
            else
                out.panel = std::min(out.panel, copy_out_by_panel(out.panel_waits));
            if (files_in(folder) != static_cast<std::size_t>(files))
                return bench::fail(kProgram, "a copy out of the volume failed");
        }
    }
    disk_close_image();
    fs::current_path(fs::temp_directory_path());
    fs::remove_all(root);

    std::printf("%d files selected (best of %d rounds)\n", files, kRounds);
    print("DOS panel -> RT-11 volume", in);
    std::printf("%-26s a file of the first tenth: %.1f us, of the last tenth: %.1f us\n", "  cost per file (library)",
                per_file.first_tenth * 1e6, per_file.last_tenth * 1e6);
    print("RT-11 panel -> DOS folder", out);
    return 0;
}
