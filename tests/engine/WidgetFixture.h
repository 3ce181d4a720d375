#pragma once
// A headless game object for widget tests: the recording renderer, the game's input and
// small strip textures written as PNG files.
#include <gtest/gtest.h>
#include <cstdlib>
#include <string>
#include <vector>
#include "ST/Game.h"
#include "ST/platform/NullDevice.h"
#include "engine/FontFixture.h"

class WidgetFixture : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        game = ZGAMENAME;
        ZINNAME = &game->render;
        gInput = &game->input;
        ASSERT_EQ(game->render.InitNull(800, 600), 0);
        game->render.ChangeMiddleScreen(800, 600);
        game->input = INPUT();
        game->centerX = 400;
        game->centerY = 300;
    }
    void TearDown() override { EndDraw(); }

    // A strip of `parts` equal parts side by side, part i filled with colours[i].
    std::string Strip(const std::string& name, int w, int h, const std::vector<uint32_t>& colours) {
        std::string file = dir.File(name);
        int parts = static_cast<int>(colours.size());
        EXPECT_TRUE(fixture::WritePng(file, w, h, [&](int x, int) { return colours[x * parts / w]; }));
        return file;
    }

    INPUT& In() { return game->input; }
    void Mouse(int x, int y) { In().OnMouseMove(x, y); }
    void Press() { INPUT::ButtonDown(In().buttonLeft); }
    void Release() { INPUT::ButtonUp(In().buttonLeft); }
    void NextFrame() { In().Age(); }
    void Key(int vk) { In().OnKeyDown(vk); }
    void Type(const std::u16string& text) {
        In().SetText(text.c_str(), static_cast<int>(text.size()));
        In().OnKeyDown('A');
    }

    std::vector<DRAW_RECORD>& Records() { return game->render.Recorder()->records; }
    void BeginDraw() {
        ASSERT_EQ(game->render.BeginFrame(), 0);
        Records().clear();
    }
    void EndDraw() {
        RENDER& r = game->render;
        if (r.frameState == 1) r.EndScenePass();
        if (r.frameState == 2) r.BeginCompositePass();
        if (r.frameState == 3) r.EndFrame();
    }

    ZIN::ST_GAME* game = nullptr;
    fixture::TEMP_DIR dir;
};
