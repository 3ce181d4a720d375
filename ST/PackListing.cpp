/*
 * Lists a pack's entry names from its zip directory. A failed stat gives MISSING. A non-regular
 * file, a failed open or any directory error gives UNREADABLE with no names. Otherwise the result
 * is LISTED.
 */
#include "ST/PackListing.h"
#include <minizip/unzip.h>
#include <sys/stat.h>

PACK_LISTING ListPack(const std::string& path) {
    PACK_LISTING listing;
    struct stat st;
    if (stat(path.c_str(), &st) != 0) return listing;
    // Every return after a successful stat reports UNREADABLE unless it reaches the end.
    listing.state = PACK_LISTING::UNREADABLE;
    if (!S_ISREG(st.st_mode)) return listing;
    unzFile zip = unzOpen64(path.c_str());
    if (!zip) return listing;
    bool whole = true;
    for (int r = unzGoToFirstFile(zip); r != UNZ_END_OF_LIST_OF_FILE; r = unzGoToNextFile(zip)) {
        // One byte is kept back so the name always ends in a terminator.
        char name[260] = {};
        if (r != UNZ_OK ||
            unzGetCurrentFileInfo64(zip, nullptr, name, sizeof name - 1, nullptr, 0, nullptr, 0) != UNZ_OK) {
            whole = false;
            break;
        }
        listing.names.insert(name);
    }
    unzClose(zip);
    if (!whole) {
        // A partial list is dropped.
        listing.names.clear();
        return listing;
    }
    listing.state = PACK_LISTING::LISTED;
    return listing;
}
