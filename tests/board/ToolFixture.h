#pragma once
// A 1024 x 768 game on the recording device with scripted mouse input and small strip
// textures on disk for the pocket and the picture window.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include <unistd.h>
#include <memory>
#include "CutFixture.h"
#include "BoardUnderTest.h"
#include "GAME/tables/ResourceTable.h"
#include "ST/Sprite.h"
#include "engine/FontFixture.h"
#include "engine/HeadlessGame.h"

class ToolFixture : public ::testing::Test, public fixture::HEADLESS_GAME {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(Start(1024, 768));
        game->timer.delta = 0.05f;
        // Four-frame strips: each frame its own colour.
        const std::vector<uint32_t> strip = {0xFF101010, 0xFF202020, 0xFF303030, 0xFF404040};
        pocketButton = Strip("pocket_button.png", 256, 64, strip);
        Solid(corner = dir.File("p2_2.png"), 40, 40, 0xFF0000AA);
        Solid(bottom = dir.File("p1_2.png"), 64, 40, 0xFF00AA00);
        Solid(right = dir.File("p2_1.png"), 40, 64, 0xFFAA0000);
        Solid(main = dir.File("p1_1.png"), 64, 64, 0xFFAAAA00);
        x1 = Strip("x1.png", 96, 24, strip);
        x2 = Strip("x2.png", 96, 24, strip);
        x3 = Strip("x3.png", 96, 24, strip);
        close = Strip("close.png", 128, 32, strip);
        chPocketPack = nullptr;
        chPocketButton = pocketButton.c_str();
        chPocket2_2 = corner.c_str();
        chPocket1_2 = bottom.c_str();
        chPocket2_1 = right.c_str();
        chPocket1_1 = main.c_str();
        chFlyFrameX1 = x1.c_str();
        chFlyFrameX2 = x2.c_str();
        chFlyFrameX3 = x3.c_str();
        chFlyFrameClose = close.c_str();
    }
    void TearDown() override {
        EndDraw();
        if (!oldDir.empty()) {
            EXPECT_EQ(chdir(oldDir.c_str()), 0);
        }
        for (const char** name : {&chPocketButton, &chPocket2_2, &chPocket1_2, &chPocket2_1, &chPocket1_1,
                                  &chFlyFrameX1, &chFlyFrameX2, &chFlyFrameX3, &chFlyFrameClose})
            *name = nullptr;
    }

    std::string Strip(const std::string& name, int w, int h, const std::vector<uint32_t>& colours) {
        std::string file = dir.File(name);
        int parts = static_cast<int>(colours.size());
        EXPECT_TRUE(fixture::WritePng(file, w, h, [&](int x, int) { return colours[x * parts / w]; }));
        return file;
    }
    void Solid(const std::string& file, int w, int h, uint32_t argb) {
        EXPECT_TRUE(fixture::WriteSolidPng(file, w, h, argb));
    }

    // Works inside the temporary folder, so that pictures have relative names as in a pack.
    void EnterDir() {
        char buf[4096];
        ASSERT_NE(getcwd(buf, sizeof buf), nullptr);
        oldDir = buf;
        ASSERT_EQ(chdir(dir.path.c_str()), 0);
    }
    // A board in play on a w x h picture cut n along its short side, every piece at rest
    // on its fly-in target.
    std::unique_ptr<BOARD_UNDER_TEST> Board(int w, int h, int n, float distortion = 1.0f) {
        if (oldDir.empty()) EnterDir();
        std::string name = "pic" + std::to_string(w) + "x" + std::to_string(h) + ".png";
        EXPECT_TRUE(cutfix::WritePicturePng(name, w, h));
        auto b = std::make_unique<BOARD_UNDER_TEST>();
        b->Init(name.c_str(), n, 0, nullptr, 0, distortion, 0);
        EXPECT_EQ(b->CutPieces(), 0);
        b->state = 4;
        for (GAME::PIECE* p : b->grid)
            Rest(p, p->targetX, p->targetY);
        return b;
    }
    static void Rest(GAME::PIECE* p, int x, int y) {
        p->sprite->x = static_cast<float>(x);
        p->sprite->y = static_cast<float>(y);
        p->targetX = x;
        p->targetY = y;
        p->velX = p->velY = 0;
    }

    fixture::TEMP_DIR dir;
    std::string oldDir;
    std::string pocketButton, corner, bottom, right, main, x1, x2, x3, close;
};
