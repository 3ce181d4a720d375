/*
 * Runs particle systems that keep live particles in a forward list, newest first. SetPreset loads
 * one of the presets into the template and the emission settings and drops any live particles.
 * Each Update advances the emission clock, lets EmitTimed add at most one particle, removes
 * particles that an earlier frame marked dead, then moves and recolours the rest. Draw sends the
 * living ones to the renderer as one point batch. Every random draw advances the game's shared
 * seed, and PARTIC_CIRCLE reroutes emission onto a disc.
 */
#include "ST/Partic.h"
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include "ST/Game.h"
#include "ST/Random.h"
#include "ST/Sprite.h"

PARTIC_CIRCLE* particHint = nullptr;
PARTIC_CIRCLE* particJoin = nullptr;
ZIN::PARTIC* particTrail = nullptr;

namespace ZIN {

// The texture width is discarded; only its height sets the point size in Draw. maxCount limits
// timed emission only.
PARTIC::PARTIC(const char* textureName, int, int max) : maxCount(max), render(ZINNAME) {
    int w = 0;
    // A null name is passed on as an empty string.
    texture = ZSPRITE::LoadNamedTexture(render, textureName ? textureName : "", w, texH);
    SetPreset(3);
}

PARTIC::~PARTIC() {
    std::printf("~PARTIC\n");
    render->ReleaseTexture(texture);
    texture = nullptr;
    particles.clear();
    std::printf("~PARTIC OK!\n");
}

// Every call recentres the emitter and the template on the game's centre and stops emission with
// emitting and burstCount at 0. Owners restart emission through Burst, after setting burstCount if
// they want an initial burst.
void PARTIC::SetPreset(int type) {
    const ST_GAME* game = ZGAMENAME;
    emitterX = particleTemplate.x = static_cast<float>(game->centerX);
    emitterY = particleTemplate.y = static_cast<float>(game->centerY);
    // Owners may switch presets on a live system; the old particles go.
    particles.clear();
    liveCount = 0;
    particleTemplate.alive = 1;
    burstCount = 0;
    blend = BLEND_ADDITIVE_POINTS;
    emitting = 0;
    particleTemplate.z = 0.0f;
    particleTemplate.age = 0.0f;
    particleTemplate.vz = 0.0f;
    particleTemplate.az = 0.0f;
    particleTemplate.drag = 0.0f;
    particleTemplate.speedCap = 100.0f;

    // Sets the fields in which the presets differ; the single wobble value fills all four
    // amplitudes.
    auto tune = [this](float size, float spreadAngle, float life, float vx, float vy, float ax, float ay,
                       float wobble, float freq, uint32_t start, uint32_t mid, uint32_t end) {
        sizeFactor = size;
        spread = spreadAngle;
        particleTemplate.life = life;
        particleTemplate.vx = vx;
        particleTemplate.vy = vy;
        particleTemplate.ax = ax;
        particleTemplate.ay = ay;
        std::fill(std::begin(particleTemplate.wobble), std::end(particleTemplate.wobble), wobble);
        particleTemplate.wobbleFreq = freq;
        startColour = start;
        midColour = mid;
        endColour = end;
    };
    switch (type) {
    // Types 1 and 3 share these base settings, and type 3 keeps them with one timed emission per
    // second.
    case 3:
    case 1:
        tune(0.3f, 0.0f, 5.0f, 0.0f, 5.0f, 0.0f, 15.0f, 0.0f, 10.0f, 0xFF003399, 0x006077A6, 0xFFFFFFFF);
        SetRate(1.0f);
        if (type == 1) {
            // Type 1 only changes what it names; the velocity and frequency stay type 3's.
            sizeFactor = 0.5f;
            spread = 1.5707964f;
            particleTemplate.life = 4.0f;
            particleTemplate.ax = 0.0f;
            particleTemplate.ay = -8.0f;
            std::fill(std::begin(particleTemplate.wobble), std::end(particleTemplate.wobble), 1.0f);
            startColour = midColour = endColour = 0xFFFF2400;
            // At 100 per second the interval is 0.01 s, but EmitTimed still adds at most one
            // particle per Update.
            SetRate(100.0f);
        }
        break;
    case 2:
        // Preset 2 calls no SetRate, so the rate, interval and clock of the previous settings
        // stay.
        tune(0.12f, 6.2831855f, 1.8f, 15.0f, 0.0f, 0.0f, 0.0f, 2.0f, 20.0f, 0x00FF2400, 0xFFCFB53B,
             0x00CCFF00);
        break;
    default:
        tune(0.15f, 2.5132742f, 3.5f, 3.0f, 8.0f, 6.0f, 10.0f, 1.0f, 10.0f, 0x00FF2400, 0xFFFF2400,
             0x0003C03C);
        SetRate(15.0f);
        break;
    }
    // New particles start at the start colour, and ColourAt takes over from their first Update.
    particleTemplate.colour = startColour;
}

void PARTIC::SetRate(float perSecond) {
    rate = perSecond;
    // A rate of 0 or below means no timed emission rather than a zero or negative interval.
    interval = perSecond > 0.0f ? 1.0f / perSecond : std::numeric_limits<float>::infinity();
    // Resetting the clock makes the next timed particle wait a full interval.
    clock = 0.0f;
}

void PARTIC::SetPosition(float px, float py) {
    emitterX = px;
    emitterY = py;
}

void PARTIC::Spawn(float px, float py) {
    // This is the game's shared seed, so every spawn moves the sequence that other users of the
    // seed draw from.
    uint32_t* seed = &ZGAMENAME->seed;
    PARTICLE p = particleTemplate;
    p.x = px;
    p.y = py;
    // A uniform turn in [-spread / 2, +spread / 2].
    const float turn = spread / 2.0f - RandomFloat(seed, 0.0f, spread);
    const float c = std::cos(turn), s = std::sin(turn);
    const float vx = p.vx, vy = p.vy;
    // Rotates the template velocity by turn.
    p.vx = vx * c - vy * s;
    p.vy = vx * s + vy * c;
    for (int i = 0; i < 4; ++i)
        p.wobble[i] = RandomFloat(seed, 0.0f, particleTemplate.wobble[i]);
    // A template life of 5 s, as in preset 3, gives each particle between 2.5 and 5 s.
    p.life = RandomFloat(seed, particleTemplate.life / 2.0f, particleTemplate.life);
    // liveCount rises here and falls only when Update removes particles or SetPreset clears them,
    // so it matches the list's length.
    particles.push_front(p);
    ++liveCount;
}

void PARTIC::SpawnOnDisc(int count, float cx, float cy, int r) {
    uint32_t* seed = &ZGAMENAME->seed;
    // A negative radius would make the random range empty.
    r = std::max(r, 0);
    for (int i = 0; i < count; ++i) {
        // The distance is a whole number drawn uniformly from 0 to r, so particles gather toward
        // the centre; r = 0 puts them all at the centre.
        const float d = static_cast<float>(RandomInt(seed, 0, r));
        const float theta = RandomFloat(seed, 0.0f, 6.2831855f);
        Spawn(cx + d * std::cos(theta), cy + d * std::sin(theta));
    }
}

// maxCount is not checked, and a count of 0 or less spawns nothing.
void PARTIC::Emit(int count, int px, int py) {
    for (int i = 0; i < count; ++i)
        Spawn(static_cast<float>(px), static_cast<float>(py));
}

void PARTIC::EmitAtOrigin(int count) {
    // Uses the template position set by SetPreset, truncated to whole pixels.
    Emit(count, static_cast<int>(particleTemplate.x), static_cast<int>(particleTemplate.y));
}

// Like Emit it ignores maxCount, and it also turns timed emission on.
void PARTIC::Burst() {
    for (int i = 0; i < burstCount; ++i)
        Spawn(particleTemplate.x, particleTemplate.y);
    emitting = 1;
}

void PARTIC::StopEmission() {
    emitting = 0;
}

void PARTIC::EmitTimed() {
    // The clock resets only when a particle is spawned. While maxCount blocks emission the clock
    // keeps growing, so a particle follows as soon as a removal makes room.
    if (!emitting || clock < interval || liveCount >= maxCount) return;
    Spawn(emitterX, emitterY);
    clock = 0.0f;
}

uint32_t PARTIC::ColourAt(float age, float life) const {
    const float half = life / 2.0f;
    uint32_t from = startColour, to = midColour;
    float t = 0.0f;
    // Interpolates start to middle over the first half of the life and middle to end over the
    // second.
    if (half <= 0.0f) {
        // A life of 0 or less is already over.
        from = to = endColour;
    } else if (age < half) {
        t = age / half;
    } else {
        from = midColour;
        to = endColour;
        // Past the life t exceeds 1, and the channel clamp below keeps each byte within 0 to 255.
        t = (age - half) / half;
    }
    uint32_t out = 0;
    // Each of the four bytes, from the top down, is interpolated separately. For 0xFF003399 to
    // 0x006077A6 at t = 0.5, the top byte goes from 1.0 to 0.0 and gives 0.5, which rounds to 128
    // (0x80).
    for (int shift = 24; shift >= 0; shift -= 8) {
        const float a = static_cast<float>((from >> shift) & 0xFF) / 255.0f;
        const float b = static_cast<float>((to >> shift) & 0xFF) / 255.0f;
        const float ch = a + (b - a) * t;
        uint32_t v = 0;
        if (ch >= 1.0f)
            v = 255;
        else if (ch > 0.0f)
            v = static_cast<uint32_t>(ch * 255.0f + 0.5f);
        out |= v << shift;
    }
    return out;
}

// The order is clock, then timed emission, then removal, then movement. A particle marked dead
// this frame is removed only at the next Update.
int PARTIC::Update(int, int) {
    const float dt = ZGAMENAME->timer.GetDelta();
    clock += dt;
    EmitTimed();
    // forward_list::remove_if returns the number removed (C++20), which keeps liveCount in step
    // with the list.
    liveCount -= static_cast<int>(particles.remove_if([](const PARTICLE& p) { return !p.alive; }));
    for (PARTICLE& p : particles) {
        // Past its life it still moves this frame but is no longer drawn.
        if (p.age > p.life) p.alive = 0;
        p.age += dt;
        p.colour = ColourAt(p.age, p.life);
        // The wobble phase is the particle's age times its frequency.
        const float s = std::sin(p.age * p.wobbleFreq), c = std::cos(p.age * p.wobbleFreq);
        // Drag is a fixed amount per second off each component, not a proportion.
        p.vx += dt * (p.wobble[0] * s + p.wobble[2] * c + p.ax) - dt * p.drag;
        p.vy += dt * (p.wobble[1] * s + p.wobble[3] * c + p.ay) - dt * p.drag;
        p.vz += dt * p.az - dt * p.drag;
        // Only an upper limit is applied to each component.
        p.vx = std::min(p.vx, p.speedCap);
        p.vy = std::min(p.vy, p.speedCap);
        p.vz = std::min(p.vz, p.speedCap);
        p.x += dt * p.vx;
        p.y += dt * p.vy;
        p.z += dt * p.vz;
    }
    return 0;
}

int PARTIC::Draw(int) {
    if (particles.empty()) return 0;
    // For a 64-pixel-high texture under preset 3, the point size is 0.3 × 64 = 19.2.
    render->BeginPoints(texture, sizeFactor * static_cast<float>(texH), blend);
    for (const PARTICLE& p : particles)
        if (p.alive) render->AddPoint(p.x, p.y, p.z, p.colour);
    render->EndPoints();
    return 0;
}

} // namespace ZIN

PARTIC_CIRCLE::PARTIC_CIRCLE(const char* textureName, int ignored, int max)
    : ZIN::PARTIC(textureName, ignored, max) {}

void PARTIC_CIRCLE::SetCircle(int cx, int cy, int r) {
    circleX = cx;
    circleY = cy;
    circleRadius = r;
}

// Disc systems never emit at the template point.
void PARTIC_CIRCLE::EmitAtOrigin(int) {}

void PARTIC_CIRCLE::Emit(int count, int px, int py) {
    // The disc is centred on the arguments, not on circleX and circleY; only its radius comes from
    // SetCircle.
    SpawnOnDisc(count, static_cast<float>(px), static_cast<float>(py), circleRadius);
}

void PARTIC_CIRCLE::EmitTimed() {
    if (!emitting || clock < interval || liveCount >= maxCount) return;
    // Same timing rule as the base EmitTimed, but the particle appears on the disc set by
    // SetCircle.
    SpawnOnDisc(1, static_cast<float>(circleX), static_cast<float>(circleY), circleRadius);
    clock = 0.0f;
}
