#pragma once

// SIGTERM, SIGINT and SIGHUP (a logout, Ctrl+C, a closed terminal) close the game. The
// handler only records the request; the message pump turns it into WM_DESTROY, a close
// that cannot be refused, on the main thread. A second signal ends the process at once; a
// signal that the starting process ignored (nohup) stays ignored. Installed before the
// game object starts SDL, so a signal during the start waits for a point where it can stop.
// SIGPIPE is ignored: a lost X connection reaches the window-loss handlers instead.
void InstallQuitSignals();
// True once after a quit signal arrived.
bool TakeQuitSignal();
