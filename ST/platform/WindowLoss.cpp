#include "ST/platform/WindowLoss.h"
#include <SDL.h>
#include <SDL_syswm.h>
#include <unistd.h>
#include <csignal>
#include <cstdio>

namespace {

// Xlib's handlers take no user data: what they need lives here, set once on the main thread.
volatile std::sig_atomic_t windowLost = 0, lossReported = 0;
Display* watchedDisplay = nullptr;
Window watchedWindow = 0;
XErrorHandler previousErrorHandler = nullptr;
void (*connectionLost)() = nullptr;

// An error that may come of drawing to a window that is gone: the GL driver's own drawables
// and graphics contexts on it name themselves, not the window.
bool IsDrawableError(const XErrorEvent& e) {
    return e.error_code == BadWindow || e.error_code == BadDrawable || e.error_code == BadGC ||
           e.error_code == BadMatch;
}

// The first such error that did not name the window, until the pump asks the server whether
// the window still exists (the handler itself may send nothing on the connection).
volatile std::sig_atomic_t errorPending = 0;
XErrorEvent pendingError{};

int OnXError(Display* display, XErrorEvent* e) {
    if (e->resourceid == watchedWindow && (e->error_code == BadWindow || e->error_code == BadDrawable)) {
        if (!windowLost) std::printf("window lost: X error %d\n", e->error_code);
        windowLost = 1; // for good: later errors about it are expected
        return 0;
    }
    if (watchedWindow && IsDrawableError(*e)) {
        if (windowLost) return 0; // what was drawn to the lost window
        if (!errorPending) {
            pendingError = *e;
            errorPending = 1;
        }
        return 0;
    }
    return previousErrorHandler ? previousErrorHandler(display, e) : 0;
}

// Xlib ends the process when this returns: the save happens here or never.
int OnXIOError(Display*) {
    std::printf("window lost: the X connection is gone\n");
    std::fprintf(stderr, "kolvaro2: the connection to the X server is gone: the window was taken away\n");
    windowLost = 1;
    if (connectionLost) connectionLost();
    std::fflush(stdout);
    _exit(1);
}

} // namespace

void WatchWindowLoss(void* window, void (*onConnectionLost)()) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(static_cast<SDL_Window*>(window), &info) ||
        info.subsystem != SDL_SYSWM_X11)
        return;
    watchedDisplay = info.info.x11.display;
    watchedWindow = info.info.x11.window;
    connectionLost = onConnectionLost;
    XErrorHandler previous = XSetErrorHandler(OnXError);
    // Watching a second time must not make the handler its own fallback.
    if (previous != OnXError) previousErrorHandler = previous;
    XSetIOErrorHandler(OnXIOError);
}

bool TakeWindowLost() {
    if (errorPending) {
        errorPending = 0;
        CheckWindowExists();
        // The window is there: the error is a fault of its own, handled as Xlib would.
        if (!windowLost && previousErrorHandler) previousErrorHandler(watchedDisplay, &pendingError);
    }
    if (!windowLost || lossReported) return false;
    lossReported = 1;
    // The run ends with status 1 for it: said where every failed end says why.
    std::fprintf(stderr, "kolvaro2: the window was destroyed by another program\n");
    return true;
}

void CheckWindowExists() {
    if (!watchedDisplay || !watchedWindow || windowLost) return;
    XWindowAttributes a;
    if (XGetWindowAttributes(watchedDisplay, watchedWindow, &a) == 0) {
        if (!windowLost) std::printf("window lost: it no longer exists\n");
        windowLost = 1;
    }
}
