#pragma once
#include <cstdint>
#include <memory>
#include "ST/SceneObject.h"
#include "ST/Sprite.h"
#include "ST/Timer.h"

namespace GAME {

// Shown by the loading frames: the optional logos logo1.png and logo2.png from the working
// folder for two seconds each (a click skips one), then the loading picture with the
// progress in percent. The loading thread writes `progress` and waits for `seconds` < 0.
class LOADING_SCREEN : public ZST::ST {
public:
    LOADING_SCREEN();
    ~LOADING_SCREEN() override;
    LOADING_SCREEN(const LOADING_SCREEN&) = delete;
    LOADING_SCREEN& operator=(const LOADING_SCREEN&) = delete;

    int Update(int event = 0, int param = 0) override; // 0
    int Draw(int param = 0) override;                  // 1

    float seconds = 0.0f; // logo time left; the logos are over at 0 or below
    std::unique_ptr<TIMER> timer;
    std::unique_ptr<ZSPRITE> logo2; // null when the file is absent
    std::unique_ptr<ZSPRITE> logo1;
    std::unique_ptr<ZSPRITE> background;
    std::unique_ptr<ZSPRITE> linoleum;
    int32_t progress = 0;
};

} // namespace GAME
