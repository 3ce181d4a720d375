#pragma once

// The game window taken away by another program (destroyed by a window tool, or the X
// connection gone). Xlib's own handlers would end the process on the first error and
// nothing would be saved. Once watched, an X error about the window marks it lost and the
// message pump turns that into a close that cannot be refused. A drawing error that names
// another resource (the GL driver's drawables and graphics contexts on the window) waits for
// the pump, which asks whether the window still exists: lost, or else the error is handed
// to Xlib's handler as it would have been; a lost connection cannot
// wait for the pump (Xlib ends the process after its handler), so onConnectionLost runs
// inside the handler and the process then ends with status 1. Either loss is one
// "kolvaro2: ..." line on stderr. Only for SDL's X11 driver; elsewhere nothing is watched.
void WatchWindowLoss(void* window, void (*onConnectionLost)());
// True once, after the window was found lost (said on stderr then); first settles a drawing
// error that waits.
bool TakeWindowLost();
// Asks the X server whether the window still exists (a hidden or unfocused window draws
// nothing, so no drawing error would ever tell); marks it lost when it does not.
void CheckWindowExists();
