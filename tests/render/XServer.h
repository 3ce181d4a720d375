#pragma once
#include <sys/types.h>
#include <cstdint>
#include <string>
#include <vector>

// An X server of a test's own (Xvfb on a free display number): other render tests open
// windows on the shared display, and real pointer input must reach one game alone.
class X_SERVER {
public:
    ~X_SERVER();
    // Starts the server with a 1280 x 1024 screen and connects to it.
    bool Start();
    // A rectangle of the screen as 0xRRGGBB words, row by row; empty on failure.
    std::vector<uint32_t> Grab(int x, int y, int w, int h);
    // Puts a plain window over that rectangle of the screen for a while and takes it away,
    // as another program's window would: what was under it is uncovered.
    bool Cover(int x, int y, int w, int h, int milliseconds);
    // Gives the input focus to a small window of its own, as another program taking it would.
    bool FocusElsewhere();
    // Starts openbox on the server and waits until it manages the screen.
    bool StartWindowManager();
    // With the window manager: maps a small window of its own (once) and has the manager
    // activate it, as a player switching to another program does.
    bool ActivateAnotherWindow();
    // Whether the window manager started here still runs (for a failing test to say).
    bool WindowManagerRuns();
    // Whether a top-level window carries this UTF-8 title (_NET_WM_NAME): xdotool reads only
    // titles in Latin-1.
    bool HasWindowTitled(const std::string& title);
    // Runs xdotool with these arguments on this server; true when it succeeded.
    bool Xdo(const std::string& args);
    // Stops or resumes the server process: its clients wait as on a hung server.
    bool Pause(bool paused);

    std::string name; // ":N"

private:
    void* display = nullptr;
    pid_t pid = -1;
    pid_t manager = -1;
    unsigned long other = 0; // ActivateAnotherWindow's window
};
