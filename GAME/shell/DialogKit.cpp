/*
 * Small helpers shared by the dialogs: pixel truncation, showing string-table texts, interface
 * captions, volume sliders, the shared sound controls and hint colours.
 */
#include "GAME/shell/DialogKit.h"
#include <algorithm>
#include "GAME/tables/Tables.h"
#include "ST/ButtonChk.h"
#include "ST/ButtonMap4.h"
#include "ST/Font.h"
#include "ST/Slider.h"
#include "ST/Sound.h"
#include "ST/SystemServices.h"

float Trunc(float v) {
    return static_cast<float>(static_cast<int>(v));
}

std::string TableText(const char* text) {
    std::string shown;
    if (text == nullptr) return shown;
    for (const char* p = text; *p != '\0'; ++p) {
        shown += *p;
        // Only the second '%' of a pair is skipped, so "50%%" shows "50%"; a lone '%' at the end
        // is copied and the loop stops at the terminator.
        if (p[0] == '%' && p[1] == '%') ++p;
    }
    return shown;
}

void DrawTableText(FONT* font, int x, int y, const char* text) {
    if (font == nullptr) return;
    font->DrawTextUtf8(x, y, TableText(text).c_str());
}

void DrawCaption(FONT* font, int alignment, int x, int y, const char* text) {
    if (font == nullptr) return;
    font->page->quad.colour = static_cast<uint32_t>(cfgFontMainColor);
    font->alignment = alignment;
    font->DrawTextUtf8(x, y, text);
}

void SetSliderVolume(ZIN::ZSLIDER& slider, float volume) {
    // Clamped after truncation, so 1.5 shows 100 and -0.2 shows 0; v and rv get the same value
    // before the knob is placed.
    slider.v = slider.rv =
        std::clamp(static_cast<float>(static_cast<int>(100.0 * static_cast<double>(volume))), 0.0f, 100.0f);
    slider.PlaceKnob();
}

int UpdateSoundControls(ZIN::ZSLIDER_E& music, ZIN::ZSLIDER_E& sound, ZBUTTONCHK& cursor, float& musicVolume,
                        float& soundVolume, uint8_t& gameCursor) {
    // One control is reported per frame in the order music, sound, cursor; once one answers, the
    // later ones are not updated that frame.
    if (music.Update(0, 0) != 0) {
        // rv is a percent, stored back as 0..1.
        musicVolume = music.rv / 100;
        return MUSIC_CHANGED;
    }
    if (sound.Update(0, 0) != 0) {
        soundVolume = sound.rv / 100;
        SOUND::Play(sndPuzzleSelection);
        return SOUND_CHANGED;
    }
    if (cursor.Update(0, 0) != 0) {
        gameCursor = cursor.ticked != 0 ? 1 : 0;
        return CURSOR_TOGGLED;
    }
    return 0;
}

void SetHintColours(BUTTONACT& button) {
    button.hintTextColour = HINT_TEXT_COLOUR;
    button.hintLineColour = HINT_LINE_COLOUR;
    button.hintFillColour = HINT_FILL_COLOUR;
}
