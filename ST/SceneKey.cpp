#include "ST/SceneKey.h"
#include <cstring>
#include "ST/Sprite.h"

void SCENE_KEY::Add(float v) {
    uint32_t w;
    std::memcpy(&w, &v, sizeof w);
    words.push_back(w);
}

void SCENE_KEY::Add(const void* p) {
    const auto v = reinterpret_cast<uintptr_t>(p);
    words.push_back(static_cast<uint32_t>(v));
    words.push_back(static_cast<uint32_t>(static_cast<uint64_t>(v) >> 32));
}

void SCENE_KEY::Add(const ZSPRITE& s) {
    for (float v : {s.x, s.y, s.angle, s.scaleX, s.scaleY})
        Add(v);
    Add(s.pivotX);
    Add(s.pivotY);
    for (const SPRITE_QUAD::CORNER& c : s.quad.corners)
        for (float v : {c.x, c.y, c.u, c.v})
            Add(v);
    Add(s.quad.texture);
    Add(s.quad.blend);
    Add(s.quad.layer);
    Add(s.quad.colour);
}
