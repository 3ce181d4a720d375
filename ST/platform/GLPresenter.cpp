/*
 * Copies the painted frame target to the window, either whole or only the rectangles that Painted
 * has collected since the last present. Setup picks the paths the video layer offers, and Resize
 * and Repaint force a whole-frame present. Present then chooses one of three ways: a full blit to
 * the default framebuffer for the caller to swap, a read-back of small changes put straight on the
 * window, or a blit of each rectangle that the video layer shows. With capture on, each Present
 * first keeps the whole frame for ReadPixels.
 */
#include "ST/platform/GLPresenter.h"
#include <algorithm>
#include <cstring>
#include "ST/platform/Video.h"

void GL_PRESENTER::Setup() {
    copyRects = VideoCanShowRects();
    // Putting pixels is chosen only where rectangles can be shown at all, so putRects implies
    // copyRects.
    putRects = copyRects && VideoCanPutPixels();
}

void GL_PRESENTER::Resize(int w, int h) {
    backW = w;
    backH = h;
    presentAll = true;
    unshown.Reset(w, h);
}

void GL_PRESENTER::Painted(const DIRTY_REGION& changed) {
    for (const PIXEL_RECT& r : changed.Rects())
        unshown.Add(r);
}

bool GL_PRESENTER::Present(GLuint frameFbo) {
    if (capture) {
        // The software rasteriser may still be painting a target that is no longer bound,
        // and a read of it does not wait for that.
        glFinish();
        lastFrame.resize(static_cast<size_t>(backW) * backH);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, frameFbo);
        glPixelStorei(GL_PACK_ALIGNMENT, 4);
        glReadPixels(0, 0, backW, backH, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, lastFrame.data());
        glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
        // GL rows are stored bottom-up, so rows are swapped in pairs to put the top row first:
        // with backH = 5, rows 0↔4 and 1↔3 swap and row 2 stays.
        for (int y = 0; y < backH / 2; ++y)
            std::swap_ranges(lastFrame.begin() + static_cast<long>(y) * backW,
                             lastFrame.begin() + static_cast<long>(y + 1) * backW,
                             lastFrame.begin() + static_cast<long>(backH - 1 - y) * backW);
    }
    // Set even when the capture above ran, so Showed reflects only whether the window needed
    // anything.
    showed = !unshown.Empty() || presentAll;
    if (!showed) return false;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, frameFbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // True tells the caller that the back buffer now holds the whole frame and a swap must show
    // it.
    if (presentAll || !copyRects) {
        glBlitFramebuffer(0, 0, backW, backH, 0, 0, backW, backH, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        presentAll = false;
        unshown.Reset(backW, backH);
        return true;
    }
    long area = 0;
    for (const PIXEL_RECT& r : unshown.Rects())
        area += r.Area();
    // Beyond this many pixels the rasteriser's copy is the cheaper way. A dragged group's
    // old and new places (about 144 K pixels) still go cheaper from memory, the X server's
    // share the same either way.
    constexpr long PUT_AREA = 256 * 1024;
    // 256 × 1024 = 262144 pixels; a single 512 × 512 change reaches it exactly and still takes the
    // put path.
    if (putRects && area <= PUT_AREA) {
        glPixelStorei(GL_PACK_ALIGNMENT, 4);
        for (const PIXEL_RECT& r : unshown.Rects()) {
            const int w = r.x1 - r.x0, h = r.y1 - r.y0;
            putPixels.resize(static_cast<size_t>(w) * h);
            // backH - r.y1 turns the top-down rectangle into GL's bottom-up rows: with backH = 600
            // and rows 100 to 150, rows 450 to 499 are read.
            glReadPixels(r.x0, backH - r.y1, w, h, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, putPixels.data());
            for (int y = 0; y < h / 2; ++y)
                std::swap_ranges(putPixels.begin() + static_cast<long>(y) * w,
                                 putPixels.begin() + static_cast<long>(y + 1) * w,
                                 putPixels.begin() + static_cast<long>(h - 1 - y) * w);
            VideoPutPixels(r.x0, backH - r.y1, w, h, putPixels.data());
        }
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        unshown.Reset(backW, backH);
        // The pixels are already on the window, so no swap is wanted.
        return false;
    }
    // Each rectangle goes to the same place in the window's back buffer, and only those parts are
    // then shown.
    for (const PIXEL_RECT& r : unshown.Rects())
        glBlitFramebuffer(r.x0, backH - r.y1, r.x1, backH - r.y0, r.x0, backH - r.y1, r.x1, backH - r.y0,
                          GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    for (const PIXEL_RECT& r : unshown.Rects())
        VideoShowRect(r.x0, backH - r.y1, r.x1 - r.x0, r.y1 - r.y0);
    unshown.Reset(backW, backH);
    return false;
}

// Coordinates count rows from the top, as lastFrame stores them; it fails when no frame was
// captured or the box leaves the frame.
bool GL_PRESENTER::ReadPixels(int x, int y, int w, int h, std::vector<uint32_t>& out) const {
    if (lastFrame.empty() || x < 0 || y < 0 || w <= 0 || h <= 0 || x + w > backW || y + h > backH)
        return false;
    out.resize(static_cast<size_t>(w) * h);
    for (int r = 0; r < h; ++r)
        std::memcpy(&out[static_cast<size_t>(r) * w], &lastFrame[static_cast<size_t>(y + r) * backW + x],
                    sizeof(uint32_t) * w);
    return true;
}
