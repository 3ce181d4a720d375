#pragma once
#include <epoxy/gl.h>
#include <vector>
#include "ST/platform/DrawList.h"

// Shows the painted frame on the window: only what the window lacks of it, the cheapest
// way the window system offers; and keeps a copy of each shown frame when asked (tests).
class GL_PRESENTER {
public:
    void Setup();
    void Resize(int w, int h);
    // The window lost its pixels: the next present shows the whole frame.
    void Repaint() { presentAll = true; }
    // The rectangles of the frame target painted this frame.
    void Painted(const DIRTY_REGION& changed);
    // Shows what the window lacks of the frame target. True when it went to the window's
    // back buffer and a swap must show it; false when nothing was lacking or the changed
    // rectangles were put on the window here.
    bool Present(GLuint frameFbo);
    // Whether the last Present had anything to show.
    bool Showed() const { return showed; }
    void SetCapture(bool on) { capture = on; }
    bool ReadPixels(int x, int y, int w, int h, std::vector<uint32_t>& out) const;

private:
    int backW = 0, backH = 0;
    // Where the window system can take parts of the back buffer, only the changed rectangles
    // are copied; else the whole frame is swapped, which on a software rasteriser costs as
    // much as painting a full screen.
    bool copyRects = false;
    // Where the window takes pixels from memory, small changes are read back and put there
    // instead: no pass of the rasteriser, no waking of its threads for a copy.
    bool putRects = false;
    std::vector<uint32_t> putPixels;
    bool presentAll = true;
    bool showed = false;
    DIRTY_REGION unshown{16};
    bool capture = false;
    std::vector<uint32_t> lastFrame; // the presented frame, top row first
};
