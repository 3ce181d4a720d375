#include "ST/SceneKey.h"
#include "ST/Sprite.h"

void SCENE_KEY::Add(const ZSPRITE& s) {
    // A piece's sprite a frame for each of a large board's pieces: one insert, not 30.
    uint32_t w[32];
    int n = 0;
    auto put = [&](float v) { std::memcpy(&w[n++], &v, sizeof v); };
    for (float v : {s.x, s.y, s.angle, s.scaleX, s.scaleY})
        put(v);
    w[n++] = static_cast<uint32_t>(s.pivotX);
    w[n++] = static_cast<uint32_t>(s.pivotY);
    for (const SPRITE_QUAD::CORNER& c : s.quad.corners)
        for (float v : {c.x, c.y, c.u, c.v})
            put(v);
    w[n++] = static_cast<uint32_t>(s.quad.blend);
    w[n++] = static_cast<uint32_t>(s.quad.layer);
    w[n++] = s.quad.colour;
    words.insert(words.end(), w, w + n);
    Add(static_cast<const void*>(s.quad.texture));
}
