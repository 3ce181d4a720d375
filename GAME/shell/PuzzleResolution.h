#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include "GAME/players/PuzzlePlayerProfile.h"
#include "ST/Sprite.h"

class FONT;
class ZBUTTONCHK;
class ZBUTTONMAP4;
class BUTTONACT;
class APPLY_RESOLUTION;

// One radio item of the resolution list: a check box with its caption beside it.
struct RESOLUTION_ITEM {
    RESOLUTION_ITEM(FONT* font, const char* checkTexture, std::string caption);
    ~RESOLUTION_ITEM();
    void SetPosition(int x, int y);
    void Draw();

    FONT* font;
    std::unique_ptr<ZBUTTONCHK> check;
    std::string caption;
    int32_t x = 0, y = 0;
};

namespace GAME {

// The resolution dialog, a child of the settings dialog. A choice is written into the
// record at once; OK with a changed choice opens the confirmation and asks the shell to
// switch (-15). Cancel, or a revert in the confirmation, puts the values of the opening back.
class PUZZLE_RESOLUTION : public ZSPRITE {
public:
    // The caller selects the gui pack around the construction.
    PUZZLE_RESOLUTION(FONT* font, PUZZLE_PLAYER_PROFILE* record);
    ~PUZZLE_RESOLUTION() override;

    // NO_ANSWER, FULL_SCREEN_SWITCHED, CONFIRMED (OK with the mode unchanged), CANCELLED
    // (Cancel/Escape), MODE_KEPT the new mode kept (now it may be written), SWITCH_MODE the
    // confirmation opened or reverted (switch to the record's mode).
    int Update(int event, int param) override;
    static constexpr int FULL_SCREEN_SWITCHED = 3;
    static constexpr int SWITCH_MODE = -15;
    int Draw(int param) override;
    void Layout();
    // Ticks the item of a video-mode code; the desktop item for any unknown code.
    void SelectMode(int code);
    // Unticks the mode items; the full-screen box stays.
    void ClearSelection();

    PUZZLE_PLAYER_PROFILE* record;
    PUZZLE_PLAYER_PROFILE saved; // videoMode and fullScreen at opening, the rest zero
    std::unique_ptr<ZSPRITE> picture;
    std::unique_ptr<RESOLUTION_ITEM> item1024;
    std::unique_ptr<RESOLUTION_ITEM> item1440; // only on a desktop larger than 1440x900
    std::unique_ptr<RESOLUTION_ITEM> item1920; // only on a desktop larger than 1920x1080
    std::unique_ptr<RESOLUTION_ITEM> itemDesktop;
    std::unique_ptr<RESOLUTION_ITEM> itemFullScreen;
    std::unique_ptr<APPLY_RESOLUTION> apply;
    FONT* font;
    std::unique_ptr<BUTTONACT> okButton;
    std::unique_ptr<ZBUTTONMAP4> cancelButton;

    static constexpr int MODE_DESKTOP = 0;
    static constexpr int MODE_1024 = 786432;
    static constexpr int MODE_1440 = 1296000;
    static constexpr int MODE_1920 = 2073600;
    static constexpr int MODE_KEPT = 16;
};

} // namespace GAME
