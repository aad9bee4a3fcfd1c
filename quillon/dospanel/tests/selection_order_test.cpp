// The fast sort keeps the selection sort's order to the last tie, and its
// comparisons grow as n log n, so that a folder of thousands of entries
// sorts at once.
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "quillon/dospanel/dos_panel.h"
#include "quillon/dospanel/panel_sort.h"
#include "quillon/dospanel/selection_order.h"
#include "quillon/rt11/rt_directory.h"
#include "quillon/rt11/rt_sort.h"

namespace {

struct Tagged {
    int key;
    int tag;  // the record's place before the sort
};

bool not_above(const Tagged& a, const Tagged& b) { return a.key <= b.key; }

// The plain sort, scan and exchange, as the panels have always sorted.
void plain_selection_sort(std::vector<Tagged>& records)
{
    for (std::size_t i = 0; i < records.size(); ++i) {
        std::size_t best = i;
        for (std::size_t j = i + 1; j < records.size(); ++j)
            if (not_above(records[j], records[best]))
                best = j;
        std::swap(records[i], records[best]);
    }
}

std::vector<Tagged> random_records(std::size_t n, int distinct_keys, std::mt19937& random)
{
    std::uniform_int_distribution<int> key(0, distinct_keys - 1);
    std::vector<Tagged> records;
    for (std::size_t i = 0; i < n; ++i)
        records.push_back({key(random), static_cast<int>(i)});
    return records;
}

std::vector<int> tags(const std::vector<Tagged>& records)
{
    std::vector<int> out;
    for (const Tagged& r : records)
        out.push_back(r.tag);
    return out;
}

TEST(SelectionOrder, EveryTieComesOutWhereThePlainSortPutsIt)
{
    std::mt19937 random(1987);
    // Sizes around the tree's powers of two; few distinct keys make many
    // ties, whose order only the exchanges decide.
    const std::size_t sizes[] = {0, 1, 2, 3, 4, 5, 7, 8, 9, 16, 17, 31, 33, 100, 257};
    const int key_ranges[] = {1, 2, 3, 10, 1000};
    for (const std::size_t n : sizes) {
        for (const int distinct : key_ranges) {
            for (int round = 0; round < 5; ++round) {
                std::vector<Tagged> fast = random_records(n, distinct, random);
                std::vector<Tagged> plain = fast;
                sort_in_selection_order(fast, fast.size(), not_above);
                plain_selection_sort(plain);
                ASSERT_EQ(tags(fast), tags(plain)) << "n " << n << ", keys " << distinct;
            }
        }
    }
}

TEST(SelectionOrder, OnlyTheFirstCountRecordsTakePart)
{
    std::vector<Tagged> records = {{3, 0}, {1, 1}, {2, 2}, {0, 3}};
    sort_in_selection_order(records, 3, not_above);
    EXPECT_EQ(tags(records), (std::vector<int>{1, 2, 0, 3}));
    sort_in_selection_order(records, 99, not_above);
    EXPECT_EQ(tags(records), (std::vector<int>{3, 1, 2, 0}));
}

TEST(SelectionOrder, ComparisonsGrowAsNLogN)
{
    std::mt19937 random(5000);
    for (const std::size_t n : {1000u, 5000u, 20000u}) {
        std::vector<Tagged> records = random_records(n, 50, random);
        long comparisons = 0;
        sort_in_selection_order(records, records.size(), [&](const Tagged& a, const Tagged& b) {
            ++comparisons;
            return a.key <= b.key;
        });
        // Building the tree takes n, each place two replays of log2 n;
        // the plain sort would take n * (n - 1) / 2.
        const double log_n = std::ceil(std::log2(static_cast<double>(n)));
        EXPECT_LE(comparisons, static_cast<long>(n + 2 * n * log_n)) << n;
        for (std::size_t i = 1; i < n; ++i)
            ASSERT_LE(records[i - 1].key, records[i].key) << n;
    }
}

// The DOS panel's sort against the RT panel's own plain one, on the same
// keys: both panels order ties alike.
TEST(SelectionOrder, TheDosPanelOrdersTiesAsTheRtPanelDoes)
{
    std::mt19937 random(866);
    std::uniform_int_distribution<int> date(0, 40);
    dos_panel = DosPanel{};
    rt_panel = RtPanel{};
    for (int i = 0; i < 2000; ++i) {
        const auto word = static_cast<uint16_t>(date(random));
        DosEntry entry;
        entry.real_name = std::to_string(i);
        entry.date = word;
        dos_panel.entries.push_back(entry);
        RtLine line{};
        line.start = static_cast<uint16_t>(i);
        line.date = word;
        rt_panel.lines.push_back(line);
    }
    dos_panel.sort_mode = kRtSortTime;
    panel_sort(kPanelDos, 2000);
    rt_sort_lines(rt_panel.lines, 2000, kRtSortTime);
    for (std::size_t i = 0; i < 2000; ++i)
        ASSERT_EQ(dos_panel.entries[i].real_name, std::to_string(rt_panel.lines[i].start)) << i;
    dos_panel = DosPanel{};
    rt_panel = RtPanel{};
}

}  // namespace
