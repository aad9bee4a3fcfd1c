// Names looked up without regard to case through the index of a folder's
// names: the same answers as a fresh look at the folder, also after the
// folder changed behind the index's back, and one read of a folder for a
// whole run of lookups in it.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

#include "platform/dos_paths.h"
#include "platform/files.h"
#include "platform/folder_index.h"
#include "platform/tests/scratch_dir.h"

namespace platform_test {
namespace {

using namespace platform;

// "Проба.txt" as the host writes it, and "ПРОБА.TXT" typed on the code
// page 866 screen.
const std::string kProbaHost = "\xD0\x9F\xD1\x80\xD0\xBE\xD0\xB1\xD0\xB0.txt";
const std::string kProbaTyped = "\x8F\x90\x8E\x81\x80.TXT";

class FolderIndexTest : public ScratchDir {
protected:
    void SetUp() override {
        ScratchDir::SetUp();
        map_drive_d();
    }

    // The file a name reaches: its name in the scratch folder, or "" when
    // it reaches none (the name comes back as written).
    std::string reached(const std::string& name) const {
        const std::string host = resolve_existing(name);
        const std::string prefix = root_ + "/";
        if (host.compare(0, prefix.size(), prefix) != 0) return "?" + host;
        const std::string entry = host.substr(prefix.size());
        return exists(entry) ? entry : "";
    }

    void remove_file(const std::string& name) const { ASSERT_EQ(unlink(path(name).c_str()), 0) << name; }
    void rename_file(const std::string& from, const std::string& to) const {
        ASSERT_EQ(std::rename(path(from).c_str(), path(to).c_str()), 0) << from;
    }
};

TEST_F(FolderIndexTest, FindsWhatAFreshLookAtTheFolderFinds) {
    for (const char* name : {"readme.txt", "Mixed.Case", "name", ".hidden", ".hidden-and-long.name",
                             "a-very-long-name.text", "report-2024-final.txt", "report-2025-final.txt"})
        write_file(name, "x");
    write_file(kProbaHost, "x");
    struct Case {
        std::string name;
        std::string reaches;  // "" for none
    };
    const Case cases[] = {
        {"README.TXT", "readme.txt"},
        {"readme.txt", "readme.txt"},
        {"mIXED.cASE", "Mixed.Case"},
        {"NAME.", "name"},        // the trailing dot of a DOS name
        {"NAME...", "name"},
        {".HIDDEN", ".hidden"},   // a dot name is found in any case
        {".HIDDEN~.NAM", ""},     // but has no 8.3 form
        {"A-VERY-~.TEX", "a-very-long-name.text"},
        {"a-very-~.tex", "a-very-long-name.text"},
        {"REPORT-~.TXT", ""},     // two names show that form: it names neither
        {kProbaTyped, kProbaHost},
        {"MISSING.TXT", ""},
        {"README", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(reached(c.name), c.reaches);
        EXPECT_EQ(file_exists(c.name), !c.reaches.empty());
    }
}

TEST_F(FolderIndexTest, ChangesBehindItsBackAreSeenAtTheNextLookup) {
    write_file("first.txt", "x");
    write_file("long-name-one.text", "x");
    ASSERT_EQ(reached("FIRST.TXT"), "first.txt");  // the index is made here

    struct Step {
        const char* what;
        std::function<void()> change;
        std::string name;
        std::string reaches;
    };
    const Step steps[] = {
        {"created", [this] { write_file("late.TXT", "x"); }, "LATE.txt", "late.TXT"},
        {"created by another program", [this] {
             ASSERT_EQ(std::system(("touch '" + path("Other.Dat") + "'").c_str()), 0);
         }, "OTHER.DAT", "Other.Dat"},
        {"renamed, old name", [this] { rename_file("late.TXT", "later.txt"); }, "LATE.TXT",
         ""},
        {"renamed, new name", [] {}, "LATER.TXT", "later.txt"},
        {"removed", [this] { remove_file("first.txt"); }, "FIRST.TXT", ""},
        {"8.3 form alone", [] {}, "LONG-NA~.TEX", "long-name-one.text"},
        {"8.3 form shared", [this] { write_file("long-name-two.text", "x"); },
         "LONG-NA~.TEX", ""},
        {"8.3 form alone again", [this] { remove_file("long-name-one.text"); },
         "LONG-NA~.TEX", "long-name-two.text"},
        {"replaced by another case", [this] {
             remove_file("later.txt");
             write_file("LATER.TXT", "x");
         }, "later.txt", "LATER.TXT"},
        {"a folder made", [this] { make_dir("SubDir"); }, "subdir", "SubDir"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        s.change();
        EXPECT_EQ(reached(s.name), s.reaches);
    }
}

TEST_F(FolderIndexTest, AFolderPutInThePlaceOfAnotherIsLookedAtAfresh) {
    make_dir("work");
    write_file("work/old.txt", "x");
    ASSERT_EQ(reached("WORK\\OLD.TXT"), "work/old.txt");
    rename_file("work", "gone");
    make_dir("work");
    write_file("work/new.txt", "x");
    EXPECT_EQ(reached("WORK\\OLD.TXT"), "");
    EXPECT_EQ(reached("WORK\\NEW.TXT"), "work/new.txt");
    // The folder that moved keeps its names under its new name.
    EXPECT_EQ(reached("GONE\\OLD.TXT"), "gone/old.txt");
    ASSERT_EQ(std::system(("rm -r '" + path("work") + "'").c_str()), 0);
    make_dir("work");
    EXPECT_EQ(reached("WORK\\NEW.TXT"), "");
}

TEST_F(FolderIndexTest, ARunOfNewNamesReadsTheFolderOnce) {
    for (int i = 0; i < 200; ++i) write_file("keep" + std::to_string(i) + ".txt", "x");
    ASSERT_FALSE(file_exists("NEW0.DAT"));
    const std::size_t reads = folder_reads();
    // What a batch of copies does for each file: is the name there, a new
    // temporary file, and the temporary renamed to the name.
    for (int i = 0; i < 50; ++i) {
        const std::string name = "NEW" + std::to_string(i) + ".DAT";
        ASSERT_FALSE(file_exists(name));
        const FileHandle file = file_create_new("QLTEMP.$$$");
        ASSERT_NE(file, kNoFile);
        file_close(file);
        ASSERT_EQ(file_rename("QLTEMP.$$$", name), 0);
        ASSERT_TRUE(file_exists(name));
        EXPECT_EQ(reached("new" + std::to_string(i) + ".dat"), name);
    }
    EXPECT_EQ(folder_reads(), reads);
}

}  // namespace
}  // namespace platform_test
