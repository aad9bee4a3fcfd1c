/*
 * Checks how directory entries become 37-character panel lines and how the summary line is built.
 * Each fixture test writes a small volume, loads it and compares `rt_panel.line_text` or
 * `rt_panel.summary` with exact strings. RtSummary calls `rt_format_summary` directly to see how
 * large counts are fitted into `kRtSummaryWidth`.
 */
#include <gtest/gtest.h>

#include "rt11/rt11_format.h"
#include "rt11/rt_date.h"
#include "quillon/rt11/tests/directory_fixture.h"

namespace {

// "\xB3" is the column bar.
struct LineCase {
    // The directory entry to write, and below it the exact line it must produce.
    TestEntry entry;
    const char* text;
};

TEST_F(DirectoryTest, LineTextsAreThirtySevenCharactersInTheirColumns)
{
    const LineCase cases[] = {
        {file("A.B", 5, rt_date_pack(1990, 3, 3)), "A     .B  \xB3     5  \xB3" "03-Mar-90\xB3   14  "},
        {protected_file("SWAP.SYS", 27, rt_date_pack(1985, 11, 30)),
         "SWAP  .SYS\xB3    27 P\xB3" "30-Nov-85\xB3   14  "},
        {file("NODATE.TXT", 1), "NODATE.TXT\xB3     1  \xB3" "00-???" "- 0\xB3   14  "},
        {file("NAME", 2, rt_date_pack(2026, 12, 12)), "NAME  .   \xB3     2  \xB3" "12-Dec-26\xB3   14  "},
        // The year keeps two digits in every century.
        {file("Y2K.DAT", 3, rt_date_pack(2001, 7, 4)), "Y2K   .DAT\xB3     3  \xB3" "04-Jul-01\xB3   14  "},
        {file("Y2K.DAT", 3, rt_date_pack(2000, 6, 15)), "Y2K   .DAT\xB3     3  \xB3" "15-Jun-00\xB3   14  "},
        {file("Y2K.DAT", 3, rt_date_pack(2009, 1, 2)), "Y2K   .DAT\xB3     3  \xB3" "02-Jan-09\xB3   14  "},
        {file("OLD.DAT", 3, rt_date_pack(1972, 1, 1)), "OLD   .DAT\xB3     3  \xB3" "01-Jan-72\xB3   14  "},
        // Blanks inside a name or type show where they stand.
        {file("ATAN. CL", 4, rt_date_pack(1986, 2, 1)), "ATAN  . CL\xB3     4  \xB3" "01-Feb-86\xB3   14  "},
        {file("A B.X Y", 4, rt_date_pack(1986, 2, 1)), "A B   .X Y\xB3     4  \xB3" "01-Feb-86\xB3   14  "},
        {with_status(kStatusPermanent, 65000), "< UNUSED >\xB3 65000  \xB3         \xB3   14  "},
        {free_area(100), "< UNUSED >\xB3   100  \xB3         \xB3   14  "},
    };
    for (const LineCase& c : cases) {
        TestVolume volume;
        TestEntry entry = c.entry;
        // A permanent entry with no name gets three zero name words and must show as "< UNUSED >",
        // just like a free area.
        if (entry.status == kStatusPermanent && entry.name.empty())
            entry.raw_name = std::array<uint16_t, 3>{0, 0, 0};
        volume.segments = {segment({entry})};
        volume.image_blocks = 20;
        ASSERT_EQ(load(volume), 1) << c.text;
        EXPECT_EQ(rt_panel.line_text[0], c.text);
        EXPECT_EQ(rt_panel.line_text[0].size(), kRtLineWidth);
        // The image is closed so the next case loads a fresh volume.
        disk_close_image();
    }
}

TEST_F(DirectoryTest, DateWordOutOfRangeShowsAsNoDate)
{
    TestVolume volume;
    // 13 shifted to bit 10 sets the date word's month field to 13, which is out of range.
    volume.segments = {segment({file("BAD.DAT", 1, 13 << 10 | 1 << 5 | 5), free_area(9)})};
    ASSERT_EQ(load(volume), 2);
    EXPECT_EQ(rt_panel.line_text[0], "BAD   .DAT\xB3     1  \xB3" "00-???" "- 0\xB3   14  ");
}

TEST(RtSummary, LargeCountsStayInsideThePanel)
{
    struct Case {
        int files;
        int32_t used;
        int32_t free;
        const char* text;
    };
    // The text field is only a trace label. The loop checks length and figures, not the exact
    // string.
    const Case cases[] = {
        {2, 112, 1930, "  2 File(s)  112 Block(s) 1930 Free"},
        {1000, 2000, 60000, "1000 File(s) 2000 Block(s) 60000 Free"},
        {2232, 30000, 30000, "2232 File(s) 30000 Block(s) 30000 Free"},
        {120, 30000, 35000, "120 File(s) 30000 Block(s) 35000 Free"},
    };
    for (const Case& c : cases) {
        const std::string summary = rt_format_summary(c.files, c.used, c.free);
        EXPECT_LE(summary.size(), kRtSummaryWidth) << c.text;
        // Every figure is still there.
        for (const int32_t figure : {c.files, c.used, c.free})
            EXPECT_NE(summary.find(std::to_string(figure)), std::string::npos) << summary;
    }
    EXPECT_EQ(rt_format_summary(2, 112, 1930), "  2 File(s)  112 Block(s) 1930 Free");
    // A count wider than its field pushes the rest right instead of being cut, while the narrower
    // counts keep their padding.
    EXPECT_EQ(rt_format_summary(1000, 200, 900), "1000 File(s)  200 Block(s)  900 Free");
    EXPECT_EQ(rt_format_summary(1000, 2000, 6000), "1000 File(s) 2000 Block(s) 6000 Free");
    // With the "(s)" forms this would be 37 characters, one more than the 6000 case above, which
    // still fits; so the short words are used.
    EXPECT_EQ(rt_format_summary(1000, 2000, 60000), "1000 Files 2000 Blocks 60000 Free");
}

TEST_F(DirectoryTest, SummaryCountsFilesBlocksAndFree)
{
    TestVolume volume;
    volume.segments = {segment({file("ONE.SAV", 12), free_area(30), file("TWO.SAV", 100), free_area(1900)})};
    ASSERT_EQ(load(volume), 4);
    EXPECT_EQ(rt_panel.summary, "  2 File(s)  112 Block(s) 1930 Free");
    // Start blocks follow the lengths: the free area starts at 14 + 12 = 26, and the 1900-block
    // area at 56 + 100 = 156.
    EXPECT_EQ(rt_panel.line_text[1], "< UNUSED >\xB3    30  \xB3         \xB3   26  ");
    EXPECT_EQ(rt_panel.line_text[3], "< UNUSED >\xB3  1900  \xB3         \xB3  156  ");
}

TEST_F(DirectoryTest, ShorterListingAfterLongerOneFormatsOnlyItsLines)
{
    TestVolume volume;
    volume.segments = {segment({file("A.A", 1), file("B.B", 1), file("C.C", 1), free_area(5)})};
    ASSERT_EQ(load(volume), 4);
    disk_close_image();
    volume.segments = {segment({file("Z.Z", 2), free_area(6)})};
    ASSERT_EQ(load(volume), 2);
    // One file after reloading shows that the counts restart rather than carrying over from the
    // four-line listing.
    EXPECT_EQ(rt_panel.file_count, 1);
    EXPECT_EQ(rt_panel.line_text[0], "Z     .Z  \xB3     2  \xB3" "00-???" "- 0\xB3   14  ");
    EXPECT_EQ(rt_panel.summary, "  1 File(s)    2 Block(s)    6 Free");
}

}  // namespace
