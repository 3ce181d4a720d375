#include "GAME/board/JoinEffects.h"
#include <gtest/gtest.h>
#include <cmath>
#include <iterator>
#include "ST/Font.h"
#include "ST/Partic.h"
#include "ST/Sprite.h"
#include "ToolFixture.h"

using namespace GAME;

namespace {

class EffectsTest : public ToolFixture {
protected:
    // Frames until the effect reports -1 (at most `limit`).
    static int Life(ZST::STE& e, int limit = 1000) {
        for (int i = 0; i < limit; i++)
            if (e.Update() == -1) return i;
        return limit;
    }
    static int Count(const ZIN::PARTIC& p) {
        return static_cast<int>(std::distance(p.particles.begin(), p.particles.end()));
    }
};

TEST_F(EffectsTest, LabelLivesOneSecondAndGrowsToThreeTimes) {
    game->timer.delta = 0.25f;
    PUZZLE_EXPENSE label("+13", 300, 200, nullptr);
    EXPECT_EQ(label.text, "+13");
    // Four quarter-second frames use up the second; the fifth ends it.
    EXPECT_EQ(Life(label), 4);
    EXPECT_FLOAT_EQ(label.phase, 3.1415927f / 2.0f * 1.0f);
    EXPECT_NEAR(2.0f * std::sin(label.phase) + 1.0f, 3.0f, 1e-5);
}

TEST_F(EffectsTest, LabelDrawScalesThePageOnlyForItsOwnDraw) {
    std::string page = dir.File("page.png");
    Solid(page, 64, 64, 0xFFFFFFFF);
    std::string fnt = dir.File("f.fnt");
    fixture::WriteText(fnt, fixture::FntXml(16, page, {{'+', 0, 0, 8, 16, 0, 0}, {'5', 8, 0, 8, 16, 0, 0}}));
    FONT font(fnt.c_str());
    PUZZLE_EXPENSE label("+5", 300, 200, &font);
    game->timer.delta = 0.5f;
    label.Update(); // phase pi / 4: scale 1 + sqrt 2
    BeginDraw();
    label.Draw();
    ASSERT_EQ(Records().size(), 2u);
    const float w = Records()[0].corners[2].x - Records()[0].corners[0].x;
    EXPECT_NEAR(w, 8.0f * (1.0f + std::sqrt(2.0f)), 0.01f);
    EXPECT_EQ(font.page->scaleX, 1.0f);
    EXPECT_EQ(font.alignment, FONT::ALIGN_TOP_LEFT);
}

TEST_F(EffectsTest, BulletFliesToTheScoreInHalfASecondTrailingSparks) {
    ZIN::PARTIC trail("", 0, 0);
    ZSPRITE sprite(game->render.DefaultTexture());
    game->timer.delta = 0.05f;
    PARTICLE_BULLET bullet(&trail, &sprite, 300, 600, 512, 1);
    EXPECT_EQ(bullet.killRight, 1024 + 1000);
    EXPECT_EQ(bullet.killBottom, 1);
    int frames = Life(bullet);
    // Ten frames of flight, then the frame that finds it above y = 1.
    EXPECT_GE(frames, 10);
    EXPECT_LE(frames, 11);
    EXPECT_LT(bullet.y, 1.0f);
    EXPECT_NEAR(bullet.x, 512.0f, 25.0f);
    EXPECT_EQ(Count(trail), 5 * frames);
    BeginDraw();
    bullet.Draw();
    ASSERT_EQ(Records().size(), 1u);
}

TEST_F(EffectsTest, BulletThatCannotPassAboveItsTargetEndsAfterItsFlight) {
    game->timer.delta = 0.05f;
    struct CASE {
        int fromX, fromY;
    } cases[] = {{100, 1}, {512, 1}, {1023, 1}};
    for (const CASE& c : cases) {
        PARTICLE_BULLET bullet(nullptr, nullptr, c.fromX, c.fromY, 512, 1);
        int frames = Life(bullet);
        EXPECT_GE(frames, 10) << c.fromX << ", " << c.fromY;
        EXPECT_LE(frames, 12) << c.fromX << ", " << c.fromY;
    }
    // Inside the box above the target it ends at once; just below it passes above.
    PARTICLE_BULLET above(nullptr, nullptr, 900, -40, 512, 1);
    EXPECT_EQ(Life(above), 0);
    PARTICLE_BULLET near(nullptr, nullptr, 100, 5, 512, 1);
    EXPECT_LE(Life(near), 11);
    EXPECT_LT(near.y, 1.0f);
}

} // namespace
