#pragma once
#include <gtest/gtest.h>
#include <cstdint>
#include <cstdlib>
#include <vector>
#include "ST/Game.h"
#include "ST/platform/Video.h"

// A real OpenGL renderer on a hidden window (Xvfb and Mesa in CI). The game object's own
// renderer is used so that everything reaching it through ZINNAME draws here. One window
// of the largest size serves every test of a process; the back buffer is its lower-left
// corner of the requested size.
class RenderFixture : public ::testing::Test {
protected:
    // Back buffer of w x h and a logical picture of lw x lh centred in it.
    void OpenDevice(int w = 320, int h = 240, int lw = 0, int lh = 0) {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        game = ZGAMENAME;
        static void* shared = nullptr;
        if (!shared) {
            shared = VideoCreateWindow("render test", MAX_W, MAX_H);
            ASSERT_NE(shared, nullptr) << "no X server or no OpenGL 3.3";
            ASSERT_EQ(game->render.Init(shared), 0);
        }
        ASSERT_LE(w, MAX_W);
        ASSERT_LE(h, MAX_H);
        window = shared;
        game->render.ChanegeVideoMode(w, h, false);
        game->render.ChangeMiddleScreen(lw ? lw : w, lh ? lh : h);
        // The window is shared: an earlier test may have left smooth filtering on, or set a
        // blend preset on the device behind the renderer's back.
        game->render.SetSmoothing(false);
        game->render.SetBlendMode(BLEND_OPAQUE);
        game->render.SetBlendMode(BLEND_ALPHA);
        game->render.Device()->SetCapture(true);
    }

    // Opens both passes; the test draws in the interface pass.
    void BeginInterface(uint32_t clear = 0xFF000000) {
        game->render.clearColor = clear;
        ASSERT_EQ(game->render.BeginFrame(), 0);
        ASSERT_EQ(game->render.EndScenePass(), 0);
        ASSERT_EQ(game->render.BeginCompositePass(), 0);
    }

    void Finish() { ASSERT_EQ(game->render.EndFrame(), 0); }

    // ARGB of a back-buffer pixel of the last presented frame.
    uint32_t Pixel(int x, int y) {
        std::vector<uint32_t> px;
        if (!game->render.Device()->ReadPixels(x, y, 1, 1, px)) return 0xDEADBEEF;
        return px[0];
    }

    static int Channel(uint32_t c, int shift) { return static_cast<int>((c >> shift) & 0xFF); }

    // True when every channel is within tol of the expected colour (alpha ignored).
    static bool Near(uint32_t got, uint32_t want, int tol = 3) {
        for (int s : {0, 8, 16})
            if (std::abs(Channel(got, s) - Channel(want, s)) > tol) return false;
        return true;
    }

    static constexpr int MAX_W = 1600, MAX_H = 900;
    ZIN::ST_GAME* game = nullptr;
    void* window = nullptr;
};
