#pragma once
#include <set>
#include <string>

// The names a pack lists, read from its zip directory alone: no entry is read or decrypted,
// so every pack can be looked at on each start.
struct PACK_LISTING {
    enum STATE {
        LISTED,     // the directory was read: names holds every entry's name
        MISSING,    // no file of that name
        UNREADABLE, // a file, but no zip directory can be read from it (cut short, damaged)
    };
    STATE state = MISSING;
    std::set<std::string> names;
};

PACK_LISTING ListPack(const std::string& path);
