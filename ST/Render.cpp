/*
 * Drives drawing through a device, either the OpenGL one from Init or a recording null device from
 * InitNull. Each frame runs a state machine: BeginFrame opens the scene pass (state 1),
 * EndScenePass closes it (2), BeginCompositePass draws the scene texture across the whole mode and
 * reopens drawing (3), and EndFrame presents and returns to 0. Draw calls do nothing outside
 * states 1 and 3. Camera scale and offset live here and reach the device through ApplyTransform,
 * and ChangeMiddleScreen fits a logical size into the mode. Textures are tracked in live under a
 * recursive lock. GL-backed textures released from other threads wait in released until
 * CollectGarbage runs at the next BeginFrame on the drawing thread. KeepScene compares a caller's
 * key and a snapshot of state, including a texture change counter, with the previous frame's to
 * let the device reuse the last scene.
 */
#include "ST/Render.h"
#include "ST/SystemServices.h"
#include <SDL.h>
#include <SDL_image.h>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <thread>
#include "ST/platform/NullDevice.h"
#include "ST/platform/Video.h"

namespace {
// A default id means no drawing thread has been set yet; ReleaseTexture then deletes at once.
const std::thread::id NO_THREAD{};
// Set by Init and InitNull. Readback, upload, reservation and GL frees happen only on this thread.
std::thread::id g_drawThread; // the thread that owns the device

void LogLine(const char* text) {
    std::printf("%s\n", text);
}
} // namespace

RENDER::RENDER() {
    LogLine("Grafix init... ");
    const char* driver = VideoDriverName();
    LogLine("========================================");
    LogLine("About hardware:");
    std::printf("D3D Driver:    %s\n", driver ? driver : "none");
    std::printf("Description:   %s\n", "OpenGL 3.3 core");
    LogLine("========================================");
}

RENDER::~RENDER() {
    // Whatever is still alive goes with the renderer (only tests ever destroy one).
    for (TEXTURE* t : live) {
        if (device && t->glName) device->Forget(t);
        delete t;
    }
    for (TEXTURE* t : released)
        delete t;
}

// An 8 × 8 white texture. LoadTextureFromFile returns it on failure, and ReleaseTexture refuses to
// free it.
static void MakeDefaultTexture(RENDER& r) {
    r.defaultTexture = r.TextureCreate(8, 8);
    if (uint32_t* p = r.LockTexture(r.defaultTexture)) {
        std::fill(p, p + 64, 0xFFFFFFFFu);
        r.UnlockTexture(r.defaultTexture);
    }
}

// Returns -2 with no window or when the device cannot be sized, and 0 on success, which also
// records the drawing thread.
int RENDER::Init(void* window) {
    windowHandle = window;
    // The window's own failure has been reported; there is no context to ask.
    if (!window) return -2;
    int w = 0, h = 0;
    WindowDrawableSize(window, &w, &h);
    device = CreateGLDevice();
    const bool sized = device && device->Resize(w, h);
    if (device && !sized)
        std::fprintf(stderr, "kolvaro2: cannot make the OpenGL frame buffers of %d x %d\n", w, h);
    // A device that cannot make its buffers is dropped, so later calls see no device.
    if (!sized) {
        device.reset();
        return -2;
    }
    g_drawThread = std::this_thread::get_id();
    modeW = w;
    modeH = h;
    modeFull = false;
    ResetCamera();
    std::printf("D3DSAMP_MAXANISOTROPY: %d\n", GLMaxAnisotropy());
    MakeDefaultTexture(*this);
    frameState = 0;
    LogLine("Grafix ok");
    return 0;
}

int RENDER::InitNull(int w, int h) {
    auto rec = CreateNullDevice();
    // recorder stays a plain pointer to the device that device now owns.
    recorder = rec.get();
    device = std::move(rec);
    device->Resize(w, h);
    g_drawThread = std::this_thread::get_id();
    modeW = w;
    modeH = h;
    modeFull = false;
    // An earlier InitNull's default texture is kept rather than made again.
    if (!defaultTexture) MakeDefaultTexture(*this);
    frameState = 0;
    blendMode = BLEND_NONE;
    ResetCamera();
    return 0;
}

void RENDER::SetMultisample(int m) {
    // Any other value is ignored.
    if (m == 0 || m == 1) multisample = m;
}

void RENDER::ListDisplayModes(std::vector<std::pair<int, int>>& list) {
    list.clear();
    for (const DISPLAY_MODE& m : ListVideoModes())
        if (m.width >= m.height && m.refresh == 60) list.emplace_back(m.width, m.height);
}

void RENDER::ChanegeVideoMode(int w, int h, bool full) {
    // Returns early unless the size or the fullscreen flag changes.
    if (w == modeW && h == modeH && full == modeFull) return;
    LogLine("ChangeVideoMode...");
    for (int i = 1; i <= 7; ++i)
        std::printf("ChangeVideoMode...%d\n", i);
    LogLine("ChangeVideoMode...9");
    LogLine("ChangeVideoMode...10");
    LogLine("ChangeVideoMode...11");
    LogLine("ChangeVideoMode...11.5");
    modeW = w;
    modeH = h;
    modeFull = full;
    LogLine("ChangeVideoMode...12");
    LogLine("ChangeVideoMode...12.3");
    if (device) device->Resize(w, h);
    LogLine("ChangeVideoMode...12.6");
    for (int i : {13, 17, 18, 19, 20, 21, 22})
        std::printf("ChangeVideoMode...%d\n", i);
    // The device's blend state is fresh after a resize: forget the cached preset.
    blendMode = BLEND_NONE;
    // The camera goes back to identity; the letterbox mapping is rebuilt at the next
    // BeginCompositePass, which calls ChangeMiddleScreen.
    ResetCamera();
    LogLine("ChangeVideoMode...23");
    LogLine("change video mode ok");
}

// For a 1920 × 1080 mode and an 800 × 600 logical size: sx = 1120/800 + 1 = 2.4 and sy = 480/600 +
// 1 = 1.8, so both become 1.8. The scaled size is 1440 × 1080, the offsets are 240 and 0, and the
// camera ends at scale 1.8 with worldX 240.
void RENDER::ChangeMiddleScreen(int w, int h) {
    if (w <= 0 || h <= 0) return; // a zero logical size would divide by zero below
    logicalW = w;
    logicalH = h;
    const int BW = modeW, BH = modeH;
    float sx = static_cast<float>(BW - w) / static_cast<float>(w) + 1.0f;
    float sy = static_cast<float>(BH - h) / static_cast<float>(h) + 1.0f;
    // The scale stays uniform unless the logical size equals the mode exactly.
    if (!(sx == 1.0f && sy == 1.0f)) sx = sy = std::min(sx, sy);
    scaleX = sx;
    scaleY = sy;
    scaledW = static_cast<int>(static_cast<float>(w) * scaleX);
    scaledH = static_cast<int>(static_cast<float>(h) * scaleY);
    offsetX = static_cast<int>(static_cast<unsigned>(BW - scaledW) >> 1);
    offsetY = static_cast<int>(static_cast<unsigned>(BH - scaledH) >> 1);
    ResetCamera();
    if (scaleX != 1.0f || scaleY != 1.0f) Scale(scaleX, scaleY, true);
    // Translate flips y, so passing -offsetY leaves worldY at +offsetY.
    if (offsetX != 0 || offsetY != 0) Translate(static_cast<float>(offsetX), -static_cast<float>(offsetY), 0);
}

int RENDER::GetWidth() const {
    // A logical size of 0 means none was set, and the mode size is used.
    return logicalW ? logicalW : modeW;
}
int RENDER::GetHeight() const {
    return logicalH ? logicalH : modeH;
}

void RENDER::ResetCamera() {
    worldScaleX = worldScaleY = 1.0f;
    worldX = worldY = 0.0f;
    ApplyTransform();
}

void RENDER::Scale(float sx, float sy, bool keep) {
    // With keep false the scale starts from identity. Otherwise any existing translation is scaled
    // too, so an offset set before a scale grows with it.
    if (!keep) ResetCamera();
    worldScaleX *= sx;
    worldScaleY *= sy;
    worldX *= sx;
    worldY *= sy;
    ApplyTransform();
}

void RENDER::Translate(float x, float y, float) {
    // The camera flips y, so a move down the screen is a negative y.
    worldX += x;
    worldY -= y;
    ApplyTransform();
}

void RENDER::ApplyTransform() {
    if (device) device->SetTransform(worldScaleX, worldScaleY, worldX, worldY);
}

// Returns -1 when a frame is already open, there is no device or the pass cannot begin. Returns 2
// after handling a pending reset without starting a frame, and 0 when the scene pass is open.
int RENDER::BeginFrame() {
    if (frameState != 0) return -1;
    if (!device) return -1;
    // Runs here because BeginFrame is on the drawing thread, where queued GL frees are allowed.
    CollectGarbage();
    if (resetPending) {
        ResetDevice();
        return 2;
    }
    if (!device->BeginPass(true, clearColor)) return -1;
    ApplyTransform();
    // The device keeps the last frame's preset (particles leave an additive one); every
    // frame starts from plain alpha blending.
    SetBlendMode(BLEND_ALPHA);
    frameState = 1;
    // The snapshot taken now is compared in KeepScene with the one stored for the last recorded
    // scene.
    passStart = SceneStart();
    sceneKeyGiven = sceneKept = false;
    return 0;
}

RENDER::SCENE_START RENDER::SceneStart() const {
    return {worldScaleX, worldScaleY, worldX,     worldY,    scaleX,
            scaleY,      offsetX,     offsetY,    logicalW,  logicalH,
            modeW,       modeH,       clearColor, smoothing, textureChanges.load()};
}

// Works only once per scene pass, and only before drawing matters. A match with the stored key and
// start snapshot, plus the device's agreement, returns true so the caller can skip drawing.
// Otherwise the caller's key is swapped in and the old key goes back to the caller.
bool RENDER::KeepScene(SCENE_KEY& key) {
    if (frameState != 1 || !device || sceneKeyGiven || sceneKept) return false;
    if (sceneKeyValid && key == sceneKey && passStart == sceneStart && device->KeepScene()) {
        sceneKept = true;
        return true;
    }
    std::swap(key, sceneKey);
    sceneKeyGiven = true;
    return false;
}

int RENDER::EndScenePass() {
    if (frameState != 1) return -1;
    device->EndPass();
    frameState = 2;
    // A scene recorded without a key (or with a moving one) can never be kept.
    if (!sceneKept) {
        // Judged only for a scene that was actually recorded; a kept scene leaves the stored key
        // and snapshot as they were.
        sceneKeyValid = sceneKeyGiven && !sceneKey.IsMoving();
        sceneStart = passStart;
    }
    return 0;
}

// Returns -1 unless the scene pass has ended, or when the device cannot begin the pass.
int RENDER::BeginCompositePass() {
    if (frameState != 2) return -1;
    if (!device->BeginPass(false, clearColor)) {
        LogLine("Rendering cancel");
        return -1;
    }
    frameState = 3;
    const float bw = static_cast<float>(modeW), bh = static_cast<float>(modeH);
    // A full-mode quad mapping the whole scene texture, drawn with an identity camera.
    quad[0] = {0, 0, 0, 0xFFFFFFFF, 0, 0};
    quad[1] = {0, bh, 0, 0xFFFFFFFF, 0, 1};
    quad[2] = {bw, bh, 0, 0xFFFFFFFF, 1, 1};
    quad[3] = {bw, 0, 0, 0xFFFFFFFF, 1, 0};
    quadTexture = device->SceneTexture();
    SetBlendMode(BLEND_ALPHA);
    ResetCamera();
    DrawBuffer();
    // Restores the logical mapping so overlays drawn during the composite pass line up with the
    // scene.
    ChangeMiddleScreen(logicalW, logicalH);
    return 0;
}

int RENDER::EndFrame() {
    if (frameState != 3) return -1;
    device->EndPass();
    // Swapped only when the frame went to the window's back buffer: an unchanged frame, or
    // one whose changes the device put on the window itself, needs no swap.
    if (device->Present() && windowHandle) VideoSwap(windowHandle);
    frameState = 0;
    return 0;
}

void RENDER::Repaint() {
    if (!device) return;
    device->Repaint();
    // Swaps only between frames, so a repaint never presents a half-drawn frame.
    if (frameState == 0 && windowHandle && device->Present()) VideoSwap(windowHandle);
}

void RENDER::ResetDevice() {
    resetPending = false;
    sceneKeyValid = false;
    // The device is resized at the current mode, which also invalidates any kept scene.
    if (device) device->Resize(modeW, modeH);
    blendMode = BLEND_NONE;
    ResetCamera();
}

ZINTEX RENDER::GetRenderTargetTexture() {
    return device ? device->SceneTexture() : nullptr;
}

ZINTEX RENDER::TextureCreate(int w, int h) {
    // Each side must be between 1 and 16384; the pixels start as zero.
    if (w <= 0 || h <= 0 || w > 16384 || h > 16384) return nullptr;
    auto* t = new TEXTURE;
    t->width = w;
    t->height = h;
    t->pixels.assign(static_cast<size_t>(w) * static_cast<size_t>(h), 0u);
    // Registration is locked because textures may be made off the drawing thread.
    std::lock_guard<std::recursive_mutex> g(textureLock);
    live.insert(t);
    lastTexture = t;
    lastTextureW = w;
    lastTextureH = h;
    return t;
}

ZINTEX RENDER::TextureFromImage(const void* data, size_t size) {
    if (!data || size == 0) return nullptr;
    // The size is narrowed to int for SDL.
    SDL_RWops* rw = SDL_RWFromConstMem(data, static_cast<int>(size));
    if (!rw) return nullptr;
    // The 1 passed to IMG_Load_RW makes SDL close rw itself.
    SDL_Surface* img = IMG_Load_RW(rw, 1);
    if (!img) return nullptr;
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(img, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(img);
    if (!argb) return nullptr;
    ZINTEX t = nullptr;
    {
        // The lock is recursive because TextureCreate takes it again.
        std::lock_guard<std::recursive_mutex> g(textureLock);
        t = TextureCreate(argb->w, argb->h);
        if (t && SDL_LockSurface(argb) == 0) {
            // Copied row by row because the surface pitch may exceed the width × 4.
            for (int y = 0; y < argb->h; ++y) {
                const auto* row =
                    static_cast<const uint8_t*>(argb->pixels) + static_cast<size_t>(y) * argb->pitch;
                std::memcpy(&t->pixels[static_cast<size_t>(y) * argb->w], row,
                            static_cast<size_t>(argb->w) * 4);
            }
            SDL_UnlockSurface(argb);
        }
    }
    SDL_FreeSurface(argb);
    return t;
}

ZINTEX RENDER::LoadTextureFromFile(const char* name) {
    // Names come from tables, saves and font descriptions: a FIFO or device must not block or
    // feed the reader forever.
    std::string bytes;
    // Any result other than 1 from ReadBoundedFile counts as failure.
    if (name && ReadBoundedFile(name, bytes, MAX_PICTURE_FILE_BYTES) != 1) bytes.clear();
    // A failed decode leaves the last-texture fields alone.
    ZINTEX t = bytes.empty() ? nullptr : TextureFromImage(bytes.data(), bytes.size());
    if (!t) {
        std::printf("\n\nTextue not load %s\n", LogText(name).c_str());
        return defaultTexture;
    }
    return t;
}

int RENDER::TextureWidth(ZINTEX t) {
    // Null gives -1.
    return t ? t->width : -1;
}
int RENDER::TextureHeight(ZINTEX t) {
    return t ? t->height : -1;
}
std::pair<int, int> RENDER::TextureSize(ZINTEX t) {
    if (!t) return {-1, -1};
    return {t->width, t->height};
}

uint32_t* RENDER::LockTexture(ZINTEX t) {
    // Render targets cannot be locked.
    if (!t || t->renderTarget) return nullptr;
    std::lock_guard<std::recursive_mutex> g(textureLock);
    // An uploaded texture keeps only its GL copy: read it back (on the drawing thread only).
    if (t->pixels.empty() && t->glName && device && std::this_thread::get_id() == g_drawThread)
        device->ReadBack(t);
    // Null when there is no CPU copy and no readback was possible. The caller must call
    // UnlockTexture after writing.
    if (t->pixels.empty()) return nullptr;
    lastTextureW = t->width;
    lastTextureH = t->height;
    t->locked = true;
    return t->pixels.data();
}

int RENDER::UnlockTexture(ZINTEX t) {
    // Returns -1 unless the texture was locked.
    if (!t || !t->locked) return -1;
    t->locked = false;
    // dirty marks the CPU copy as changed, and the counter stops the next frame from keeping its
    // scene.
    t->dirty = true;
    ++textureChanges;
    return 0;
}

// Uses the global renderer and does nothing when locking fails.
void TextureFill(uint32_t colour, ZINTEX t) {
    RENDER* r = ZINNAME;
    if (!r || !t) return;
    uint32_t* p = r->LockTexture(t);
    if (!p) return;
    std::fill(p, p + static_cast<size_t>(t->width) * t->height, colour);
    r->UnlockTexture(t);
}

// Returns -1 for the default texture, the scene target or a texture not in live, and 0 otherwise.
int RENDER::ReleaseTexture(ZINTEX t) {
    if (!t) return 0;
    if (t == defaultTexture) return -1;
    if (t->renderTarget) return -1; // the scene target belongs to the device
    std::lock_guard<std::recursive_mutex> g(textureLock);
    if (!live.erase(t)) return -1; // not ours, or given back already
    ++textureChanges;
    // Cleared so later draws do not reuse a freed texture.
    if (lastTexture == t) lastTexture = nullptr;
    if (quadTexture == t) quadTexture = nullptr;
    if (pointTexture == t) pointTexture = nullptr;
    // GL objects may only be freed on the drawing thread.
    if (t->glName && device && std::this_thread::get_id() != g_drawThread && g_drawThread != NO_THREAD) {
        released.push_back(t);
        return 0;
    }
    if (t->glName && device) device->Forget(t);
    delete t;
    return 0;
}

void RENDER::UploadTexture(ZINTEX t) {
    // Does nothing off the drawing thread or for textures that are no longer live.
    if (!t || !device || std::this_thread::get_id() != g_drawThread) return;
    std::lock_guard<std::recursive_mutex> g(textureLock);
    if (live.count(t)) device->UploadNow(t);
}

void RENDER::ReserveTextures(int w, int h, int count) {
    // Does nothing off the drawing thread or for a count of 0 or less.
    if (!device || count <= 0 || std::this_thread::get_id() != g_drawThread) return;
    device->ReserveTextures(w, h, count);
}

void RENDER::CollectGarbage() {
    std::lock_guard<std::recursive_mutex> g(textureLock);
    // Frees what ReleaseTexture queued from other threads.
    for (TEXTURE* t : released) {
        if (device) device->Forget(t);
        delete t;
    }
    released.clear();
}

float RENDER::LayerToDepth(int layer) {
    // Layer 37 gives 0.37, and layers above 100 give 1.0.
    layer = std::clamp(layer, 0, 100);
    return static_cast<float>(layer) / 100.0f;
}

// Returns the float's bit pattern unchanged as an integer.
uint32_t RENDER::FloatToDword(float f) {
    uint32_t d;
    std::memcpy(&d, &f, sizeof d);
    return d;
}

// Returns 1 when the preset is already active, skipping the device. Returns 0 otherwise, and a
// preset out of range changes nothing.
int RENDER::SetBlendMode(int preset) {
    if (preset == blendMode) return 1;
    if (preset < BLEND_OPAQUE || preset >= BLEND_GAME_PRESETS) return 0;
    if (device) device->SetBlendPreset(preset);
    blendMode = preset;
    return 0;
}

void RENDER::SetSmoothing(bool on) {
    // Smoothing is forced on while both logical dimensions differ from the mode's.
    bool scaled = logicalW != modeW && logicalH != modeH;
    smoothing = on || scaled;
    if (device) device->SetFiltering(smoothing);
}

// Fills quad without drawing. sy = 0 means uniform scale, and (px, py) is the pivot in sprite
// pixels. For a 32 × 16 sprite with pivot (16, 8) and sx = 2, the corners span -32 to 32 across
// and -16 to 16 down before the rotation about (x, y).
void RENDER::PlaceSprite(const SPRITE_QUAD& q, float x, float y, float sx, float sy, float angle, int px,
                         int py) {
    const float z = LayerToDepth(q.layer);
    if (sy == 0.0f) sy = sx;
    const float w = q.corners[3].x - q.corners[0].x;
    const float h = q.corners[1].y - q.corners[0].y;
    const float left = -sx * static_cast<float>(px), right = sx * (w - static_cast<float>(px));
    const float top = -sy * static_cast<float>(py), bottom = sy * (h - static_cast<float>(py));
    // The corner order is top-left, bottom-left, bottom-right, top-right, matching the order of
    // q.corners.
    const float cx[4] = {left, left, right, right};
    const float cy[4] = {top, bottom, bottom, top};
    float c = 1.0f, s = 0.0f;
    if (angle != 0.0f) {
        c = std::cos(angle);
        s = std::sin(angle);
    }
    for (int i = 0; i < 4; ++i) {
        quad[i].x = x + cx[i] * c - cy[i] * s;
        quad[i].y = y + cx[i] * s + cy[i] * c;
        quad[i].z = z;
        quad[i].colour = q.colour;
        quad[i].u = q.corners[i].u;
        quad[i].v = q.corners[i].v;
    }
    quadTexture = q.texture;
    SetBlendMode(q.blend);
}

void RENDER::DrawSprite(const SPRITE_QUAD& q, float x, float y, float sx, float sy, float angle, int px,
                        int py) {
    PlaceSprite(q, x, y, sx, sy, angle, px, py);
    DrawBuffer();
}

void RENDER::DrawSpritePart(const SPRITE_QUAD& q, float x, float y, float sx, float sy, float angle, int px,
                            int py, int left, int top, int right, int bottom) {
    // The whole quad is drawn, clipped to the bounding box of the turned part, so that its
    // texture coordinates are interpolated exactly as without the clip.
    PlaceSprite(q, x, y, sx, sy, angle, px, py);
    // The quad is placed and its blend set even outside a pass; only the drawing is skipped.
    if (frameState != 1 && frameState != 3) return;
    if (sy == 0.0f) sy = sx;
    float c = 1.0f, s = 0.0f;
    if (angle != 0.0f) {
        c = std::cos(angle);
        s = std::sin(angle);
    }
    // The sub-rectangle from left to right and top to bottom, in sprite pixels, measured from the
    // pivot and scaled.
    const float ax[2] = {sx * static_cast<float>(left - px), sx * static_cast<float>(right - px)};
    const float ay[2] = {sy * static_cast<float>(top - py), sy * static_cast<float>(bottom - py)};
    // Starts inverted so the first corner sets all four bounds.
    CLIP_RECT clip{1e30f, 1e30f, -1e30f, -1e30f};
    for (float a : ax)
        for (float b : ay) {
            const float vx = x + a * c - b * s, vy = y + a * s + b * c;
            clip.x0 = std::min(clip.x0, vx);
            clip.y0 = std::min(clip.y0, vy);
            clip.x1 = std::max(clip.x1, vx);
            clip.y1 = std::max(clip.y1, vy);
        }
    device->DrawQuad(quad, quadTexture, &clip);
}

void RENDER::DrawBuffer() {
    if (frameState != 1 && frameState != 3) return;
    // Draws whatever quad and texture the last call left behind.
    device->DrawQuad(quad, quadTexture, nullptr);
}

void RENDER::DrawLine(float x1, float y1, float x2, float y2, uint32_t colour) {
    if (frameState != 1 && frameState != 3) return;
    SetBlendMode(BLEND_ALPHA);
    // Lines are drawn at depth 1.
    VERTEX ends[2] = {{x1, y1, 1, colour, 0, 0}, {x2, y2, 1, colour, 0, 0}};
    device->DrawLine(ends);
}

void RENDER::FrameRect(float x1, float y1, float x2, float y2, uint32_t lineColour, uint32_t fillColour) {
    quad[0] = {x1, y1, 1, fillColour, 0, 0};
    quad[1] = {x1, y2, 1, fillColour, 0, 0};
    quad[2] = {x2, y2, 1, fillColour, 0, 0};
    quad[3] = {x2, y1, 1, fillColour, 0, 0};
    quadTexture = nullptr;
    // Untextured fills and outlines are plain alpha blending, whatever the last sprite used.
    SetBlendMode(BLEND_ALPHA);
    // Fills first, then draws the four edges over the fill.
    DrawBuffer();
    DrawLine(x1, y1, x1, y2, lineColour);
    DrawLine(x1, y1, x2, y1, lineColour);
    DrawLine(x1, y2, x2, y2, lineColour);
    DrawLine(x2, y2, x2, y1, lineColour);
}

void RENDER::BeginPoints(ZINTEX texture, float size, int preset) {
    // Any points from an earlier, unfinished batch are dropped.
    pointBatch.clear();
    pointTexture = texture;
    pointSize = size;
    SetBlendMode(preset);
}

void RENDER::AddPoint(float x, float y, float z, uint32_t colour) {
    pointBatch.push_back({x, y, z, colour});
    // Batches are flushed every 500 points, so 1200 points are sent as 500, 500, then 200 at
    // EndPoints.
    if (pointBatch.size() == 500) FlushPoints();
}

void RENDER::EndPoints() {
    FlushPoints();
}

void RENDER::FlushPoints() {
    if (pointBatch.empty()) return;
    // Points added outside a pass are discarded.
    if (frameState == 1 || frameState == 3)
        device->DrawPoints(pointBatch.data(), static_cast<int>(pointBatch.size()), pointTexture, pointSize);
    pointBatch.clear();
}
