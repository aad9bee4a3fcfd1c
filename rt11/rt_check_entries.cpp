// The entries' part of a check: what each status word says, whether a
// file's name is one the system can name again, its date, tentative
// entries, free space split between adjacent empty areas, and two files of
// one name.
#include <map>

#include "rt11/rt_check_steps.h"
#include "rt11/rt_date.h"
#include "rt11/rt_merge.h"

namespace {

// An entry must carry exactly one of these bits; rt_check_entry rejects none or several.
constexpr uint16_t kKindBits = kStatusTentative | kStatusEmpty | kStatusPermanent;
// Bits the system sets on entries besides the kinds: protected, read-only
// (bit 14) and "has prefix blocks" (bit 4).
constexpr uint16_t kKnownBits = kKindBits | kStatusEndOfSegment | kStatusProtected | 0x4000 | 0x0010;
// The first word value whose first character has no code.
constexpr uint16_t kFirstNonRadix50 = 40 * 1600;
constexpr unsigned kBlank = 0;
constexpr unsigned kDot = 28;
constexpr unsigned kOdd = 29;

void add(std::vector<RtFinding>& findings, RtCheckLevel level, const RtCheckedEntry& entry, std::string text)
{
    rt_add_finding(findings, level, entry.segment, entry.entry, std::move(text));
}

int bits_set(uint16_t word)
{
    int count = 0;
    // Each step clears the lowest set bit, so the count is the number of set bits; two kind bits
    // give 2.
    for (; word != 0; word = static_cast<uint16_t>(word & (word - 1)))
        ++count;
    return count;
}

// The character codes of words, three a word.
std::vector<unsigned> codes_of(std::span<const uint16_t> words)
{
    std::vector<unsigned> codes;
    for (const uint16_t word : words) {
        // Word 1601 gives codes 1, 0, 1 (1601 / 1600 = 1, 1601 / 40 = 40 and 40 % 40 = 0, 1601 %
        // 40 = 1); words are below kFirstNonRadix50 here, so the first code is under 40.
        codes.push_back(word / 1600u);
        codes.push_back(word / 40u % 40u);
        codes.push_back(word % 40u);
    }
    return codes;
}

// "name" or "type": a blank in front of a character, and characters no
// command can name.
void check_part(const std::vector<unsigned>& codes, const char* part, const RtCheckedEntry& entry,
                std::vector<RtFinding>& findings)
{
    bool seen_char = false;
    bool blank_pending = false;
    bool leading_blank = false;
    bool inner_blank = false;
    bool odd = false;
    // A blank counts only once a character follows it, so trailing blanks are never reported;
    // codes 0,1,0,2,0 give a leading and an inner blank but nothing for the last blank.
    for (const unsigned code : codes) {
        if (code == kBlank) {
            blank_pending = true;
            continue;
        }
        if (blank_pending)
            (seen_char ? inner_blank : leading_blank) = true;
        blank_pending = false;
        seen_char = true;
        odd = odd || code == kDot || code == kOdd;
    }
    const std::string the_part = rt_checked_name(entry) + ": the " + part;
    if (leading_blank)
        add(findings, RtCheckLevel::warning, entry, the_part + " begins with a blank");
    if (inner_blank)
        add(findings, RtCheckLevel::warning, entry, the_part + " holds a blank between its characters");
    if (odd)
        add(findings, RtCheckLevel::warning, entry, the_part + " holds a character no file name has");
}

void check_name(const RtCheckedEntry& entry, std::vector<RtFinding>& findings)
{
    for (const uint16_t word : entry.name) {
        // One warning for the first bad word ends the name check, so the codes are never computed
        // from a word whose first code would be 40 or more.
        if (word >= kFirstNonRadix50) {
            add(findings, RtCheckLevel::warning, entry, "the name word " + rt_octal(word) + " is no Radix-50");
            return;
        }
    }
    // The name is two words, six characters, and the type one word, three characters.
    check_part(codes_of(std::span<const uint16_t>(entry.name.data(), 2)), "name", entry, findings);
    check_part(codes_of(std::span<const uint16_t>(entry.name.data() + 2, 1)), "type", entry, findings);
}

}  // namespace

void rt_check_entry(const RtCheckedEntry& entry, const RtCheckedEntry* before, std::vector<RtFinding>& findings)
{
    const uint16_t kind = entry.status & kKindBits;
    const std::string status = "status word " + rt_octal(entry.status);
    // Everything after this depends on the kind, so an entry with no kind or several kinds gets
    // only this one error.
    if (kind == 0) {
        add(findings, RtCheckLevel::error, entry, "has no kind (" + status + "): no file, empty area or tentative file");
        return;
    }
    if (bits_set(kind) > 1) {
        add(findings, RtCheckLevel::error, entry, "is marked as more than one kind (" + status + ")");
        return;
    }
    if ((entry.status & ~kKnownBits) != 0)
        add(findings, RtCheckLevel::warning, entry, "has bits no entry should have (" + status + ")");

    if (kind == kStatusPermanent) {
        // The name and date checks are skipped for such an entry.
        if (entry.name[0] == 0) {
            add(findings, RtCheckLevel::error, entry, "is a file without a name, which is taken for a free area");
            return;
        }
        check_name(entry, findings);
        RtDateParts parts{};
        // A date word of 0 is not checked; a nonzero word that rt_date_unpack returns 0 for is
        // reported.
        if (entry.date != 0 && rt_date_unpack(parts, entry.date) == 0)
            add(findings, RtCheckLevel::warning, entry,
                rt_checked_name(entry) + " has a bad date (word " + rt_octal(entry.date) + ")");
    } else if (kind == kStatusTentative) {
        add(findings, RtCheckLevel::warning, entry,
            "is a tentative file (" + rt_checked_name(entry) + "), one whose writing never finished");
    } else {
        if ((entry.status & kStatusProtected) != 0)
            add(findings, RtCheckLevel::warning, entry, "is an empty area marked protected");
        // before is nullptr for a segment's first entry, so empty areas on either side of a
        // segment boundary are not reported here.
        if (before != nullptr && rt_is_plain_empty(before->status))
            add(findings, RtCheckLevel::warning, entry,
                "is an empty area right behind another: the free space is split");
    }
}

void rt_check_names(const std::vector<RtCheckedEntry>& entries, std::vector<RtFinding>& findings)
{
    // Keyed on all three name words; the pointers point into entries, which this loop never
    // changes.
    std::map<std::array<uint16_t, 3>, const RtCheckedEntry*> seen;
    for (const RtCheckedEntry& entry : entries) {
        // Only files count, so tentative and empty entries never clash with a name.
        if (!rt_checked_is_file(entry))
            continue;
        const auto [at, inserted] = seen.emplace(entry.name, &entry);
        // The first entry of a name stays in the map, so every later duplicate names that first
        // one rather than the one just before it.
        if (!inserted)
            add(findings, RtCheckLevel::warning, entry,
                rt_checked_name(entry) + " has the name of segment " + std::to_string(at->second->segment) +
                    " entry " + std::to_string(at->second->entry));
    }
}
