// File names from DOS and Linux to RT-11 and back.
#include <gtest/gtest.h>

#include "quillon/rt11/rt_names.h"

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
        // No letter or digit in front of the extension: no name.
        {"___.txt", ""},
        {"...", ""},
        {"", ""},
        {".", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(rt_name_from_dos(c.dos), c.rt) << c.dos;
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
