#pragma once
#include <vector>
#include "ST/platform/Texture.h"
#include "ST/platform/Device.h"

// A device without a GPU: remembers every draw call so that tests can check what a
// screen drew (texture, corners, colour, preset) headless.
class NULL_DEVICE : public DEVICE {
public:
    NULL_DEVICE();
    bool Resize(int backW, int backH) override;
    bool BeginPass(bool scene, uint32_t clearColour) override;
    void EndPass() override;
    bool KeepScene() override;
    bool Present() override;
    void SetTransform(float scaleX, float scaleY, float offsetX, float offsetY) override;
    void SetBlendPreset(int preset) override;
    void SetFiltering(bool smooth) override;
    void DrawQuad(const VERTEX* corners, ZINTEX texture, const CLIP_RECT* clip) override;
    void DrawLine(const VERTEX* ends) override;
    void DrawPoints(const POINT_VERTEX* points, int count, ZINTEX texture, float pointSize) override;
    void BeginLayer() override;
    void EndLayer() override;
    ZINTEX SceneTexture() override { return &scene; }
    void ReserveTextures(int w, int h, int count) override { reserved.push_back({w, h, count}); }
    void Forget(TEXTURE*) override {}
    bool ReadPixels(int, int, int, int, std::vector<uint32_t>&) override { return false; }
    // As the OpenGL device does, when a test asks (compareFrames): whether the last present's
    // draws differ from the frame before's, a kept scene counting as that frame's scene.
    bool FrameChanged() const override { return !compareFrames || changed; }

    // Records with their corners already mapped to back-buffer pixels.
    std::vector<DRAW_RECORD> records;
    struct RESERVE {
        int w, h, count;
    };
    std::vector<RESERVE> reserved; // every ReserveTextures, in order
    // The records each layer of a scene pass wraps: [first, end).
    struct LAYER_SPAN {
        size_t first, end;
    };
    std::vector<LAYER_SPAN> layers;
    int presents = 0;
    int passes = 0;
    int keptScenes = 0; // scene passes kept whole, their draws dropped
    int preset = -1;
    bool smooth = false;
    int backW = 0, backH = 0;
    float scaleX = 1, scaleY = 1, offsetX = 0, offsetY = 0;
    bool compareFrames = false;

private:
    bool inScene = false, keeping = false;
    // The frame being drawn starts at records[frameFirst]; what the last one drew, by pass.
    size_t frameFirst = 0;
    bool sceneKept = false, changed = true;
    std::vector<DRAW_RECORD> lastScene, lastBack;
    TEXTURE scene;
};
