#pragma once
#include <cstdint>
#include <string>
#include "ST/platform/Messages.h"
#include "ST/platform/Video.h"

// The game's one top-level window: a fixed-size window centred on the desktop whose
// client area is the logical resolution, or a borderless desktop-sized full screen.
class WINDOW {
public:
    WINDOW();

    int WindowInit(const char* title, MESSAGE_HANDLER procedure);
    void SetMode(int w, int h, bool full);

    void* hwnd = nullptr;
    int32_t clientW = 1024, clientH = 768;
    bool fullScreen = false;
    int32_t desktopW = 0, desktopH = 0;
    MESSAGE_HANDLER procedure = nullptr;
    // Why WindowInit made no window; of kind NONE when it made one.
    VIDEO_FAILURE failure;
};

// Mouse mapping from a back-buffer pixel to a logical coordinate on one axis, with the
// renderer's letterbox numbers: logical size L, scaled size S, offset O.
int MapMouseAxis(int pixel, int logical, int scaled, int offset);

// The window procedure: turns messages into the input state, pauses on focus changes
// and stops the main loop on close.
void WndProc(void* window, const MESSAGE& msg);
