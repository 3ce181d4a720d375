#pragma once
#include <cstdint>
#include <memory>
#include <vector>

// The blend presets: the renderer's SetBlendMode, a quad's blend and BeginPoints name one,
// the device maps it to its blend states.
enum BLEND_PRESET : int {
    BLEND_OPAQUE = 0,          // no blending: the texture times the colour as it stands
    BLEND_ALPHA = 1,           // normal transparency, the default of sprites
    BLEND_ADDITIVE = 2,        // added to what is there, weighted by alpha
    BLEND_ADDITIVE_BRIGHT = 3, // additive with the colour added to the texture, not multiplied
    BLEND_ALPHA_POINTS = 4,    // normal transparency for point sprites
    BLEND_ADDITIVE_POINTS = 5, // additive point sprites
    BLEND_GAME_PRESETS = 6,    // end of the presets the game asks for; the device's own follow
    BLEND_PREMULTIPLIED = 6,   // colours already multiplied by their alpha: the device's own layers
    BLEND_PRESETS = 7,         // end of all the presets
    BLEND_NONE = 8,            // no preset set yet: the next request of any preset sets its states
};

// Only pointers to textures cross the device's interface: the platform layer needs no
// engine header here.
struct TEXTURE;
typedef TEXTURE* ZINTEX;

// Vertex as the renderer hands it to the device: logical pixels, ARGB colour.
struct VERTEX {
    float x, y, z;
    uint32_t colour;
    float u, v;
};

struct POINT_VERTEX {
    float x, y, z;
    uint32_t colour;
};

// A rectangle in logical pixels, right and bottom exclusive.
struct CLIP_RECT {
    float x0, y0, x1, y1;
};

// What the renderer needs of a graphics device. The OpenGL device draws; the null
// device records every call so that screens can be checked without a GPU.
class DEVICE {
public:
    virtual ~DEVICE() = default;

    // Back buffer and scene target of the given size (a mode change calls it again).
    virtual bool Resize(int backW, int backH) = 0;
    // Opens a pass on the scene target (scene = true) or on the back buffer, cleared.
    virtual bool BeginPass(bool scene, uint32_t clearColour) = 0;
    virtual void EndPass() = 0;
    // In an open scene pass before anything is drawn: the scene is exactly the last scene
    // pass's, so it is kept as it stands, not recorded again; the pass's draws are dropped.
    // False when there is no such scene to keep (none yet, or of another size or clear).
    virtual bool KeepScene() { return false; }
    // Finishes the frame and shows what changed. True when the changes went to the
    // window's back buffer and only a swap shows them; false when nothing changed, and when
    // the device put the changed rectangles on the window itself.
    virtual bool Present() = 0;
    // Whether the last Present had anything new to show, whichever way it showed it. A
    // device that cannot tell says true.
    virtual bool FrameChanged() const { return true; }
    // The window lost its pixels (uncovered): the next present shows the frame again.
    virtual void Repaint() {}

    // Logical pixel (x, y) lands on back-buffer pixel (offsetX + scale x, offsetY + scale y).
    virtual void SetTransform(float scaleX, float scaleY, float offsetX, float offsetY) = 0;
    // One of the blend presets (BLEND_OPAQUE .. BLEND_PREMULTIPLIED).
    virtual void SetBlendPreset(int preset) = 0;
    virtual void SetFiltering(bool smooth) = 0;

    // A textured quad (texture null: colour only), corners 0 top-left, 1 bottom-left,
    // 2 bottom-right, 3 top-right. With a clip, only the pixels inside it are painted, each
    // exactly as the whole quad paints it.
    virtual void DrawQuad(const VERTEX* corners, ZINTEX texture, const CLIP_RECT* clip) = 0;
    virtual void DrawLine(const VERTEX* ends) = 0;
    virtual void DrawPoints(const POINT_VERTEX* points, int count, ZINTEX texture, float pointSize) = 0;
    // In the scene pass, around draws that move together (a held group): the device may
    // paint them once into a layer of their own and show the layer wherever they go, then
    // paint the rest of the scene pass over it in the interface pass. The pixels are those of
    // the draws painted one by one, up to the rounding of a layer (a level or two of a
    // channel where they are translucent); the scene target lacks them, so nothing that
    // reads it may show them. One layer a pass; without one the draws go on as ever.
    virtual void BeginLayer() {}
    virtual void EndLayer() {}

    // The scene target as a texture that can be sampled in the interface pass.
    virtual ZINTEX SceneTexture() = 0;
    // Makes the device's copy of a texture now rather than at its first draw (a cut's
    // pieces, so that the first frame of their flight does not stall); main thread only.
    virtual void UploadNow(TEXTURE*) {}
    // Count textures of w x h are about to be made (a cut's pieces): room for them all is
    // made at once, not grown as they come.
    virtual void ReserveTextures(int /*w*/, int /*h*/, int /*count*/) {}
    // Frees the device's copy of a texture; called on the main thread only.
    virtual void Forget(TEXTURE* texture) = 0;
    // Fills the texture's CPU pixels from the device's copy (after the upload let them go);
    // main thread only. False when there is no copy to read.
    virtual bool ReadBack(TEXTURE*) { return false; }
    // Small textures share atlas pages (on unless turned off); uploads from then on follow
    // it. The pixels drawn are the same either way.
    virtual void SetAtlas(bool) {}
    // Keep a copy of every presented frame for ReadPixels (costly: tests and screenshots only).
    virtual void SetCapture(bool) {}
    // Reads back-buffer pixels (ARGB, top row first) of the last presented frame.
    virtual bool ReadPixels(int x, int y, int w, int h, std::vector<uint32_t>& out) = 0;
};

// One recorded draw call of the null device.
struct DRAW_RECORD {
    enum KIND { QUAD, LINE, POINTS } kind;
    ZINTEX texture;
    VERTEX corners[4]; // QUAD: four corners; LINE: two ends
    int preset;
    int count; // POINTS: the number of points in the batch
    float pointSize;
    bool scenePass;
    bool clipped;   // QUAD: painted only inside clip
    CLIP_RECT clip; // in back-buffer pixels
};

class NULL_DEVICE;
std::unique_ptr<DEVICE> CreateGLDevice();
std::unique_ptr<NULL_DEVICE> CreateNullDevice();
