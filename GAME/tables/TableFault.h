#pragma once
#include <string>

// The first value of a loaded table that the game cannot use, found by that table's own
// reading rules: for the start's check of the data set. `entry` is "section/key", or the key
// of a value outside the sections, or the section's name for NO_SECTION.
struct TABLE_FAULT {
    enum KIND {
        NONE,         // every value the game reads is there
        NO_SECTION,   // a section is missing
        NO_ELEMENT,   // a value is missing
        NO_VAR,       // its element carries no var
        EMPTY_VAR,    // its var is empty
        NOT_A_NUMBER, // a number's var is not a decimal number as a whole
        NOT_UTF8,     // a text's var is not UTF-8
        KINDS,        // how many kinds there are
    };
    KIND kind = NONE;
    std::string entry;
};
