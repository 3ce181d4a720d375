#pragma once

// The error box of a start that cannot go on. The text always goes to the log; unless
// KOLVARO_NO_MESSAGE_BOX is set (to anything but "0") it is also shown in SDL's error box, with an OK button,
// over `window` when there is one. Returns once the player closed the box, at once when no
// box can be shown (logged with SDL's reason), or as soon as a quit signal arrives: SDL waits
// for its box without letting a signal through, so the box runs in a process of its own,
// which the signal ends.
void ShowMessageBox(void* window, const char* text, const char* caption);
