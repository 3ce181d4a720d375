/*
 * Two short-lived effects driven by the game timer's frame delta. One is a text that pulses in
 * scale until its life runs out; the other is a sprite that flies from a start point toward a
 * target, leaving a particle trail. Update returns -1 once an effect has finished and 0 before
 * then.
 */
#include "GAME/board/JoinEffects.h"
#include <algorithm>
#include <cmath>
#include "ST/Font.h"
#include "ST/Game.h"
#include "ST/Partic.h"
#include "ST/Sprite.h"

namespace GAME {

PUZZLE_EXPENSE::PUZZLE_EXPENSE(const char* label, float px, float py, FONT* f)
    : x(px), y(py), font(f), text(label ? label : "") {}

int64_t PUZZLE_EXPENSE::Update() {
    if (life <= 0.0f) return -1;
    const float dt = ZGAMENAME->timer.GetDelta();
    life -= dt;
    // phase grows by pi/2 per second, so the scale 2 sin(phase) + 1 goes from 1 to 3 in the first
    // second.
    phase += dt * 1.5707964f;
    return 0;
}

void PUZZLE_EXPENSE::Draw() {
    if (!font || !font->page) return;
    const float s = 2.0f * std::sin(phase) + 1.0f;
    font->page->SetScale(s, s);
    font->alignment = FONT::ALIGN_CENTRE;
    RENDER* render = ZINNAME;
    render->SetSmoothing(true);
    font->DrawTextUtf8(static_cast<int>(x), static_cast<int>(y), text.c_str());
    render->SetSmoothing(false);
    font->page->SetScale(1.0f, 1.0f);
}

PARTICLE_BULLET::PARTICLE_BULLET(ZIN::PARTIC* t, ZSPRITE* s, int fx, int fy, int tx, int ty)
    : x(static_cast<float>(fx)), y(static_cast<float>(fy)), killLeft(-1000),
      killRight(ZINNAME->GetWidth() + 1000), killTop(-1000), killBottom(ty), trail(t), sprite(s), fromX(fx),
      fromY(fy), toX(tx), toY(ty) {}

int64_t PARTICLE_BULLET::Update() {
    const float dt = ZGAMENAME->timer.GetDelta();
    emitTimer += dt;
    const float minX = static_cast<float>(std::min(killLeft, killRight)),
                maxX = static_cast<float>(std::max(killLeft, killRight));
    const float minY = static_cast<float>(std::min(killTop, killBottom)),
                maxY = static_cast<float>(std::max(killTop, killBottom));
    if (x > minX && x < maxX && y > minY && y < maxY) return -1;
    // Starting at or above the target it never passes above it: the flight time ends it.
    if (fromY <= toY && flightTime > FLIGHT_SECONDS) return -1;
    flightTime += dt;
    // The velocity is twice the start-to-target vector, so the trip takes 0.5 s; from (100, 600)
    // to (300, 100) that is (400, -1000) px per second.
    x += dt * static_cast<float>(toX - fromX) * 2.0f;
    y += dt * static_cast<float>(toY - fromY) * 2.0f;
    // At most one burst of five particles is emitted per frame, and only after more than 0.01 s
    // has built up.
    if (emitTimer > 0.01f) {
        if (trail) trail->Emit(5, static_cast<int>(x), static_cast<int>(y));
        emitTimer = 0.0f;
    }
    return 0;
}

void PARTICLE_BULLET::Draw() {
    if (sprite) sprite->DrawAt(x, y);
}

} // namespace GAME
