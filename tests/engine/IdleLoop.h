#pragma once
// The game's own loop run headless on a clock the test moves, held to the idle loop's rule:
// a pass that drew nothing while the loop was idle had nothing new to show. Each such pass
// draws the frame the loop left out, and a frame that differs from the last one drawn is a
// change that waits for the mouse to move: something that changed on its own undeclared
// (ST_GAME::TimedChange).
#include <SDL.h>
#include <gtest/gtest.h>
#include <functional>
#include <utility>
#include "ST/Game.h"
#include "ST/platform/FramePacer.h"
#include "ST/platform/NullDevice.h"

namespace fixture {

class IDLE_LOOP {
public:
    // A screen as the loop's callbacks run it; any may be empty.
    struct SCREEN {
        std::function<void()> update, drawScene, drawInterface;
    };

    // The game's callbacks are the screen's until the end of the object's life.
    explicit IDLE_LOOP(SCREEN s) : screen(std::move(s)), game(ZGAMENAME), kept(*game) {
        Current() = this;
        game->onUpdate = [] { Current()->Update(); };
        game->onDrawScene = [] { Current()->Call(Current()->screen.drawScene); };
        game->onDrawInterface = [] { Current()->Call(Current()->screen.drawInterface); };
        game->render.Recorder()->compareFrames = true;
        game->state = ZIN::ST_GAME::STATE_RUNNING;
        // A pass whose loop is not running ends after taking the events.
        wasRunning = game->running;
        game->running = 1;
        game->paused = 0;
        game->timedChange = false;
        game->frameAccum = 0.0f;
        game->frameTimeSum = 0.0f;
        // Events an earlier test left would wake the loop.
        if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        // Quicker to idle than the game's second: a change that comes on its own about once
        // a second (a countdown's number, a caret) meets an idle loop every time, not only
        // when its timing falls so.
        pacer.Untimed(STILL_FRAMES);
    }
    ~IDLE_LOOP() {
        kept.Restore(*game);
        game->running = wasRunning;
        game->render.Recorder()->compareFrames = false;
        Current() = nullptr;
    }
    IDLE_LOOP(const IDLE_LOOP&) = delete;
    IDLE_LOOP& operator=(const IDLE_LOOP&) = delete;

    static constexpr int STILL_FRAMES = 30;

    // One pass of the loop: 1/fps of the game's clock awake, an idle tick idle.
    void Pass() {
        const bool wasIdle = pacer.Idle();
        step = wasIdle ? FRAME_PACER::IDLE_TICK_MS / 1000.0f : 1.0f / static_cast<float>(game->fps);
        clock += step;
        NULL_DEVICE* device = game->render.Recorder();
        const int presents = device->presents;
        game->Pass(pacer);
        if (!wasIdle) return;
        if (device->presents != presents) {
            ++idleFrames;
            return;
        }
        // The frame the loop left out, drawn as it would have drawn it.
        const float accum = game->frameAccum;
        const int drawn = game->framesDrawn;
        game->Render();
        game->frameAccum = accum;
        game->framesDrawn = drawn;
        if (device->FrameChanged() && missed++ == 0) firstMissAt = clock;
    }
    // Passes until the loop is idle; false when it is not after `most`.
    bool UntilIdle(int most = 5000) {
        for (int i = 0; i < most && !pacer.Idle(); ++i)
            Pass();
        return pacer.Idle();
    }
    // Passes over `seconds` of the game's clock.
    void Run(float seconds) {
        const float end = clock + seconds;
        while (clock < end)
            Pass();
    }
    bool Idle() const { return pacer.Idle(); }

    // Idle passes whose frame showed something new that the loop left out; the clock at
    // the first of them.
    int missed = 0;
    float firstMissAt = 0.0f;
    // Idle passes that drew a frame (an event came or a change was declared).
    int idleFrames = 0;

private:
    struct CALLBACKS {
        explicit CALLBACKS(const ZIN::ST_GAME& g)
            : update(g.onUpdate), drawScene(g.onDrawScene), drawInterface(g.onDrawInterface) {}
        void Restore(ZIN::ST_GAME& g) const {
            g.onUpdate = update;
            g.onDrawScene = drawScene;
            g.onDrawInterface = drawInterface;
        }
        void (*update)();
        void (*drawScene)();
        void (*drawInterface)();
    };

    static IDLE_LOOP*& Current() {
        static IDLE_LOOP* current = nullptr;
        return current;
    }
    static void Call(const std::function<void()>& f) {
        if (f) f();
    }
    // The clock the screen sees: this pass's step, whatever the real clock read.
    void Update() {
        game->timer.delta = step;
        game->timer.now = 1000u + static_cast<uint32_t>(clock * 1000.0f);
        Call(screen.update);
    }

    SCREEN screen;
    ZIN::ST_GAME* game;
    CALLBACKS kept;
    FRAME_PACER pacer;
    float clock = 0.0f, step = 0.0f;
    int32_t wasRunning = 0;
};

} // namespace fixture
