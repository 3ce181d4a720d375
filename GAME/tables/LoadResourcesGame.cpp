#include "GAME/tables/LoadResources.h"

#include "ST/Game.h"

// Kept apart from LoadTables so that code loading the tables without a game object never links it.
void LoadResources() {
    LoadTables(ZGAMENAME->title, sizeof ZGAMENAME->title);
}
