#pragma once
#include "ST/Render.h"
#include "ST/SceneObject.h"

// A textured quad with pivot, colour, blend preset and layer, placed by the position,
// angle and scale of STO. Owns its texture and gives it back to the renderer. The
// base of buttons, sliders, dialogs and screens.
class ZSPRITE : public ZST::STO {
public:
    // The texture from the selected pack, or the loose file when no pack is selected;
    // the size is the one the renderer recorded for that load.
    explicit ZSPRITE(const char* textureName);
    // Takes over an existing texture; the size is that texture's own.
    explicit ZSPRITE(ZINTEX texture);
    ~ZSPRITE() override;
    ZSPRITE(const ZSPRITE&) = delete;
    ZSPRITE& operator=(const ZSPRITE&) = delete;
    // A sprite made with no texture takes one over, as if it had been made with it.
    void TakeTexture(ZINTEX texture);

    // Loads a texture by the pack rule and reads the size recorded for that load,
    // with no other load in between. Particle systems load the same way.
    static ZINTEX LoadNamedTexture(RENDER* render, const char* name, int& w, int& h);

    // Source rectangle, texture coordinates and pivot.
    void SetSize(int w, int h);
    void SetUV(float uLeft, float vTop, float uRight, float vBottom);
    // The pivot presets of SetPivot: points of the w x h source rectangle. Any other mode
    // (6 among them) leaves the pivot alone.
    enum PIVOT : int {
        PIVOT_CENTRE = 0,       // (w / 2, h / 2), halves truncated
        PIVOT_TOP_LEFT = 1,     // (0, 0)
        PIVOT_TOP_RIGHT = 2,    // (w, 0)
        PIVOT_BOTTOM_LEFT = 3,  // (0, h)
        PIVOT_BOTTOM_RIGHT = 4, // (w, h)
        PIVOT_TOP_CENTRE = 5,   // (w / 2, 0)
        PIVOT_LEFT_MIDDLE = 7,  // (0, h / 2)
        PIVOT_RIGHT_MIDDLE = 8, // (w, h / 2)
    };
    void SetPivot(int mode);
    void SetPivotXY(int px, int py);
    // Shows the top-left w x h pixels of the texture unscaled.
    void UpdateUV();
    // Pulls coordinates of exactly 0 and 1 in to 0.005 and 0.995.
    void ClampUV();

    // Drawing; each returns 0.
    int DrawEx(float x, float y, float sx, float sy, float angle, int px, int py);
    int DrawAt(float x, float y);
    int Draw(int param) override;

    // Current source size (the bottom-right corner), truncated.
    int Width() const { return static_cast<int>(quad.corners[3].x); }
    int Height() const { return static_cast<int>(quad.corners[1].y); }

    RENDER* render;
    SPRITE_QUAD quad;
    int pivotX = 0, pivotY = 0;
    int texW = 0, texH = 0;

private:
    void Setup(int w, int h, float uvMax);
};
