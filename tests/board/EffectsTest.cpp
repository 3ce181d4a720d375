/*
 * Checks what a join spawns on the board: the growing score label, the bullet that flies to the
 * score trailing sparks, the border ring flash and the finale flashes that end in the trophy call.
 * Each test sets frame time through game->timer.delta. Life drives an effect's Update until it
 * reports -1.
 */
#include "GAME/board/JoinEffects.h"
#include <gtest/gtest.h>
#include <cmath>
#include <iterator>
#include "ST/Font.h"
#include "ST/Partic.h"
#include "ST/Sprite.h"
#include "GAME/board/BoardHost.h"
#include "ToolFixture.h"

using namespace GAME;

namespace {

class EffectsTest : public ToolFixture {
protected:
    // Frames until the effect reports -1 (at most `limit`).
    static int Life(ZST::STE& e, int limit = 1000) {
        // Returns the index of the Update that reported -1, so 4 means four frames ran before the
        // ending one. Returning limit means the effect never ended.
        for (int i = 0; i < limit; i++)
            if (e.Update() == -1) return i;
        return limit;
    }
    static int Count(const ZIN::PARTIC& p) {
        return static_cast<int>(std::distance(p.particles.begin(), p.particles.end()));
    }
};

// At 0.25 s a frame the phase reaches π/2 after one second, where the scale 2 sin(phase) + 1 peaks
// at 3.
TEST_F(EffectsTest, LabelLivesOneSecondAndGrowsToThreeTimes) {
    game->timer.delta = 0.25f;
    PUZZLE_EXPENSE label("+13", 300, 200, nullptr);
    EXPECT_EQ(label.text, "+13");
    // Four quarter-second frames use up the second; the fifth ends it.
    EXPECT_EQ(Life(label), 4);
    EXPECT_FLOAT_EQ(label.phase, 3.1415927f / 2.0f * 1.0f);
    EXPECT_NEAR(2.0f * std::sin(label.phase) + 1.0f, 3.0f, 1e-5);
}

// Half a second gives phase π/4, so the 8-pixel '+' is drawn 8 × (1 + √2) ≈ 19.3 wide. Page scale
// and alignment are restored afterwards.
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

// The kill box reaches 1000 past the 1024-wide screen and down to y = 1, the target row. At 0.05 s
// a frame, the half-second flight takes ten frames, each adding five sparks.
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

// Starting on the target row, these bullets can't end by passing above it, so they end once their
// flight time runs out.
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

// Counts LevelWin calls so the finale test can see the trophy rules ran once.
class FINALE_HOST : public BOARD_HOST {
public:
    void EnableBorderButton() override {}
    ZSPRITE* LevelWin(PUZZLE_PIECES_SYSTEM&) override {
        wins++;
        return nullptr;
    }
    int wins = 0;
};

// Ring order is not row order: index 2 of a 2x2 ring is grid[3]. Four pieces at 0.4 s each give
// 1.6 s before the index turns -2.
TEST_F(EffectsTest, TwoByTwoRingFlashesItsFourPiecesInOnePassOf1_6Seconds) {
    auto b = Board(200, 200, 2);
    ASSERT_EQ(b->borderRing.size(), 4u);
    EXPECT_FLOAT_EQ(b->ringFlashPeriod, 0.4f);
    EXPECT_EQ(b->borderRing[2], b->grid[3]);
    b->ringFlashIndex = 0;
    std::vector<int> seen;
    float t = 0.0f;
    while (b->ringFlashIndex != -2 && t < 10.0f) {
        if (seen.empty() || seen.back() != b->ringFlashIndex) seen.push_back(b->ringFlashIndex);
        b->StepFlashes(0.01f);
        t += 0.01f;
    }
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 3}));
    EXPECT_NEAR(t, 1.6f, 0.06f);
}

// Twelve flashes left plus the one started at index 0 make 13. Each drop of the counter records
// the piece now flashing, which must be one of the nine.
TEST_F(EffectsTest, FinaleFlashesThirteenTimesThenRunsTheTrophyRules) {
    auto b = Board(300, 300, 3);
    FINALE_HOST host;
    b->host = &host;
    EXPECT_EQ(b->finaleFlashesLeft, 12);
    b->gridFlashIndex = 0;
    b->partsLeft = 1;
    Mouse(1000, 700);
    game->timer.delta = 0.01f;
    int frames = 0, result = 0;
    std::vector<int> flashes = {0};
    int left = b->finaleFlashesLeft;
    while (frames < 1000) {
        result = b->Update(0, 0);
        NextFrame();
        frames++;
        if (b->finaleFlashesLeft != left) {
            left = b->finaleFlashesLeft;
            flashes.push_back(b->gridFlashIndex);
        }
        if (result == 54) break;
    }
    EXPECT_EQ(result, 54);
    EXPECT_EQ(host.wins, 1);
    EXPECT_EQ(flashes.size(), 13u);
    EXPECT_EQ(flashes.front(), 0);
    for (int f : flashes) {
        EXPECT_GE(f, 0);
        EXPECT_LT(f, 9);
    }
    // 0.3 s per flash at 0.01 s frames: 13 flashes and the final frame.
    EXPECT_NEAR(frames * 0.01f, 3.9f, 0.25f);
}

// Each join adds a label and a bullet to effects and 300 particles to particJoin, so the second
// join's pair sits at indices 2 and 3. Thirty frames of 0.05 s outlast both the one-second label
// and the half-second bullet.
TEST_F(EffectsTest, EachJoinSpawnsItsBurstLabelAndBullet) {
    auto b = Board(300, 300, 3);
    b->SpawnJoinEffects(300, 400, "+13");
    b->SpawnJoinEffects(600, 200, "+14");
    ASSERT_EQ(b->effects.size(), 4u);
    EXPECT_EQ(Count(*particJoin), 600);
    auto* label = dynamic_cast<PUZZLE_EXPENSE*>(b->effects[2].get());
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text, "+14");
    EXPECT_EQ(label->x, 600.0f);
    auto* bullet = dynamic_cast<PARTICLE_BULLET*>(b->effects[3].get());
    ASSERT_NE(bullet, nullptr);
    EXPECT_EQ(bullet->toX, 512);
    EXPECT_EQ(bullet->toY, 1);
    EXPECT_EQ(bullet->sprite, b->bulletSprite.get());
    game->timer.delta = 0.05f;
    for (int i = 0; i < 30; i++)
        b->UpdateEffects();
    EXPECT_TRUE(b->effects.empty());
}

} // namespace
