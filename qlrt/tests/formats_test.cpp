// The listing's two forms: DIR's columns and JSON lines.
#include <gtest/gtest.h>

#include <string>

#include "qlrt/dir_format.h"
#include "qlrt/json_format.h"
#include "rt11/rt11_format.h"
#include "rt11/rt_date.h"

namespace {

// Builds a permanent file entry, adding the protected status bit when asked. The first name word
// is made nonzero and the other two stay 0, while the printed name comes from the name and
// extension strings.
RtEntryView file_entry(const std::string& name, const std::string& type, uint16_t length, uint16_t date,
                       uint16_t start, bool is_protected = false)
{
    RtEntryView entry{};
    entry.name_words = {1, 0, 0};
    entry.name = name;
    entry.extension = type;
    entry.length = length;
    entry.date = date;
    entry.start = start;
    entry.is_protected = is_protected;
    entry.status = static_cast<uint16_t>(kStatusPermanent | (is_protected ? kStatusProtected : 0));
    return entry;
}

// A free entry has no name. Only its length, start and the given status word are set, so the kind
// printed depends on the status alone.
RtEntryView free_entry(uint16_t length, uint16_t start, uint16_t status)
{
    RtEntryView entry{};
    entry.length = length;
    entry.start = start;
    entry.status = status;
    return entry;
}

struct Case {
    RtEntryView entry;
    const char* dir_line;
    const char* json;
};

TEST(QlrtFormats, EntryLines)
{
    // Dates print as dd-Mon-yy in DIR and yyyy-mm-dd in JSON, so 2026 shows as 26. A zero date
    // leaves the DIR column blank and gives null in JSON. A protected file gets a P after its
    // block count. Both kinds of free entry print as "< UNUSED >" in DIR and are told apart only
    // by the JSON kind.
    const Case cases[] = {
        {file_entry("SWAP", "SYS", 27, rt_date_pack(1987, 1, 5), 14, true),
         "SWAP  .SYS     27P 05-Jan-87     14",
         R"({"kind":"file","name":"SWAP.SYS","blocks":27,"protected":true,"date":"1987-01-05","start":14})"},
        {file_entry("RT11SJ", "SAV", 80, rt_date_pack(2026, 12, 13), 41),
         "RT11SJ.SAV     80  13-Dec-26     41",
         R"({"kind":"file","name":"RT11SJ.SAV","blocks":80,"protected":false,"date":"2026-12-13","start":41})"},
        {file_entry("NODATE", "", 0, 0, 65535),
         "NODATE.         0             65535",
         R"({"kind":"file","name":"NODATE","blocks":0,"protected":false,"date":null,"start":65535})"},
        {file_entry("A", "B", 65535, rt_date_pack(1972, 2, 29), 8),
         "A     .B    65535  29-Feb-72      8",
         R"({"kind":"file","name":"A.B","blocks":65535,"protected":false,"date":"1972-02-29","start":8})"},
        {free_entry(790, 43, kStatusEmpty),
         "< UNUSED >    790                43",
         R"({"kind":"empty","name":null,"blocks":790,"protected":false,"date":null,"start":43})"},
        {free_entry(10, 50, kStatusTentative),
         "< UNUSED >     10                50",
         R"({"kind":"tentative","name":null,"blocks":10,"protected":false,"date":null,"start":50})"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(qlrt_dir_line(c.entry), c.dir_line);
        EXPECT_EQ(qlrt_json_entry(c.entry), c.json);
    }
}

TEST(QlrtFormats, Summary)
{
    // The summary is two lines, each led by a space, and zero counts still print.
    EXPECT_EQ(qlrt_dir_summary(3, 109, 790), " 3 Files, 109 Blocks\n 790 Free blocks\n");
    EXPECT_EQ(qlrt_dir_summary(0, 0, 0), " 0 Files, 0 Blocks\n 0 Free blocks\n");
}

TEST(QlrtFormats, JsonStrings)
{
    struct Text {
        std::string text;
        const char* json;
    };
    const Text cases[] = {
        {"plain", R"("plain")"},
        {"a \"quote\" and \\", R"("a \"quote\" and \\")"},
        {"tab\tline\nreturn\r", R"("tab\tline\nreturn\r")"},
        {std::string("nul\0bell\x07" "del\x7F", 13), R"("nul\u0000bell\u0007del\u007f")"},
        {"Ёлка", "\"Ёлка\""},
        {"", R"("")"},
    };
    for (const Text& c : cases)
        EXPECT_EQ(qlrt_json_string(c.text), c.json);
}

TEST(QlrtFormats, JsonObjects)
{
    QlrtJsonObject object;
    // An object with no fields closes to {}.
    EXPECT_EQ(qlrt_json_close(object), "{}");
    qlrt_json_field(object, "name", qlrt_json_string("x"));
    qlrt_json_number(object, "count", -3);
    qlrt_json_flag(object, "ok", false);
    // qlrt_json_field puts the value in as given, so the text null appears unquoted, and fields
    // keep the order they were added in.
    qlrt_json_field(object, "none", "null");
    EXPECT_EQ(qlrt_json_close(object), R"({"name":"x","count":-3,"ok":false,"none":null})");
    // A zero date word gives JSON null.
    EXPECT_EQ(qlrt_json_date(0), "null");
    // A word whose month cannot be one is no date.
    EXPECT_EQ(qlrt_json_date(static_cast<uint16_t>(13 << 10 | 1 << 5)), "null");
    // The DIR form of the same invalid word is an empty string.
    EXPECT_EQ(qlrt_dir_date(static_cast<uint16_t>(13 << 10 | 1 << 5)), "");
}

}  // namespace
