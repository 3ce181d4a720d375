#include "ST/WinMain.h"
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include "ST/Game.h"
#include "ST/InstanceLock.h"
#include "ST/Random.h"
#include "ST/SystemServices.h"
#include "ST/platform/QuitSignals.h"
#include "ST/platform/Video.h"

// Until the game's own loading routine is installed, loading ends at once.
static void LoadingThreadStub() {
    std::printf("Initialising game\n");
    ZGAMENAME->state = ZIN::ST_GAME::STATE_RUNNING;
    std::printf("Init Complete\n");
}

int WinMain(const GAME_START& start) {
    // Made here, not before main: --help and a missing data set must not open the display
    // and the audio device first. The quit signals are caught from main's first line.
    ZIN::ST_GAME* game = ZGAMENAME;
    std::printf("Programm starting \n");
    std::strcpy(game->title, "Kolvaro 2");
    game->loadingRoutine = start.loadingRoutine ? start.loadingRoutine : LoadingThreadStub;
    game->onUpdate = start.onUpdate;
    game->onDrawScene = start.onDrawScene;
    game->onDrawInterface = start.onDrawInterface;
    game->onPause = start.onPause;
    game->onResume = start.onResume;
    game->onDeviceReset = start.onDeviceReset;
    game->onClose = start.onClose;
    game->render.clearColor = 0xFF000000;
    SetRandomSeed(&game->seed, static_cast<float>(game->timer.last));
    std::printf("Programm starting init...\n");
    if (start.loadTables) start.loadTables();
    if (start.exitLinkText) game->exitLinkText = start.exitLinkText();
    // Asked to quit while starting: nothing is open or made yet, so nothing to save.
    if (TakeQuitSignal()) {
        std::printf("Quit during the start\n");
        return EXIT_SUCCESS;
    }
    // Held for the whole run, before anything in the data folder is written or cleaned up:
    // a second game would delete this one's writes in progress and overwrite its saves.
    INSTANCE_LOCK lock;
    if (lock.Take(GetGameDataFolder()) == INSTANCE_LOCK::BUSY) {
        std::printf("Another game holds %s\n", GetGameDataFolder());
        ShowMessageBox(nullptr, start.alreadyRunningText ? start.alreadyRunningText() : "", "");
        return EXIT_FAILURE;
    }
    game->frameLimit = start.frameLimit;
    // Automated runs share one display with other windows: focus changes must not stall them.
    if (start.frameLimit > 0) game->canPause = false;
    game->screenshotPath = start.screenshotPath;
    const int init = game->Init();
    if (init == -1) ShowMessageBox(nullptr, game->exitLinkText, "");
    if (init != 0) return EXIT_FAILURE;
    const int run = game->Run();
    if (game->exitStatus != 0) return game->exitStatus;
    return run == ZIN::ST_GAME::RUN_FINISHED ? EXIT_SUCCESS : EXIT_FAILURE;
}
