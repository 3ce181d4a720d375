#pragma once
// A headless game object for widget tests: the recording renderer, the game's input and
// small strip textures written as PNG files.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "engine/FontFixture.h"
#include "engine/HeadlessGame.h"

class WidgetFixture : public ::testing::Test, public fixture::HEADLESS_GAME {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(Start(800, 600)); }
    void TearDown() override { EndDraw(); }

    // A strip of `parts` equal parts side by side, part i filled with colours[i].
    std::string Strip(const std::string& name, int w, int h, const std::vector<uint32_t>& colours) {
        std::string file = dir.File(name);
        int parts = static_cast<int>(colours.size());
        EXPECT_TRUE(fixture::WritePng(file, w, h, [&](int x, int) { return colours[x * parts / w]; }));
        return file;
    }

    fixture::TEMP_DIR dir;
};
