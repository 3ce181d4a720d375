#pragma once
#include <cstdint>
#include <string>
#include "ST/SceneObject.h"

class FONT;
class ZSPRITE;
namespace ZIN {
class PARTIC;
}

namespace GAME {

// The "+N" label of a join: grows from one to three times the font size over its one
// second of life, centred on the join point.
class PUZZLE_EXPENSE : public ZST::STE {
public:
    PUZZLE_EXPENSE(const char* text, float x, float y, FONT* font);

    int64_t Update() override;
    void Draw() override;

    float x = 0.0f, y = 0.0f;
    FONT* font = nullptr; // not owned
    float life = 1.0f;    // seconds left
    float phase = 0.0f;   // radians
    std::string text;
};

// The bright bullet that flies from a join point to the score at the top of the screen
// in half a second, trailing sparks. It ends once it has passed above its target, or,
// when it started at or above the target's height (it never passes it), once its flight
// time is over.
class PARTICLE_BULLET : public ZST::STE {
public:
    PARTICLE_BULLET(ZIN::PARTIC* trail, ZSPRITE* sprite, int fromX, int fromY, int toX, int toY);

    int64_t Update() override;
    void Draw() override;

    float x = 0.0f, y = 0.0f;
    int killLeft = 0, killRight = 0, killTop = 0, killBottom = 0;
    ZIN::PARTIC* trail = nullptr; // not owned
    ZSPRITE* sprite = nullptr;    // shared by every bullet, not owned
    int fromX = 0, fromY = 0, toX = 0, toY = 0;
    float emitTimer = 0.0f;
    float flightTime = 0.0f;
    static constexpr float FLIGHT_SECONDS = 0.5f;
};

} // namespace GAME
