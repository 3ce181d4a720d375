#pragma once
#include <cstdint>
#include <string>
#include <vector>

// SDL video services: the window with its OpenGL context, display facts and the system
// cursor.
struct DISPLAY_MODE {
    int width, height, refresh;
};

// The window's class (WM_CLASS, Wayland's app id), as the desktop file names it.
inline constexpr const char* WINDOW_CLASS = "kolvaro2";

// Puts the class in the environment, where SDL reads it. Only before any thread starts:
// glibc's setenv may free the array that another thread's getenv is walking (SDL's audio
// thread reads its hints as it starts).
void NameWindowClass();
// SDL's drivers that VideoStart lets SDL try, comma-separated in SDL's order, as the
// environment stands: never the invisible ones, Wayland only in a Wayland session.
std::string RealVideoDrivers();
// Starts SDL's video part once; false when there is no display. SDL's invisible drivers
// (offscreen, dummy) are used only when SDL_VIDEODRIVER asks for them.
bool VideoStart();
// Writes one line on stderr: what could not be done, with SDL's reason; returns that text.
std::string VideoReportFailure(const char* what);
const char* VideoDriverName();
bool DesktopSize(int* w, int* h);
std::vector<DISPLAY_MODE> ListVideoModes();

// Why no game window could be made.
struct VIDEO_FAILURE {
    enum KIND {
        NONE,
        NO_DISPLAY, // no display answered where the environment points
        NO_WINDOW,  // a display, but no OpenGL window on it (no GLX, say)
        NO_CONTEXT, // a window, but no OpenGL 3.3 core context for it
    };
    KIND kind = NONE;
    std::string text; // the stderr line's text, SDL's reason included
    // Where the display was looked for: DISPLAY's value, when it is set.
    bool displaySet = false;
    std::string display;
};

// The game window: created hidden with an OpenGL 3.3 core context. Null when it cannot be,
// with the reason in `failure` when given (also said on stderr).
void* VideoCreateWindow(const char* utf8Title, int w, int h, VIDEO_FAILURE* failure = nullptr);
// Windowed: fixed client size, centred, decorated; full screen: borderless, desktop-sized.
void VideoSetWindowMode(void* window, int w, int h, bool full);
void VideoShowWindow(void* window);
void VideoMinimiseWindow(void* window);
void VideoSwap(void* window);
// Whether parts of the current context's back buffer can be put on screen without a swap
// (X11 with GLX_MESA_copy_sub_buffer), and doing it for one rectangle counted from the
// window's lower-left corner.
bool VideoCanShowRects();
void VideoShowRect(int x, int y, int w, int h);
// Whether pixels can be put on the current context's window straight from memory (X11, a
// 24-bit true-colour window), and doing it for one rectangle counted from the window's
// lower-left corner, BGRA, top row first. For small rectangles this costs the software
// rasteriser nothing, where a copy from the back buffer is a pass of its own.
bool VideoCanPutPixels();
void VideoPutPixels(int x, int y, int w, int h, const uint32_t* pixels);
void WindowDrawableSize(void* window, int* w, int* h);
int GLMaxAnisotropy();

// System cursor: show or hide.
void VideoShowCursor(bool show);
bool VideoCursorShown();
