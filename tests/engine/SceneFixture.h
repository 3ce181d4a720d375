#pragma once
// The game object on a recording renderer, with helpers that script input frames the
// way the window procedure and the main loop drive them.
#include <gtest/gtest.h>
#include <cstdlib>
#include <vector>
#include "ST/Game.h"
#include "ST/platform/NullDevice.h"

namespace scene {

class SCENE_TEST : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        game = ZGAMENAME;
        render = &game->render;
        ASSERT_EQ(render->InitNull(800, 600), 0);
        render->ChangeMiddleScreen(800, 600);
        input = &game->input;
        *input = INPUT();
        game->timer.delta = 0.0f;
        game->seed = 0;
        game->centerX = 400;
        game->centerY = 300;
    }
    void TearDown() override {
        if (render->frameState == 1) render->EndScenePass();
    }

    // Opens the scene pass so that draws are recorded, and forgets earlier records.
    void BeginDraw() {
        if (render->frameState != 1) {
            ASSERT_EQ(render->BeginFrame(), 0);
        }
        Records().clear();
    }
    std::vector<DRAW_RECORD>& Records() { return render->Recorder()->records; }

    // Input between two frames, then the frame's ageing after the widget's update.
    void MoveTo(int x, int y) { input->OnMouseMove(x, y); }
    void PressLeft() { INPUT::ButtonDown(input->buttonLeft); }
    void ReleaseLeft() { INPUT::ButtonUp(input->buttonLeft); }
    void PressRight() { INPUT::ButtonDown(input->buttonRight); }
    void EndFrame() { input->Age(); }

    ZIN::ST_GAME* game = nullptr;
    RENDER* render = nullptr;
    INPUT* input = nullptr;
};

} // namespace scene
