#pragma once
#include <cstdint>
#include <memory>
#include "ST/Sprite.h"

struct PUZZLE_PLAYER_PROFILE;
class ZBUTTONCHK;
class ZBUTTONMAP4;
class COLOR_CHOOSER;
namespace ZIN {
class ZSLIDER_E;
}

namespace GAME {

// The in-game options over the table: volumes, game cursor and the table colour. Every
// change is previewed through the shell; only OK writes the working copies into the record.
class PUZZLE_OPTIONS_GAME : public ZSPRITE {
public:
    // The caller selects the gui pack around the construction.
    explicit PUZZLE_OPTIONS_GAME(PUZZLE_PLAYER_PROFILE* record);
    ~PUZZLE_OPTIONS_GAME() override;

    // Update: an ANSWER (CONFIRMED writes the record), one of the sound controls' answers
    // (DialogKit.h), or one of these.
    enum RESULT : int {
        SWATCH_CHOSEN = 8,
    };
    int Update(int event, int param) override;
    int Draw(int param) override;

    PUZZLE_PLAYER_PROFILE* record;
    std::unique_ptr<ZIN::ZSLIDER_E> musicSlider;
    std::unique_ptr<ZIN::ZSLIDER_E> soundSlider;
    std::unique_ptr<ZBUTTONCHK> cursorCheck;
    std::unique_ptr<ZBUTTONMAP4> okButton;
    std::unique_ptr<ZBUTTONMAP4> cancelButton;
    std::unique_ptr<COLOR_CHOOSER> colorChooser;
    std::unique_ptr<ZSPRITE> gear;
    std::unique_ptr<ZSPRITE> fortepiano;
    std::unique_ptr<ZSPRITE> violin;
    // Working copies, read by the shell.
    uint32_t backgroundColor;
    float musicVolume;
    float soundVolume;
    uint8_t gameCursor;
};

} // namespace GAME
