#include "ST/WinMain.h"
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include "ST/Game.h"
#include "ST/Random.h"
#include "ST/SystemServices.h"
#include "ST/platform/QuitSignals.h"
#include "ST/platform/MessageBox.h"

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
    // A damaged data set fails as a missing one does, before anything is written.
    std::string line, text;
    if (start.checkDataSet && !start.checkDataSet(line, text)) {
        // Both name what the data set holds: a name may carry anything.
        std::fprintf(stderr, "kolvaro2: the data set is damaged: %s\n", PrintableText(line).c_str());
        // Built in: the string table belongs to the damaged data set.
        text = "Набор данных игры повреждён:\n" + PrintableText(text) +
               "\n\nУстановите игру заново или укажите другой набор данных\n"
               "в переменной окружения KOLVARO_DATA_DIR.";
        ShowMessageBox(nullptr, text.c_str(), "Kolvaro 2");
        return EXIT_FAILURE;
    }
    // Asked to quit while starting: nothing is open or made yet, so nothing to save.
    if (TakeQuitSignal()) {
        std::printf("Quit during the start\n");
        return EXIT_SUCCESS;
    }
    const auto alreadyRunning = [&] {
        std::printf("Another game holds %s\n", GetGameDataFolder());
        std::fprintf(stderr, "kolvaro2: another game is running on %s\n", GetGameDataFolder());
        ShowMessageBox(nullptr, start.alreadyRunningText ? start.alreadyRunningText() : "", game->title);
        return EXIT_FAILURE;
    };
    // A second game is refused before it opens a window, when the folder exists; on a first
    // start the folder and its lock are made only once the window stands (Init).
    if (game->dataFolderLock.Take(GetGameDataFolder(), INSTANCE_LOCK::EXISTING) == INSTANCE_LOCK::BUSY)
        return alreadyRunning();
    game->frameLimit = start.frameLimit;
    // Automated runs share one display with other windows: focus changes must not stall them.
    if (start.frameLimit > 0) game->canPause = false;
    game->screenshotPath = start.screenshotPath;
    const int init = game->Init();
    if (init == ZIN::ST_GAME::INIT_NO_EXIT_LINK) ShowMessageBox(nullptr, game->exitLinkText, "");
    if (init == ZIN::ST_GAME::INIT_BUSY) return alreadyRunning();
    if (init != 0) return EXIT_FAILURE;
    if (start.saveMissingTables) start.saveMissingTables();
    const int run = game->Run();
    if (game->exitStatus != EXIT_NORMAL) return game->exitStatus;
    return run == ZIN::ST_GAME::RUN_FINISHED ? EXIT_SUCCESS : EXIT_FAILURE;
}
