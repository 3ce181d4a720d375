#include "GAME/players/PlayerName.h"
#include "GAME/tables/StringTable.h"

namespace {

// Used when the string table gives no usable default name: an empty one would make the
// data folder itself the player folder.
const char* const BUILT_IN_PLAYER_NAME = "Игрок";

} // namespace

bool IsValidPlayerName(const std::string& name) {
    // The name is a folder name: longer ones cannot be created.
    if (name.empty() || name.size() > MAX_PLAYER_NAME_BYTES || name == "." || name == "..") return false;
    for (char c : name) {
        unsigned char b = static_cast<unsigned char>(c);
        if (b < 0x20 || b == 0x7F || c == '/' || c == '\\') return false;
    }
    return true;
}

std::string DefaultPlayerName() {
    if (strDefaultPlayerName != nullptr && IsValidPlayerName(strDefaultPlayerName))
        return strDefaultPlayerName;
    return BUILT_IN_PLAYER_NAME;
}
