#pragma once

// SIGTERM, SIGINT and SIGHUP (a logout, Ctrl+C, a closed terminal) ask the game to close
// as its window's close button does. The handler only records the request; the message
// pump turns it into WM_CLOSE on the main thread. A second signal ends the process at once;
// a signal that the starting process ignored (nohup) stays ignored.
void InstallQuitSignals();
// True once after a quit signal arrived.
bool TakeQuitSignal();
