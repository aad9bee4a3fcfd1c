// The panel's listing of volumes the system itself wrote agrees with the
// system's own DIR/FULL: the same files, sizes, empty areas and free count.
#include <gtest/gtest.h>

#include <filesystem>

#include "quillon/rt11/tests/directory_fixture.h"
#include "rt11/tests/reference_volumes.h"

namespace {

struct ReferenceCase {
    const char* volume;
    std::vector<std::string> lines;  // the first 17 columns of each line: name and size
    const char* summary;
};

TEST_F(DirectoryTest, ListsReferenceVolumesAsTheSystemDoes)
{
    const ReferenceCase cases[] = {
        // "2 Files, 35 Blocks / 751 Free blocks"
        {"rx50_ref.dsk",
         {"ALPHA .DAT\xB3    10  ", "< UNUSED >\xB3     3  ", "GAMMA .SAV\xB3    25 P", "< UNUSED >\xB3   748  "},
         "  2 File(s)   35 Block(s)  751 Free"},
        // "0 Files, 0 Blocks / 10172 Free blocks", on an image 15 blocks
        // longer than the volume
        {"rl01_init.dsk", {"< UNUSED >\xB3 10172  "}, "  0 File(s)    0 Block(s) 10172 Free"},
    };
    for (const ReferenceCase& c : cases) {
        SCOPED_TRACE(c.volume);
        std::filesystem::copy_file(reference_volume_path(c.volume), image(),
                                   std::filesystem::copy_options::overwrite_existing);
        ASSERT_EQ(use_image_file(image()), 0);
        ASSERT_EQ(rt_build_lines(), static_cast<int>(c.lines.size()));
        for (std::size_t i = 0; i < c.lines.size(); ++i)
            EXPECT_EQ(rt_panel.line_text[i].substr(0, 19), c.lines[i]) << i;
        EXPECT_EQ(rt_panel.summary, c.summary);
        disk_close_image();
    }
}

}  // namespace
