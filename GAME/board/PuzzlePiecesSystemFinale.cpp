// The board's effects: a join's sparks, score and bullet, and the flashes along the border and the grid.
#include "GAME/board/JoinEffects.h"
#include "GAME/board/PuzzlePiecesSystem.h"
#include "ST/Font.h"
#include "ST/Game.h"
#include "ST/Partic.h"
#include "ST/Random.h"
#include "ST/Sprite.h"

namespace GAME {

// Emits 300 join particles at the point, then queues the floating score text and a bullet, which
// is given the trail particle system, the bullet sprite and half the screen width.
void PUZZLE_PIECES_SYSTEM::SpawnJoinEffects(int x, int y, const char* text) {
    if (particJoin) particJoin->Emit(300, x, y);
    AddEffect(SpawnExpense(text, x, y));
    AddEffect(SpawnBullet(x, y));
}

PUZZLE_EXPENSE* PUZZLE_PIECES_SYSTEM::SpawnExpense(const char* text, int x, int y) {
    return new PUZZLE_EXPENSE(text, static_cast<float>(x), static_cast<float>(y), fontExpense);
}

PARTICLE_BULLET* PUZZLE_PIECES_SYSTEM::SpawnBullet(int x, int y) {
    return new PARTICLE_BULLET(particTrail, bulletSprite.get(), x, y, ZINNAME->GetWidth() / 2, 1);
}

// A null effect is dropped, so the spawn helpers can fail without leaving a hole in the list.
void PUZZLE_PIECES_SYSTEM::AddEffect(ZST::STE* effect) {
    if (effect) effects.emplace_back(effect);
}

void PUZZLE_PIECES_SYSTEM::UpdateEffects() {
    ZST::UpdateEffects(effects);
}

void PUZZLE_PIECES_SYSTEM::DrawEffects() {
    ZST::DrawEffects(effects);
}

// Runs three timers. The pulse phase climbs by pi per second while a group pulses, so DrawGroup's
// sin(pulsePhase) rises and falls once in about a second; past pi it resets and pulseGroup goes to
// -1.
void PUZZLE_PIECES_SYSTEM::StepFlashes(float dt) {
    const float pi = 3.1415927f;
    if (pulsePhase <= pi) {
        if (pulseGroup > 0) pulsePhase += pi * dt;
    } else {
        pulsePhase = 0.0f;
        pulseGroup = -1;
    }

    // The ring pass steps one border piece each period. With 4 pieces, index 3 fails 3 < 3 and
    // becomes RING_FLASHED. The timer only runs while an index is live.
    if (ringFlashTimer > ringFlashPeriod) {
        ringFlashTimer = 0.0f;
        // Compared unsigned: an empty ring ends the pass at once.
        if (!borderRing.empty() &&
            static_cast<size_t>(static_cast<unsigned>(ringFlashIndex)) < borderRing.size() - 1)
            ringFlashIndex += 1;
        else
            ringFlashIndex = RING_FLASHED;
    }
    if (ringFlashIndex >= 0) ringFlashTimer += dt;

    // Every 0.3 s a random cell from 0 to rows*cols-1 flashes until finaleFlashesLeft runs out.
    // The early return leaves the timer at zero.
    if (finaleFlashTimer > 0.3f) {
        finaleFlashTimer = 0.0f;
        if (finaleFlashesLeft < 1) {
            gridFlashIndex = GRID_FLASHED;
            return;
        }
        finaleFlashesLeft -= 1;
        gridFlashIndex = RandomInt(&ZGAMENAME->seed, 0, rows * cols - 1);
    }
    if (gridFlashIndex >= 0) finaleFlashTimer += dt;
}

} // namespace GAME
