#include <malloc.h>
#include <cstdlib>
#include "GAME/shell/LoadingThread.h"
#include "GAME/tables/DataSetCheck.h"
#include "GAME/shell/Puzzle.h"
#include "GAME/tables/Tables.h"
#include "ST/CommandLine.h"
#include "ST/DataFolder.h"
#include "ST/Sound.h"
#include "ST/WinMain.h"
#include "ST/platform/QuitSignals.h"
#include "ST/platform/Video.h"

#ifndef KV_DATA_FROM_EXE
#define KV_DATA_FROM_EXE "../share/kolvaro2"
#endif

// Usage: kolvaro2 [--frames N] [--screenshot FILE.ppm] [--help] [--version]
// The two switches with values only serve automated runs: stop after N frames (never pausing
// on focus changes meanwhile), save the last frame.
int main(int argc, char** argv) {
    // First of all: a quit signal during the start waits for a point where the start can
    // stop, instead of killing the game halfway.
    InstallQuitSignals();
    // One window class whatever the executable is called, the one the desktop file names.
    NameWindowClass();
    // One heap for every thread, set before any starts: the loading thread's own arena kept
    // megabytes of freed memory resident for the whole game, and the threads never allocate
    // in the same frames.
    mallopt(M_ARENA_MAX, 1);
    GAME_START start;
    start.loadTables = LoadResources;
    start.checkDataSet = CheckDataSet;
    start.saveMissingTables = SaveMissingTables;
    start.exitLinkText = []() -> const char* { return chTEXT_ERROR_MESSAGE_PLAY_URL; };
    start.alreadyRunningText = []() -> const char* { return strAlreadyRunning; };
    start.loadingRoutine = LoadingThread;
    start.onUpdate = UpdateCallback;
    start.onDrawScene = DrawSceneCallback;
    start.onDrawInterface = DrawInterfaceCallback;
    start.onDeviceReset = OnDeviceReset;
    start.onClose = CloseCallback;
    start.onPause = PauseMusicCallback;
    start.onResume = ResumeMusicCallback;
    const int exitCode = HandleCommandLine(argc, argv, start, stdout, stderr);
    if (exitCode >= 0) return exitCode;
    if (!EnterDataFolder(KV_DATA_FROM_EXE)) return EXIT_FAILURE;
    return WinMain(start);
}
