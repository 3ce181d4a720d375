#include "ST/platform/Video.h"
#include <SDL.h>
#include <epoxy/gl.h>
#include <epoxy/glx.h>
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>

bool VideoStart() {
    if (SDL_WasInit(SDL_INIT_VIDEO)) return true;
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    // Quit signals are the game's own (QuitSignals.h).
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    return SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
}

const char* VideoDriverName() {
    return SDL_WasInit(SDL_INIT_VIDEO) ? SDL_GetCurrentVideoDriver() : nullptr;
}

bool DesktopSize(int* w, int* h) {
    SDL_DisplayMode m;
    if (!VideoStart() || SDL_GetDesktopDisplayMode(0, &m) != 0) return false;
    *w = m.w;
    *h = m.h;
    return true;
}

std::vector<DISPLAY_MODE> ListVideoModes() {
    std::vector<DISPLAY_MODE> out;
    if (!VideoStart()) return out;
    int n = SDL_GetNumDisplayModes(0);
    for (int i = 0; i < n; ++i) {
        SDL_DisplayMode m;
        if (SDL_GetDisplayMode(0, i, &m) == 0 && SDL_BITSPERPIXEL(m.format) >= 24)
            out.push_back({m.w, m.h, m.refresh_rate});
    }
    return out;
}

// The window icon: a small golden puzzle piece, drawn here since Linux executables carry no
// icon resources.
static void SetGameIcon(SDL_Window* win) {
    const int n = 64;
    SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormat(0, n, n, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!icon) return;
    auto* px = static_cast<uint32_t*>(icon->pixels);
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            const float fx = x + 0.5f, fy = y + 0.5f;
            const bool body = fx > 10 && fx < 46 && fy > 18 && fy < 54;
            const bool tabRight = (fx - 52) * (fx - 52) + (fy - 36) * (fy - 36) < 81;
            const bool tabTop = (fx - 28) * (fx - 28) + (fy - 12) * (fy - 12) < 81;
            const bool notch = (fx - 10) * (fx - 10) + (fy - 36) * (fy - 36) < 49;
            uint32_t c = 0;
            if ((body || tabRight || tabTop) && !notch) {
                const int shade = 200 - y;
                c = 0xFF000000u | (uint32_t(std::min(255, 90 + shade)) << 16) |
                    (uint32_t(std::min(255, shade)) << 8) | 40u;
            }
            px[y * (icon->pitch / 4) + x] = c;
        }
    }
    SDL_SetWindowIcon(win, icon);
    SDL_FreeSurface(icon);
}

void* VideoCreateWindow(const char* title, int w, int h) {
    if (!VideoStart()) return nullptr;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_Window* win = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                       SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!win) return nullptr;
    SDL_GLContext ctx = SDL_GL_CreateContext(win);
    if (!ctx) {
        std::printf("OpenGL context failed: %s\n", SDL_GetError());
        SDL_DestroyWindow(win);
        return nullptr;
    }
    SDL_GL_MakeCurrent(win, ctx);
    SDL_GL_SetSwapInterval(1);
    SetGameIcon(win);
    return win;
}

void VideoSetWindowMode(void* window, int w, int h, bool full) {
    auto* win = static_cast<SDL_Window*>(window);
    if (!win) return;
    if (full) {
        // A borderless desktop-sized window first: without a window manager (or with one that
        // ignores the request) the full-screen state alone would leave the old size.
        SDL_SetWindowBordered(win, SDL_FALSE);
        SDL_SetWindowSize(win, w, h);
        SDL_SetWindowPosition(win, 0, 0);
        SDL_SetWindowFullscreen(win, SDL_WINDOW_FULLSCREEN_DESKTOP);
    } else {
        SDL_SetWindowFullscreen(win, 0);
        SDL_SetWindowBordered(win, SDL_TRUE);
        SDL_SetWindowResizable(win, SDL_FALSE);
        SDL_SetWindowSize(win, w, h);
        SDL_SetWindowPosition(win, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    }
}

void VideoShowWindow(void* window) {
    if (window) SDL_ShowWindow(static_cast<SDL_Window*>(window));
}

void VideoMinimiseWindow(void* window) {
    if (window) SDL_MinimizeWindow(static_cast<SDL_Window*>(window));
}

void VideoSwap(void* window) {
    if (window) SDL_GL_SwapWindow(static_cast<SDL_Window*>(window));
}

bool VideoCanShowRects() {
    // Only SDL's X11 driver draws through GLX; asking GLX under Wayland would load libGL.
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver || std::strcmp(driver, "x11") != 0) return false;
    Display* d = glXGetCurrentDisplay();
    return d && glXGetCurrentDrawable() &&
           epoxy_has_glx_extension(d, DefaultScreen(d), "GLX_MESA_copy_sub_buffer");
}

void VideoShowRect(int x, int y, int w, int h) {
    Display* d = glXGetCurrentDisplay();
    GLXDrawable drawable = glXGetCurrentDrawable();
    if (d && drawable) glXCopySubBufferMESA(d, drawable, x, y, w, h);
}

void WindowDrawableSize(void* window, int* w, int* h) {
    *w = *h = 0;
    if (window) SDL_GL_GetDrawableSize(static_cast<SDL_Window*>(window), w, h);
}

int GLMaxAnisotropy() {
    if (!epoxy_has_gl_extension("GL_EXT_texture_filter_anisotropic") && epoxy_gl_version() < 46) return 1;
    GLfloat v = 1.0f;
    glGetFloatv(0x84FF /* GL_MAX_TEXTURE_MAX_ANISOTROPY */, &v);
    return static_cast<int>(v);
}

void VideoShowCursor(bool show) {
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_ShowCursor(show ? SDL_ENABLE : SDL_DISABLE);
}

bool VideoCursorShown() {
    return SDL_WasInit(SDL_INIT_VIDEO) && SDL_ShowCursor(SDL_QUERY) == SDL_ENABLE;
}

void ShowMessageBox(void* window, const char* text, const char* caption) {
    std::printf("%s\n", text ? text : "");
    // Automated runs have nobody to click the box away.
    if (SDL_getenv("KOLVARO_NO_MESSAGE_BOX") || !VideoStart()) return;
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, caption ? caption : "", text ? text : "",
                             static_cast<SDL_Window*>(window));
}
