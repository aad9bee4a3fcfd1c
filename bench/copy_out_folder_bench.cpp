// Copying many RT-11 files out into a folder that already holds many
// files, beside `cp` of the same files (extracted first) into the same
// folder, in the same run.  A copy looks up each file's name (does it
// exist in any case?) before it writes it, so this shows what those
// lookups cost in a large folder.
//
//   copy_out_folder_bench [files] [files already in the folder]
//
// The defaults are 1100 files (1 to 8 blocks each) into a folder of 5000.
// Runs in a scratch folder under the system's temporary folder, on the
// headless screen.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench/bench_support.h"
#include "platform/drives.h"
#include "quillon/rt11/rt_batch_names.h"
#include "quillon/rt11/rt_copy_in.h"
#include "quillon/rt11/rt_copy_out.h"
#include "quillon/rt11/rt_directory.h"
#include "uikit/dialogs.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kProgram = "copy_out_folder_bench";

std::string source_name(int i)
{
    char name[16];
    std::snprintf(name, sizeof name, "f%05d.dat", i);
    return name;
}

std::string resident_name(int i)
{
    char name[24];
    std::snprintf(name, sizeof name, "keep%05d.txt", i);
    return name;
}

// Copies every file of `folder` into the work volume as one batch.
int fill_volume(const fs::path& folder, int files)
{
    platform::change_directory(folder.string());
    RtCopyBatch batch;
    for (int i = 0; i < files; ++i)
        if (rt_copy_from_dos(source_name(i), batch) != 1)
            return -1;
    return 0;
}

// Copies every file of the volume into the current directory as one
// batch, the way the RT panel's copy does.  The number copied.
int copy_all_out()
{
    RtCopyBatch batch;
    int copied = 0;
    // The copy reloads nothing: the lines stay as they are.
    for (int i = 0; i < rt_panel.line_count; ++i) {
        const RtLine& line = rt_panel.lines[static_cast<std::size_t>(i)];
        if (!line.free_area && rt_copy_file_to_dos(line, batch) == 1)
            ++copied;
    }
    return copied;
}

}  // namespace

int main(int argc, char** argv)
{
    const int files = argc > 1 ? std::atoi(argv[1]) : 1100;
    const int residents = argc > 2 ? std::atoi(argv[2]) : 5000;
    if (files < 1 || files > 1500 || residents < 0)
        return bench::fail(kProgram, "usage: copy_out_folder_bench [files, 1 to 1500] [files in the folder]");

    const fs::path root = bench::make_scratch("qlbench-out");
    bench::make_files(root / "in", files, source_name);
    bench::make_files(root / "out", residents, resident_name);
    fs::create_directories(root / "extracted");
    bench::open_headless_screen();
    if (bench::make_work_volume(root / "volume.dsk", 16000) != 0)
        return bench::fail(kProgram, "cannot make the volume");

    Window status;
    ui_status(-1, 8, " Copy/Move ", "              Copying file 'F00000.DAT'              ", status);
    if (fill_volume(root / "in", files) != 0)
        return bench::fail(kProgram, "the copy into the volume failed");

    platform::change_directory((root / "out").string());
    const bench::Clock::time_point start = bench::Clock::now();
    const int copied = copy_all_out();
    const double ours = bench::seconds_since(start);
    window_close(status);
    if (copied != files)
        return bench::fail(kProgram, "not every file was copied out");

    // The same files, taken out of the folder again, copied back by cp.
    for (int i = 0; i < files; ++i) {
        std::string name = source_name(i);
        for (char& c : name)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        fs::rename(root / "out" / name, root / "extracted" / name);
    }
    const double cp = bench::time_command("cp " + (root / "extracted").string() + "/* " + (root / "out").string());
    fs::current_path(fs::temp_directory_path());
    fs::remove_all(root);
    if (cp < 0)
        return bench::fail(kProgram, "cp failed");

    std::printf("%d files out into a folder of %d:  %.3f s   cp: %.3f s   ratio %.2f\n", files, residents, ours, cp,
                ours / cp);
    return 0;
}
