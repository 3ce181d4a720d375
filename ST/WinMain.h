#pragma once
#include <string>

// What the game hands the engine at start: its routines and the automation switches.
struct GAME_START {
    void (*loadTables)() = nullptr;
    // After the tables: false when the data set's packs are wanting, with one line for
    // stderr and the player's text.
    bool (*checkDataSet)(std::string& line, std::string& text) = nullptr;
    // Once the window stands: writes what the start may leave in the data folder (the
    // tables it found missing). A start that fails before writes nothing there.
    void (*saveMissingTables)() = nullptr;
    const char* (*exitLinkText)() = nullptr;
    // The message when another game holds the data folder.
    const char* (*alreadyRunningText)() = nullptr;
    void (*loadingRoutine)() = nullptr;
    void (*onUpdate)() = nullptr;
    void (*onDrawScene)() = nullptr;
    void (*onDrawInterface)() = nullptr;
    void (*onPause)() = nullptr;
    void (*onResume)() = nullptr;
    void (*onDeviceReset)() = nullptr;
    // Closing the window, a quit signal or a logout during play: save and quit.
    void (*onClose)() = nullptr;
    int frameLimit = 0;
    std::string screenshotPath;
};

// The process entry after main: installs the routines, loads the tables, starts the
// game object and runs its loop. Returns the exit status: 0 after a normal quit or a quit
// signal during the start; 1 when the game could not start (a damaged data set, no display
// or no OpenGL 3.3, no exit link, another game running on the same data folder), each said
// in one line on stderr and, but for a missing display, in a message box; 1 also after a
// run that did not end well (the game object's exitStatus, an EXIT_STATUS: the window lost,
// a forced close that could not save, a screenshot not written).
int WinMain(const GAME_START& start);
