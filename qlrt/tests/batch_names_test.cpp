// Names within one command: a file just written is never replaced by a
// later one of the same command.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "qlrt/batch_names.h"
#include "rt11/rt_names.h"

namespace {

// Each case seeds the names already written by the command and the names already on the target,
// then checks the name chosen. An old file of the name may be replaced, but a name this command
// wrote is not, and any variant already written or already present is passed over for the next.
TEST(QlrtBatchNames, LaterFilesTakeFreeVariants)
{
    struct Case {
        const char* what;
        std::set<std::string> written;
        std::set<std::string> there;  // on the target before the command
        std::string name;
        std::string (*variant)(std::string_view, int);
        std::string expected;
    };
    const Case cases[] = {
        {"a first file keeps its name", {}, {}, "LONGNA.TXT", rt_name_variant, "LONGNA.TXT"},
        {"an old file of that name is replaced", {}, {"LONGNA.TXT"}, "LONGNA.TXT", rt_name_variant, "LONGNA.TXT"},
        {"one written: the first variant", {"LONGNA.TXT"}, {"LONGNA.TXT"}, "LONGNA.TXT", rt_name_variant,
         "LONGN1.TXT"},
        {"a variant written too", {"LONGNA.TXT", "LONGN1.TXT"}, {}, "LONGNA.TXT", rt_name_variant, "LONGN2.TXT"},
        {"a variant there before", {"LONGNA.TXT"}, {"LONGN1.TXT"}, "LONGNA.TXT", rt_name_variant, "LONGN2.TXT"},
        {"Linux names", {"AB.X"}, {}, "AB.X", rt_dos_name_variant, "AB1.X"},
        {"no name", {}, {}, "", rt_name_variant, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QlrtBatch batch;
        batch.written = c.written;
        // Stands in for the target's directory: a name counts as taken when the case lists it as
        // there.
        const auto taken = [&c](const std::string& name) { return c.there.count(name) > 0; };
        EXPECT_EQ(qlrt_batch_name(batch, c.name, c.variant, taken), c.expected);
    }
}

TEST(QlrtBatchNames, NoFreeVariantGivesNone)
{
    QlrtBatch batch;
    batch.written = {"A.X"};
    // With the name itself already written and every variant reported taken, the result is an
    // empty name.
    EXPECT_EQ(qlrt_batch_name(batch, "A.X", rt_name_variant, [](const std::string&) { return true; }), "");
}

}  // namespace
