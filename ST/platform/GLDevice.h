#pragma once
#include <epoxy/gl.h>
#include <vector>
#include "ST/platform/Device.h"
#include "ST/platform/DrawList.h"
#include "ST/platform/GLLayer.h"
#include "ST/platform/GLPainter.h"
#include "ST/platform/GLPresenter.h"
#include "ST/platform/GLTextures.h"
#include "ST/platform/Texture.h"

// The OpenGL device in four parts, each the only owner of what it keeps: GL_TEXTURES the
// textures' GL copies and the atlas pages, GL_PAINTER the programs and the GL state that
// paints draws, GL_PRESENTER what the window shows, GL_LAYER the scene's draws that move
// together. The device records the draws and plans where each frame paints.
//
// The life of one frame:
// 1. The scene pass (BeginPass(true)) records the board's draws into the scene target's
//    list; textures are uploaded as they are first drawn. Nothing is painted yet.
//    When the renderer says the scene is the last one (KeepScene), nothing is recorded: the
//    last scene's list and target stand, and no scene pixel counts as changed.
// 2. EndPass compares the list with the last scene's: where they differ, the scene target
//    lags (`sceneStale`). When much lags, its draws are painted on it at once, so that the
//    rasteriser works on them while the interface pass is recorded; not when the whole
//    scene changed, which the frame paints from the scene's draws as no copy would spare it.
//    Draws the scene pass wraps in a layer (BeginLayer, a held group) and all its draws after
//    them are not on the scene's list: the layer is painted into a texture of its own (or
//    only moved, when it holds the same draws shifted by whole pixels), see GL_LAYER.
// 3. The frame pass (BeginPass(false)) records the interface, usually over a copy of the
//    scene, the layer's quad and the scene's draws after it right after that copy; its
//    EndPass compares it with the last frame's, a copy of the scene counting as changed
//    where the scene did.
// 4. PlanFrame splits the frame's changed rectangles: where the scene target lags, the
//    scene's own draws are painted on the frame in place of the copy; elsewhere the copy is
//    used, the scene target catching up first where it would be copied from while stale.
// 5. The painter paints the frame target inside those rectangles only; the presenter then
//    shows on the window what it lacks of the frame, and the frame's lists are kept for the
//    next frame's comparison.
// Both targets keep their pixels between frames, so an unchanged frame paints nothing and
// shows nothing.

class GL_DEVICE : public DEVICE {
public:
    ~GL_DEVICE() override;
    bool Setup();
    bool Resize(int backW, int backH) override;
    bool BeginPass(bool scene, uint32_t clearColour) override;
    void EndPass() override;
    bool KeepScene() override;
    bool Present() override;
    void Repaint() override { presenter.Repaint(); }
    bool FrameChanged() const override { return presenter.Showed(); }
    void SetTransform(float sx, float sy, float ox, float oy) override;
    void SetBlendPreset(int preset) override;
    void SetFiltering(bool smooth) override { smoothNext = smooth; }
    void DrawQuad(const VERTEX* corners, ZINTEX texture, const CLIP_RECT* clip) override;
    void DrawLine(const VERTEX* ends) override;
    void DrawPoints(const POINT_VERTEX* points, int count, ZINTEX texture, float pointSize) override;
    void BeginLayer() override;
    void EndLayer() override;
    // Times a layer was painted into its texture (tests: a moved layer is not painted again).
    unsigned LayerPaints() const { return layer.Paints(); }
    // GL draw calls made so far (benchmarks: a loss of batching shows as more).
    unsigned DrawCalls() const { return painter.DrawCalls(); }
    ZINTEX SceneTexture() override { return &scene.texture; }
    void UploadNow(TEXTURE* t) override {
        if (t && !t->renderTarget) textures.Refresh(t);
    }
    void ReserveTextures(int w, int h, int count) override { textures.Reserve(w, h, count); }
    void Forget(TEXTURE* t) override { textures.Forget(t); }
    bool ReadBack(TEXTURE* t) override { return textures.ReadBack(t); }
    bool ReadPixels(int x, int y, int w, int h, std::vector<uint32_t>& out) override {
        return presenter.ReadPixels(x, y, w, h, out);
    }
    void SetCapture(bool on) override { presenter.SetCapture(on); }
    void SetAtlas(bool on) override { textures.SetAtlas(on); }
    // Atlas pages made or grown so far (tests: a cut makes its room once).
    unsigned AtlasPageAllocations() const { return textures.PageAllocations(); }

private:
    // A render target with this frame's draws and the last frame's.
    struct TARGET {
        GLuint fbo = 0;
        TEXTURE texture;
        DRAW_LIST now, kept;
        DIRTY_REGION changed;
    };

    bool MakeTarget(TARGET& t, int w, int h);
    // Tells the textures which passes' draws wait to be painted.
    void SyncUnpainted() {
        textures.SetUnpainted(open ? passes : 0, sceneWaiting || layer.Carried() ? scenePass : 0);
    }
    // The draw state as the renderer last set it.
    DRAW_CMD Current() const;
    // The texture's part of the draw state, uploading it when its pixels changed.
    void Prepare(ZINTEX t, DRAW_CMD& d);
    // `opaqueAlpha`: the draw writes alpha 1 everywhere it touches, whatever its blend.
    void Record(DRAW_CMD d, const VERTEX* v, int n, float spread, bool opaqueAlpha = false);
    // Whether every fragment of a quad of this texture and these colours has alpha 1, so that
    // alpha blending leaves exactly its colour: it is then painted without blending, which
    // spares the rasteriser a read and a blend of every pixel under it.
    bool CoversOpaque(ZINTEX t, const DRAW_CMD& d, const VERTEX* c) const;
    // The whole opaque scene drawn unscaled in white with alpha blending over the back
    // buffer leaves exactly its pixels, so it is copied rather than blended.
    bool IsSceneCopy(const VERTEX* c) const;
    // Where the frame paints its copy of the scene and where the scene's draws; the scene
    // target catches up first when the frame copies from where it is stale.
    void PlanFrame();
    // Whether a frame draw that is painted now reads the scene target (other than its copy).
    bool FrameSamplesScene() const;
    // Paints the scene target where it lacks the scene's last draws.
    void CatchUpScene();
    // Right after the frame's copy of the scene: the carried layer and the draws after it.
    void AddLayer();
    // The kept lists (the last scene, the last frame, the layer's) name the atlas pages as
    // they are now: a page that grew since they were recorded is gone once no draw waits for
    // it, while a kept scene still catches up from its list.
    void FollowPages();

    GL_TEXTURES textures;
    GL_PAINTER painter;
    GL_PRESENTER presenter;
    GL_LAYER layer;
    // What the draws of the layer and after it would do to the scene, were they put back on it.
    bool layerDrawn = false, layerOpaque = true;
    bool layerInFrame = false; // the open frame pass has the layer after its copy of the scene
    TARGET scene, frame;
    TARGET* open = nullptr;
    int backW = 0, backH = 0;
    // State for the draws being recorded.
    float sx = 1, sy = 1, ox = 0, oy = 0;
    COLOUR_OP colourMode = TEXTURE_TIMES_COLOUR;
    DRAW_CMD::BLEND blend = DRAW_CMD::ALPHA;
    bool smoothNext = false;
    // What the scene pass did to its target: whether anything was drawn, and whether every
    // pixel kept an opaque alpha (cleared opaque, nothing drawn without blending).
    bool sceneDrawn = false, sceneOpaque = false;
    // The same of the scene pass whose list is kept, for a pass that keeps it.
    bool keptDrawn = false, keptOpaque = false;
    bool keepingScene = false; // the open scene pass keeps the last scene: its draws are dropped
    // A frame whose scene changed paints the scene's draws straight onto the frame where the
    // scene target lacks them, in place of its copy: one batch for the rasteriser where two
    // targets take two (each wakes all its threads). The scene target catches up when a frame
    // whose scene did not change copies from where it is stale, when a draw samples it, or
    // when the layers painted again would cost more than the batch.
    DIRTY_REGION sceneStale{16}; // where the scene target lacks the scene's last draws
    // Past this many stale pixels, the scene's layers painted again under parts of the frame
    // that would only be copied cost more than the batch a catch-up adds.
    static constexpr long REPLAY_AREA = 8 * 1024;
    bool sceneWaiting = false; // the scene pass ended; its draws wait for the frame pass
    std::vector<PIXEL_RECT> frameCopies, frameReplays; // the frame's changed rectangles, split
    unsigned scenePass = 0;                            // the pass number of the last scene pass
    uint32_t sceneClear = 0, backClear = 0;
    unsigned passes = 0;
    std::vector<VERTEX> pointQuads; // reused for each batch of points
};
