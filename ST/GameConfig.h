#pragma once
#include <cstddef>
#include <utility>
#include <vector>

namespace ZIN {
class ST_GAME;
}

// game.xml in the per-user data folder: the video mode between runs.

// Writes the file for the given mode and sets the game's resX, resY, FullScreen, resolution.
void SaveGameConfig(ZIN::ST_GAME* game, int resX, int resY, bool fullScreen, bool log);
// First start: picks the mode from the display modes and writes the file.
void CreateDefaultGameConfig(ZIN::ST_GAME* game);
// The same with a given list of display modes (width, height).
void CreateDefaultGameConfig(ZIN::ST_GAME* game, const std::vector<std::pair<int, int>>& modes);
// Only the choice: sets the game's fields as the two above do and writes nothing.
void ChooseDefaultGameConfig(ZIN::ST_GAME* game);
void ChooseDefaultGameConfig(ZIN::ST_GAME* game, const std::vector<std::pair<int, int>>& modes);
// Reads the file into the game's fields (sizes clamped to the desktop). False when the
// file is missing or unreadable or its size is below 1024 x 768, the smallest mode the game
// offers; the fields are then unchanged.
bool ReadGameConfig(ZIN::ST_GAME* game, const char* path);
// game.xml holds one line of a few attributes; a larger file counts as unreadable.
constexpr size_t MAX_GAME_CONFIG_BYTES = 64 << 10;
// The largest width or height game.xml may give.
constexpr int MAX_SCREEN_SIDE = 16384;
