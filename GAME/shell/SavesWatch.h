#pragma once
#include <string>

namespace GAME {

// Notices saves put into or taken out of the player folder behind the game's back (by a
// file manager, say) while the book is shown, so the saves tab comes and goes with them.
class SAVES_WATCH {
public:
    // True when the saves in `folder` (names, sizes, times) differ from the last look; looks
    // only after a second of frame time has passed since the last look.
    bool Changed(const std::string& folder, float dt);
    // The folder as it is now counts as seen: the game has just read it itself.
    void Seen(const std::string& folder);

private:
    static std::string Listing(const std::string& folder);

    std::string last;
    float clock = 0.0f;
};

} // namespace GAME
