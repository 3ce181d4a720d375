#include <cstdlib>
#include <cstring>
#include <string>
#include "GAME/shell/LoadingThread.h"
#include "GAME/shell/Puzzle.h"
#include "GAME/tables/Tables.h"
#include "ST/Sound.h"
#include "ST/WinMain.h"

// Usage: kolvaro2 [--frames N] [--screenshot FILE.ppm]
// The switches only serve automated runs: stop after N frames (never pausing on focus
// changes meanwhile), save the last frame.
int main(int argc, char** argv) {
    GAME_START start;
    start.loadTables = LoadResources;
    start.exitLinkText = []() -> const char* { return chTEXT_ERROR_MESSAGE_PLAY_URL; };
    start.loadingRoutine = LoadingThread;
    start.onUpdate = UpdateCallback;
    start.onDrawScene = DrawSceneCallback;
    start.onDrawInterface = DrawInterfaceCallback;
    start.onDeviceReset = OnDeviceReset;
    start.onClose = CloseCallback;
    start.onPause = PauseMusicCallback;
    start.onResume = ResumeMusicCallback;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--frames") == 0) start.frameLimit = std::atoi(argv[i + 1]);
        if (std::strcmp(argv[i], "--screenshot") == 0) start.screenshotPath = argv[i + 1];
    }
    return WinMain(start);
}
