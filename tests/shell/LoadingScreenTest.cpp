#include <unistd.h>
#include <memory>
#include <string>
#include <vector>
#include "GAME/shell/LoadingScreen.h"
#include "GAME/tables/Tables.h"
#include "ST/Font.h"
#include "ST/platform/Clock.h"
#include "engine/FontFixture.h"
#include "engine/HeadlessGame.h"
#include "engine/WidgetFixture.h"

namespace {

using fixture::KEEP_TEXT;

// The logos are looked up in the working folder, so each test runs in a folder of its own.
class LoadingScreenTest : public WidgetFixture {
protected:
    void SetUp() override {
        WidgetFixture::SetUp();
        char buf[4096];
        ASSERT_NE(getcwd(buf, sizeof buf), nullptr);
        oldDir = buf;
        ASSERT_EQ(chdir(dir.path.c_str()), 0);
        cloth = dir.File("cloth.png");
        back = dir.File("back.png");
        ASSERT_TRUE(fixture::WriteSolidPng(cloth, 64, 32, 0xFF203040));
        ASSERT_TRUE(fixture::WriteSolidPng(back, 200, 100, 0xFF405060));
        keep.push_back(std::make_unique<KEEP_TEXT>(chLoadingPack, nullptr));
        keep.push_back(std::make_unique<KEEP_TEXT>(chMenuPack, nullptr));
        keep.push_back(std::make_unique<KEEP_TEXT>(chLoadingBackground, back.c_str()));
        keep.push_back(std::make_unique<KEEP_TEXT>(chLinoleum, cloth.c_str()));
    }
    void TearDown() override {
        ASSERT_EQ(chdir(oldDir.c_str()), 0);
        WidgetFixture::TearDown();
    }
    void Logo(const char* name, uint32_t colour) {
        ASSERT_TRUE(fixture::WriteSolidPng(dir.File(name), 40, 20, colour));
    }

    // One loading frame; `ms` of clock time pass before it. The frame reads the real clock, so
    // the step is `ms` plus the moment until it does: a millisecond tick or a busy machine may
    // add a little.
    int Frame(GAME::LOADING_SCREEN& s, uint32_t ms = 0) {
        s.timer->last = ClockMs() - ms; // as if the last frame ended `ms` ago
        s.timer->now = s.timer->last;
        return s.Update();
    }
    // The seconds left after such steps: `left`, or up to a tenth of a second less.
    static void ExpectLeft(const GAME::LOADING_SCREEN& s, float left) {
        EXPECT_LE(s.seconds, left + 1e-4f);
        EXPECT_GT(s.seconds, left - 0.1f);
    }
    // The textures drawn by one Draw.
    std::vector<ZINTEX> Drawn(GAME::LOADING_SCREEN& s) {
        BeginDraw();
        EXPECT_EQ(s.Draw(), 1);
        std::vector<ZINTEX> t;
        for (const DRAW_RECORD& r : Records())
            t.push_back(r.texture);
        return t;
    }

    std::string oldDir;
    std::string cloth, back;
    std::vector<std::unique_ptr<KEEP_TEXT>> keep;
};

TEST_F(LoadingScreenTest, WithoutLogosTheLoadingPictureShowsAtOnce) {
    GAME::LOADING_SCREEN s;
    EXPECT_EQ(s.seconds, 0.0f);
    EXPECT_EQ(s.logo1, nullptr);
    EXPECT_EQ(s.logo2, nullptr);
    EXPECT_EQ(s.progress, 0);
    EXPECT_EQ(Frame(s), 0);
    std::vector<ZINTEX> want{s.linoleum->quad.texture, s.background->quad.texture};
    EXPECT_EQ(Drawn(s), want);
    // The cloth covers the screen and repeats at its own size instead of stretching.
    const DRAW_RECORD& c = Records()[0];
    EXPECT_FLOAT_EQ(c.corners[0].x, 0.0f);
    EXPECT_FLOAT_EQ(c.corners[0].y, 0.0f);
    EXPECT_FLOAT_EQ(c.corners[2].x, 800.0f);
    EXPECT_FLOAT_EQ(c.corners[2].y, 600.0f);
    EXPECT_FLOAT_EQ(c.corners[2].u, 800.0f / 64.0f);
    EXPECT_FLOAT_EQ(c.corners[2].v, 600.0f / 32.0f);
    // The picture at the centre.
    const DRAW_RECORD& b = Records()[1];
    EXPECT_FLOAT_EQ(b.corners[0].x, 300.0f);
    EXPECT_FLOAT_EQ(b.corners[0].y, 250.0f);
}

TEST_F(LoadingScreenTest, SingleLogoShowsTwoSecondsAndAClickEndsIt) {
    Logo("logo2.png", 0xFFFF0000);
    GAME::LOADING_SCREEN s;
    ASSERT_NE(s.logo2, nullptr);
    EXPECT_EQ(s.logo1, nullptr);
    EXPECT_FLOAT_EQ(s.seconds, 2.0f);
    Frame(s, 500);
    ExpectLeft(s, 1.5f);
    EXPECT_EQ(Drawn(s), std::vector<ZINTEX>{s.logo2->quad.texture});
    // Centred on the screen, on its own.
    EXPECT_FLOAT_EQ(Records()[0].corners[0].x, 380.0f);
    EXPECT_FLOAT_EQ(Records()[0].corners[0].y, 290.0f);
    Press();
    Frame(s, 10);
    EXPECT_LE(s.seconds, 0.0f);
    EXPECT_EQ(In().buttonLeft, 2); // the loading frame ages the click itself
    EXPECT_EQ(Drawn(s).size(), 2u);
}

TEST_F(LoadingScreenTest, OnlyTheFirstLogoShowsForItsTwoSeconds) {
    Logo("logo1.png", 0xFF00FF00);
    GAME::LOADING_SCREEN s;
    ASSERT_NE(s.logo1, nullptr);
    EXPECT_FLOAT_EQ(s.seconds, 2.0f);
    Frame(s, 100);
    EXPECT_EQ(Drawn(s), std::vector<ZINTEX>{s.logo1->quad.texture});
}

TEST_F(LoadingScreenTest, BothLogosInTurnAndEachClickSkipsOne) {
    Logo("logo1.png", 0xFF00FF00);
    Logo("logo2.png", 0xFFFF0000);
    GAME::LOADING_SCREEN s;
    EXPECT_FLOAT_EQ(s.seconds, 4.0f);
    Frame(s, 100);
    EXPECT_EQ(Drawn(s), std::vector<ZINTEX>{s.logo1->quad.texture});
    Press();
    Frame(s, 100);
    EXPECT_EQ(Drawn(s), std::vector<ZINTEX>{s.logo2->quad.texture});
    Frame(s, 100); // held, not pressed again
    EXPECT_EQ(Drawn(s), std::vector<ZINTEX>{s.logo2->quad.texture});
    Release();
    Frame(s, 10);
    Press();
    Frame(s, 10);
    EXPECT_LT(s.seconds, 0.0f);
    EXPECT_EQ(Drawn(s).size(), 2u);
}

TEST_F(LoadingScreenTest, ALongFrameEndsTheLogosInOneStep) {
    Logo("logo1.png", 0xFF00FF00);
    Logo("logo2.png", 0xFFFF0000);
    GAME::LOADING_SCREEN s;
    Frame(s, 3000);
    ExpectLeft(s, 1.0f); // no maximum step
    Frame(s, 3000);
    EXPECT_LT(s.seconds, 0.0f);
}

TEST_F(LoadingScreenTest, PercentIsCentredLeftOfAndBelowTheCentre) {
    std::string page = dir.File("digits.png");
    std::string fnt = dir.File("digits.fnt");
    ASSERT_TRUE(fixture::WriteSolidPng(page, 30, 20, 0xFFFFFFFF));
    fixture::WriteText(
        fnt,
        fixture::FntXml(20, page,
                        {{'3', 0, 0, 10, 20, 0, 0}, {'8', 10, 0, 10, 20, 0, 0}, {'%', 20, 0, 10, 20, 0, 0}}));
    FONT font(fnt.c_str());
    FONT* old = fontLoading;
    fontLoading = &font;
    GAME::LOADING_SCREEN s;
    s.progress = 38;
    Frame(s);
    std::vector<ZINTEX> t = Drawn(s);
    fontLoading = old;
    ASSERT_EQ(t.size(), 5u); // cloth, picture, "3", "8", "%"
    // Three glyphs centred on x 390 (up to the letter spacing), their middle on y 430.
    const float mid = (Records()[2].corners[0].x + Records()[4].corners[2].x) / 2;
    EXPECT_NEAR(mid, 390.0f, font.spacing + 1.0f);
    EXPECT_FLOAT_EQ(Records()[2].corners[0].y, 420.0f);
}

} // namespace
