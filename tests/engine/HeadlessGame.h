#pragma once
// The game object started headless on the recording renderer, with the draw and input
// helpers the fixtures share, and a guard that sets a table text for one test.
#include <gtest/gtest.h>
#include <cstdlib>
#include <string>
#include <vector>
#include "ST/Game.h"
#include "ST/platform/NullDevice.h"

namespace fixture {

// Mixed into a test fixture: Start() from SetUp, EndDraw() from TearDown.
class HEADLESS_GAME {
protected:
    // The game object with a dummy audio driver, a w x h recording screen, fresh input, a
    // still clock, seed 0 and the screen centre in the middle.
    void Start(int w, int h) {
        // Written only when it differs: an earlier suite's SDL threads may still read the
        // environment, and a write under them can crash their getenv.
        const char* driver = getenv("SDL_AUDIODRIVER");
        if (!driver || std::string(driver) != "dummy") setenv("SDL_AUDIODRIVER", "dummy", 1);
        game = ZGAMENAME;
        ZINNAME = &game->render;
        gInput = &game->input;
        ASSERT_EQ(game->render.InitNull(w, h), 0);
        game->render.ChangeMiddleScreen(w, h);
        game->input = INPUT();
        game->timer.delta = 0.0f;
        game->seed = 0;
        game->centerX = w / 2;
        game->centerY = h / 2;
    }

    INPUT& In() { return game->input; }
    void Mouse(int x, int y) { In().OnMouseMove(x, y); }
    void Press() { INPUT::ButtonDown(In().buttonLeft); }
    void Release() { INPUT::ButtonUp(In().buttonLeft); }
    void PressRight() { INPUT::ButtonDown(In().buttonRight); }
    void ReleaseRight() { INPUT::ButtonUp(In().buttonRight); }
    void NextFrame() { In().Age(); }
    void Key(int vk) { In().OnKeyDown(vk); }
    void Type(const std::u16string& text) {
        In().SetText(text.c_str(), static_cast<int>(text.size()));
        In().OnKeyDown('A');
    }

    std::vector<DRAW_RECORD>& Records() { return game->render.Recorder()->records; }
    // Opens a frame unless the scene pass is open already, and forgets earlier records.
    void BeginDraw() {
        if (game->render.frameState != 1) {
            EndDraw();
            ASSERT_EQ(game->render.BeginFrame(), 0);
        }
        Records().clear();
    }
    // Closes whatever part of a frame is still open.
    void EndDraw() {
        RENDER& r = game->render;
        if (r.frameState == 1) r.EndScenePass();
        if (r.frameState == 2) r.BeginCompositePass();
        if (r.frameState == 3) r.EndFrame();
    }

    ZIN::ST_GAME* game = nullptr;
};

// Sets a table entry for one test and puts the old value back.
struct KEEP_TEXT {
    KEEP_TEXT(const char*& ref, const char* value) : ref(ref), old(ref) { ref = value; }
    ~KEEP_TEXT() { ref = old; }
    const char*& ref;
    const char* old;
};

} // namespace fixture
