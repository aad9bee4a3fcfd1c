// Sorting records into the order the panels' selection sort gives, in
// n log n comparisons instead of n squared.
//
// The panels' sort takes, for each place from the first on, the record
// with the smallest key among those not yet placed - the last of them when
// several keys are equal - and exchanges it with the record standing at
// that place.  The displaced record moves into the chosen one's place, so
// the order of equal keys depends on every exchange before: keys A1, A2,
// A3 that compare equal come out as A3, A1, A2.  A listing of thousands of
// entries cannot afford that sort's n * n / 2 comparisons, but its order
// must stay, so this makes the same choices and the same exchanges and
// only finds each choice faster.
//
// The places not yet filled are the leaves of a tournament tree; an inner
// node holds the winner of its two halves, the later place winning a tie,
// so the root names the place the plain sort's scan would end on.  Filling
// a place retires its leaf, and the exchange changes the record of one
// other leaf; both are replayed up to the root in log n comparisons.
#pragma once

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

// Orders records 0 .. count - 1 (at most records.size()) as the selection
// sort does with `not_above(a, b)` meaning key(a) <= key(b), which must be
// a total order of the keys (ties allowed).  Records are exchanged with
// std::swap.
template <class Record, class NotAbove>
void sort_in_selection_order(std::vector<Record>& records, std::size_t count, NotAbove not_above)
{
    const std::size_t n = std::min(count, records.size());
    if (n < 2)
        return;

    constexpr std::size_t kRetired = static_cast<std::size_t>(-1);
    std::size_t leaves = 1;
    while (leaves < n)
        leaves *= 2;
    std::vector<std::size_t> tree(2 * leaves, kRetired);

    // `later` stands at a higher place than `earlier`: it wins when its key
    // is not above the other's.
    const auto winner = [&](std::size_t earlier, std::size_t later) {
        if (earlier == kRetired)
            return later;
        if (later == kRetired)
            return earlier;
        return not_above(records[later], records[earlier]) ? later : earlier;
    };
    const auto replay = [&](std::size_t place) {
        for (std::size_t node = (leaves + place) / 2; node >= 1; node /= 2)
            tree[node] = winner(tree[2 * node], tree[2 * node + 1]);
    };

    for (std::size_t place = 0; place < n; ++place)
        tree[leaves + place] = place;
    for (std::size_t node = leaves - 1; node >= 1; --node)
        tree[node] = winner(tree[2 * node], tree[2 * node + 1]);

    for (std::size_t place = 0; place < n; ++place) {
        const std::size_t chosen = tree[1];
        tree[leaves + place] = kRetired;
        replay(place);
        if (chosen != place) {
            std::swap(records[place], records[chosen]);
            replay(chosen);
        }
    }
}
