// Renaming files with the engine alone: the name words change and nothing
// else; a name that is taken or that Radix-50 cannot hold exactly is
// refused before anything is written.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rt11/rt_date.h"
#include "rt11/rt_rename.h"
#include "rt11/tests/upkeep_fixture.h"

namespace {

TestVolume sample()
{
    TestVolume description;
    description.segments = {
        segment({file("A.A", 2, rt_date_pack(1990, 3, 3)), free_area(3), protected_file("P.SAV", 1)}),
        segment({file("OTHER.TXT", 4), file("B", 1)}),
    };
    return description;
}

TEST(Rename, FileTakesTheNewNameAndKeepsEverythingElse)
{
    struct Case {
        const char* file;
        const char* new_name;
        const char* listing;
    };
    const Case cases[] = {
        {"A.A", "NEW.TXT", "NEW.TXT 2@14\n- 3@16\nP.SAV 1@19 P\nOTHER.TXT 4@20\nB 1@24\n"},
        {"A.A", "new.txt", "NEW.TXT 2@14\n- 3@16\nP.SAV 1@19 P\nOTHER.TXT 4@20\nB 1@24\n"},
        {"A.A", "NOEXT", "NOEXT 2@14\n- 3@16\nP.SAV 1@19 P\nOTHER.TXT 4@20\nB 1@24\n"},
        {"A.A", "NOEXT.", "NOEXT 2@14\n- 3@16\nP.SAV 1@19 P\nOTHER.TXT 4@20\nB 1@24\n"},
        {"A.A", "$SIX99.$0Z", "$SIX99.$0Z 2@14\n- 3@16\nP.SAV 1@19 P\nOTHER.TXT 4@20\nB 1@24\n"},
        // A protected file may be renamed and stays protected.
        {"P.SAV", "Q.SAV", "A.A 2@14\n- 3@16\nQ.SAV 1@19 P\nOTHER.TXT 4@20\nB 1@24\n"},
        {"B", "B.MAC", "A.A 2@14\n- 3@16\nP.SAV 1@19 P\nOTHER.TXT 4@20\nB.MAC 1@24\n"},
        // The extension alone is another name.
        {"OTHER.TXT", "OTHER.BAK", "A.A 2@14\n- 3@16\nP.SAV 1@19 P\nOTHER.BAK 4@20\nB 1@24\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " -> " + c.new_name);
        MemoryVolume memory = memory_volume(sample());
        const std::vector<CheckedEntry> before = memory.checked().entries;
        RtError error;
        ASSERT_EQ(rt_rename_file(memory.volume, file_named(memory, c.file), c.new_name, error), 0)
            << rt_error_text(error);
        EXPECT_EQ(memory.listing(), c.listing);
        // Status, date and length of every entry are as they were.
        const std::vector<CheckedEntry> after = memory.checked().entries;
        ASSERT_EQ(after.size(), before.size());
        for (std::size_t i = 0; i < after.size(); ++i) {
            EXPECT_EQ(after[i].status, before[i].status);
            EXPECT_EQ(after[i].date, before[i].date);
            EXPECT_EQ(after[i].length, before[i].length);
        }
        EXPECT_EQ(memory.writes(), 1u);
    }
}

TEST(Rename, RefusedNamesWriteNothing)
{
    struct Case {
        const char* file;
        const char* new_name;
        int code;  // 0: accepted with nothing to write
    };
    const Case cases[] = {
        {"A.A", "OTHER.TXT", kRtErrNameTaken},  // in another segment
        {"OTHER.TXT", "other.txt", 0},          // its own name
        {"A.A", "B", kRtErrNameTaken},
        {"A.A", "P.SAV", kRtErrNameTaken},
        {"A.A", "", kRtErrBadName},
        {"A.A", ".TXT", kRtErrBadName},
        {"A.A", "SEVENCH.TXT", kRtErrBadName},
        {"A.A", "A.ABCD", kRtErrBadName},
        {"A.A", "A B.TXT", kRtErrBadName},
        {"A.A", "A.B.C", kRtErrBadName},
        {"A.A", "A%.X", kRtErrBadName},
        {"A.A", "A*.X", kRtErrBadName},
        {"A.A", "\xD0\x90.X", kRtErrBadName},  // a Cyrillic letter
        // A file no longer where the listing saw it.
        {"A.A", "NEW.TXT", kRtErrDirectory},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " -> " + c.new_name);
        MemoryVolume memory = memory_volume(sample());
        const std::vector<uint8_t> before = *memory.bytes;
        RtFileRef file = file_named(memory, c.file);
        if (c.code == kRtErrDirectory)
            ++file.start;
        RtError error;
        EXPECT_EQ(rt_rename_file(memory.volume, file, c.new_name, error), c.code == 0 ? 0 : -1);
        if (c.code != 0) {
            EXPECT_EQ(error.code, c.code);
        }
        EXPECT_EQ(*memory.bytes, before);
        EXPECT_EQ(memory.writes(), 0u);
    }
}

TEST(Rename, FailedWriteLeavesTheOldNameOnDiskAndInTheLoadedDirectory)
{
    MemoryVolume memory = memory_volume(sample());
    const std::vector<uint8_t> before = *memory.bytes;
    memory.failing.plan->fail_write = 1;
    RtError error;
    EXPECT_EQ(rt_rename_file(memory.volume, file_named(memory, "A.A"), "NEW.TXT", error), -1);
    EXPECT_EQ(error.code, kRtErrWrite);
    EXPECT_EQ(*memory.bytes, before);

    // The loaded directory still holds A.A: another rename of it goes
    // through once the device works again.
    memory.failing.plan->fail_write = 0;
    ASSERT_EQ(rt_rename_file(memory.volume, RtFileRef{"A", "A", 14, 2}, "LATER.TXT", error), 0);
    EXPECT_EQ(memory.listing(), "LATER.TXT 2@14\n- 3@16\nP.SAV 1@19 P\nOTHER.TXT 4@20\nB 1@24\n");
}

TEST(Rename, ValidNames)
{
    struct Case {
        const char* name;
        bool valid;
    };
    const Case cases[] = {
        {"A", true},       {"ABCDEF.GHI", true}, {"a1$.x", true},   {"ABC.", true},
        {"", false},       {".", false},         {"ABCDEFG", false}, {"A.BCDE", false},
        {"A-B.C", false},  {"A..B", false},      {" A.B", false},   {"A.B ", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(rt_is_valid_name(c.name), c.valid) << '"' << c.name << '"';
}

}  // namespace
