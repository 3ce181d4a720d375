#pragma once
#include <cstdint>
#include <cstring>
#include <vector>

class ZSPRITE;

// What a scene pass draws, told by its drawers in a few words: every value a drawer's
// pixels depend on goes in. Two equal keys draw the same scene, so the renderer keeps the
// last one instead of recording its draws again (RENDER::KeepScene). A value left out is a
// change left on the screen; a value too many only costs a frame drawn whole.
class SCENE_KEY {
public:
    void Clear() {
        words.clear();
        moving = false;
    }
    void Add(uint32_t w) { words.push_back(w); }
    void Add(int v) { words.push_back(static_cast<uint32_t>(v)); }
    void Add(float v) {
        uint32_t w;
        std::memcpy(&w, &v, sizeof w);
        words.push_back(w);
    }
    void Add(const void* p) {
        const auto v = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(p));
        words.push_back(static_cast<uint32_t>(v));
        words.push_back(static_cast<uint32_t>(v >> 32));
    }
    // Everything a sprite's own Draw reads: place, turn, scale, pivot and quad.
    void Add(const ZSPRITE& s);
    // Something drawn changes every frame (particles, a clock, an effect): this key equals none.
    void Moving() { moving = true; }
    bool IsMoving() const { return moving; }

    bool operator==(const SCENE_KEY& o) const { return !moving && !o.moving && words == o.words; }

private:
    std::vector<uint32_t> words;
    bool moving = false;
};
