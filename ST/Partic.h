#pragma once
#include <cstdint>
#include <forward_list>
#include "ST/Render.h"
#include "ST/SceneObject.h"

// One particle; also the template every new particle is copied from.
struct PARTICLE {
    uint8_t alive = 1;
    float x = 0, y = 0, z = 0;
    uint32_t colour = 0;
    float age = 0, life = 0; // seconds
    float vx = 0, vy = 0, vz = 0;
    float drag = 0;     // taken from each velocity component per second
    float speedCap = 0; // upper limit of each velocity component
    float ax = 0, ay = 0, az = 0;
    float wobble[4] = {}; // x sine, y sine, x cosine, y cosine amplitudes
    float wobbleFreq = 0; // radians per second of age
};

namespace ZIN {

// A particle system drawn as point sprites: particles are copies of a template, moved
// with acceleration, drag, a wobble and a speed cap, and coloured from the start
// through the middle to the end colour over their life. Update and Draw return 0.
class PARTIC : public ZST::ST {
public:
    // The texture by the pack rule; the middle argument is unused. Starts at preset 3.
    PARTIC(const char* textureName, int ignored, int maxCount);
    ~PARTIC() override;
    PARTIC(const PARTIC&) = delete;
    PARTIC& operator=(const PARTIC&) = delete;

    // Settings: presets 1, 2, 3 and a fourth for any other type; owners retune after.
    void SetPreset(int type);
    // Timed emissions per second; 0 or less stops timed emission.
    void SetRate(float perSecond);
    void SetPosition(float x, float y);

    // Emission. Emit ignores maxCount; EmitTimed makes at most one particle a frame.
    virtual void EmitAtOrigin(int count);
    virtual void Emit(int count, int x, int y);
    virtual void EmitTimed();
    void Burst();
    void StopEmission();

    int Update(int event, int param) override;
    int Draw(int param) override;

    float clock = 0.0f;
    int burstCount = 0;
    uint8_t emitting = 0;
    PARTICLE particleTemplate;
    float sizeFactor = 0.0f; // point size = sizeFactor x texH
    int texH = 0;
    float rate = 0.0f;
    int liveCount = 0;
    int maxCount = 0;
    float interval = 0.0f;
    float spread = 0.0f; // radians
    ZINTEX texture = nullptr;
    std::forward_list<PARTICLE> particles; // newest first
    int blend = BLEND_ADDITIVE_POINTS;
    uint32_t startColour = 0, midColour = 0, endColour = 0;
    float emitterX = 0.0f, emitterY = 0.0f;

protected:
    // A copy of the template at (x, y) with its velocity, wobble and life randomised.
    void Spawn(float x, float y);
    // The same on the disc of radius r around (cx, cy).
    void SpawnOnDisc(int count, float cx, float cy, int r);
    // The colour of a particle of that age and life.
    uint32_t ColourAt(float age, float life) const;

    RENDER* render;
};

} // namespace ZIN

// A particle system that emits on a disc instead of at a point.
class PARTIC_CIRCLE : public ZIN::PARTIC {
public:
    PARTIC_CIRCLE(const char* textureName, int ignored, int maxCount);

    void SetCircle(int x, int y, int radius);

    // Emits nothing.
    void EmitAtOrigin(int count) override;
    // count particles on the disc of circleRadius around (x, y).
    void Emit(int count, int x, int y) override;
    // On the disc set by SetCircle.
    void EmitTimed() override;

    int circleX = 0, circleY = 0;
    int circleRadius = 0;
};

// The board's three shared systems, updated by the engine's frame callback; null
// until the board makes them.
extern PARTIC_CIRCLE* particHint;
extern PARTIC_CIRCLE* particJoin;
extern ZIN::PARTIC* particTrail;
