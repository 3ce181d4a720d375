#include "ST/platform/Video.h"
#include "ST/platform/GameIcon.h"
#include <SDL.h>
#include <epoxy/gl.h>
#include <epoxy/glx.h>
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>

// SDL falls back to its invisible drivers when no display answers: the game would then run
// unseen until killed. They serve only when SDL_VIDEODRIVER names them. Wayland is tried only
// in a Wayland session: elsewhere its probe has nothing to reach and fills stderr with its
// library's complaints (XDG_RUNTIME_DIR) before the game's own line.
std::string RealVideoDrivers() {
    const char* display = SDL_getenv("WAYLAND_DISPLAY");
    const char* socket = SDL_getenv("WAYLAND_SOCKET");
    const bool wayland = (display && *display) || (socket && *socket);
    std::string list;
    for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
        const char* name = SDL_GetVideoDriver(i);
        if (!name || !std::strcmp(name, "offscreen") || !std::strcmp(name, "dummy") ||
            !std::strcmp(name, "evdev") || (!wayland && !std::strcmp(name, "wayland")))
            continue;
        if (!list.empty()) list += ',';
        list += name;
    }
    return list;
}

void NameWindowClass() {
    SDL_setenv("SDL_VIDEO_X11_WMCLASS", WINDOW_CLASS, 0);
    SDL_setenv("SDL_VIDEO_WAYLAND_WMCLASS", WINDOW_CLASS, 0);
}

bool VideoStart() {
    if (SDL_WasInit(SDL_INIT_VIDEO)) return true;
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    // A window manager gives the focus on the press itself, and SDL would drop a press that
    // comes with the focus: the click that brings the paused game back must act as well.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    // Quit signals are the game's own (QuitSignals.h).
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    if (!asked || !*asked) SDL_SetHint(SDL_HINT_VIDEODRIVER, RealVideoDrivers().c_str());
    return SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
}

std::string VideoReportFailure(const char* what) {
    const std::string text = std::string(what) + ": " + SDL_GetError();
    std::fprintf(stderr, "kolvaro2: %s\n", text.c_str());
    return text;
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

// Linux executables carry no icon resources: the window gets the game's icon drawn here.
static void SetGameIcon(SDL_Window* win) {
    const int n = 64;
    std::vector<uint32_t> px = DrawGameIcon(n);
    SDL_Surface* icon =
        SDL_CreateRGBSurfaceWithFormatFrom(px.data(), n, n, 32, n * 4, SDL_PIXELFORMAT_ARGB8888);
    if (!icon) return;
    SDL_SetWindowIcon(win, icon);
    SDL_FreeSurface(icon);
}

void* VideoCreateWindow(const char* title, int w, int h, VIDEO_FAILURE* failure) {
    VIDEO_FAILURE ignored;
    VIDEO_FAILURE& why = failure ? *failure : ignored;
    why = VIDEO_FAILURE();
    if (!VideoStart()) {
        const char* display = SDL_getenv("DISPLAY");
        why.kind = VIDEO_FAILURE::NO_DISPLAY;
        why.displaySet = display != nullptr;
        why.display = display ? display : "";
        const std::string what = std::string("cannot open a display (DISPLAY ") +
                                 (display ? std::string("\"") + display + "\"" : "not set") + ")";
        why.text = VideoReportFailure(what.c_str());
        return nullptr;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_Window* win = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                       SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!win) {
        why.kind = VIDEO_FAILURE::NO_WINDOW;
        why.text = VideoReportFailure("cannot create the window");
        return nullptr;
    }
    SDL_GLContext ctx = SDL_GL_CreateContext(win);
    if (!ctx || SDL_GL_MakeCurrent(win, ctx) != 0) {
        why.kind = VIDEO_FAILURE::NO_CONTEXT;
        why.text = VideoReportFailure("cannot create an OpenGL 3.3 core context");
        if (ctx) SDL_GL_DeleteContext(ctx);
        SDL_DestroyWindow(win);
        return nullptr;
    }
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

bool VideoCanPutPixels() {
    if (!VideoCanShowRects()) return false;
    Display* d = glXGetCurrentDisplay();
    XWindowAttributes a{};
    if (!XGetWindowAttributes(d, glXGetCurrentDrawable(), &a) || !a.visual) return false;
    // GLX may give a direct-colour visual: the rasteriser puts its own pixels there the same way.
    return a.depth == 24 && (a.visual->c_class == TrueColor || a.visual->c_class == DirectColor) &&
           a.visual->red_mask == 0xFF0000 && a.visual->green_mask == 0xFF00 && a.visual->blue_mask == 0xFF;
}

void VideoPutPixels(int x, int y, int w, int h, const uint32_t* pixels) {
    Display* d = glXGetCurrentDisplay();
    const GLXDrawable window = glXGetCurrentDrawable();
    int windowW = 0, windowH = 0;
    if (SDL_Window* current = SDL_GL_GetCurrentWindow()) SDL_GL_GetDrawableSize(current, &windowW, &windowH);
    if (!d || !window || w <= 0 || h <= 0 || windowH <= 0) return;
    XImage* image =
        XCreateImage(d, nullptr, 24, ZPixmap, 0, reinterpret_cast<char*>(const_cast<uint32_t*>(pixels)),
                     static_cast<unsigned>(w), static_cast<unsigned>(h), 32, w * 4);
    if (!image) return;
    // The pixels are 32-bit words in this machine's order; Xlib swaps them for the server.
    const uint16_t probe = 1;
    image->byte_order = *reinterpret_cast<const unsigned char*>(&probe) ? LSBFirst : MSBFirst;
    GC gc = XCreateGC(d, window, 0, nullptr);
    XPutImage(d, window, gc, image, 0, 0, x, windowH - y - h, static_cast<unsigned>(w),
              static_cast<unsigned>(h));
    XFreeGC(d, gc);
    image->data = nullptr; // the caller's
    XDestroyImage(image);
    XFlush(d);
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
