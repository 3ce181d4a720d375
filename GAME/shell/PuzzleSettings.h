#pragma once
#include <cstdint>
#include <memory>
#include "ST/Sprite.h"

struct PUZZLE_PLAYER_PROFILE;
class FONT;
class ZBUTTONCHK;
class ZBUTTONMAP4;
namespace ZIN {
class ZSLIDER_E;
}

namespace GAME {

class PUZZLE_AUTHORS;
class PUZZLE_RESOLUTION;

// The main menu's settings dialog: music and effects volumes, game cursor, fast collector,
// and buttons that open the resolution dialog and the authors screen. Volume and cursor
// changes are previewed through the shell (MUSIC_CHANGED, SOUND_CHANGED, CURSOR_TOGGLED);
// only OK writes the four values into the player's record. The shell applies the record
// after CONFIRMED or CANCELLED and deletes the dialog.
class PUZZLE_SETTINGS : public ZSPRITE {
public:
    // The caller selects the gui pack first; the constructor clears the selection at its end.
    PUZZLE_SETTINGS(const char* checkBoxTexture, FONT* font, PUZZLE_PLAYER_PROFILE* record);
    ~PUZZLE_SETTINGS() override;

    // EVENT_LAYOUT lays everything out again first (after a video-mode change).
    // NO_ANSWER (also when a child answered), CONFIRMED (record written), CANCELLED, the
    // sound controls' answers (DialogKit.h), FAST_COLLECTOR_TOGGLED, or the resolution
    // dialog's FULL_SCREEN_SWITCHED, SWITCH_MODE and MODE_KEPT passed on.
    int Update(int event, int param) override;
    static constexpr int EVENT_LAYOUT = 15;
    static constexpr int FAST_COLLECTOR_TOGGLED = 8;
    // The resolution dialog's results, passed on.
    static constexpr int FULL_SCREEN_SWITCHED = 3;
    static constexpr int SWITCH_MODE = -15;
    static constexpr int MODE_KEPT = 16;
    int Draw(int param) override;
    // Places everything around the screen centre, an open resolution dialog last.
    void Layout();

    PUZZLE_PLAYER_PROFILE* record;
    FONT* font;
    std::unique_ptr<ZIN::ZSLIDER_E> musicSlider;
    std::unique_ptr<ZIN::ZSLIDER_E> soundSlider;
    std::unique_ptr<ZBUTTONCHK> cursorCheck;
    std::unique_ptr<ZBUTTONCHK> fastCollectorCheck;
    std::unique_ptr<ZBUTTONMAP4> resolutionButton;
    std::unique_ptr<ZBUTTONMAP4> authorsButton;
    std::unique_ptr<ZBUTTONMAP4> okButton;
    std::unique_ptr<ZBUTTONMAP4> cancelButton;
    std::unique_ptr<ZSPRITE> gear;
    std::unique_ptr<ZSPRITE> fortepiano;
    std::unique_ptr<ZSPRITE> violin;
    // The painted caption of the fast-collector box, shown while the string table has none.
    std::unique_ptr<ZSPRITE> fastCollectorCaption;
    std::unique_ptr<PUZZLE_AUTHORS> authors;
    std::unique_ptr<PUZZLE_RESOLUTION> resolution;
    // Working copies, read by the shell on the results 5, 6 and 7.
    float musicVolume;
    float soundVolume;
    uint8_t gameCursor;
    uint8_t fastCollector;
};

} // namespace GAME
