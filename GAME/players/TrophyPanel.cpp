/*
 * Builds the trophy window: seven TROFEI pictures, each chosen by the player's level for that
 * trophy, laid out in two rows under a header and a back plate, with a magnifier picture and an OK
 * button. The constructor reads the levels once and loads every picture from the trophy pack;
 * Update and Draw never read the profile again. Update steps each trophy's hover fade and closes
 * on OK or Enter. Draw paints all pictures first and then all tooltips.
 */
#include "GAME/players/TrophyPanel.h"
#include <cstdio>
#include "GAME/players/PuzzlePlayerProfile.h"
#include "GAME/tables/ConfigTable.h"
#include "GAME/tables/ResourceTable.h"
#include "GAME/tables/StringTable.h"
#include "ST/SelectedPack.h"
#include "ST/ButtonMap4.h"
#include "ST/Font.h"
#include "ST/Game.h"
#include "ST/Input.h"
#include "ST/SharedSprites.h"
#include "ST/Sound.h"
#include "ST/SystemServices.h"

namespace ZIN {

namespace {

// A null string-table entry becomes "".
const char* Safe(const char* s) {
    return s ? s : "";
}

// Any index not named here, LORD included, gives the Lord picture.
const char* BaseName(int index) {
    switch (index) {
    case TROFEI_PANEL::COLLECTOR:
        return chTrophyCollector;
    case TROFEI_PANEL::JIGSAW_MASTER:
        return chTrophyJigsawMaster;
    case TROFEI_PANEL::ENDURENCE:
        return chTrophyEndurence;
    case TROFEI_PANEL::MEDITATION:
        return chTrophyMeditation;
    case TROFEI_PANEL::INCONSTANCY:
        return chTrophyInconstancy;
    case TROFEI_PANEL::SAGE:
        return chTrophySage;
    default:
        return chTrophyLord;
    }
}

const char* Description(int index) {
    switch (index) {
    case TROFEI_PANEL::COLLECTOR:
        return strTrofeyCollector;
    case TROFEI_PANEL::JIGSAW_MASTER:
        return strTrofeyJigsowMaster;
    case TROFEI_PANEL::ENDURENCE:
        return strTrofeyEndurence;
    case TROFEI_PANEL::MEDITATION:
        return strTrofeyMeditation;
    case TROFEI_PANEL::INCONSTANCY:
        return strTrofeyInconstancy;
    case TROFEI_PANEL::SAGE:
        return strTrofeySage;
    default:
        return strTrofeyLord;
    }
}

// A null profile reads as level 0 for every trophy. index must be below TROPHY_COUNT; the levels
// are listed in the same order the switches above list the trophies.
int Level(const PUZZLE_PLAYER_PROFILE* r, int index) {
    if (!r) return 0;
    const uint8_t levels[TROFEI_PANEL::TROPHY_COUNT] = {
        r->levelCollector,   r->levelJigsawMaster, r->levelEndurence, r->levelMeditation,
        r->levelInconstancy, r->levelSage,         r->levelLord};
    return levels[index];
}

} // namespace

// Level 3 gives base name + "3" + extension. Level 0, meaning not won, shows the level-1 picture,
// which the constructor dims. LORD has one picture at any level.
std::string TROFEI_PANEL::PictureName(int index, int level) {
    if (index == LORD) return Safe(chTrophyLord);
    return std::string(Safe(BaseName(index))) + std::to_string(level == 0 ? 1 : level) +
           Safe(chTrophyFileExtemsion);
}

TROFEI_PANEL::TROFEI_PANEL(FONT* font_, PUZZLE_PLAYER_PROFILE* record_)
    : ZSPRITE(chGuiWindow), record(record_) {
    const int cx = ZGAMENAME->centerX, cy = ZGAMENAME->centerY;
    x = static_cast<float>(cx);
    y = static_cast<float>(cy);
    const float windowH = static_cast<float>(Height());

    back = std::make_unique<ZSPRITE>(chTrophyBack);
    back->x = x;
    back->y = static_cast<float>(static_cast<int>(y - 230.0f));

    okButton = std::make_unique<ZBUTTONMAP4>(chOkButton);
    okButton->x = static_cast<float>(cx);
    // The button's centre is a quarter of its height above the window's bottom edge.
    okButton->y = static_cast<float>(static_cast<int>(static_cast<float>(cy) + windowH / 2.0f -
                                                      static_cast<float>(okButton->Height()) / 4.0f));

    magnifier = std::make_unique<ZSPRITE>(chTrophyMagnifer);
    magnifier->x = static_cast<float>(static_cast<int>(x - 80.0f));
    magnifier->y = static_cast<float>(static_cast<int>(y + windowH / 2.0f - 60.0f));

    font = font_;
    // The pack stays selected for the rest of the constructor, so every TROFEI below loads its
    // picture from it.
    SELECTED_PACK pack(chTrofeiPack);

    for (int i = 0; i < TROPHY_COUNT; ++i) {
        const int level = Level(record, i);
        const std::string name = PictureName(i, level);
        // The picture name of each earned trophy other than Lord is written to standard output.
        if (i != LORD && level != 0) std::printf("%s\n", LogText(name).c_str());
        // The 0 puts every tooltip at the shared place below the screen centre.
        auto trophy = std::make_unique<TROFEI>(name.c_str(), 0);
        if (level == 0) trophy->quad.colour = DIMMED;
        trophy->text = Safe(Description(i));
        // Tooltips use fontMain, not the font passed in.
        trophy->font = fontMain;
        trophies.push_back(std::move(trophy));
    }

    auto place = [&](int index, int px, int py) {
        trophies[index]->x = static_cast<float>(px);
        trophies[index]->y = static_cast<float>(py);
    };
    auto half = [&](int index) { return trophies[index]->texW / 2; };
    // Top row: Collector and Jigsaw Master sit 10 pixels from the centre on either side, with
    // Meditation and Endurence outside them. With 100-pixel pictures the centres are cx-180,
    // cx-60, cx+60 and cx+180, which leaves 20-pixel gaps.
    place(MEDITATION, cx - 30 - 3 * half(MEDITATION), cy - 100);
    place(COLLECTOR, cx - 10 - half(COLLECTOR), cy - 100);
    place(JIGSAW_MASTER, cx + 10 + half(JIGSAW_MASTER), cy - 100);
    place(ENDURENCE, cx + 30 + 3 * half(ENDURENCE), cy - 100);
    // Bottom row: Inconstancy is centred, and Lord and Sage sit one full width plus 10 pixels
    // away. With 100-pixel pictures that is cx-110 and cx+110.
    place(LORD, cx - 10 - trophies[LORD]->texW, cy + 100);
    place(INCONSTANCY, cx, cy + 100);
    place(SAGE, cx + 10 + trophies[SAGE]->texW, cy + 100);
}

TROFEI_PANEL::~TROFEI_PANEL() = default;

int TROFEI_PANEL::Update(int, int) {
    // The frame time from the game timer makes the fade last 0.3 s whatever the frame rate.
    const float dt = ZGAMENAME->timer.GetDelta();
    for (auto& t : trophies)
        t->UpdateHover(dt);
    const bool clicked = okButton->Update(0, 0) == 1;
    // OK and Enter both play the button sound and close the window.
    if (clicked || (gInput && gInput->KeyPressed(VK_RETURN))) {
        SOUND::Play(sndButtonPress);
        return CANCELLED;
    }
    return NO_ANSWER;
}

int TROFEI_PANEL::Draw(int param) {
    if (blackSplain) blackSplain->Draw(0);
    ZSPRITE::Draw(param);
    back->Draw(0);
    magnifier->Draw(0);
    okButton->Draw(0);
    if (fontBig) {
        fontBig->alignment = FONT::ALIGN_CENTRE;
        if (fontBig->page) fontBig->page->quad.colour = static_cast<uint32_t>(cfgFontMainColor);
        fontBig->DrawTextUtf8(static_cast<int>(x), static_cast<int>(y - 255.0f), Safe(strTrofeyBoardHeader));
    }
    for (auto& t : trophies)
        t->Draw(0);
    // Tooltips are drawn after all the pictures, so no neighbouring picture covers one.
    for (auto& t : trophies)
        t->DrawTooltip();
    // The panel's font page is left at scale 1 for whatever draws next.
    if (font && font->page) font->page->SetScale(1.0f, 1.0f);
    // The panel's Draw returns 0, where the score board's returns 1.
    return 0;
}

} // namespace ZIN
