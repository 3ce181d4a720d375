#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "GAME/players/WinRecord.h"

namespace GAME {

// One finished puzzle as the progress file keeps it.
struct PROGRESS_ENTRY {
    std::string face; // thumbnail entry name in the pre_pack pack
    int32_t score = 0;
    int32_t count = 0; // rows x cols
    bool rotata = false;
    double time = 0.0; // play time in seconds
    int32_t win = 0;   // the win's mark ("win", written only when not 0; older files lack it;
                       // one the game never writes reads as 0)
};

// The player's progress file (resource.xml `progress_file` in the player folder): an XML
// document whose "root" holds one "element" per finished puzzle, in the order they were
// finished. The file only grows; it is outside input (hand edits, truncation), so nothing
// read from it is trusted.
class PROGRESS_FILE {
public:
    // One finished puzzle takes under 100 bytes: ten a day for twenty years stay far below
    // this. A larger file is read as an unreadable one: no records, and a win keeps a copy of
    // it before starting it anew.
    static constexpr size_t MAX_FILE_BYTES = 16 << 20;

    // Player folder (ending in '/') + the progress file's name.
    static std::string PathIn(const char* playerFolder);

    // 1 when a child of the document's first element has "face" equal to `face`
    // (byte for byte), else -1 (also for a missing or unreadable file).
    static int IsFaceRecorded(const std::string& path, const char* face);

    // Appends one "element". `firstCompletion` is set when the file did not exist or did not
    // name this face before. A file that cannot be parsed whole, or has no "root", is first
    // kept as path + ".bak" (".bak2", ...; the file itself, never read for it) so its old
    // records survive, and the new file holds the whole records that could be read; when it
    // cannot be kept the file is left as it is. 0 written, -1 not written (the old records
    // stay, in the file or its copy; errno says why).
    static int Append(const std::string& path, const PROGRESS_ENTRY& entry, bool* firstCompletion);

    // Whether an element of "root" is the record of the win marked `win` (not 0) on the
    // picture `face`: a mark on another picture's record is not this win's.
    static bool HoldsWin(const std::string& path, int32_t win, const std::string& face);

    // Takes the records of that win out again, for a win whose counters could not be written;
    // a file left without records is deleted, as it was before the win. 0 done, -1 not
    // (errno says why).
    static int RemoveWin(const std::string& path, int32_t win, const std::string& face);

    // The elements of "root" in file order; missing values read as 0 or "". Empty for a
    // missing or unusable file.
    static std::vector<PROGRESS_ENTRY> Read(const std::string& path);

    // The score board's row record: MINUTES (not reduced to hours), SECONDS, PIECES and SCORE,
    // the rest 0. Times that are negative, not a number
    // or beyond 32 bits are clamped.
    static WIN_RECORD RowRecord(const PROGRESS_ENTRY& entry);
};

} // namespace GAME
