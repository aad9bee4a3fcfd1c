// A test fixture that writes a described volume to an image file, makes it
// the work disk and loads the RT panel from it.
#pragma once

#include <gtest/gtest.h>

#include "quillon/disk/error_code.h"
#include "quillon/disk/work_disk.h"
#include "quillon/rt11/rt_directory.h"
#include "quillon/rt11/rt_lines.h"
#include "quillon/rt11/rt_sort.h"
#include "quillon/rt11/tests/volume_builder.h"
#include "tests/support/scratch_dir.h"

class DirectoryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        work_disk = WorkDisk{};
        rt_panel.mask = "*.*";
        rt_panel.sort_mode = kRtSortNone;
        error_code = kErrNone;
    }

    void TearDown() override { disk_close_image(); }

    std::filesystem::path image() const { return dir.path / "volume.dsk"; }

    // rt_build_lines on the volume; -1 also when the image cannot be opened
    // (with error_code set to a value no loader uses, so a test sees it).
    int load(const TestVolume& volume)
    {
        write_volume_file(volume, image());
        if (use_image_file(image()) != 0) {
            error_code = -100;
            return -1;
        }
        return rt_build_lines();
    }

    ScratchDir dir;
};
