#pragma once
#include <cstdint>
#include <string>

class BUTTONACT;
class FONT;
class ZBUTTONCHK;
namespace ZIN {
class ZSLIDER;
class ZSLIDER_E;
} // namespace ZIN

// A position cut to whole pixels toward zero, as the dialogs place their parts.
float Trunc(float v);

// A text of the string table as shown: strings.xml is not trusted as a printf format,
// so only "%%" becomes '%' and every other '%' stays as it is. Null gives "".
std::string TableText(const char* text);

// Draws a text of the string table with the font's current alignment; no font, nothing.
void DrawTableText(FONT* font, int x, int y, const char* text);

// A text in the interface colour with the given alignment; no font, nothing.
void DrawCaption(FONT* font, int alignment, int x, int y, const char* text);

// A volume slider showing trunc(100 x volume) in double (0.57f must show 56) as value and
// percent, the knob where a drag to that value would leave it; a volume outside 0..1 from an
// odd record keeps the knob on the track.
void SetSliderVolume(ZIN::ZSLIDER& slider, float volume);

// The music and sound sliders and the cursor box that the settings and the in-game options
// share: MUSIC_CHANGED, SOUND_CHANGED (a sample plays), CURSOR_TOGGLED, or 0 nothing.
constexpr int MUSIC_CHANGED = 5;
constexpr int SOUND_CHANGED = 6;
constexpr int CURSOR_TOGGLED = 7;
int UpdateSoundControls(ZIN::ZSLIDER_E& music, ZIN::ZSLIDER_E& sound, ZBUTTONCHK& cursor, float& musicVolume,
                        float& soundVolume, uint8_t& gameCursor);

// The look of a tool hint: light text on a dark blue, translucent box with a light rim.
// The interface text colour is a dark blue made for parchment; on this box it could not
// be read, so hints are written in white (4.6:1 against the box even over white).
constexpr uint32_t HINT_TEXT_COLOUR = 0xFFFFFFFF;
constexpr uint32_t HINT_LINE_COLOUR = 0xAAFFFFFF;
constexpr uint32_t HINT_FILL_COLOUR = 0xBB1A4780;
void SetHintColours(BUTTONACT& button);
