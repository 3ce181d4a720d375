/*
 * Tests ZIN::PARTIC and PARTIC_CIRCLE against the widget fixture's game object. The system takes
 * its frame time from game->timer.delta and its random numbers from game->seed. Particles are kept
 * newest first. Update runs timed emission first, then moves and marks expired particles, and only
 * removes marked particles on a later frame, so liveCount lags by a frame. Draw sends only live
 * particles, as textured points. The tests check construction defaults, each preset, emission
 * order and limits, colour interpolation, motion, purging, batched drawing and the circle
 * variant's disc.
 */
#include "ST/Partic.h"
#include <cmath>
#include <memory>
#include <string>
#include <vector>
#include "ST/Random.h"
#include "engine/FontFixture.h"
#include "engine/WidgetFixture.h"

namespace {

class ParticTest : public WidgetFixture {
protected:
    void SetUp() override {
        WidgetFixture::SetUp();
        spark = dir.File("spark.png");
        // 32 pixels high, so texH is 32 and a size factor of 0.5 gives 16-pixel points.
        ASSERT_TRUE(fixture::WriteSolidPng(spark, 16, 32, 0xFFFFFFFF));
    }
    std::unique_ptr<ZIN::PARTIC> Make(int maxCount = 100) {
        return std::make_unique<ZIN::PARTIC>(spark.c_str(), 0, maxCount);
    }
    // Update reads the frame time from the game's timer, so the delta has to be set before each
    // call; Update must return 0.
    void Step(ZIN::PARTIC& p, float dt) {
        game->timer.delta = dt;
        EXPECT_EQ(p.Update(0, 0), 0);
    }
    static std::vector<float> Xs(const ZIN::PARTIC& p) {
        std::vector<float> out;
        for (const PARTICLE& q : p.particles)
            out.push_back(q.x);
        return out;
    }

    std::string spark;
};

TEST_F(ParticTest, ConstructorLoadsTheTextureAndTakesPresetThree) {
    auto p = Make(40);
    EXPECT_NE(p->texture, game->render.DefaultTexture());
    EXPECT_EQ(p->texH, 32);
    EXPECT_EQ(p->maxCount, 40);
    EXPECT_EQ(p->liveCount, 0);
    EXPECT_FLOAT_EQ(p->sizeFactor, 0.3f);
    EXPECT_FLOAT_EQ(p->rate, 1.0f);
    EXPECT_FLOAT_EQ(p->interval, 1.0f);
    EXPECT_FLOAT_EQ(p->emitterX, 400);
    EXPECT_FLOAT_EQ(p->particleTemplate.y, 300);
    EXPECT_EQ(p->blend, BLEND_ADDITIVE_POINTS);
    EXPECT_EQ(p->particleTemplate.colour, 0xFF003399u);
    EXPECT_FLOAT_EQ(p->particleTemplate.speedCap, 100);
}

TEST_F(ParticTest, PresetsFillTemplateAndSettings) {
    struct CASE {
        int type;
        float size, spread, life, vx, vy, ax, ay, wobble, freq;
        uint32_t start, mid, end;
        float rate; // rate after the preset, starting from 42
    };
    // Type 9 expects the same values as type 0, and type 2 leaves the rate at the 42 set
    // beforehand.
    const CASE cases[] = {
        {3, 0.3f, 0.0f, 5.0f, 0, 5, 0, 15, 0, 10, 0xFF003399, 0x006077A6, 0xFFFFFFFF, 1},
        {2, 0.12f, 6.2831855f, 1.8f, 15, 0, 0, 0, 2, 20, 0x00FF2400, 0xFFCFB53B, 0x00CCFF00, 42},
        // Type 1 keeps type 3's velocity and wobble frequency.
        {1, 0.5f, 1.5707964f, 4.0f, 0, 5, 0, -8, 1, 10, 0xFFFF2400, 0xFFFF2400, 0xFFFF2400, 100},
        {0, 0.15f, 2.5132742f, 3.5f, 3, 8, 6, 10, 1, 10, 0x00FF2400, 0xFFFF2400, 0x0003C03C, 15},
        {9, 0.15f, 2.5132742f, 3.5f, 3, 8, 6, 10, 1, 10, 0x00FF2400, 0xFFFF2400, 0x0003C03C, 15},
    };
    for (const CASE& k : cases) {
        auto p = Make();
        p->SetRate(42);
        // drag and emitting are set to non-default values first, so each case shows that the
        // preset resets them.
        p->particleTemplate.drag = 3; // reset by every preset
        p->emitting = 1;
        p->SetPreset(k.type);
        const PARTICLE& t = p->particleTemplate;
        SCOPED_TRACE(k.type);
        EXPECT_FLOAT_EQ(p->sizeFactor, k.size);
        EXPECT_FLOAT_EQ(p->spread, k.spread);
        EXPECT_FLOAT_EQ(t.life, k.life);
        EXPECT_FLOAT_EQ(t.vx, k.vx);
        EXPECT_FLOAT_EQ(t.vy, k.vy);
        EXPECT_FLOAT_EQ(t.ax, k.ax);
        EXPECT_FLOAT_EQ(t.ay, k.ay);
        for (float w : t.wobble)
            EXPECT_FLOAT_EQ(w, k.wobble);
        EXPECT_FLOAT_EQ(t.wobbleFreq, k.freq);
        EXPECT_EQ(p->startColour, k.start);
        EXPECT_EQ(p->midColour, k.mid);
        EXPECT_EQ(p->endColour, k.end);
        EXPECT_EQ(t.colour, k.start);
        EXPECT_FLOAT_EQ(p->rate, k.rate);
        EXPECT_FLOAT_EQ(t.drag, 0);
        EXPECT_FLOAT_EQ(t.speedCap, 100);
        EXPECT_EQ(p->emitting, 0);
        EXPECT_EQ(p->blend, BLEND_ADDITIVE_POINTS);
    }
}

TEST_F(ParticTest, PresetOnALiveSystemFreesItsParticles) {
    auto p = Make();
    p->Emit(25, 10, 10);
    ASSERT_EQ(p->liveCount, 25);
    p->SetPreset(2);
    EXPECT_EQ(p->liveCount, 0);
    EXPECT_TRUE(p->particles.empty());
}

TEST_F(ParticTest, EmissionDrawsItsRandomNumbersInOrderFromTheGameSeed) {
    auto p = Make();
    p->SetPreset(2); // spread 2 pi, wobble 2
    game->seed = 1234;
    p->Emit(1, 70, 80);
    // Emit draws from game->seed in a fixed order: one turn of the spread, four wobble values,
    // then a life in [0.9, 1.8]; the template velocity (15, 0) is rotated by the turn, so vx = 15
    // cos(turn) and vy = 15 sin(turn).
    uint32_t seed = 1234;
    const float turn = p->spread / 2 - RandomFloat(&seed, 0, p->spread);
    float wobble[4];
    for (float& w : wobble)
        w = RandomFloat(&seed, 0, 2);
    const float life = RandomFloat(&seed, 0.9f, 1.8f);
    EXPECT_EQ(game->seed, seed);
    const PARTICLE& q = p->particles.front();
    EXPECT_FLOAT_EQ(q.x, 70);
    EXPECT_FLOAT_EQ(q.y, 80);
    EXPECT_NEAR(q.vx, 15 * std::cos(turn), 1e-4);
    EXPECT_NEAR(q.vy, 15 * std::sin(turn), 1e-4);
    for (int i = 0; i < 4; ++i)
        EXPECT_FLOAT_EQ(q.wobble[i], wobble[i]);
    EXPECT_FLOAT_EQ(q.life, life);
    EXPECT_FLOAT_EQ(q.age, 0);
    EXPECT_EQ(q.alive, 1);
}

TEST_F(ParticTest, NoSpreadKeepsTheTemplateVelocity) {
    auto p = Make();
    p->particleTemplate.vx = 3;
    p->particleTemplate.vy = -7;
    // The default preset has spread 0, so no angle is drawn and the velocity is copied exactly.
    p->Emit(20, 0, 0);
    for (const PARTICLE& q : p->particles) {
        EXPECT_EQ(q.vx, 3.0f);
        EXPECT_EQ(q.vy, -7.0f);
    }
}

TEST_F(ParticTest, EmitIgnoresTheLimitWhileTimedEmissionWaitsBelowIt) {
    auto p = Make(100);
    p->SetRate(100);
    // Emit adds all 300 even though the limit is 100; a timed step then adds none while the count
    // is at or above the limit.
    p->Emit(300, 5, 5);
    EXPECT_EQ(p->liveCount, 300);
    p->emitting = 1;
    p->SetPosition(11, 12);
    Step(*p, 0.05f);
    EXPECT_EQ(p->liveCount, 300);
    // Let all but 99 die: the next due frame makes exactly one, at the emitter.
    int n = 0;
    for (PARTICLE& q : p->particles)
        if (n++ >= 99) q.alive = 0;
    // Timed emission still sees 300 listed particles and adds nothing; the purge then drops the
    // count to 99, and the next step adds one newest-first particle at (11, 12) that has already
    // moved for 0.05 s.
    Step(*p, 0.05f); // purge happens after this frame's timed emission
    EXPECT_EQ(p->liveCount, 99);
    Step(*p, 0.05f);
    EXPECT_EQ(p->liveCount, 100);
    EXPECT_FLOAT_EQ(p->particles.front().x, 11 + 0.05f * p->particles.front().vx);
    // Due many times over, still one a frame.
    p->particles.front().alive = 0;
    // The first long step emits nothing because the dead particle is still counted; the second is
    // overdue by far more than one interval yet adds a single particle, bringing the count back to
    // 100.
    Step(*p, 1.0f);
    Step(*p, 1.0f);
    EXPECT_EQ(p->liveCount, 100);
}

// With a rate of zero or below, five steps of 0.18 s emit nothing.
TEST_F(ParticTest, RateOfZeroOrBelowNeverEmitsOnTime) {
    for (float rate : {0.0f, -5.0f}) {
        auto p = Make();
        p->SetRate(rate);
        p->emitting = 1;
        for (int i = 0; i < 5; ++i)
            Step(*p, 0.18f);
        EXPECT_EQ(p->liveCount, 0) << rate;
    }
}

TEST_F(ParticTest, BurstEmitsAtTheTemplatePositionAndStartsEmission) {
    auto p = Make();
    // Burst emits burstCount particles at the template position and turns emission on;
    // EmitAtOrigin then adds two more, for six.
    p->burstCount = 4;
    p->particleTemplate.x = 33;
    p->Burst();
    EXPECT_EQ(p->liveCount, 4);
    EXPECT_EQ(p->emitting, 1);
    EXPECT_FLOAT_EQ(p->particles.front().x, 33);
    p->StopEmission();
    EXPECT_EQ(p->emitting, 0);
    p->EmitAtOrigin(2);
    EXPECT_EQ(p->liveCount, 6);
}

TEST_F(ParticTest, ColourRunsThroughTheMiddleToTheEndStop) {
    auto p = Make();
    p->startColour = 0x00000000;
    p->midColour = 0xFFFFFFFF;
    p->endColour = 0x00FF0000;
    p->particleTemplate.life = 2;
    p->Emit(1, 0, 0);
    p->particles.front().life = 1.5f; // as if randomised; half life 0.75
    std::vector<uint32_t> colours;
    // With a life of 1.5 the middle is 0.75: at age 0.375 each channel is halfway from start to
    // middle (0x80); at 0.75 it is exactly the middle; at 1.125 it is halfway from middle to end,
    // so alpha FF to 00 gives 80, red stays FF, and green and blue give 80.
    for (float dt : {0.375f, 0.375f, 0.375f}) {
        Step(*p, dt);
        colours.push_back(p->particles.front().colour);
    }
    // 0.5 of the way is 127.5 + 0.5, rounded down to 128.
    EXPECT_EQ(colours, (std::vector<uint32_t>{0x80808080, 0xFFFFFFFF, 0x80FF8080}));
}

TEST_F(ParticTest, ZeroLifeShowsTheEndColourInsteadOfDividingByZero) {
    auto p = Make();
    p->particleTemplate.life = 0;
    p->endColour = 0x11223344;
    p->Emit(1, 0, 0);
    // The particle is marked on the second step and leaves the count on the third, one frame after
    // marking.
    Step(*p, 0.02f);
    EXPECT_EQ(p->particles.front().colour, 0x11223344u);
    Step(*p, 0.02f); // past its life now: marked
    EXPECT_EQ(p->particles.front().alive, 0);
    Step(*p, 0.02f);
    EXPECT_EQ(p->liveCount, 0);
}

TEST_F(ParticTest, MotionUsesWobbleAccelerationConstantDragAndAnUpperCap) {
    auto p = Make();
    p->Emit(1, 0, 0);
    PARTICLE& q = p->particles.front();
    q.life = 10;
    q.vx = 150;
    q.vy = -500;
    q.vz = 0;
    q.ax = 0;
    q.ay = 20;
    q.az = 4;
    q.drag = 2;
    q.wobbleFreq = 10;
    q.wobble[0] = 1;
    q.wobble[1] = 2;
    q.wobble[2] = 0;
    q.wobble[3] = 3;
    // vx 150 is cut to speedCap 100 and x moves 0.1 x 100 = 10, while vy stays at about -500; the
    // y velocity gains wobble[1] sin plus wobble[3] cos plus ay, and drag takes a flat 0.1 x 2 =
    // 0.2 off both vy and vz whatever their direction.
    Step(*p, 0.1f);
    // Of the new age, 0.1 s.
    const float s = std::sin(0.1f * 10), c = std::cos(0.1f * 10);
    EXPECT_FLOAT_EQ(q.vx, 100); // capped from above only
    EXPECT_NEAR(q.vy, -500 + 0.1f * (2 * s + 3 * c + 20) - 0.1f * 2, 1e-3);
    EXPECT_NEAR(q.vz, 0.1f * 4 - 0.1f * 2, 1e-5);
    EXPECT_NEAR(q.x, 10, 1e-4);
    EXPECT_NEAR(q.y, 0.1f * q.vy, 1e-3);
}

TEST_F(ParticTest, ExpiredParticlesMoveOnceMoreThenArePurgedInPlace) {
    auto p = Make();
    p->particleTemplate.vx = 0;
    p->particleTemplate.vy = 0;
    p->particleTemplate.ay = 0;
    for (int i = 0; i < 6; ++i)
        p->Emit(1, i, 0);              // newest first: 5 4 3 2 1 0
    std::vector<int> dead = {5, 2, 0}; // head, middle, tail
    for (PARTICLE& q : p->particles)
        for (int d : dead)
            if (q.x == d) q.age = q.life + 1;
    // Three particles are marked but all six stay listed; Draw sends only the three live ones in
    // one record, and the next step removes the marked ones, keeping the survivors in order.
    Step(*p, 0.1f);
    EXPECT_EQ(p->liveCount, 6); // marked, still listed
    int marked = 0;
    for (const PARTICLE& q : p->particles)
        marked += q.alive == 0;
    EXPECT_EQ(marked, 3);
    BeginDraw();
    p->Draw(0);
    ASSERT_EQ(Records().size(), 1u);
    EXPECT_EQ(Records()[0].count, 3);
    Step(*p, 0.1f);
    EXPECT_EQ(p->liveCount, 3);
    EXPECT_EQ(Xs(*p), (std::vector<float>{4, 3, 1}));
}

TEST_F(ParticTest, SystemReportsNoneLeftAfterAllDied) {
    auto p = Make();
    p->particleTemplate.life = 0.2f;
    // Four 0.1 s steps cover a 0.2 s life plus the frame-late purge, leaving the list empty.
    p->Emit(50, 0, 0);
    for (int i = 0; i < 4; ++i)
        Step(*p, 0.1f);
    EXPECT_EQ(p->liveCount, 0);
    EXPECT_TRUE(p->particles.empty());
}

TEST_F(ParticTest, DrawSendsLiveParticlesAsPointsInBatchesOfFiveHundred) {
    auto p = Make();
    p->SetPreset(1); // size factor 0.5 of a texture 32 high
    // 1201 + 7 are emitted and the 7 newest are killed, so 1201 live points are split into batches
    // of 500, 500 and 201, each 0.5 x 32 = 16 pixels wide.
    p->Emit(1201, 1, 2);
    p->Emit(7, 3, 4);
    int n = 0;
    for (PARTICLE& q : p->particles)
        if (n++ < 7) q.alive = 0;
    BeginDraw();
    EXPECT_EQ(p->Draw(0), 0);
    ASSERT_EQ(Records().size(), 3u);
    std::vector<int> counts;
    for (const DRAW_RECORD& r : Records()) {
        counts.push_back(r.count);
        EXPECT_EQ(r.kind, DRAW_RECORD::POINTS);
        EXPECT_EQ(r.texture, p->texture);
        EXPECT_FLOAT_EQ(r.pointSize, 16);
        EXPECT_EQ(r.preset, BLEND_ADDITIVE_POINTS);
    }
    EXPECT_EQ(counts, (std::vector<int>{500, 500, 201}));

    // A system with no particles sends no draw record at all.
    auto empty = Make();
    Records().clear();
    empty->Draw(0);
    EXPECT_TRUE(Records().empty());
}

TEST_F(ParticTest, DestructorLogsAndGivesBackTheTexture) {
    auto p = Make();
    p->Emit(3, 0, 0);
    ZINTEX t = p->texture;
    ASSERT_EQ(game->render.lastTexture, t);
    testing::internal::CaptureStdout();
    p.reset();
    // The destructor prints two lines and gives the texture back, which clears the renderer's
    // lastTexture.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "~PARTIC\n~PARTIC OK!\n");
    EXPECT_EQ(game->render.lastTexture, nullptr);
}

TEST_F(ParticTest, CircleEmitsOnItsDisc) {
    PARTIC_CIRCLE c(spark.c_str(), 0, 100);
    c.SetCircle(200, 100, 30);
    // On a circle system EmitAtOrigin adds nothing.
    c.EmitAtOrigin(5);
    EXPECT_EQ(c.liveCount, 0);

    game->seed = 77;
    c.Emit(1, 50, 60);
    uint32_t seed = 77;
    // A whole-number distance in [0, 30] is drawn first, then an angle, and the particle is placed
    // at the emit point plus distance times (cos, sin).
    const float d = static_cast<float>(RandomInt(&seed, 0, 30));
    const float theta = RandomFloat(&seed, 0, 6.2831855f);
    EXPECT_FLOAT_EQ(c.particles.front().x, 50 + d * std::cos(theta));
    EXPECT_FLOAT_EQ(c.particles.front().y, 60 + d * std::sin(theta));

    c.Emit(200, 50, 60);
    for (const PARTICLE& q : c.particles)
        EXPECT_LE(std::hypot(q.x - 50, q.y - 60), 30.001f);

    // Timed emission uses the disc set by SetCircle, not the emitter position.
    c.particles.clear();
    c.liveCount = 0;
    c.SetRate(10);
    c.emitting = 1;
    c.SetPosition(0, 0);
    game->timer.delta = 0.2f;
    // With the clock at 0 nothing is due; once the clock is set to 0.2, one particle appears
    // inside the SetCircle disc and the clock goes back to 0.
    c.EmitTimed(); // clock still 0
    EXPECT_EQ(c.liveCount, 0);
    c.clock = 0.2f;
    c.EmitTimed();
    ASSERT_EQ(c.liveCount, 1);
    EXPECT_LE(std::hypot(c.particles.front().x - 200, c.particles.front().y - 100), 30.001f);
    EXPECT_FLOAT_EQ(c.clock, 0);

    c.SetCircle(1, 1, -3); // a negative radius emits at the centre
    c.Emit(1, 9, 9);
    EXPECT_FLOAT_EQ(c.particles.front().x, 9);
}

TEST_F(ParticTest, SharedSystemsStartEmpty) {
    // The three shared particle systems are null at the start of a test.
    EXPECT_EQ(particHint, nullptr);
    EXPECT_EQ(particJoin, nullptr);
    EXPECT_EQ(particTrail, nullptr);
}

} // namespace
