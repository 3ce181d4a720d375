#pragma once
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <unordered_set>
#include <utility>
#include <vector>
#include "ST/SceneKey.h"
#include "ST/platform/Texture.h"
#include "ST/platform/Device.h"

class NULL_DEVICE;

// The drawable part of a sprite: corners in the sprite's own pixels with their UVs.
struct SPRITE_QUAD {
    struct CORNER {
        float x, y, u, v;
    } corners[4]; // 0 top-left, 1 bottom-left, 2 bottom-right, 3 top-right
    ZINTEX texture = nullptr;
    int blend = BLEND_ALPHA;
    int layer = 0;
    uint32_t colour = 0xFFFFFFFF;
};

// The renderer: a scene pass into an off-screen target of the back buffer's size, an
// interface pass that copies it unscaled and draws on top, both in logical pixels
// through one uniform scale that centres the logical picture in the back buffer.
class RENDER {
public:
    RENDER();
    ~RENDER();

    // Device and video modes.
    int Init(void* window);     // 0, or -2 when no device can be made
    int InitNull(int w, int h); // a recording device for headless tests
    void SetMultisample(int m);
    void ListDisplayModes(std::vector<std::pair<int, int>>& list);
    void ChanegeVideoMode(int w, int h, bool full);
    void ChangeMiddleScreen(int w, int h);
    int GetWidth() const;
    int GetHeight() const;
    int BackBufferWidth() const { return modeW; }
    int BackBufferHeight() const { return modeH; }

    // Frame passes: 0 idle, 1 scene pass open, 2 scene pass ended, 3 interface pass open.
    int BeginFrame();
    int EndScenePass();
    int BeginCompositePass();
    int EndFrame();
    // Inside the scene pass, before anything is drawn: the drawers' description of the scene.
    // True when it is the last recorded scene's and nothing it drew from changed since (no
    // texture changed or given back, the same mapping): the device keeps that scene and the
    // drawers draw nothing this pass. False: they draw it whole, and the key is kept (swapped
    // into `key`'s place) for the next frame to compare with.
    bool KeepScene(SCENE_KEY& key);
    void ResetDevice();
    // Shows the last frame again now (the window was uncovered; nothing may be drawing).
    void Repaint();
    void RequestReset() { resetPending = true; }
    ZINTEX GetRenderTargetTexture();

    // Transform.
    void ResetCamera();
    void Scale(float sx, float sy, bool keep);
    void Translate(float x, float y, float z);

    // Textures. The last-texture fields follow the texture created, loaded or locked last.
    ZINTEX TextureCreate(int w, int h);
    // A loose picture file beyond this is not loaded (the default texture, as for an
    // unreadable one); the book's largest pictures are a few megabytes.
    static constexpr size_t MAX_PICTURE_FILE_BYTES = 64 << 20;
    ZINTEX LoadTextureFromFile(const char* name);
    ZINTEX LoadTextureFromPack(const char* pack, const char* entry, const char* password);
    // A texture decoded from an image file held in memory (PNG, JPEG); null on failure.
    ZINTEX TextureFromImage(const void* data, size_t size);
    int TextureWidth(ZINTEX t);
    int TextureHeight(ZINTEX t);
    std::pair<int, int> TextureSize(ZINTEX t);
    uint32_t* LockTexture(ZINTEX t);
    int UnlockTexture(ZINTEX t);
    int ReleaseTexture(ZINTEX t);
    // Hands the texture to the device now instead of at its first draw; on the drawing
    // thread only (elsewhere it waits for its first draw as before).
    void UploadTexture(ZINTEX t);
    // Count textures of w x h are about to be made and uploaded one by one (a cut's pieces):
    // the device makes room for them all at once; on the drawing thread only.
    void ReserveTextures(int w, int h, int count);
    ZINTEX DefaultTexture() const { return defaultTexture; }

    // Drawing, only inside a pass.
    void DrawSprite(const SPRITE_QUAD& quad, float x, float y, float scaleX, float scaleY, float angle,
                    int pivotX, int pivotY);
    // The same sprite with only the part (left, top)..(right, bottom) of its own pixels
    // painted: every pixel of the part as DrawSprite paints it, nothing else.
    void DrawSpritePart(const SPRITE_QUAD& quad, float x, float y, float scaleX, float scaleY, float angle,
                        int pivotX, int pivotY, int left, int top, int right, int bottom);
    void DrawBuffer();
    // Around the scene pass's draws of something that moves as one (a held group): the
    // device may paint them into a layer of their own (see DEVICE::BeginLayer). Nothing that
    // reads the scene target (GetRenderTargetTexture) may be shown while one is drawn.
    void BeginLayer() {
        if (frameState == 1) device->BeginLayer();
    }
    void EndLayer() {
        if (frameState == 1) device->EndLayer();
    }
    void DrawLine(float x1, float y1, float x2, float y2, uint32_t colour);
    void FrameRect(float x1, float y1, float x2, float y2, uint32_t lineColour, uint32_t fillColour);
    // Point sprites go out in batches of 500.
    void BeginPoints(ZINTEX texture, float pointSize, int preset);
    void AddPoint(float x, float y, float z, uint32_t colour);
    void EndPoints();

    // One of the game's blend presets (below BLEND_GAME_PRESETS): 1 when it is already in
    // force, else 0. Any other value, the device's own BLEND_PREMULTIPLIED among them, sets
    // nothing.
    int SetBlendMode(int preset);
    void SetSmoothing(bool on);
    static float LayerToDepth(int layer);
    static uint32_t FloatToDword(float f);

    // The recording device, when InitNull made one.
    NULL_DEVICE* Recorder() const { return recorder; }
    DEVICE* Device() const { return device.get(); }

    // Fields of the frame and the mapping.
    VERTEX quad[4] = {};
    ZINTEX quadTexture = nullptr;
    ZINTEX lastTexture = nullptr;
    int lastTextureW = 0, lastTextureH = 0;
    ZINTEX defaultTexture = nullptr;
    int blendMode = BLEND_NONE;
    int frameState = 0;
    uint32_t clearColor = 0;
    int logicalW = 0, logicalH = 0;
    int offsetX = 0, offsetY = 0;
    float scaleX = 1.0f, scaleY = 1.0f;
    int scaledW = 0, scaledH = 0;
    int modeW = 0, modeH = 0;
    bool modeFull = false;
    int multisample = 0;

    // Guards the last-texture fields and the texture list against the loading thread.
    std::recursive_mutex textureLock;

private:
    void ApplyTransform();
    // Fills quad with the sprite's corners placed as DrawSprite places them.
    void PlaceSprite(const SPRITE_QUAD& quad, float x, float y, float scaleX, float scaleY, float angle,
                     int pivotX, int pivotY);
    void FlushPoints();
    void CollectGarbage();

    std::unique_ptr<DEVICE> device;
    NULL_DEVICE* recorder = nullptr;
    // What a scene pass starts from besides its drawers' own state.
    struct SCENE_START {
        float worldScaleX, worldScaleY, worldX, worldY;
        float scaleX, scaleY;
        int offsetX, offsetY, logicalW, logicalH, modeW, modeH;
        uint32_t clear;
        bool smooth;
        unsigned textureChanges;
        bool operator==(const SCENE_START&) const = default;
    };
    SCENE_START SceneStart() const;
    // The last recorded scene pass's key, valid only when its drawers gave one; what the
    // pass started from; and what this pass did with KeepScene.
    SCENE_KEY sceneKey;
    SCENE_START sceneStart{}, passStart{};
    bool sceneKeyValid = false, sceneKeyGiven = false, sceneKept = false;
    // Textures' pixels changed or textures given back (their addresses may come again); the
    // loading thread changes textures too.
    std::atomic<unsigned> textureChanges{0};
    bool smoothing = false; // the filtering last asked of the device
    bool resetPending = false;
    // Camera transform: world scale and translation on top of the identity mapping.
    float worldScaleX = 1.0f, worldScaleY = 1.0f, worldX = 0.0f, worldY = 0.0f;
    std::vector<POINT_VERTEX> pointBatch;
    ZINTEX pointTexture = nullptr;
    float pointSize = 1.0f;
    std::vector<TEXTURE*> released;    // textures whose GL copies await the main thread
    std::unordered_set<TEXTURE*> live; // every texture made and not yet given back
    void* windowHandle = nullptr;
};

// Every pixel of t := colour. A texture that cannot be locked is left untouched.
void TextureFill(uint32_t colour, ZINTEX t);

// The game object's renderer.
extern RENDER* ZINNAME;
