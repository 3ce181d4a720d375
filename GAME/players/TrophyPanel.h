#pragma once
#include <memory>
#include <vector>
#include "GAME/players/Trophy.h"
#include "ST/Sprite.h"

class FONT;
class ZBUTTONMAP4;
struct PUZZLE_PLAYER_PROFILE;

namespace ZIN {

// The trophy window of the main menu: the current player's seven trophies, picked by the
// levels read once at construction (unearned ones dimmed), with their tooltips, and an OK
// button. The shell creates it on the trophy button and deletes it when Update gives CANCELLED.
class TROFEI_PANEL : public ZSPRITE {
public:
    // Call with the gui pack selected (chGuiPack, pack password); the trophies come from
    // their own pack and the caller's selection is back afterwards. font and record are not
    // owned and must outlive the window.
    TROFEI_PANEL(FONT* font, PUZZLE_PLAYER_PROFILE* record);
    ~TROFEI_PANEL() override;

    // NO_ANSWER while open, CANCELLED closed (OK clicked or Enter pressed).
    int Update(int event, int param) override;
    // Returns 0.
    int Draw(int param) override;
    int GetClassFlag() override { return 1; }

    // Picture name of trophy `index` (0 collector ... 6 lord) at `level`; level 0 gives the
    // level-1 picture.
    static std::string PictureName(int index, int level);

    enum { COLLECTOR, JIGSAW_MASTER, ENDURENCE, MEDITATION, INCONSTANCY, SAGE, LORD, TROPHY_COUNT };
    static constexpr uint32_t DIMMED = 0x33FFFFFF;

    PUZZLE_PLAYER_PROFILE* record = nullptr;
    std::unique_ptr<ZBUTTONMAP4> okButton;
    std::unique_ptr<ZSPRITE> back;
    std::unique_ptr<ZSPRITE> magnifier;
    FONT* font = nullptr;
    std::vector<std::unique_ptr<TROFEI>> trophies; // in the order of the enum above
};

} // namespace ZIN
