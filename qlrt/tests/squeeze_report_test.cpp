// What qlrt squeeze says of a report: the counts, the files that stayed
// for a reason, what was left undone, and the JSON object.
#include <gtest/gtest.h>

#include "qlrt/squeeze_report.h"

namespace {

// Builds a note in the field order the report's lists use: name, from block, to block, length in
// blocks, then the reason.
RtSqueezeNote note(const char* name, uint16_t from, uint16_t to, uint16_t length, const char* why)
{
    return RtSqueezeNote{name, from, to, length, why};
}

TEST(QlrtSqueezeReport, Text)
{
    // Pairs each report and free-space figure with the exact text expected; an empty QlrtFreeSpace
    // drops the free-space clause from the first line.
    struct Case {
        const char* what;
        RtSqueezeReport report;
        QlrtFreeSpace space;
        const char* text;
    };
    // An empty reason marks a moved file; the JSON writes it as null.
    const RtSqueezeNote moved = note("B.TXT", 17, 15, 1, "");
    const RtSqueezeNote in_place = note("A.TXT", 14, 14, 1, "already in place");
    const RtSqueezeNote bad = note("DISK.BAD", 18, 18, 2, "type BAD: it marks bad blocks");
    const RtSqueezeNote waiting = note("C.MAC", 30, 30, 4, "the squeeze stopped before it");
    // A stayed note whose reason is "already in place" counts as in place. Any other is counted as
    // stayed and gets its own line, unless the report is stopped: then those notes are summed as
    // "not moved yet", e.g. waiting, waiting and bad give 3. One of each gives singular words: "1
    // file", "1 free block in 1 area".
    const Case cases[] = {
        {"one of each", {{moved}, {in_place, bad}, false, "", 1, 2}, {true, 1, 1},
         "1 file moved, 1 in place, 1 stayed; 1 free block in 1 area\n"
         "DISK.BAD stays at block 18: type BAD: it marks bad blocks\n"},
        {"nothing to do", {{}, {in_place, in_place}, false, "", 0, 0}, {true, 300, 1},
         "0 files moved, 2 in place, 0 stayed; 300 free blocks in 1 area\n"},
        {"partly", {{moved, moved}, {bad}, false, "no room", 1, 1}, {true, 20, 2},
         "2 files moved, 0 in place, 1 stayed; 20 free blocks in 2 areas\n"
         "DISK.BAD stays at block 18: type BAD: it marks bad blocks\n"
         "partly squeezed: no room\n"},
        // A stop: the files not reached are counted, not listed.
        {"stopped", {{moved}, {in_place, waiting, waiting, bad}, true, "", 1, 1}, {true, 40, 3},
         "1 file moved, 1 in place, 3 not moved yet; 40 free blocks in 3 areas\n"},
        {"free space unknown", {{moved}, {}, false, "", 1, 1}, {}, "1 file moved, 0 in place, 0 stayed\n"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(qlrt_squeeze_text(c.report, c.space), c.text) << c.what;
}

TEST(QlrtSqueezeReport, Json)
{
    // The fields in order: moved, stayed, stopped, partial, rounds (3), commits (4).
    const RtSqueezeReport report{{note("B.TXT", 17, 15, 1, "")},
                                 {note("X\"Y.BAD", 18, 18, 2, "type BAD")},
                                 true,
                                 "no room",
                                 3,
                                 4};
    // The quote in the name comes out escaped as \".
    EXPECT_EQ(qlrt_squeeze_json(report, {true, 12, 2}),
              "{\"moved\":[{\"name\":\"B.TXT\",\"from\":17,\"to\":15,\"length\":1,\"why\":null}],"
              "\"stayed\":[{\"name\":\"X\\\"Y.BAD\",\"from\":18,\"to\":18,\"length\":2,\"why\":\"type BAD\"}],"
              "\"free_blocks\":12,\"free_areas\":2,\"rounds\":3,\"commits\":4,\"partial\":\"no room\","
              "\"stopped\":true}\n");
    // A default report with unknown free space writes null for both free-space fields and for
    // partial.
    EXPECT_EQ(qlrt_squeeze_json(RtSqueezeReport{}, {}),
              "{\"moved\":[],\"stayed\":[],\"free_blocks\":null,\"free_areas\":null,\"rounds\":0,\"commits\":0,"
              "\"partial\":null,\"stopped\":false}\n");
}

}  // namespace
