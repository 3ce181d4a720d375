/*
 * Builds the game's shared resources on the loading thread while the loading screen shows
 * progress. It makes the loading font and the loading screen, then the shared sprites and the
 * cursor. It waits for the logos to end, loads each sound of SOUND_LOADS, makes the game fonts,
 * and finally makes the PUZZLE shell. Every creation that the frame code can reach happens under
 * loadingLock, and progress goes to the screen under the same lock. Stopped() is checked between
 * steps, so a closing game ends the routine early; the SELECTED_PACK object leaves no pack
 * selected on every return. The last block switches the game to running and deletes the screen and
 * its font.
 */
#include "GAME/shell/LoadingThread.h"
#include <chrono>
#include <cstdio>
#include <mutex>
#include <thread>
#include "GAME/shell/LoadingScreen.h"
#include "GAME/shell/Puzzle.h"
#include "GAME/tables/ConfigTable.h"
#include "GAME/tables/ResourceTable.h"
#include "ST/SelectedPack.h"
#include "ST/Cursor.h"
#include "ST/Font.h"
#include "ST/Game.h"
#include "ST/PackPasswords.h"
#include "ST/Partic.h"
#include "ST/SharedSprites.h"
#include "ST/Sound.h"
#include "ST/Sprite.h"
#include "ST/SystemServices.h"

namespace {

using LOCK = std::lock_guard<std::recursive_mutex>;

// The engine holds the screen as a plain scene object; only this routine puts one there.
GAME::LOADING_SCREEN* Screen() {
    // Null before SetLoadingScreen and again after the final block deletes the screen, so every
    // use tests it first.
    return static_cast<GAME::LOADING_SCREEN*>(ZGAMENAME->loadingScreen);
}

// The lock keeps this write from racing the screen being set or deleted under the same lock; with
// no screen the value is dropped.
void SetProgress(int value) {
    LOCK lock(loadingLock);
    if (Screen()) Screen()->progress = value;
}

// A null font is skipped. The colour is applied by tinting the font's page quad, and only when the
// font has a page.
void SetupFont(FONT* font, int spacing, uint32_t colour) {
    if (!font) return;
    font->spacing = spacing;
    if (font->page) font->page->quad.colour = colour;
}

// The game is closing: the thread ends at its next step, before its next creation.
bool Stopped() {
    return ZGAMENAME->LoadingStopped();
}

// The polling step of the logo wait, and the pause that keeps 99 on screen before 100.
void Sleep100() {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
}

// The kind chooses the loader, since both music kinds go through LoadMusic, and the flags that
// LoadingThread's switch sets after the load.
enum class SOUND_KIND {
    EFFECT,        // played once per event
    OVERLAPPING,   // may sound again over itself
    MUSIC,         // a looped track, silent until the player's music volume is set
    MUSIC_PLAYING, // the same, started at once: the menus' track
};

// One sound of the game: where it goes, the resource name it is read under, its file
// as the missing-sound line names it, and the loading bar's value once it is in (0: unchanged).
struct SOUND_LOAD {
    // Address of the global sound pointer that receives the result, including null when the load
    // fails.
    SOUND** slot;
    // Points at the resource-name entry and is read only at load time. Addresses of globals are
    // constant expressions but their values are not, which is what lets the table be constexpr.
    const char* const* name;
    const char* file;
    int progressAfter;
    SOUND_KIND kind;
};

// Loaded top to bottom. The nonzero progress values rise 38, 42, 54, 66, 79, 93, so the bar only
// moves forward between the 21 set before the loop and the 99 set before the shell.
constexpr SOUND_LOAD SOUND_LOADS[] = {
    {&sndGame01, &chSndGame01, "game_01", 38, SOUND_KIND::MUSIC_PLAYING},
    {&sndButtonDisabled, &chSndButtonDisabled, "button_disabled", 0, SOUND_KIND::EFFECT},
    {&sndButtonOver, &chSndButtonOver, "button_over", 0, SOUND_KIND::EFFECT},
    {&sndButtonPlayPress, &chSndButtonPlayPress, "button_play_press", 0, SOUND_KIND::EFFECT},
    {&sndButtonPress, &chSndButtonPress, "button_press", 0, SOUND_KIND::EFFECT},
    {&sndClosePocket, &chSndClosePocket, "close_pocket", 42, SOUND_KIND::EFFECT},
    {&sndElementArrive, &chSndElementArrive, "element_arrive", 0, SOUND_KIND::EFFECT},
    {&sndElementConnectionHigh, &chSndElementConnectionHigh, "element_connection_high", 0,
     SOUND_KIND::EFFECT},
    {&sndElementConnectionMed, &chSndElementConnectionMed, "element_connection_med", 0, SOUND_KIND::EFFECT},
    {&sndElementConnectionLow, &chSndElementConnectionLow, "element_connection_low", 0, SOUND_KIND::EFFECT},
    {&sndElementPickup, &chSndElementPickup, "element_pickup", 54, SOUND_KIND::EFFECT},
    {&sndElementPut, &chSndElementPut, "element_put", 0, SOUND_KIND::EFFECT},
    {&sndElementRotation, &chSndElementRotation, "element_rotation", 0, SOUND_KIND::EFFECT},
    {&sndElementRotationWrong, &chSndElementRotationWrong, "element_rotation_wrong", 0, SOUND_KIND::EFFECT},
    {&sndGame02, &chSndGame02, "game_02", 66, SOUND_KIND::MUSIC},
    {&sndGroupsArrive, &chSndGroupsArrive, "groups_arrive", 0, SOUND_KIND::EFFECT},
    {&sndGuiClick, &chSndGuiClick, "gui_click", 0, SOUND_KIND::EFFECT},
    {&sndLevelWin, &chSndLevelWin, "level_win", 0, SOUND_KIND::EFFECT},
    {&sndPuzzleOver, &chSndPuzzleOver, "puzzle_over", 0, SOUND_KIND::EFFECT},
    {&sndPuzzleSelection, &chSndPuzzleSelection, "puzzle_selection", 79, SOUND_KIND::OVERLAPPING},
    {&sndToolsHint, &chSndToolsHint, "tools_hint", 0, SOUND_KIND::EFFECT},
    {&sndToolsSort, &chSndToolsSort, "tools_sort", 0, SOUND_KIND::EFFECT},
    {&sndUsePocket, &chSndUsePocket, "use_pocket", 0, SOUND_KIND::EFFECT},
    {&sndWindowClose, &chSndWindowClose, "window_close", 0, SOUND_KIND::EFFECT},
    {&sndWindowOpen, &chSndWindowOpen, "window_open", 0, SOUND_KIND::EFFECT},
    {&sndToolsOn, &chSndToolsOn, "tools_on", 0, SOUND_KIND::EFFECT},
    {&sndToolsOff, &chSndToolsOff, "tools_off", 93, SOUND_KIND::EFFECT},
};

} // namespace

// Once closing has begun this returns null without asking the game, so the rest of the table
// stores nulls and the loop runs out quickly. The log line names the file, not the resource.
SOUND* LoadGameSound(const char* name, const char* file, bool music) {
    if (Stopped()) return nullptr;
    SOUND* s = music ? ZGAMENAME->LoadMusic(name) : ZGAMENAME->LoadSound(name);
    if (!s) std::printf("DATA/music/%s.ogg not load\n", file);
    return s;
}

void LoadingThread() {
    ZIN::ST_GAME* game = ZGAMENAME;
    std::printf("Initialising game\n");

    // Every way out, an early one when the game closes during loading too, leaves no
    // pack selected.
    SELECTED_PACK pack(chFontsPack);
    {
        // Published under the lock because the loading screen draws with this font.
        LOCK lock(loadingLock);
        fontLoading = new FONT(chFontLoading);
    }
    SetupFont(fontLoading, iFontLoadingSpace, 0xFFFFFFFF);
    // The pack is cleared before the screen is made, since its logos come from the working folder.
    pack.Select(nullptr, nullptr);
    if (Stopped()) return;

    std::printf("loading = new GAME::LOADING_SCREEN;\n");
    {
        LOCK lock(loadingLock);
        // Created, handed to the game and given its first value inside one lock, so anyone reading
        // under the lock sees the screen already at 5.
        auto* loading = new GAME::LOADING_SCREEN();
        std::printf("ZGAMENAME->SetLoadingScreen(loading);\n");
        game->SetLoadingScreen(loading);
        loading->progress = 5;
    }

    if (Stopped()) return;
    std::printf("shadowSplain=new ZSPRITE(chQShadow);\n");
    // The menu pack stays selected for the shadow, the white plane, the cursor and both rotation
    // sprites, until the deselect that follows them.
    pack.Select(chMenuPack);
    ZINTEX lTex = nullptr;
    {
        LOCK lock(loadingLock);
        shadowSplain = new ZSPRITE(chQShadow);
        std::printf("whiteSplain=new ZSPRITE(chWhitePlain);\n");
        whiteSplain = new ZSPRITE(chWhitePlain);
        std::printf("ZINTEX lTex = ZINNAME->TextureCreate(8,8);\n");
        // The texture is created under the lock, but filled and wrapped into lTexSprite
        // afterwards.
        lTex = game->render.TextureCreate(8, 8);
    }
    TextureFill(0xBBFFFFFF, lTex);
    whiteSplain->SetScale(1.1f, 1.1f);

    {
        LOCK lock(loadingLock);
        cursors[0] = new ZMOUSEB(chCursor);
    }
    cursors[0]->SetPivot(ZSPRITE::PIVOT_TOP_LEFT);

    {
        LOCK lock(loadingLock);
        if (Screen()) Screen()->progress = 12;
        std::printf("new ZSPRITE(chROT_YES);\n");
        rotYesSprite = new ZSPRITE(chROT_YES);
        std::printf("new ZSPRITE(chROT_NO);\n");
        rotNoSprite = new ZSPRITE(chROT_NO);
        std::printf("new ZSPRITE(lTex);\n");
        lTexSprite = new ZSPRITE(lTex);
    }
    pack.Select(nullptr, nullptr);

    // Polls every 100 ms until the screen's logo time drops below zero. A missing screen also ends
    // the wait, and a closing game returns instead.
    for (;;) {
        if (Stopped()) return;
        {
            LOCK lock(loadingLock);
            if (!Screen() || Screen()->seconds < 0.0f) break;
        }
        Sleep100();
    }
    SetProgress(21);

    std::printf("Sound ini...\n");
    pack.Select(chMusicPack, SoundPackPassword());
    for (const SOUND_LOAD& row : SOUND_LOADS) {
        // Both music kinds stream through LoadMusic; EFFECT and OVERLAPPING rows go through
        // LoadSound.
        const bool music = row.kind == SOUND_KIND::MUSIC || row.kind == SOUND_KIND::MUSIC_PLAYING;
        SOUND* s = LoadGameSound(*row.name, row.file, music);
        *row.slot = s;
        switch (row.kind) {
        case SOUND_KIND::EFFECT:
            break;
        case SOUND_KIND::OVERLAPPING:
            SOUND::SetMulti(s, true);
            break;
        // Music always starts at volume 0, and the PUZZLE constructor later sets the player's
        // music volume on both tracks. Only game_01 is started, so it is already running silently
        // when its volume comes up.
        case SOUND_KIND::MUSIC_PLAYING:
        case SOUND_KIND::MUSIC:
            SOUND::SetLoop(s, true);
            SOUND::SetMulti(s, false);
            SOUND::SetVolume(s, 0.0f);
            if (row.kind == SOUND_KIND::MUSIC_PLAYING) SOUND::Play(s);
            break;
        }
        // Zero leaves the bar alone. For example, game_01 sets 38, and the effects after it keep
        // 38 until close_pocket sets 42.
        if (row.progressAfter) SetProgress(row.progressAfter);
    }
    // Needed after the loop because LoadGameSound returns null rather than ending the routine.
    if (Stopped()) return;

    pack.Select(chFontsPack);
    {
        LOCK lock(loadingLock);
        fontMain = new FONT(chFont);
        fontBig = new FONT(chBigFont);
        fontExpense = new FONT(chFontExpense);
    }
    // The main and big fonts take the configured colour; the expense font gets the same tint as
    // the loading font.
    SetupFont(fontMain, iFontSpace, static_cast<uint32_t>(cfgFontMainColor));
    SetupFont(fontBig, iBigFontSpace, static_cast<uint32_t>(cfgFontMainColor));
    SetupFont(fontExpense, iFontExpenseSpace, 0xFFFFFFFF);
    pack.Select(nullptr, nullptr);
    if (Stopped()) return;

    {
        LOCK lock(loadingLock);
        if (Screen()) Screen()->progress = 99;
        // Made last, under the lock, because its constructor uses the fonts, sounds and sprites
        // made above and applies the player's volumes to the sounds.
        puzzle = new GAME::PUZZLE();
    }
    // The bar's last step stays on the screen a moment before the menu replaces it.
    Sleep100();
    SetProgress(100);

    // The particle globals stay null here, and UpdateCallback skips them while they are null.
    particHint = nullptr;
    particJoin = nullptr;
    particTrail = nullptr;

    {
        LOCK lock(loadingLock);
        // A 1×1 texture that PUZZLE::Reset stretches to the whole screen through blackSplain.
        ZINTEX black = game->render.TextureCreate(1, 1);
        blackSplain = new ZSPRITE(black);
        TextureFill(static_cast<uint32_t>(cfgBlackTransluvent), black);
        // The state turns to running in the same locked block that deletes the screen. Under the
        // lock, no one sees a running game that still has a loading screen.
        game->state = ZIN::ST_GAME::STATE_RUNNING;
        delete game->loadingScreen;
        game->loadingScreen = nullptr;
        // Only the loading screen writes with it, and it never comes back: its page, as large
        // as the big font's, would stay resident for the whole game.
        delete fontLoading;
        fontLoading = nullptr;
    }
    std::printf("Init Complete\n");
}
