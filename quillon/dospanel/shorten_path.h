// Cutting a DOS path to the width of a line.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The path when it fits in `width` characters; otherwise the part up to
// its first backslash, "...", and the last component with its backslash
// when that still fits: C:\AAAAAAAA\BBBBBBBB\CCCCCCCC\DDDDDDDD becomes
// C:\...\DDDDDDDD at width 35, and C:\... alone when the last component is
// too long.  A path without a backslash is cut to its first `width`
// characters.  The result is never longer than `width`.
std::string shorten_path(std::string_view path, std::size_t width);
