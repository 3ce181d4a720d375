#pragma once

// The loading routine run on the second thread: fonts, the loading screen, the shared
// sprites and the cursor, the sounds and the game shell, each creation under loadingLock.
// Ends with the game's state at 0 (running) and the loading screen gone.
void LoadingThread();

// One sound of the loading table: loaded from the selected pack (a music track streamed);
// a missing one logs "DATA/music/<file>.ogg not load".
class SOUND;
SOUND* LoadGameSound(const char* name, const char* file, bool music);
