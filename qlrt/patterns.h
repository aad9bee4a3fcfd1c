// RT-11 file names as a user types them on qlrt's command line: exact
// names (--as, -L) and wildcard patterns.
//
// A pattern is matched against a file's name and type separately, without
// regard to case: "*" stands for any run of characters (none included),
// "%" and its synonym "?" for exactly one.  The type part is what follows
// the pattern's last dot.  A pattern without a dot is a name: with a
// wildcard in it, it takes any type ("A*" is "A*.*", as RT-11's DIR reads
// it); without one it names the file of that name that has no type, so
// "qlrt rm IMG FOO" never takes FOO.MAC along.  "*" alone matches every
// file.
#pragma once

#include <string>
#include <string_view>

// The canonical form of an exact RT-11 name: one to six characters of
// A-Z, 0-9 and "$", then optionally a dot and up to three more; lower
// case is taken as upper case.  "NAME.TYP", or "NAME" for a name without
// type ("NAME." too); "" when the text is no such name.
std::string qlrt_typed_name(std::string_view text);

// Whether the text holds a wildcard character.
bool qlrt_has_wildcard(std::string_view pattern);

// Whether the pattern matches the file NAME.TYPE (name and type as the
// directory gives them, type empty when there is none).
bool qlrt_pattern_matches(std::string_view pattern, std::string_view name, std::string_view type);
