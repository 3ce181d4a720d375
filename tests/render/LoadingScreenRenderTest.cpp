#include <unistd.h>
#include <string>
#include "GAME/shell/LoadingScreen.h"
#include "GAME/tables/Tables.h"
#include "RenderFixture.h"
#include "engine/FontFixture.h"

namespace {

// The loading screen on the real renderer: a logo alone on black, then the cloth repeated
// over the whole screen with the loading picture in the middle.
class LoadingScreenRenderTest : public RenderFixture {
protected:
    void SetUp() override {
        OpenDevice(320, 240);
        game->centerX = 160;
        game->centerY = 120;
        char buf[4096];
        ASSERT_NE(getcwd(buf, sizeof buf), nullptr);
        oldDir = buf;
        ASSERT_EQ(chdir(dir.path.c_str()), 0);
        cloth = dir.File("cloth.png");
        back = dir.File("back.png");
        // 16 wide: red on the left half, green on the right.
        ASSERT_TRUE(
            fixture::WritePng(cloth, 16, 16, [](int x, int) { return x < 8 ? 0xFFFF0000u : 0xFF00FF00u; }));
        ASSERT_TRUE(fixture::WriteSolidPng(back, 100, 50, 0xFF0000FF));
        saved[0] = chLoadingPack;
        saved[1] = chMenuPack;
        saved[2] = chLoadingBackground;
        saved[3] = chLinoleum;
        chLoadingPack = nullptr;
        chMenuPack = nullptr;
        chLoadingBackground = back.c_str();
        chLinoleum = cloth.c_str();
    }
    void TearDown() override {
        chLoadingPack = saved[0];
        chMenuPack = saved[1];
        chLoadingBackground = saved[2];
        chLinoleum = saved[3];
        ASSERT_EQ(chdir(oldDir.c_str()), 0);
    }
    void Show(GAME::LOADING_SCREEN& s) {
        BeginInterface();
        s.Draw();
        Finish();
    }

    fixture::TEMP_DIR dir;
    std::string oldDir, cloth, back;
    const char* saved[4] = {};
};

TEST_F(LoadingScreenRenderTest, LogoAloneThenClothAndPicture) {
    ASSERT_TRUE(fixture::WriteSolidPng(dir.File("logo1.png"), 60, 40, 0xFFFFFF00));
    GAME::LOADING_SCREEN s;
    Show(s);
    EXPECT_TRUE(Near(Pixel(160, 120), 0xFFFFFF00)) << std::hex << Pixel(160, 120);
    EXPECT_TRUE(Near(Pixel(20, 20), 0xFF000000)) << std::hex << Pixel(20, 20); // no cloth under a logo

    s.seconds = -0.5f;
    Show(s);
    EXPECT_TRUE(Near(Pixel(160, 120), 0xFF0000FF)) << std::hex << Pixel(160, 120);
    // The cloth starts at its own pixel size instead of being stretched, and covers the screen.
    EXPECT_TRUE(Near(Pixel(3, 3), 0xFFFF0000)) << std::hex << Pixel(3, 3);
    EXPECT_TRUE(Near(Pixel(12, 3), 0xFF00FF00)) << std::hex << Pixel(12, 3);
    EXPECT_FALSE(Near(Pixel(316, 236), 0xFF000000)) << std::hex << Pixel(316, 236);
}

} // namespace
