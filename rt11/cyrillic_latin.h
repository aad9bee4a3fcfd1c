// Cyrillic letters spelled in Latin ones, for RT-11 names made of Linux
// names: Radix-50 has only A-Z, the digits, "$" and "." among letters.
//
// One fixed spelling, letter by letter: А Б В Г Д Е Ё Ж З И Й К Л М Н О
// П Р С Т У Ф Х Ц Ч Ш Щ Ъ Ы Ь Э Ю Я give A B V G D E E ZH Z I J K L M N
// O P R S T U F KH TS CH SH SHCH (nothing) Y (nothing) E YU YA, small
// letters the same; the hard and soft signs leave nothing.  The further
// letters of the other Cyrillic alphabets that code page 866 and Ukrainian
// names use (Є І Ї Ґ Ў) give YE I YI G U.
#pragma once

// The upper-case Latin spelling of the Cyrillic letter c ("" for the hard
// and soft signs), or nullptr when c is no Cyrillic letter of the table.
const char* latin_for_cyrillic(char32_t c);
