#pragma once
#include <string>
#include <vector>
#include "GAME/board/PlayCounters.h"

namespace GAME {

// One piece of a saved puzzle: centre on the screen, quarter turns, group, pocket mark.
struct SAVED_PIECE {
    double posx = 0.0, posy = 0.0;
    int turns = 0;
    int group = 0;
    int inPocket = 0;
};

// The saved puzzle file: the cut settings, the picture, the counters and every piece's
// place, in the game's XML form. A file is outside input: Read refuses what would leave
// no usable board and clamps what can be mended, each with a log line. One table in
// SavedPuzzle.cpp names every attribute of "Save" once, in the file's order, with its
// member, its kind and its bounds; ToXml and Read both follow it.
struct SAVED_PUZZLE : PLAY_COUNTERS {
    // Pieces along the short side that a save may ask for.
    static constexpr int MIN_PIECE_COUNT = 2, MAX_PIECE_COUNT = 50;
    // The largest grid's save is about 60 KB: anything beyond this is not a save the game
    // wrote, and reading it would hold up every start.
    static constexpr long long MAX_FILE_BYTES = 1 << 20;
    // Seconds: a clock beyond this (about 31 years) is no clock the game ran.
    static constexpr double MAX_CLOCK = 1.0e9;

    std::string picturePath, thumbnailPath, packName;
    int pieceCount = 0;
    int distortPercent = 0;
    int borderType = 0;
    bool previewOn = false, ghostOn = false;
    bool rotationOn = false;
    int resolution = 0;              // the video mode's code when the file was written
    std::vector<SAVED_PIECE> pieces; // grid order

    // The file's bytes: declaration, "Save" with its attributes, one "Piece" per piece.
    std::string ToXml() const;
    // 0 read, -1 refused (unreadable, larger than MAX_FILE_BYTES, empty, truncated, not a
    // save, bad piece count, a name that leaves the data folders). Clamps the distortion;
    // negative counters and clocks beyond MAX_CLOCK read as 0.
    [[nodiscard]] int Read(const char* path);
    // Mends the pieces against a cut of pieceTotal pieces and the place where pieces may
    // lie: turns, pocket marks, positions, groups (raising the counter above them) and
    // the frame size. Returns the number of values mended.
    int Mend(int pieceTotal, float left, float top, float right, float bottom, float screenW, float screenH);

    // Holds the counters to what a cut of pieceTotal pieces allows: joins, quick joins and
    // the group ids (numbered again when they run beyond the pieces). Run after Mend.
    // Returns the number of values mended.
    int MendCounters(int pieceTotal);

    // Holds each group to the geometry of a cut of cols x rows cells of cellW x cellH: two
    // grid neighbours of one group lie at the offset their cut gives, turned with them,
    // within JOIN_SLACK pixels. Of each group only the largest part that holds together in
    // that way keeps its id; the other pieces are made loose, and the joins are held to
    // what the groups then hold. Run after Mend. Returns the number of pieces made loose.
    static constexpr double JOIN_SLACK = 2.0;
    int MendGroups(int cols, int rows, int cellW, int cellH);

    // The name of the next numbered save in folder (which ends with a separator): the
    // first of 1 .. maxSave - 1 that does not exist, else maxSave - 1; empty when
    // maxSave is 1 or less.
    static std::string SlotPath(const std::string& folder, int maxSave);
    // The first numbered name in folder that does not exist, beyond SlotPath's last when every
    // one up to it is taken: for a save that must never take another's place.
    static std::string FreeSlotPath(const std::string& folder);
    // A name that is absolute or climbs out with "..".
    static bool IsUnsafeName(const std::string& name);
};

} // namespace GAME
