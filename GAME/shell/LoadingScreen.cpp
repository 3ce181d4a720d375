#include "GAME/shell/LoadingScreen.h"
#include <cstdio>
#include "GAME/tables/Tables.h"
#include "ST/SelectedPack.h"
#include "ST/Font.h"
#include "ST/Game.h"
#include "ST/SystemServices.h"

namespace GAME {

namespace {

// A logo is a loose file of the working folder, never a pack entry.
std::unique_ptr<ZSPRITE> LoadLogo(const char* file, float& seconds) {
    if (!iSys.FileExists(file)) return nullptr;
    SELECTED_PACK loose(nullptr);
    auto logo = std::make_unique<ZSPRITE>(file);
    logo->x = static_cast<float>(ZGAMENAME->centerX);
    logo->y = static_cast<float>(ZGAMENAME->centerY);
    seconds += 2.0f;
    return logo;
}

} // namespace

LOADING_SCREEN::LOADING_SCREEN() {
    std::printf("LOADING_SCREEN::LOADING_SCREEN() start\n");
    seconds = 0.0f;
    logo2 = LoadLogo("logo2.png", seconds);
    logo1 = LoadLogo("logo1.png", seconds);
    progress = 0;
    const float cx = static_cast<float>(ZGAMENAME->centerX), cy = static_cast<float>(ZGAMENAME->centerY);

    {
        SELECTED_PACK pack(chLoadingPack);
        background = std::make_unique<ZSPRITE>(chLoadingBackground);

        pack.Select(chMenuPack);
        linoleum = std::make_unique<ZSPRITE>(chLinoleum);
        linoleum->SetSize(2 * ZGAMENAME->centerX, 2 * ZGAMENAME->centerY);
        linoleum->SetPivot(ZSPRITE::PIVOT_CENTRE);
        // Repeats the cloth at its own pixel size instead of stretching it.
        linoleum->UpdateUV();
        linoleum->x = cx;
        linoleum->y = cy;
    }
    std::printf("2\n");
    timer = std::make_unique<TIMER>(0.0f);
}

LOADING_SCREEN::~LOADING_SCREEN() {
    std::printf("PUZZLE_LOADING DELETE\n");
    background.reset();
    logo2.reset();
    logo1.reset();
    timer.reset();
    linoleum.reset();
}

int LOADING_SCREEN::Update(int, int) {
    // No maximum step: a long stall (a dragged window) may end a logo in one frame.
    timer->Update();
    seconds -= timer->GetDelta();
    if (seconds > 0.0f) {
        INPUT& in = ZGAMENAME->input;
        if (in.buttonLeft == 1) seconds -= 2.0f;
        // The loading frames run no game update, so the click is aged here.
        in.Age();
    }
    return 0;
}

int LOADING_SCREEN::Draw(int) {
    const int cx = ZGAMENAME->centerX, cy = ZGAMENAME->centerY;
    if (seconds > 2.0f) {
        if (logo1) logo1->Draw(0);
    } else if (seconds > 0.0f) {
        if (logo2)
            logo2->Draw(0);
        else if (logo1)
            logo1->Draw(0);
    } else {
        linoleum->Draw(0);
        background->DrawAt(static_cast<float>(cx), static_cast<float>(cy));
        if (fontLoading) {
            fontLoading->alignment = 0;
            fontLoading->Printf(cx - 10, cy + 130, "%i%%", progress);
        }
    }
    return 1;
}

} // namespace GAME
