/*
 * Runs a shown score toward the last target: SetTarget sets a rate of half the gap per second,
 * Update adds the rate times the frame time, and Draw prints the truncated value.
 */
#include "GAME/board/ScoreCounter.h"
#include "GAME/tables/StringTable.h"
#include "ST/Font.h"
#include "ST/Game.h"
#include "ST/SceneKey.h"
#include "ST/Sprite.h"

namespace GAME {

SCORE_COUNTER::SCORE_COUNTER(FONT* f) : font(f) {}

void SCORE_COUNTER::SetTarget(int score) {
    if (score <= 0) return;
    // From shown 40 to a score of 100 the rate is 30 points per second.
    speed = (static_cast<float>(score) - shown) * 0.5f;
    target = score;
}

void SCORE_COUNTER::Update() {
    // A lower target is never run down: this line snaps shown to it before the negative rate could
    // apply.
    if (shown > static_cast<float>(target)) shown = static_cast<float>(target);
    if (shown != static_cast<float>(target)) shown += speed * ZGAMENAME->timer.GetDelta();
}

void SCORE_COUNTER::Draw(int x, int y) {
    if (!font || !font->page) return;
    // Before the string table is read the text is still unset; the table's default stands in.
    const char* format = strScoreUp ? strScoreUp : "счёт: %i";
    font->alignment = FONT::ALIGN_CENTRE;
    const uint32_t kept = font->page->quad.colour;
    font->page->quad.colour = 0xFF000000;
    font->Printf(x, y, format, static_cast<int>(shown));
    font->page->quad.colour = kept;
}

void SCORE_COUNTER::Describe(SCENE_KEY& key) const {
    key.Add(static_cast<const void*>(font));
    key.Add(static_cast<int>(shown));
}

} // namespace GAME
