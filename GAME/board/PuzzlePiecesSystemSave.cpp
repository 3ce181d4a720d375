// Saving a puzzle in progress and loading it back, its part counts checked against the pieces.
#include <cmath>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <unordered_map>
#include <utility>
#include "GAME/board/BoardHost.h"
#include "GAME/board/PuzzlePiecesSystem.h"
#include "GAME/board/SavedPuzzle.h"
#include "GAME/tables/ConfigTable.h"
#include "ST/SelectedPack.h"
#include "ST/AtomicFile.h"
#include "ST/Game.h"
#include "ST/Sound.h"
#include "ST/Sprite.h"
#include "ST/SystemServices.h"

namespace GAME {

int PUZZLE_PIECES_SYSTEM::SaveGame(const char* folder, int resolutionCode) {
    std::printf("Player dir%s\n", PrintableText(folder ? folder : "").c_str());
    std::string path = savePath;
    if (path.empty()) path = SAVED_PUZZLE::SlotPath(folder ? folder : "", cfgMaxSave);
    if (path.empty()) {
        errno = EINVAL;
        return -1;
    }
    std::printf("writing %s\n", PrintableText(path).c_str());

    SAVED_PUZZLE s;
    s.picturePath = picturePath;
    s.thumbnailPath = thumbnailPath;
    s.packName = packName;
    s.pieceCount = pieceCount;
    // Rounded, so that the reloaded cut uses the very same distortion.
    s.distortPercent = static_cast<int>(std::lround(100.0 * distortion));
    s.borderType = borderType;
    s.previewOn = previewOn != 0;
    s.ghostOn = ghostOn != 0;
    s.rotationOn = rotationOn != 0;
    s.resolution = resolutionCode;
    static_cast<PLAY_COUNTERS&>(s) = *this;
    for (PIECE* p : grid) {
        SAVED_PIECE sp;
        sp.posx = p->sprite->x;
        sp.posy = p->sprite->y;
        sp.turns = p->turns;
        if (p->turnProgress > 0.0f) {
            // A turn in progress is saved finished: the outline already has its new turn.
            sp.posx = p->pivotX - (p->turnStartY - p->pivotY);
            sp.posy = p->pivotY + (p->turnStartX - p->pivotX);
            sp.turns = (p->turns + 1) % 4;
        }
        sp.group = p->group;
        sp.inPocket = p->inPocket;
        s.pieces.push_back(sp);
    }
    if (!WriteFileAtomic(path, s.ToXml())) {
        const int error = errno;
        std::printf("save not written: %s (%s)\n", PrintableText(path).c_str(), std::strerror(error));
        errno = error;
        return -1;
    }
    return 0;
}

int PUZZLE_PIECES_SYSTEM::LoadSave(const char* path, PUZZLE_PLAYER_PROFILE* record, int resolutionCode) {
    std::printf("Loading... %s\n", PrintableText(path ? path : "").c_str());
    // Everything that can refuse the file is checked before the board changes.
    SAVED_PUZZLE s;
    if (s.Read(path) != 0) return -1;
    std::printf("loaded\n");
    savePath = path;
    pieceCount = s.pieceCount;
    distortion = static_cast<float>(s.distortPercent) / 100.0f;
    borderType = s.borderType;
    picturePath = s.picturePath;
    thumbnailPath = s.thumbnailPath;
    packName = s.packName;

    const std::string pack = packName;
    int cut = 0;
    {
        // No pack name: the picture is a loose file.
        SELECTED_PACK selected(pack.empty() ? nullptr : pack.c_str());
        std::printf("initialisation\n");
        const std::string picturePathCopy = picturePath;
        if (Init(picturePathCopy.c_str(), pieceCount, 0, record, 0, distortion, borderType) != 0)
            cut = -1;
        else
            cut = CutPieces();
    }
    if (cut != 0 || grid.empty()) {
        std::printf("save not loaded: the picture could not be cut\n");
        savePath.clear();
        state = STATE_IDLE;
        return -1;
    }
    rotationOn = s.rotationOn ? 1 : 0;

    RENDER* render = ZINNAME;
    s.Mend(static_cast<int>(grid.size()), static_cast<float>(boardLeft), static_cast<float>(boardTop),
           static_cast<float>(boardRight), static_cast<float>(boardBottom),
           static_cast<float>(render->GetWidth()), static_cast<float>(render->GetHeight()));
    s.MendGroups(cols, rows, grid[0]->cellW, grid[0]->cellH);
    s.MendCounters(static_cast<int>(grid.size()));
    for (size_t i = 0; i < s.pieces.size(); i++) {
        const SAVED_PIECE& sp = s.pieces[i];
        PIECE* p = grid[i];
        p->sprite->x = static_cast<float>(sp.posx);
        p->sprite->y = static_cast<float>(sp.posy);
        p->targetX = static_cast<int>(p->sprite->x);
        p->targetY = static_cast<int>(p->sprite->y);
        p->velX = p->velY = 0;
        p->turns = sp.turns;
        ApplyPieceRotation(p);
        p->sprite->angle = static_cast<float>(p->turns) * 3.1415927f * 0.5f;
        p->group = sp.group;
        p->inPocket = sp.inPocket;
    }
    reach.counter = -1; // the groups as loaded are walked afresh, whatever their ids
    RestoreGroupOrder();

    static_cast<PLAY_COUNTERS&>(*this) = s;

    RecountParts();
    if (borderParts <= 1 && grid[0]->group != 0) {
        SendGroupToBack(grid[0]->group, 1);
        ringFlashIndex = RING_FLASHED;
    }
    if (partsLeft == 1) {
        // Saved after the last join: the finale runs now and records the win, instead of a
        // board that can never be finished. Its clock holds the time of the win (or of the
        // last join): the finale played again adds none.
        winTime = playTime;
        gridFlashIndex = 0;
        SOUND::Play(sndLevelWin);
    }
    std::printf("tmp= %d\n", s.resolution);
    std::printf("res= %d\n", resolutionCode);
    if (s.resolution != resolutionCode && host) message.reset(host->ResolutionMessage());
    state = STATE_PLAY;
    if (scoreCounter) scoreCounter->SetTarget(score);
    return 0;
}

void PUZZLE_PIECES_SYSTEM::RecountParts() {
    // The pieces on the table are the truth: every join merges two parts into one group.
    std::unordered_map<int, int> groups;
    int loose = 0;
    for (const PIECE* p : grid)
        (p->group == 0 ? loose++ : groups[p->group]++);
    const int parts = loose + static_cast<int>(groups.size());
    const int border = CountBorderParts();
    // The frame is complete when every edge piece lies in the group of the first corner.
    const int frame = border <= 1 && grid[0]->group != 0 ? groups[grid[0]->group] : 0;
    const std::pair<const char*, int*> counted[] = {
        {"regF", &partsLeft}, {"regBr", &borderParts}, {"regFinishP", &borderGroupSize}};
    const int truth[] = {parts, border, frame};
    for (size_t i = 0; i < std::size(truth); i++)
        if (*counted[i].second != truth[i]) {
            std::printf("save: %s %d recounted as %d\n", counted[i].first, *counted[i].second, truth[i]);
            *counted[i].second = truth[i];
        }
    loosePieces = loose;
}

int PUZZLE_PIECES_SYSTEM::CountBorderParts() const {
    int loose = 0;
    std::unordered_map<int, int> groups;
    for (const PIECE* p : grid) {
        if (!p->edge) continue;
        if (p->group == 0)
            loose++;
        else
            groups[p->group]++;
    }
    return loose + static_cast<int>(groups.size());
}

} // namespace GAME
