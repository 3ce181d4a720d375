#pragma once
#include <atomic>
#include <chrono>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include "ST/ExitStatus.h"
#include "ST/Input.h"
#include "ST/InstanceLock.h"
#include "ST/Render.h"
#include "ST/Timer.h"
#include "ST/Window.h"

class FRAME_PACER;
class SOUND;
class SOUND_SYSTEM;
namespace ZST {
class ST;
}

namespace ZIN {

// The one game object: window, timer, seed, input, renderer and sound system, the
// display configuration, the eight callbacks through which the game plugs in, and the
// main loop. Never deleted.
class ST_GAME {
public:
    ST_GAME();
    static ST_GAME* Instance();

    // Main loop and frames.
    virtual int Init();
    virtual void Render();
    virtual int Update();
    virtual int Run();
    // One pass of Run's loop: the window's events, then update and draw as the accumulator
    // allows, then the wait for the next pass (none once the loop is ending).
    void Pass(FRAME_PACER& pacer);

    // The window's close button, a quit signal or a logout: during play the game's close
    // routine saves as its quit key does; during loading the loading thread is told to stop.
    // The loop ends after this pass unless the close routine keeps it running (a puzzle it
    // could not save). A forced close (a signal, the window lost) cannot be refused.
    void Close(bool forced = false);

    // Display configuration and video modes. LoadGameConf: 0, or -1 when no renderer starts.
    [[nodiscard]] int LoadGameConf();
    void SystemReset(int w, int h, bool full);
    void SetPaused(int flag);
    void ShowSystemCursor(bool show);
    // Something on the game's clock alone changed what the frames show (a help that appears
    // after a while, a countdown's number): an idle loop, which records frames only after
    // events, records the next one. Animations need not call it: they keep the loop awake.
    void TimedChange() { timedChange = true; }

    // Loading.
    void LoadingFrame();
    void SetLoadingScreen(ZST::ST* screen);
    // True once the loading routine should stop at its next step (the game is closing).
    bool LoadingStopped() const { return stopLoading; }
    // Tells the loading thread to stop and waits for it.
    void StopLoading();

    // A sound from the selected pack, or the loose file when no pack is selected.
    SOUND* LoadSound(const char* name);
    // The same for a music track, streamed as it plays rather than decoded whole.
    SOUND* LoadMusic(const char* name);

    bool canPause = true;
    int32_t centerX = 0, centerY = 0;
    // The game's state: what the loop runs each pass.
    enum GAME_STATE : int32_t {
        STATE_RUNNING = 0, // the game's own frames (update and render callbacks)
        STATE_LOADING = 2, // the loading thread is at work; the loop draws the loading screen
    };
    // Run's result when the loop ended as it should (the exit link, if any, opened).
    static constexpr int RUN_FINISHED = -100500;
    // Init's results besides 0: the exit link's file is missing, no window or renderer
    // starts (nothing written into the per-user folder), another game holds the data folder.
    enum INIT_RESULT : int { INIT_NO_EXIT_LINK = -1, INIT_NO_RENDERER = -2, INIT_BUSY = -3 };

    std::atomic<int32_t> state{STATE_RUNNING};
    char title[60] = {};
    std::atomic<int32_t> running{0};
    char workDir[250] = {};
    int32_t* center = nullptr;
    int32_t fps = 90;
    float frameAccum = 0.0f;
    float frameTimeSum = 0.0f;
    std::atomic<int32_t> paused{0};
    // This pass's update declared a timed change (TimedChange).
    bool timedChange = false;
    int32_t resX = 1024, resY = 768;
    int32_t desktopW = 0, desktopH = 0;
    bool support1024 = false;
    bool FullScreen = false;
    int32_t resolution = 786432;
    WINDOW window;
    TIMER timer;
    uint32_t seed = 0;
    INPUT input;
    RENDER render;
    // Opened by Init once the window, the device and the data folder's lock stand: a start
    // that fails before has no audio device to give back.
    SOUND_SYSTEM* sound = nullptr;
    // Whatever the loading routine shows while it works; owned by that routine.
    ZST::ST* loadingScreen = nullptr;
    // The game's callbacks: the loading routine (on the loading thread), then each frame's
    // update, scene and interface drawing, and the pause, resume, device-reset and close
    // hooks; any may be null.
    void (*loadingRoutine)() = nullptr;
    void (*onUpdate)() = nullptr;
    void (*onDrawScene)() = nullptr;
    void (*onDrawInterface)() = nullptr;
    void (*onPause)() = nullptr;
    void (*onResume)() = nullptr;
    void (*onDeviceReset)() = nullptr;
    void (*onClose)() = nullptr;
    std::thread loadingThread;
    std::atomic<bool> stopLoading{false};
    // Set for the close routine: the close under way cannot be refused.
    bool closeForced = false;
    // The process's exit status when not EXIT_NORMAL: a forced close that could not save, the
    // window lost, a screenshot that could not be written (an EXIT_STATUS).
    int32_t exitStatus = EXIT_NORMAL;
    // One game per per-user data folder: taken by WinMain when the lock file exists, else by
    // Init once the window stands; held to the end.
    INSTANCE_LOCK dataFolderLock;
    // game.xml was read at start; otherwise Init writes the defaults chosen meanwhile.
    bool gameConfigRead = false;

    // The exit-link text of the string table; null when it defines none.
    const char* exitLinkText = nullptr;

    // Automated runs: stop after this many drawn frames (0: never) and write the last
    // frame as a PPM picture.
    int32_t frameLimit = 0;
    int32_t framesDrawn = 0;
    std::string screenshotPath;
    // When the last of framesDrawn reached the window: the game times what the player waits
    // for by it.
    std::chrono::steady_clock::time_point frameShownAt{};
};

} // namespace ZIN

#define ZGAMENAME (ZIN::ST_GAME::Instance())
// Guards the device, the last-texture fields and the loading screen between the
// loading thread and the main thread.
extern std::recursive_mutex loadingLock;
extern RENDER* ZINNAME;
extern INPUT* gInput;
