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
    return static_cast<GAME::LOADING_SCREEN*>(ZGAMENAME->loadingScreen);
}

void SetProgress(int value) {
    LOCK lock(loadingLock);
    if (Screen()) Screen()->progress = value;
}

void SetupFont(FONT* font, int spacing, uint32_t colour) {
    if (!font) return;
    font->spacing = spacing;
    if (font->page) font->page->quad.colour = colour;
}

// The game is closing: the thread ends at its next step, before its next creation.
bool Stopped() {
    return ZGAMENAME->LoadingStopped();
}

void Sleep100() {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
}

} // namespace

SOUND* LoadGameSound(const char* name, const char* missingText) {
    if (Stopped()) return nullptr;
    SOUND* s = ZGAMENAME->LoadSound(name);
    if (!s) std::printf("%s\n", missingText);
    return s;
}

void LoadingThread() {
    ZIN::ST_GAME* game = ZGAMENAME;
    std::printf("Initialising game\n");

    // Every way out, an early one when the game closes during loading too, leaves no
    // pack selected.
    SELECTED_PACK pack(chFontsPack);
    {
        LOCK lock(loadingLock);
        fontLoading = new FONT(chFontLoading);
    }
    SetupFont(fontLoading, iFontLoadingSpace, 0xFFFFFFFF);
    pack.Select(nullptr, nullptr);
    if (Stopped()) return;

    std::printf("loading = new GAME::LOADING_SCREEN;\n");
    {
        LOCK lock(loadingLock);
        auto* loading = new GAME::LOADING_SCREEN();
        std::printf("ZGAMENAME->SetLoadingScreen(loading);\n");
        game->SetLoadingScreen(loading);
        loading->progress = 5;
    }

    if (Stopped()) return;
    std::printf("shadowSplain=new ZSPRITE(chQShadow);\n");
    pack.Select(chMenuPack);
    ZINTEX lTex = nullptr;
    {
        LOCK lock(loadingLock);
        shadowSplain = new ZSPRITE(chQShadow);
        std::printf("whiteSplain=new ZSPRITE(chWhitePlain);\n");
        whiteSplain = new ZSPRITE(chWhitePlain);
        std::printf("ZINTEX lTex = ZINNAME->TextureCreate(8,8);\n");
        lTex = game->render.TextureCreate(8, 8);
    }
    TextureFill(0xBBFFFFFF, lTex);
    whiteSplain->SetScale(1.1f, 1.1f);

    {
        LOCK lock(loadingLock);
        cursors[0] = new ZMOUSEB(chCursor);
    }
    cursors[0]->SetPivot(1);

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
    sndGame01 = LoadGameSound(chSndGame01, "DATA/music/game_01.ogg not load");
    SOUND::SetLoop(sndGame01, true);
    SOUND::SetMulti(sndGame01, false);
    SOUND::SetVolume(sndGame01, 0.0f);
    SOUND::Play(sndGame01);
    SetProgress(38);
    sndButtonDisabled = LoadGameSound(chSndButtonDisabled, "DATA/music/button_disabled.ogg not load");
    sndButtonOver = LoadGameSound(chSndButtonOver, "DATA/music/button_over.ogg not load");
    sndButtonPlayPress = LoadGameSound(chSndButtonPlayPress, "DATA/music/button_play_press.ogg not load");
    sndButtonPress = LoadGameSound(chSndButtonPress, "DATA/music/button_press.ogg not load");
    sndClosePocket = game->LoadSound(chSndClosePocket);
    SetProgress(42);
    if (!sndClosePocket) std::printf("DATA/music/close_pocket.ogg not load\n");
    sndElementArrive = LoadGameSound(chSndElementArrive, "DATA/music/element_arrive.ogg not load");
    sndElementConnectionHigh =
        LoadGameSound(chSndElementConnectionHigh, "DATA/music/element_connection_high.ogg not load");
    sndElementConnectionMed =
        LoadGameSound(chSndElementConnectionMed, "DATA/music/element_connection_med.ogg not load");
    sndElementConnectionLow =
        LoadGameSound(chSndElementConnectionLow, "DATA/music/element_connection_low.ogg not load");
    sndElementPickup = LoadGameSound(chSndElementPickup, "DATA/music/element_pickup.ogg not load");
    SetProgress(54);
    sndElementPut = LoadGameSound(chSndElementPut, "DATA/music/element_put.ogg not load");
    sndElementRotation = LoadGameSound(chSndElementRotation, "DATA/music/element_rotation.ogg not load");
    sndElementRotationWrong =
        LoadGameSound(chSndElementRotationWrong, "DATA/music/element_rotation_wrong.ogg not load");
    sndGame02 = LoadGameSound(chSndGame02, "DATA/music/game_02.ogg not load");
    SOUND::SetLoop(sndGame02, true);
    SOUND::SetMulti(sndGame02, false);
    SOUND::SetVolume(sndGame02, 0.0f);
    SetProgress(66);
    sndGroupsArrive = LoadGameSound(chSndGroupsArrive, "DATA/music/groups_arrive.ogg not load");
    sndGuiClick = LoadGameSound(chSndGuiClick, "DATA/music/gui_click.ogg not load");
    sndLevelWin = LoadGameSound(chSndLevelWin, "DATA/music/level_win.ogg not load");
    sndPuzzleOver = LoadGameSound(chSndPuzzleOver, "DATA/music/puzzle_over.ogg not load");
    sndPuzzleSelection = LoadGameSound(chSndPuzzleSelection, "DATA/music/puzzle_selection.ogg not load");
    SetProgress(79);
    SOUND::SetMulti(sndPuzzleSelection, true);
    sndToolsHint = LoadGameSound(chSndToolsHint, "DATA/music/tools_hint.ogg not load");
    sndToolsSort = LoadGameSound(chSndToolsSort, "DATA/music/tools_sort.ogg not load");
    sndUsePocket = LoadGameSound(chSndUsePocket, "DATA/music/use_pocket.ogg not load");
    sndWindowClose = LoadGameSound(chSndWindowClose, "DATA/music/window_close.ogg not load");
    sndWindowOpen = LoadGameSound(chSndWindowOpen, "DATA/music/window_open.ogg not load");
    sndToolsOn = LoadGameSound(chSndToolsOn, "DATA/music/tools_on.ogg not load");
    sndToolsOff = LoadGameSound(chSndToolsOff, "DATA/music/tools_off.ogg not load");
    SetProgress(93);
    if (Stopped()) return;

    pack.Select(chFontsPack);
    {
        LOCK lock(loadingLock);
        fontMain = new FONT(chFont);
        fontBig = new FONT(chBigFont);
        fontExpense = new FONT(chFontExpense);
    }
    SetupFont(fontMain, iFontSpace, static_cast<uint32_t>(cfgFontMainColor));
    SetupFont(fontBig, iBigFontSpace, static_cast<uint32_t>(cfgFontMainColor));
    SetupFont(fontExpense, iFontExpenseSpace, 0xFFFFFFFF);
    pack.Select(nullptr, nullptr);
    if (Stopped()) return;

    {
        LOCK lock(loadingLock);
        if (Screen()) Screen()->progress = 99;
        puzzle = new GAME::PUZZLE();
    }
    Sleep100();
    SetProgress(100);

    particHint = nullptr;
    particJoin = nullptr;
    particTrail = nullptr;

    {
        LOCK lock(loadingLock);
        ZINTEX black = game->render.TextureCreate(1, 1);
        blackSplain = new ZSPRITE(black);
        TextureFill(static_cast<uint32_t>(cfgBlackTransluvent), black);
        game->state = 0;
        delete game->loadingScreen;
        game->loadingScreen = nullptr;
    }
    std::printf("Init Complete\n");
}
