#pragma once
#include <memory>
#include "ST/ButtonMap4.h"
#include "ST/Sprite.h"

namespace GAME {

// The credits, opened from the settings dialog, which owns it and draws it in its place.
// OK or Enter closes it. Update: CONFIRMED closed, else NO_ANSWER.
class PUZZLE_AUTHORS : public ZSPRITE {
public:
    // Built from the selected pack; the caller selects chGuiPack beforehand.
    PUZZLE_AUTHORS();
    static std::unique_ptr<PUZZLE_AUTHORS> Open();

    int Update(int event, int param) override;
    int Draw(int param) override;

    std::unique_ptr<ZSPRITE> picture;
    std::unique_ptr<ZBUTTONMAP4> okButton;
};

} // namespace GAME
