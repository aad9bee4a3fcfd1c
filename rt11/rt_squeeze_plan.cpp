/*
 * Plans a squeeze in memory as half-open runs of blocks [start, end). rt_squeeze_targets packs the
 * movable items from first_block, starting again behind each item that keeps its place.
 * rt_plan_round reads those targets and compares the runs the committed layout leaves free with
 * the runs no target uses. For each movable item it chooses its target, a staging run from the
 * intersection of the two, or no move this round. rt_layout_entries turns a layout into directory
 * entries with empty areas in the gaps, and rt_squeeze_stay_reason explains an item that does not
 * reach its target.
 */
#include "rt11/rt_squeeze_plan.h"

#include <algorithm>
#include <numeric>

#include "rt11/le_words.h"

namespace {

// Blocks [start, end).
struct Run {
    uint32_t start = 0;
    uint32_t end = 0;
};

bool overlap(Run a, Run b)
{
    return a.start < b.end && b.start < a.end;
}

bool inside(Run part, const std::vector<Run>& runs)
{
    return std::any_of(runs.begin(), runs.end(),
                       [&](Run run) { return run.start <= part.start && part.end <= run.end; });
}

Run now_of(const RtSqueezeItem& item) { return {item.at, item.at + item.length}; }
Run target_of(const RtSqueezeItem& item) { return {item.target, item.target + item.length}; }

// The data area's runs outside the given ones (which may touch, not overlap).
std::vector<Run> gaps(std::vector<Run> taken, uint32_t first, uint32_t end)
{
    std::sort(taken.begin(), taken.end(), [](Run a, Run b) { return a.start < b.start; });
    std::vector<Run> free;
    uint32_t block = first;
    for (const Run& run : taken) {
        if (run.start > block)
            free.push_back({block, run.start});
        block = std::max(block, run.end);
    }
    if (end > block)
        free.push_back({block, end});
    return free;
}

std::vector<Run> runs_of(const RtSqueezeLayout& layout, Run (*place)(const RtSqueezeItem&))
{
    // Items of no blocks are left out, so they neither hold blocks nor split a free run.
    std::vector<Run> runs;
    for (const RtSqueezeItem& item : layout.items)
        if (item.length > 0)
            runs.push_back(place(item));
    return runs;
}

// Free blocks of both `a` and `b`.
std::vector<Run> intersection(const std::vector<Run>& a, const std::vector<Run>& b)
{
    std::vector<Run> both;
    for (const Run& x : a)
        for (const Run& y : b)
            if (overlap(x, y))
                both.push_back({std::max(x.start, y.start), std::min(x.end, y.end)});
    return both;
}

// Takes `length` blocks from the first run long enough; false when none is.
bool take(std::vector<Run>& runs, uint32_t length, uint32_t& start)
{
    // First fit: the chosen run shrinks from its front, so a later take in the same round never
    // reuses its blocks. For example, runs {[40,45), [50,60)} and length 6 give start 50 and leave
    // [56,60).
    for (Run& run : runs) {
        if (run.end - run.start >= length) {
            start = run.start;
            run.start += length;
            return true;
        }
    }
    return false;
}

RtRawEntry empty_entry(std::size_t bytes, uint32_t length)
{
    RtRawEntry entry(bytes, 0);
    le_put16(entry, kEntStatus, kStatusEmpty);
    le_put16(entry, kEntLength, static_cast<uint16_t>(length));
    return entry;
}

}  // namespace

void rt_squeeze_targets(RtSqueezeLayout& layout)
{
    // Files are packed from the start of each stretch between the entries
    // that keep their places; a stretch ends where the next such entry is.
    uint32_t block = layout.first_block;
    for (RtSqueezeItem& item : layout.items) {
        if (!item.movable) {
            item.target = item.at;
            block = item.at + item.length;
            continue;
        }
        item.target = block;
        block += item.length;
    }
}

std::vector<RtSqueezeMove> rt_plan_round(const RtSqueezeLayout& layout)
{
    // `free` is where the committed directory has no file, and `staging` is free blocks that no
    // target claims. A staged copy therefore overwrites no live file and takes no block a later
    // target needs.
    const std::vector<Run> free = gaps(runs_of(layout, now_of), layout.first_block, layout.end);
    const std::vector<Run> outside_targets = gaps(runs_of(layout, target_of), layout.first_block, layout.end);
    std::vector<Run> staging = intersection(free, outside_targets);

    std::vector<RtSqueezeMove> moves;
    std::vector<bool> leaving(layout.items.size(), false);
    for (std::size_t i = 0; i < layout.items.size(); ++i) {
        const RtSqueezeItem& item = layout.items[i];
        if (!item.movable || item.at == item.target)
            continue;
        const Run target = target_of(item);
        // A target wholly inside one free run overwrites no file of the committed directory, and
        // an item of no blocks needs none.
        if (item.length == 0 || inside(target, free)) {
            moves.push_back({i, item.target, false});
            leaving[i] = true;
            continue;
        }
        const bool over_itself = overlap(target, now_of(item));
        if (!over_itself) {
            // Held by other files: it waits for them when they all leave
            // this round, and stays where it is when it is staged already.
            bool all_leave = true;
            for (std::size_t j = 0; j < layout.items.size(); ++j)
                if (j != i && layout.items[j].length > 0 && overlap(now_of(layout.items[j]), target))
                    all_leave = all_leave && leaving[j];
            if (all_leave || inside(now_of(item), outside_targets))
                continue;
        }
        // Reached for a file whose target overlaps its own blocks, or is held by a file that
        // stays. When no staging run is long enough, the file is left out of this round.
        uint32_t start = 0;
        if (take(staging, item.length, start)) {
            moves.push_back({i, start, true});
            leaving[i] = true;
        }
    }
    return moves;
}

std::vector<RtRawEntry> rt_layout_entries(const RtSqueezeLayout& layout)
{
    std::vector<std::size_t> order(layout.items.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    // The stable sort keeps directory order among items that start at the same block.
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return layout.items[a].at < layout.items[b].at; });
    // Every empty area gets the size of the first item's entry, or the fixed words when there are
    // no items.
    const std::size_t bytes = layout.items.empty() ? kEntFixedWords * 2 : layout.items.front().entry.size();
    std::vector<RtRawEntry> entries;
    uint32_t block = layout.first_block;
    for (const std::size_t i : order) {
        const RtSqueezeItem& item = layout.items[i];
        // For example, first_block 10, items at 10 of 4 blocks and at 20 of 2, and end 30 give:
        // file, empty 6, file, empty 8.
        if (item.at > block)
            entries.push_back(empty_entry(bytes, item.at - block));
        entries.push_back(item.entry);
        block = std::max(block, item.at + item.length);
    }
    if (layout.end > block)
        entries.push_back(empty_entry(bytes, layout.end - block));
    return entries;
}

std::string rt_squeeze_stay_reason(const RtSqueezeLayout& layout, std::size_t item)
{
    const RtSqueezeItem& file = layout.items[item];
    // Chooses the reason by whether the file's target overlaps its own blocks, since only such a
    // file needed a staging place it did not get.
    if (overlap(target_of(file), now_of(file)))
        return "no free area large enough to move it through (" + std::to_string(file.length) + " blocks)";
    return "the blocks it would move to are held by files that cannot move";
}
