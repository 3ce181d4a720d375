#include <gtest/gtest.h>
#include <cstdlib>
#include "ST/Game.h"
#include "ST/platform/FramePacer.h"
#include "ST/platform/NullDevice.h"
#include "engine/IdleLoop.h"

namespace {

int pauses = 0, resumes = 0;

class GameLoop : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        game = ZGAMENAME;
        game->render.InitNull(1024, 768);
        game->render.ChangeMiddleScreen(1024, 768);
        game->frameAccum = 0;
        game->frameTimeSum = 0;
        game->onPause = [] { ++pauses; };
        game->onResume = [] { ++resumes; };
        pauses = resumes = 0;
    }
    ZIN::ST_GAME* game = nullptr;
};

TEST_F(GameLoop, LongStepIsDrawnAsARunOfFrames) {
    const int before = game->render.Recorder()->presents;
    game->timer.delta = 0.18f; // accumulator gains 16.2
    game->Render();
    for (int pass = 0; pass < 20; ++pass) {
        game->timer.delta = 0.0f; // passes within the same millisecond
        game->Render();
    }
    EXPECT_EQ(game->render.Recorder()->presents - before, 16);
    EXPECT_NEAR(game->frameAccum, 0.2f, 1e-4);
}

TEST_F(GameLoop, DrawRoutinesSeeTheTimeSinceTheLastFrame) {
    game->timer.delta = 0.005f; // 0.45 frames: nothing drawn yet
    game->Render();
    game->timer.delta = 0.007f; // 1.08 frames
    static float seen = 0;
    game->onDrawScene = [] { seen = ZGAMENAME->timer.delta; };
    game->Render();
    game->onDrawScene = nullptr;
    EXPECT_NEAR(seen, 0.012f, 1e-6);
}

TEST_F(GameLoop, PausingFollowsTheFlagAndCanPause) {
    game->canPause = false;
    game->SetPaused(1);
    EXPECT_EQ(game->paused, 0); // the music still pauses
    EXPECT_EQ(pauses, 1);
    game->canPause = true;
    game->SetPaused(1);
    EXPECT_EQ(game->paused, 1);
    game->SetPaused(2);
    EXPECT_EQ(game->paused, 1);
    EXPECT_EQ(pauses, 2);
    game->SetPaused(0);
    EXPECT_EQ(game->paused, 0);
    EXPECT_EQ(resumes, 1);
}

// A square whose colour steps every two seconds of the game's clock, declared or not: the
// idle loop shows each step only when it is declared, and the rule sees every one left out.
TEST_F(GameLoop, AnIdleLoopLeavesOutAChangeOnTheClockNotDeclared) {
    static int steps = 0;
    static float since = 0.0f;
    static bool declares = false;
    for (const bool declared : {true, false}) {
        SCOPED_TRACE(declared ? "declared" : "not declared");
        steps = 0;
        since = 0.0f;
        declares = declared;
        fixture::IDLE_LOOP loop({[] {
                                     since += ZGAMENAME->timer.GetDelta();
                                     if (since < 2.0f) return;
                                     since = 0.0f;
                                     ++steps;
                                     if (declares) ZGAMENAME->TimedChange();
                                 },
                                 nullptr,
                                 [] {
                                     const uint32_t c = 0xFF000000u | static_cast<uint32_t>(steps);
                                     const VERTEX v[4] = {{10, 10, 0, c, 0, 0},
                                                          {10, 20, 0, c, 0, 1},
                                                          {20, 20, 0, c, 1, 1},
                                                          {20, 10, 0, c, 1, 0}};
                                     ZGAMENAME->render.Device()->DrawQuad(v, nullptr, nullptr);
                                 }});
        ASSERT_TRUE(loop.UntilIdle());
        loop.Run(5.0f);
        ASSERT_EQ(steps, 2);
        EXPECT_EQ(loop.idleFrames, declared ? 2 : 0);
        EXPECT_EQ(loop.missed, declared ? 0 : 2);
    }
}

} // namespace

// The loop goes idle after a second of frames that showed nothing new, says so once, and
// wakes with the first frame that shows something; any change starts the second afresh.
TEST(FramePacerIdle, ASecondOfUnchangedFramesThenAChange) {
    struct STEP {
        bool changed;
        int times;
        bool saysAtLast, idleAfter;
    } steps[] = {
        {false, 89, false, false}, // not yet a second
        {true, 1, false, false},   // the count starts again
        {false, 89, false, false},
        {false, 1, true, true}, // the 90th in a row
        {false, 500, false, true},
        {true, 1, true, false}, // woken, said once
        {true, 5, false, false},
        {false, 90, true, true},
    };
    FRAME_PACER pacer;
    int n = 0;
    for (const STEP& s : steps) {
        for (int i = 0; i < s.times; ++i) {
            const bool said = pacer.Shown(s.changed, 90);
            if (i + 1 < s.times) ASSERT_FALSE(said) << "step " << n << " frame " << i;
            else EXPECT_EQ(said, s.saysAtLast) << "step " << n;
        }
        EXPECT_EQ(pacer.Idle(), s.idleAfter) << "step " << n;
        ++n;
    }
}
