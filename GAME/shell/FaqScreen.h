#pragma once
#include <cstdint>
#include <memory>
#include "ST/ButtonMap4.h"
#include "ST/Sprite.h"

// The help window of a new player, of one HELP_TYPE. The start helps stay hidden
// for their first 3 seconds, during which the player may already play; the pocket help
// is shown and modal at once. OK or Enter closes it, also while still hidden.
// Update: CONFIRMED closed, else NO_ANSWER. While `modal` is set the shell polls nothing behind it.
class FAQ_SCREEN : public ZSPRITE {
public:
    enum HELP_TYPE : int32_t {
        HELP_TURN_AND_MOVE = 0, // a new puzzle with rotation: large window, two pictures
        HELP_MOVE = 1,          // a new puzzle without rotation: small window
        HELP_POCKET = 2,        // the first pick after the start help: the pocket
    };

    // Built from the selected pack; the caller selects chGuiPack beforehand.
    explicit FAQ_SCREEN(int type);
    static std::unique_ptr<FAQ_SCREEN> Open(int type);

    int Update(int event, int param) override;
    int Draw(int param) override;

    uint8_t modal = 0;
    uint8_t shown = 0;  // once visible; logged as "Help N shown"
    float clock = 0.0f; // seconds since opening
    int32_t type = 0;
    std::unique_ptr<ZSPRITE> picture;
    std::unique_ptr<ZSPRITE> picture2; // type 0 only
    std::unique_ptr<ZBUTTONMAP4> okButton;
};
