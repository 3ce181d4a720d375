#pragma once

// The process's exit statuses the game sets beyond the standard EXIT_SUCCESS and
// EXIT_FAILURE, named where each is produced. The shell and the desktop only tell a normal
// end (0) from a failure, so the failures of a run share the start's 1.
enum EXIT_STATUS : int {
    EXIT_NORMAL = 0,        // the loop ended as the player or the desktop asked
    EXIT_WINDOW_LOST = 1,   // another program took the window away: saved as for a signal
    EXIT_NOT_SAVED = 1,     // a close that cannot be refused (a signal, a logout) could not save
    EXIT_NO_SCREENSHOT = 1, // the screenshot asked for on the command line was not written
    EXIT_BAD_USAGE = 2,     // the command line was not understood (as getopt's tools end)
};
