// File names from DOS and Linux to RT-11 and back.
#include <gtest/gtest.h>

#include "rt11/rt_names.h"

namespace {

TEST(RtNames, DosNameToRtName)
{
    struct Case {
        const char* dos;
        const char* rt;
    };
    const Case cases[] = {
        {"README", "README"},
        {"LONGNAME.C", "LONGNA.C"},
        {"MY_FILE.TXT", "MYFILE.TXT"},
        {"seventh.mac", "SEVENT.MAC"},
        {"a.b", "A.B"},
        {"name.", "NAME"},
        // Linux names: several dots, long extensions, hidden files.
        {"report.v2.txt", "REPORT.TXT"},
        {"archive.tar.gz", "ARCHIV.GZ"},
        {"notes.markdown", "NOTES.MAR"},
        {".profile", "PROFIL"},
        {"x.c++", "X.C"},
        {"a-b.+++", "AB"},
        // "$" is a Radix-50 character.
        {"$sys.txt", "$SYS.TXT"},
        {"a$b.$$$", "A$B.$$$"},
        // Cyrillic letters are spelled in Latin before the name is cut.
        {"файл.txt", "FAJL.TXT"},
        {"Щука.md", "SHCHUK.MD"},
        {"объём.dat", "OBEM.DAT"},
        {"ЖЖЖЖ", "ZHZHZH"},
        {"отчёт.тхт", "OTCHET.TKH"},
        {"Юля_2.Я", "YULYA2.YA"},
        {"їжак.txt", "YIZHAK.TXT"},
        // Bytes that are no UTF-8 are dropped like any other character.
        {"\xC6\xC1\xCA\xCC" "1.txt", "1.TXT"},
        // Nothing left in front of the extension: no name.
        {"___.txt", ""},
        {"ъь.txt", ""},
        {"\xC6\xC1.txt", ""},
        {"...", ""},
        {"", ""},
        {".", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(rt_name_from_dos(c.dos), c.rt) << c.dos;
}

TEST(RtNames, EveryCyrillicLetterHasItsLatinSpelling)
{
    struct Case {
        const char* capital;
        const char* small;
        const char* latin;
    };
    const Case cases[] = {
        {"А", "а", "A"},  {"Б", "б", "B"},   {"В", "в", "V"},     {"Г", "г", "G"},  {"Д", "д", "D"},
        {"Е", "е", "E"},  {"Ё", "ё", "E"},   {"Ж", "ж", "ZH"},    {"З", "з", "Z"},  {"И", "и", "I"},
        {"Й", "й", "J"},  {"К", "к", "K"},   {"Л", "л", "L"},     {"М", "м", "M"},  {"Н", "н", "N"},
        {"О", "о", "O"},  {"П", "п", "P"},   {"Р", "р", "R"},     {"С", "с", "S"},  {"Т", "т", "T"},
        {"У", "у", "U"},  {"Ф", "ф", "F"},   {"Х", "х", "KH"},    {"Ц", "ц", "TS"}, {"Ч", "ч", "CH"},
        {"Ш", "ш", "SH"}, {"Щ", "щ", "SHCH"}, {"Ъ", "ъ", ""},     {"Ы", "ы", "Y"},  {"Ь", "ь", ""},
        {"Э", "э", "E"},  {"Ю", "ю", "YU"},  {"Я", "я", "YA"},
        {"Є", "є", "YE"}, {"І", "і", "I"},   {"Ї", "ї", "YI"},    {"Ґ", "ґ", "G"},  {"Ў", "ў", "U"},
    };
    for (const Case& c : cases) {
        // Behind a Latin letter, so that the signs, which give nothing,
        // still leave a name.
        EXPECT_EQ(rt_name_from_dos(std::string("q") + c.capital + ".x"), std::string("Q") + c.latin + ".X") << c.capital;
        EXPECT_EQ(rt_name_from_dos(std::string("q") + c.small + ".x"), std::string("Q") + c.latin + ".X") << c.small;
    }
}

struct VariantCase {
    const char* name;
    int n;
    const char* variant;
};

TEST(RtNames, RtVariantsPutANumberAtTheEndOfTheNamePart)
{
    const VariantCase cases[] = {
        {"LONGNA.TXT", 1, "LONGN1.TXT"}, {"LONGNA.TXT", 9, "LONGN9.TXT"},  {"LONGNA.TXT", 10, "LONG10.TXT"},
        {"LONGNA.TXT", 123456, "123456.TXT"}, {"LONGNA.TXT", 1234567, ""}, {"AB", 1, "AB1"},
        {"AB.X", 12, "AB12.X"},         {"$", 3, "$3"},
    };
    for (const VariantCase& c : cases)
        EXPECT_EQ(rt_name_variant(c.name, c.n), c.variant) << c.name << " " << c.n;
}

TEST(RtNames, DosVariantsPutANumberInFrontOfTheExtension)
{
    const VariantCase cases[] = {
        {"LONGNA.TXT", 1, "LONGNA1.TXT"}, {"LONGNA.TXT", 10, "LONGNA10.TXT"}, {"AB", 1, "AB1"},
        {"A.B.C", 2, "A.B2.C"},           {".MAC", 3, ".MAC3"},
    };
    for (const VariantCase& c : cases)
        EXPECT_EQ(rt_dos_name_variant(c.name, c.n), c.variant) << c.name << " " << c.n;
}

TEST(RtNames, DisplayNameToDosName)
{
    struct Case {
        const char* display;
        const char* dos;
    };
    const Case cases[] = {{"NAME.EXT", "NAME.EXT"}, {"NAME.", "NAME"}, {".MAC", ".MAC"},
                          {".", ""}, {"..", ""}, {"...", ""}, {"", ""},
                          // Blanks inside a name or type are left out.
                          {"ATAN. CL", "ATAN.CL"}, {"A B.X Y", "AB.XY"}, {"  A.", "A"}, {" . .", ""}};
    for (const Case& c : cases)
        EXPECT_EQ(rt_dos_name_for(c.display), c.dos) << c.display;
}

}  // namespace
