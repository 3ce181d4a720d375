#pragma once
#include <cstdint>
#include <vector>

// One texture. Its pixels live on the CPU as 32-bit ARGB words (0xAARRGGBB), top row
// first; the GL copy is made on the main thread when the texture is first drawn after a
// change, and the CPU copy is then let go (a later lock reads the pixels back). The
// loading thread may create and fill textures but never touches OpenGL.
struct TEXTURE {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;
    unsigned glName = 0; // GL texture name, 0 until uploaded
    bool dirty = true;   // pixels changed since the last upload
    bool locked = false;
    bool renderTarget = false; // the scene target: GPU only, its rows are stored bottom-up
};

typedef TEXTURE* ZINTEX;
