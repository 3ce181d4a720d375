#pragma once
#include <cstddef>
#include <string>

// A player's name is the name of the player's folder: the rules the current player (PROFILE),
// the player selection screen and the leader board check names by.

// The longest name in UTF-8 bytes: the longest folder name a file system takes, and the
// limit of the name-entry dialog's text box.
constexpr size_t MAX_PLAYER_NAME_BYTES = 255;
// A name usable as one path component: not empty, at most MAX_PLAYER_NAME_BYTES, not "." or
// "..", and without '/', '\', NUL or control characters.
bool IsValidPlayerName(const std::string& name);
// The string table's default player name, or a built-in one when that is unusable.
std::string DefaultPlayerName();
