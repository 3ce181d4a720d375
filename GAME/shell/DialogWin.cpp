/*
 * Builds and runs the dialog shown after a puzzle is won, reading everything it shows from a
 * WIN_RECORD it owns. The constructor centres the window, places header and OK button, and creates
 * one TROFEI per non-zero trophy word, laid out by PlaceTrophies. Update closes it on OK or Enter
 * and otherwise advances the trophies' hover. Draw paints the figures and time from the record,
 * then the trophies and, last, their tooltips so these lie over everything.
 */
#include "GAME/shell/DialogWin.h"
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include "GAME/players/Trophy.h"
#include "GAME/shell/DialogKit.h"
#include "GAME/tables/Tables.h"
#include "ST/SelectedPack.h"
#include "ST/Font.h"
#include "ST/Game.h"
#include "ST/SharedSprites.h"
#include "ST/Sound.h"
#include "ST/SystemServices.h"

namespace GAME {

namespace {

// Trophy pictures of the words COLLECTOR..SAGE: the base name plus the level; the lord
// has one complete name and comes last.
struct TROPHY_LOOK {
    // Addresses of the string-table variables, dereferenced at use, so the values they hold when
    // the dialog is built are taken.
    const char* const* base;
    const char* const* tooltip;
};
// The order must match words COLLECTOR..SAGE, as the constructor indexes it by the word's offset
// from COLLECTOR.
const TROPHY_LOOK LEVELLED_TROPHIES[] = {
    {&chTrophyCollector, &strTrofeyCollectorHeader},
    {&chTrophyJigsawMaster, &strTrofeyJigsowMasterHeader},
    {&chTrophyEndurence, &strTrofeyEndurenceHeader},
    {&chTrophyMeditation, &strTrofeyMeditationHeader},
    {&chTrophyInconstancy, &strTrofeyInconstancyHeader},
    {&chTrophySage, &strTrofeySageHeader},
};

// Vertical offsets of the first and second trophy row from the window centre.
constexpr float ROW1 = 105.0f, ROW2 = 170.0f;

// Offsets from the centre, in array order, for one to seven trophies.
void PlaceTrophies(std::vector<std::unique_ptr<TROFEI>>& trophies, float cx, float cy) {
    // Row n-1 holds the x offsets for n trophies in the first row; for three: 0, 190, -190, i.e.
    // middle, right, left.
    static const float FIRST_ROW[4][4] = {
        {0.0f}, {95.0f, -95.0f}, {0.0f, 190.0f, -190.0f}, {95.0f, -95.0f, 285.0f, -285.0f}};
    static const float SECOND_ROW[3] = {190.0f, -190.0f, 0.0f};
    const int n = static_cast<int>(trophies.size());
    for (int i = 0; i < n; ++i) {
        float dx, dy;
        if (i < 4) {
            // With seven, the first row takes 95, -95, 285, -285 and the second 190, -190, 0.
            dx = FIRST_ROW[(n < 4 ? n : 4) - 1][i];
            dy = ROW1;
        } else {
            // Five: the fifth alone in the middle; six and seven start at the sides.
            dx = n == 5 ? 0.0f : SECOND_ROW[i - 4];
            dy = ROW2;
        }
        trophies[i]->x = static_cast<float>(static_cast<int>(cx + dx));
        trophies[i]->y = static_cast<float>(static_cast<int>(cy + dy));
    }
}

} // namespace

// The comma operator runs the printf inside the base initializer, so the log line comes before
// ZSPRITE loads the window texture.
ZDIALOGWIN::ZDIALOGWIN(const char* windowTexture, FONT* dialogFont, std::unique_ptr<WIN_RECORD> winRecord)
    : ZSPRITE((std::printf("ZDIALOGWIN::ZDIALOGWIN()\n"), windowTexture)), record(std::move(winRecord)),
      font(dialogFont) {
    // A null record becomes an empty one, so Draw can always dereference it and shows zeros and no
    // trophies.
    if (!record) record = std::make_unique<WIN_RECORD>();
    const WIN_RECORD& words = *record;
    const float cx = static_cast<float>(ZGAMENAME->centerX);
    const float cy = static_cast<float>(ZGAMENAME->centerY);
    const float h = static_cast<float>(texH);
    x = cx;
    y = cy;

    header = std::make_unique<ZSPRITE>(chLevelWinComplit);
    header->SetPivot(ZSPRITE::PIVOT_TOP_CENTRE);
    header->x = static_cast<float>(static_cast<int>(cx));
    // Without trophies the header's top sits a quarter of the window height above centre; with any
    // it moves up to a third, e.g. h 600 gives cy - 150 or cy - 200.
    header->y = static_cast<float>(static_cast<int>(cy - h / 4.0f));

    okButton = std::make_unique<BUTTONACT>(chOkButton, std::function<void()>());
    okButton->x = static_cast<float>(static_cast<int>(cx));
    // OK straddles the window's bottom edge: centre plus half the window height minus a quarter of
    // the button's height.
    okButton->y =
        static_cast<float>(static_cast<int>(cy + h / 2.0f - static_cast<float>(okButton->texH) / 4.0f));

    bool anyTrophy = false;
    // Any non-zero word from COLLECTOR to LORD, LORD included, counts as a trophy.
    for (int w = WIN_RECORD::COLLECTOR; w <= WIN_RECORD::LORD; ++w)
        anyTrophy = anyTrophy || words[w] != 0;
    if (anyTrophy) {
        // Room for the trophy rows below.
        header->SetPivot(ZSPRITE::PIVOT_TOP_CENTRE);
        header->y = static_cast<float>(static_cast<int>(cy - h / 3.0f));
    }

    {
        // The trophies pack, then whatever the caller had selected.
        SELECTED_PACK pack(chTrofeiPack);
        for (int i = 0; i < 6; ++i) {
            // The word is the new level; 0 means this game did not change that trophy, so no
            // picture is made.
            const int level = words[WIN_RECORD::COLLECTOR + i];
            if (level == 0) continue;
            // Null parts become empty: a level 3 trophy with base B and extension E loads B3E.
            const std::string name =
                std::string(*LEVELLED_TROPHIES[i].base ? *LEVELLED_TROPHIES[i].base : "") +
                std::to_string(level) + (chTrophyFileExtemsion ? chTrophyFileExtemsion : "");
            std::printf("%s\n", LogText(name).c_str());
            auto trophy = std::make_unique<TROFEI>(name.c_str(), 1);
            trophy->text = TableText(*LEVELLED_TROPHIES[i].tooltip);
            trophy->font = fontMain;
            trophies.push_back(std::move(trophy));
        }
        // The lord has one picture and is appended last, so with all seven it takes the second
        // row's middle place.
        if (words[WIN_RECORD::LORD] != 0) {
            auto trophy = std::make_unique<TROFEI>(chTrophyLord, 1);
            trophy->text = TableText(strTrofeyLordHeader);
            trophy->font = fontMain;
            trophies.push_back(std::move(trophy));
        }
    }
    PlaceTrophies(trophies, cx, cy);
    // Test-only, as the board's piece places: automated runs hover a trophy through these.
    if (std::getenv("KOLVARO_LOG_PIECES"))
        for (const auto& t : trophies)
            std::printf("trophy at %d %d\n", static_cast<int>(t->x), static_cast<int>(t->y));
    std::printf("ZDIALOGWIN::ZDIALOGWIN()   OK\n");
}

ZDIALOGWIN::~ZDIALOGWIN() {
    std::printf("ZDIALOGWIN::~ZDIALOGWIN()\n");
    // Released explicitly so both log lines frame the destruction.
    okButton.reset();
    header.reset();
    record.reset();
    trophies.clear();
    std::printf("ZDIALOGWIN::~ZDIALOGWIN()  OK\n");
}

int ZDIALOGWIN::Update(int, int) {
    // One close and one click sound, even when OK and Enter come in the same frame.
    if (okButton->Update(0, 0) == 1 || (gInput != nullptr && gInput->KeyPressed(VK_RETURN))) {
        SOUND::Play(sndButtonPress);
        return CANCELLED;
    }
    // Hover advances only while the dialog stays open; the closing frame returns before it.
    const float dt = ZGAMENAME->timer.GetDelta();
    for (auto& trophy : trophies)
        trophy->UpdateHover(dt);
    return NO_ANSWER;
}

int ZDIALOGWIN::Draw(int) {
    const WIN_RECORD& words = *record;
    // blackSplain, when present, is drawn before the window so it lies beneath.
    if (blackSplain != nullptr) blackSplain->Draw(0);
    ZSPRITE::Draw(0);
    header->Draw(0);
    const int hx = static_cast<int>(header->x), hy = static_cast<int>(header->y);
    const uint32_t colour = static_cast<uint32_t>(cfgFontMainColor);
    // Set every frame before any text is drawn, for both fonts.
    for (FONT* f : {fontMain, fontBig})
        if (f != nullptr && f->page) f->page->quad.colour = colour;

    if (fontMain != nullptr) {
        fontMain->alignment = FONT::ALIGN_CENTRE;
        DrawTableText(fontMain, hx - 130, hy + 20, strDialogWinCountPiece);
        fontMain->alignment = FONT::ALIGN_CENTRE;
        DrawTableText(fontMain, hx + 130, hy + 20, strDialogWinScore);
    }
    if (fontBig != nullptr) {
        // The count and its "x" end where the rotation badge begins.
        fontBig->alignment = FONT::ALIGN_RIGHT_MIDDLE;
        // Right-aligned at hx - 110, the x where the badge's left-middle pivot goes, so text and
        // badge meet there.
        fontBig->Printf(hx - 110, hy + 85, "%ix", words[WIN_RECORD::PIECES]);
    }
    // Either badge sprite may be absent, and then none is drawn.
    ZSPRITE* badge = words[WIN_RECORD::ROTATION_ON] != 0 ? rotYesSprite : rotNoSprite;
    if (badge != nullptr) {
        badge->SetSize(badge->texW, badge->texH);
        badge->SetPivot(ZSPRITE::PIVOT_LEFT_MIDDLE);
        badge->x = static_cast<float>(hx - 110);
        badge->y = static_cast<float>(hy + 90);
        badge->Draw(0);
    }
    if (fontBig != nullptr) {
        fontBig->alignment = FONT::ALIGN_CENTRE;
        fontBig->Printf(hx + 130, hy + 85, "%i", words[WIN_RECORD::SCORE]);
    }
    if (fontMain != nullptr) {
        fontMain->alignment = FONT::ALIGN_CENTRE;
        DrawTableText(fontMain, hx, hy + 230, strDialogWinTime);
    }
    if (fontBig != nullptr) {
        fontBig->alignment = FONT::ALIGN_CENTRE;
        // Hours show only when non-zero: 3725 s shows 01:02:05, 125 s shows 02:05.
        if (words[WIN_RECORD::HOURS] != 0)
            fontBig->Printf(hx, hy + 175, "%0*i:%0*i:%0*i", 2, words[WIN_RECORD::HOURS], 2,
                            words[WIN_RECORD::MINUTES], 2, words[WIN_RECORD::SECONDS]);
        else
            fontBig->Printf(hx, hy + 175, "%0*i:%0*i", 2, words[WIN_RECORD::MINUTES], 2,
                            words[WIN_RECORD::SECONDS]);
    }
    okButton->Draw(0);
    if (fontBig != nullptr) {
        fontBig->alignment = FONT::ALIGN_CENTRE;
        DrawTableText(fontBig, static_cast<int>(x), hy - 35, strDialogWinHeader1);
    }
    // All trophies are drawn before any tooltip, so no later trophy covers a tooltip.
    for (auto& trophy : trophies)
        trophy->Draw(0);
    for (auto& trophy : trophies)
        trophy->DrawTooltip();
    return 0;
}

} // namespace GAME
