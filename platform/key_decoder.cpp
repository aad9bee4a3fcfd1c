// Escape-sequence decoding for the keys the PC BIOS knows.
#include "platform/key_decoder.h"

#include <array>
#include <cstdint>

#include "platform/cp866.h"
#include "platform/keyboard.h"

namespace platform {
namespace {

constexpr uint8_t kEsc = 0x1B;
// A sequence longer than this is no key of ours; its ESC counts alone.
constexpr std::size_t kLongestSequence = 32;

// Modifier bits of the xterm parameter (its value minus one).
constexpr int kModShift = 1;
constexpr int kModAlt = 2;
constexpr int kModCtrl = 4;
constexpr int kModMeta = 8;

int extended(uint8_t scan) { return kKeyExtended | scan; }

// Scan code of function key n (1..12) with the modifiers held, as the
// BIOS gives it: Alt wins over Ctrl over Shift.
int function_key(int n, int mods) {
    if (n >= 11) {
        const uint8_t base = (mods & (kModAlt | kModMeta)) ? 0x8B
                             : (mods & kModCtrl)           ? 0x89
                             : (mods & kModShift)          ? 0x87
                                                           : 0x85;
        return extended(static_cast<uint8_t>(base + n - 11));
    }
    const uint8_t base = (mods & (kModAlt | kModMeta)) ? kScanAltF1
                         : (mods & kModCtrl)           ? 0x5E
                         : (mods & kModShift)          ? 0x54
                                                       : kScanF1;
    return extended(static_cast<uint8_t>(base + n - 1));
}

// Keys named by a final letter: CSI A..H and SS3 A..S.
int letter_key(uint8_t final, int mods) {
    switch (final) {
        case 'A': return extended(kScanUp);
        case 'B': return extended(kScanDown);
        case 'C': return extended(kScanRight);
        case 'D': return extended(kScanLeft);
        case 'H': return extended(kScanHome);
        case 'F': return extended(kScanEnd);
        case 'P': return function_key(1, mods);
        case 'Q': return function_key(2, mods);
        case 'R': return function_key(3, mods);
        case 'S': return function_key(4, mods);
        case 'Z': return extended(0x0F);  // Shift-Tab
        default: return kKeyNone;
    }
}

// Keys named by a number: CSI n ~ (VT220 and the Linux console), and the
// same numbers with $ ^ @ finals (rxvt's Shift, Ctrl and Ctrl-Shift forms).
int number_key(int n, int mods) {
    switch (n) {
        case 1: case 7: return extended(kScanHome);
        case 2: return extended(kScanIns);
        case 3: return extended(kScanDel);
        case 4: case 8: return extended(kScanEnd);
        case 5: return extended(kScanPgUp);
        case 6: return extended(kScanPgDn);
        case 11: case 12: case 13: case 14: case 15: return function_key(n - 10, mods);
        case 17: case 18: case 19: case 20: case 21: return function_key(n - 11, mods);
        case 23: case 24: return function_key(n - 12, mods);
        default: return kKeyNone;
    }
}

// Application keypad keys (SS3 p..y and operators) give the plain byte.
int keypad_key(uint8_t final) {
    if (final >= 'p' && final <= 'y') return '0' + (final - 'p');
    switch (final) {
        case 'M': return '\r';
        case 'j': return '*';
        case 'k': return '+';
        case 'm': return '-';
        case 'n': return '.';
        case 'o': return '/';
        case 'X': return '=';
        default: return kKeyNone;
    }
}

struct Params {
    std::array<int, 4> value{};
    int count = 0;
};

// Reads numbers separated by ';' from input[pos...]; stops at the first
// other byte.
std::size_t read_params(std::string_view input, std::size_t pos, Params& params) {
    bool any = false;
    while (pos < input.size()) {
        const uint8_t c = static_cast<uint8_t>(input[pos]);
        if (c >= '0' && c <= '9') {
            if (params.count < static_cast<int>(params.value.size())) {
                int& v = params.value[static_cast<std::size_t>(params.count)];
                if (v < 10000) v = v * 10 + (c - '0');
            }
            any = true;
        } else if (c == ';') {
            ++params.count;
            any = true;
        } else {
            break;
        }
        ++pos;
    }
    if (any) ++params.count;
    return pos;
}

int modifiers(const Params& params, std::size_t index) {
    if (params.count <= static_cast<int>(index)) return 0;
    const int v = params.value[index];
    return v > 1 ? v - 1 : 0;
}

// What an unfinished sequence means: wait for the rest, or take the ESC
// for itself when nothing more can come.
KeyDecode unfinished(bool more_may_come) {
    return more_may_come ? KeyDecode{0, kKeyNone} : KeyDecode{1, kEsc};
}

// input starts with ESC [.
KeyDecode decode_csi(std::string_view input, bool more_may_come) {
    if (input.size() >= 3 && input[2] == '[') {
        // The Linux console's F1..F5: ESC [ [ A..E.
        if (input.size() < 4) return unfinished(more_may_come);
        const uint8_t f = static_cast<uint8_t>(input[3]);
        if (f >= 'A' && f <= 'E') return {4, function_key(f - 'A' + 1, 0)};
        return {4, kKeyNone};
    }
    Params params;
    std::size_t pos = read_params(input, 2, params);
    // Private-parameter markers (<, =, >, ?) and intermediates appear in
    // reports we never asked for; skip them to find the end of the sequence.
    while (pos < input.size()) {
        const uint8_t c = static_cast<uint8_t>(input[pos]);
        if ((c >= 0x3C && c <= 0x3F) || (c >= 0x20 && c <= 0x23) || (c >= 0x25 && c <= 0x2F) ||
            (c >= '0' && c <= ';')) {
            ++pos;
            continue;
        }
        break;
    }
    if (pos >= input.size()) {
        if (pos >= kLongestSequence) return {1, kEsc};
        return unfinished(more_may_come);
    }
    const uint8_t final = static_cast<uint8_t>(input[pos]);
    const std::size_t length = pos + 1;
    if (final == '~' || final == '$' || final == '^' || final == '@') {
        int mods = modifiers(params, 1);
        if (final == '$') mods |= kModShift;
        if (final == '^') mods |= kModCtrl;
        if (final == '@') mods |= kModCtrl | kModShift;
        const int n = params.count > 0 ? params.value[0] : 0;
        return {length, number_key(n, mods)};
    }
    if (final >= 0x40 && final <= 0x7E) return {length, letter_key(final, modifiers(params, 1))};
    // Not a final byte: a broken sequence; the ESC counts alone.
    return {1, kEsc};
}

// input starts with ESC O.
KeyDecode decode_ss3(std::string_view input, bool more_may_come) {
    // Some terminals put the modifier between O and the letter: ESC O 3 P.
    Params params;
    const std::size_t pos = read_params(input, 2, params);
    if (pos >= input.size()) return unfinished(more_may_come);
    const uint8_t final = static_cast<uint8_t>(input[pos]);
    const int mods = modifiers(params, 0);
    int key = letter_key(final, mods);
    if (key == kKeyNone) key = keypad_key(final);
    if (key == kKeyNone && final < 0x40) return {1, kEsc};
    return {pos + 1, key};
}

KeyDecode decode_escape(std::string_view input, bool more_may_come) {
    if (input.size() == 1) return unfinished(more_may_come);
    const uint8_t second = static_cast<uint8_t>(input[1]);
    if (second == '[') return decode_csi(input, more_may_come);
    if (second == 'O') return decode_ss3(input, more_may_come);
    if (second == kEsc) {
        // ESC before a whole sequence marks Alt (rxvt): ESC ESC [ 1 1 ~.
        // Only the function keys have Alt forms the programs use; Alt with
        // a cursor key is that cursor key.
        if (input.size() == 2) return unfinished(more_may_come);
        const uint8_t third = static_cast<uint8_t>(input[2]);
        if (third != '[' && third != 'O') return {1, kEsc};
        const KeyDecode inner = decode_escape(input.substr(1), more_may_come);
        if (inner.length == 0) return inner;
        if (inner.length == 1) return {1, kEsc};  // ESC ESC then an unfinished sequence
        int key = inner.key;
        if (key >= (kKeyExtended | kScanF1) && key <= (kKeyExtended | kScanF10)) {
            key = key - kScanF1 + kScanAltF1;
        }
        return {inner.length + 1, key};
    }
    // ESC and another byte: ESC pressed, then that key.
    return {1, kEsc};
}

KeyDecode decode_utf8(std::string_view input, bool more_may_come) {
    const uint8_t lead = static_cast<uint8_t>(input[0]);
    const std::size_t need = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    if (input.size() < need && more_may_come) {
        bool continuation_only = true;
        for (std::size_t i = 1; i < input.size(); ++i) {
            if ((static_cast<uint8_t>(input[i]) & 0xC0) != 0x80) continuation_only = false;
        }
        if (continuation_only) return {0, kKeyNone};
    }
    std::size_t pos = 0;
    char32_t c = 0;
    if (utf8_decode(input, pos, c) != 0) return {pos, kKeyNone};
    const int b = unicode_to_cp866(c);
    return {pos, b < 0 ? kKeyNone : b};
}

}  // namespace

KeyDecode key_decode(std::string_view input, bool utf8, bool more_may_come) {
    if (input.empty()) return {0, kKeyNone};
    const uint8_t b = static_cast<uint8_t>(input[0]);
    if (b == kEsc) return decode_escape(input, more_may_come);
    if (b == 0x03) return {1, kKeyBreak};
    if (b == 0x7F) return {1, '\b'};  // the Backspace key of most terminals
    if (b == 0x00) return {1, extended(0x03)};  // Ctrl-@ (Ctrl-2 on a PC)
    if (b >= 0x80 && utf8) return decode_utf8(input, more_may_come);
    return {1, b};
}

}  // namespace platform
