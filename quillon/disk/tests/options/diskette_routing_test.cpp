// The "BIOS type..." setting routes every floppy request: "EXTERNAL" to
// the machine's diskette service (drive A: mapped to one image file),
// "INTERNAL" to the program's own driver on the floppy controller (whose
// drive A: holds another), so a block read shows which one answered.
#include <array>
#include <cstdlib>

#include "platform/bios_interrupts.h"
#include "platform/diskette.h"
#include "platform/tests/fdc_test_media.h"
#include "quillon/disk/drive_params.h"
#include "quillon/disk/tests/disk_test_support.h"
#include "quillon/disk/tests/options/options_fixture.h"
#include "quillon/disk/work_disk.h"

namespace {

class DisketteRoutingTest : public OptionsTest {
protected:
    void SetUp() override
    {
        OptionsTest::SetUp();
        fdc_test::reset_machine();
        platform::set_diskette_parameter_table(platform::kStandardDisketteParameters);
    }
    void TearDown() override
    {
        fdc_test::reset_machine();
        OptionsTest::TearDown();
    }
};

TEST_F(DisketteRoutingTest, BiosTypeChoosesTheServiceThatReadsTheBlock)
{
    const std::filesystem::path mapped = dir.path / "mapped.img";
    write_whole_file(mapped, marked_floppy(80, 2, 10));
    setenv("QUILLON_FDA", (mapped.string() + ":80,2,10").c_str(), 1);
    platform::diskette_close_all();
    fdc_test::Image own({80, 2, 10});
    ASSERT_EQ(own.insert(0, 300), 0);
    platform::bda_write(0x90, 0x54);

    work_disk.kind = kDiskDriveA;
    disk_use_drive(0);
    std::array<uint8_t, 512> block{};

    bios_type = kBiosExternal;
    ASSERT_EQ(disk_read_blocks(21, 1, block), 0) << work_disk.last_status;
    EXPECT_TRUE(holds_mark(block.data(), 1, 0, 2));

    // The freshly inserted diskette first answers "media changed"; the
    // block layer's next attempt reads it.
    bios_type = kBiosInternal;
    ASSERT_EQ(disk_read_blocks(21, 1, block), 0) << work_disk.last_status;
    EXPECT_EQ(std::vector<uint8_t>(block.begin(), block.end()), fdc_test::expected_sector(1, 0, 2));

    bios_type = kBiosExternal;
    ASSERT_EQ(disk_read_blocks(21, 1, block), 0) << work_disk.last_status;
    EXPECT_TRUE(holds_mark(block.data(), 1, 0, 2));
}

}  // namespace
