// The RT panel's file mask: "?" and "%" stand for one character, "*" for a
// run of characters up to the first occurrence of the mask character after
// it (no backtracking), everything else for itself.  Mask characters are
// compared in upper case; names are upper case already.
#pragma once

#include <string_view>

// 1 when the name matches the mask, else 0.
int rt_mask_match(std::string_view mask, std::string_view name);
