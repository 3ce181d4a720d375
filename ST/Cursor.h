#pragma once
#include <memory>
#include "ST/Input.h"
#include "ST/Sprite.h"

// The game's cursor. Drawn last in the interface pass, it first paints the letterbox
// margins around the scaled picture black, so nothing drawn outside the logical
// screen shows. Update always returns 0; Draw returns 1.
class ZMOUSEB : public ZSPRITE {
public:
    explicit ZMOUSEB(const char* textureName);

    // Follows the mouse.
    int Update(int event, int param) override;
    int Draw(int param) override;

    std::unique_ptr<ZSPRITE> bar; // 2 x 2 black, stretched over each margin
    INPUT* input;
};
