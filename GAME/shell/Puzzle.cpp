/*
 * Implements the game shell PUZZLE and the engine callbacks that drive it. The constructor runs
 * last on the loading thread and builds the profile, menu sprites and buttons, book pages, saves
 * and particles, each group with its pack selected. Reset lays everything out for the current
 * screen size. ApplyPrefences switches video mode, cursor and volumes, then calls Reset. Draw
 * paints the play scene only when its scene key changed, and DrawInterface paints the menu, the
 * options screen or the play overlays, then the cursor particles. The free callbacks at the end
 * forward each engine event to the global puzzle and cursor, and do nothing while those are null.
 */
#include "GAME/shell/Puzzle.h"
#include <cmath>
#include <cstdio>
#include "GAME/board/PuzzlePiecesSystem.h"
#include "GAME/players/LiderBoard.h"
#include "GAME/players/Profile.h"
#include "GAME/players/ProfileManager.h"
#include "GAME/players/ScoreBoard.h"
#include "GAME/players/TrophyPanel.h"
#include "GAME/shell/Book.h"
#include "GAME/shell/DialogKit.h"
#include "GAME/shell/FaqScreen.h"
#include "GAME/shell/FramesList.h"
#include "GAME/shell/PlayPanel.h"
#include "GAME/shell/PuzzleMenu.h"
#include "GAME/shell/PuzzleNotice.h"
#include "GAME/shell/PuzzleOptionsGame.h"
#include "GAME/shell/PuzzleQuest.h"
#include "GAME/shell/PuzzleSettings.h"
#include "GAME/shell/PzlOptions.h"
#include "GAME/shell/SavePanel.h"
#include "GAME/tables/ConfigTable.h"
#include "GAME/tables/ResourceTable.h"
#include "GAME/tables/StringTable.h"
#include "ST/SelectedPack.h"
#include "ST/Button.h"
#include "ST/ButtonMap4.h"
#include "ST/Cursor.h"
#include "ST/Font.h"
#include "ST/Game.h"
#include "ST/Partic.h"
#include "ST/SharedSprites.h"
#include "ST/Sound.h"
#include "ST/SystemServices.h"

// Set by the loading thread when it makes the shell; the destructor clears it only if it still
// points at that object.
GAME::PUZZLE* puzzle = nullptr;

namespace GAME {

// Zero until the first SettingsOff of the run, which applies the preferences and checks the data
// folders once.
uint8_t firstSettingsOff = 0;

namespace {

// A null hint becomes an empty one. The click may be empty, as for the settings, scores, top and
// trophies buttons.
std::unique_ptr<BUTTONACT> MakeButton(const char* texture, const char* hint, std::function<void()> click) {
    auto b = std::make_unique<BUTTONACT>(texture, std::move(click));
    b->hintText = hint ? hint : "";
    b->hintFont = fontMain;
    return b;
}

// Button actions reach the shell through the global, so they do nothing once it is cleared.
void OnPlayButton() {
    if (puzzle) puzzle->StartNow();
}

void OnChangeButton() {
    if (puzzle) puzzle->SetPzlOpt();
}

void OnExitButton() {
    SOUND::Play(sndButtonPress);
    if (puzzle) puzzle->ShowQuitQuest();
}

// Corner decorations shrink by whole percents on screens less than twice their height.
void ScaleCorner(ZSPRITE* s, int screenHeight) {
    // Integer math truncates to whole percents. A 400 px corner on a 600 px screen gives
    // 300·100/400 = 75, a scale of 0.75; on a 900 px screen 450 ≥ 400 keeps 1.0. A zero height
    // keeps 1.0 and avoids a division by zero.
    const int h = s->Height();
    float scale = 1.0f;
    if (h > 0 && screenHeight / 2 < h) scale = static_cast<float>((screenHeight / 2) * 100 / h) / 100.0f;
    s->SetScale(scale, scale);
}

} // namespace

// Has no texture, draws nothing and answers CONFIRMED to every Update.
PUZZLE_FAKE::PUZZLE_FAKE() : ZSPRITE(static_cast<ZINTEX>(nullptr)) {}

int PUZZLE_FAKE::Update(int, int) {
    return CONFIRMED;
}

int PUZZLE_FAKE::Draw(int) {
    return 0;
}

PUZZLE::PUZZLE() {
    ZIN::ST_GAME* game = ZGAMENAME;
    RENDER* render = &game->render;
    {
        SELECTED_PACK pack(chMenuPack);
        std::printf("PUZZLE()\n");
        // The profile comes first because the volumes below, and several later steps, read its
        // settings.
        profile = std::make_unique<PROFILE>(fontBig);
        PUZZLE_PLAYER_PROFILE* r = profile->GetSettings();
        // Acts on sounds the loading thread made earlier; game_01 is already playing at 0, so its
        // music becomes audible here.
        SetEffectsVolume(r->soundVolume);
        SetMusicVolume(r->musicVolume);
        page = BOOK_FIRST_CATEGORY;
        savesExist = 0;
        screenWidth = render->GetWidth();
        screenHeight = render->GetHeight();

        changePlayerSprite = std::make_unique<ZSPRITE>(chChangePlayer);
        upPanel = std::make_unique<ZBUTTON>(chUpPanel);
        menuPanel = std::make_unique<ZSPRITE>(chMenuPanel);
        menuPanel->ClampUV();
        settingsButton = MakeButton(chButtonSettings, strDownPanelkaOptions, nullptr);
        scoresButton = MakeButton(chButtonCompleat, strDownPanelkaScore, nullptr);
        playButton = MakeButton(chButtonPlay, strDownPanelkaPlay, OnPlayButton);
        changeButton = MakeButton(chButtonCut, strDownPanelkaChange, OnChangeButton);
        exitButton = MakeButton(chButtonExit, strDownPanelkaExit, OnExitButton);
        topButton = MakeButton(chButtonTop, strDownPanelkaTop, nullptr);
        trophiesButton = MakeButton(chButtonTrophy, strDownPanelkaTrofy, nullptr);
        for (BUTTONACT* b : {settingsButton.get(), scoresButton.get(), playButton.get(), changeButton.get(),
                             exitButton.get(), topButton.get(), trophiesButton.get()})
            SetHintColours(*b);
    }

    // The menu is owned by the shell, so the captured this outlives every call of the callback.
    menu = std::make_unique<PUZZLE_MENU>([this](int n) { SelectCategory(n); });

    {
        SELECTED_PACK pack(chMenuPack);
        linoleum = std::make_unique<ZSPRITE>(chLinoleum);
        // Twice the centre in each axis, centred on it, so the linoleum covers the whole screen.
        linoleum->SetSize(2 * game->centerX, 2 * game->centerY);
        linoleum->SetPivot(ZSPRITE::PIVOT_CENTRE);
        linoleum->UpdateUV();
        linoleum->x = static_cast<float>(game->centerX);
        linoleum->y = static_cast<float>(game->centerY);
        sideBorder = std::make_unique<ZSPRITE>(chBorder);
        sideBorder->SetPivotXY(0, 0);
        sideBorder->SetScale(0.5f, 2.1f);
        // Only the left half of the border texture is used, at half width and 2.1 times its
        // height.
        sideBorder->SetUV(0.0f, 0.0f, 0.5f, 1.0f);
    }

    // The books must exist before SelectCategory, which uses the menu and the change button made
    // above.
    LoadFramesList();
    SelectCategory(BOOK_FIRST_CATEGORY);
    // The play-only parts start empty because the shell opens on the menu screen.
    board.reset();
    options.reset();
    state = SCREEN_MENU;
    // Fills savesExist, which the line below logs; the SelectCategory above ran while it was still
    // 0.
    LoadSaves();
    std::printf("Saves = %d\n", savesExist);
    playPanel.reset();
    settingsSlot.reset();

    {
        SELECTED_PACK pack(chEffectsPack);
        // Both particle systems come from the effects pack; the pack then switches to the menu
        // pack for the two corner pictures.
        cursorTrail = std::make_unique<ZIN::PARTIC>(chParticleSnow, 0, 40);
        cursorTrail->SetPreset(0);
        clickBurst = std::make_unique<ZIN::PARTIC>(chParticleBlow, 0, 0);
        clickBurst->SetPreset(2);
        clickBurst->particleTemplate.life = 1.0f;

        pack.Select(chMenuPack);
        pencils = std::make_unique<ZSPRITE>(chPencils);
        pencils->SetPivot(ZSPRITE::PIVOT_BOTTOM_LEFT);
        flashDrive = std::make_unique<ZSPRITE>(chUSBFlashDrive);
        flashDrive->SetPivot(ZSPRITE::PIVOT_BOTTOM_RIGHT);
    }

    pictureFolder = "DATA/puzzles/";
    resolutionCode = 480000;
    std::printf("FAKE_____FAKE\n");
    // The settings slot is occupied from the start; SettingsOff empties it.
    settingsSlot = std::make_unique<PUZZLE_FAKE>();
    cursorTrail->Burst();
    std::printf("===============Puzzle init ok!===========\n");
}

PUZZLE::~PUZZLE() {
    // The board first: its destructor switches the music and reads the shared sprites.
    board.reset();
    // The global is cleared only if it still names this object.
    if (puzzle == this) puzzle = nullptr;
}

int PUZZLE::Draw(int) {
    // Only the play screen has a scene pass. When KeepScene accepts the key built from the current
    // state, nothing is repainted.
    if (state != SCREEN_PLAY) return 0;
    sceneKey.Clear();
    DescribeScene(sceneKey);
    if (ZGAMENAME->render.KeepScene(sceneKey)) return 0;
    linoleum->Draw(0);
    DrawSideBorders();
    if (board) {
        board->Draw(0);
        // The clock gets the number of the frame being drawn, one past framesDrawn, for the first
        // frame that shows the pieces in play.
        if (board->state == PUZZLE_PIECES_SYSTEM::STATE_PLAY)
            startClock.PiecesDrawn(ZGAMENAME->framesDrawn + 1);
    }
    if (playPanel) playPanel->Draw(0);
    return 0;
}

// The board and panel addresses go in too, so a board or panel appearing or disappearing changes
// the key even when the rest matches.
void PUZZLE::DescribeScene(SCENE_KEY& key) {
    key.Add(screenWidth);
    key.Add(screenHeight);
    key.Add(*linoleum);
    key.Add(*sideBorder);
    key.Add(static_cast<const void*>(board.get()));
    if (board) board->DescribeScene(key);
    key.Add(static_cast<const void*>(playPanel.get()));
    if (playPanel) playPanel->DescribeScene(key);
}

void PUZZLE::DrawSideBorders() {
    const float sx = sideBorder->scaleX, sy = sideBorder->scaleY;
    // A quarter turn (−π/2 rad). One strip is drawn four times: twice upright and twice turned,
    // with the top-left pivot for the first pair and the top-right pivot for the second.
    const float quarter = -1.5707964f;
    sideBorder->SetPivot(ZSPRITE::PIVOT_TOP_LEFT);
    sideBorder->DrawEx(0.0f, 0.0f, sx, sy, 0.0f, sideBorder->pivotX, sideBorder->pivotY);
    sideBorder->DrawEx(0.0f, static_cast<float>(screenHeight), sx, sy, quarter, sideBorder->pivotX,
                       sideBorder->pivotY);
    sideBorder->SetPivot(ZSPRITE::PIVOT_TOP_RIGHT);
    sideBorder->DrawEx(static_cast<float>(screenWidth), 0.0f, sx, sy, 0.0f, sideBorder->pivotX,
                       sideBorder->pivotY);
    sideBorder->DrawEx(0.0f, 0.0f, sx, sy, quarter, sideBorder->pivotX, sideBorder->pivotY);
}

void PUZZLE::DrawInterface() {
    RENDER* render = &ZGAMENAME->render;
    if (state == SCREEN_PLAY) {
        // The false overlay pass goes under the panel hints and the magnifier, and the true pass
        // goes above them.
        DrawOverlays(false);
        if (playPanel) playPanel->DrawHints();
        if (board) board->DrawMagnifier();
        DrawOverlays(true);
    } else if (state == SCREEN_OPTIONS && options) {
        linoleum->Draw(0);
        if (board) {
            // Distortion goes in as a whole percent (0.35 → 35) with the piece count rows × cols;
            // without a board both are 0.
            options->Draw(static_cast<int>(100.0f * board->distortion), board->rows * board->cols);
            board->Draw(0);
        } else {
            options->Draw(0, 0);
        }
        DrawSideBorders();
    } else if (state == SCREEN_MENU) {
        linoleum->Draw(0);
        // Smoothing is on only for the two corner pictures.
        render->SetSmoothing(true);
        pencils->Draw(0);
        flashDrive->Draw(0);
        render->SetSmoothing(false);
        DrawSideBorders();
        menuPanel->Draw(0);
        upPanel->Draw(0);
        changePlayerSprite->Draw(0);
        if (fontMain) {
            fontMain->alignment = FONT::ALIGN_LEFT_MIDDLE;
            fontMain->Printf(static_cast<int>(changePlayerSprite->x - 43.0f),
                             static_cast<int>(changePlayerSprite->y + 9.0f), "%s", strChangePlayer);
        }
        profile->DrawName(ZGAMENAME->centerX, static_cast<int>(0.4f * static_cast<float>(upPanel->Height())));
        menu->Draw();
        if (FRAMES_LIST* book = PageBook()) book->Draw();
        if (page == BOOK_SAVES_PAGE && savePanel) savePanel->Draw();
        menu->DrawCaptions();
        // Every button is drawn before any hint, so no button covers another button's hint.
        BUTTONACT* order[] = {settingsButton.get(), scoresButton.get(), changeButton.get(),
                              exitButton.get(),     playButton.get(),   trophiesButton.get(),
                              topButton.get()};
        for (BUTTONACT* b : order)
            b->Draw(0);
        for (BUTTONACT* b : order)
            b->DrawHint();
        profile->DrawManager();
        DrawOverlays(false);
        DrawOverlays(true);
    }
    cursorTrail->Draw(0);
    clickBurst->Draw(0);
}

FRAMES_LIST* PUZZLE::PageBook() {
    // Tabs are offered whatever pzls.xml holds: a page without a category shows nothing.
    if (page < BOOK_FIRST_CATEGORY || page > BOOK_LAST_CATEGORY || page > static_cast<int>(books.size()))
        return nullptr;
    return books[page - 1].get();
}

// The code is stored as resolutionCode, which SetLowResFolder logs.
void PUZZLE::Reset(int code) {
    RENDER* render = &ZGAMENAME->render;
    const int w = render->GetWidth(), h = render->GetHeight();
    if (blackSplain) {
        blackSplain->SetSize(w, h);
        blackSplain->SetPivot(ZSPRITE::PIVOT_CENTRE);
        blackSplain->x = static_cast<float>(ZGAMENAME->centerX);
        blackSplain->y = static_cast<float>(ZGAMENAME->centerY);
    }
    std::printf("Reset puzzle\n");
    screenWidth = w;
    screenHeight = h;
    resolutionCode = code;
    std::printf("Reset panels\n");
    sideBorder->SetSize(sideBorder->Width(), screenWidth);
    upPanel->x = static_cast<float>(screenWidth / 2);
    upPanel->y = static_cast<float>(upPanel->Height() / 2);
    changePlayerSprite->x = static_cast<float>(static_cast<int>(upPanel->x + 360.0f));
    changePlayerSprite->y = static_cast<float>(static_cast<int>(upPanel->y + 50.0f));
    std::printf("Reset buttons\n");
    const int m = menuPanel->Height() / 2;
    // Spacing is k = 0.8 × a quarter of the play button's width. A 200 px button gives s = 50 and
    // k = 40, so the factors −3.2 … 3.2 place buttons from 128 px left to 128 px right of the
    // centre, all on the bottom panel's middle line.
    const int s = static_cast<int>(0.25 * playButton->Width());
    const int k = static_cast<int>(0.8 * s);
    menuPanel->x = static_cast<float>(screenWidth / 2);
    menuPanel->y = static_cast<float>(screenHeight - m);
    const struct {
        BUTTONACT* button;
        double f;
    } row[] = {{trophiesButton.get(), -3.2}, {topButton.get(), -2.2},   {scoresButton.get(), -1.2},
               {playButton.get(), 0.0},      {changeButton.get(), 1.2}, {settingsButton.get(), 2.2},
               {exitButton.get(), 3.2}};
    for (const auto& b : row) {
        b.button->x = static_cast<float>(static_cast<int>(screenWidth / 2 + b.f * k));
        b.button->y = static_cast<float>(screenHeight - m);
    }
    std::printf("Reset backs\n");
    std::printf("dificult...\n");
    if (options) options->Layout();
    std::printf("piece system...\n");
    if (board) {
        // The board keeps a 50 px margin on every side, and its height excludes the options panel
        // when there is one.
        board->boardLeft = 50;
        board->boardTop = 50;
        board->boardRight = screenWidth - 50;
        board->boardBottom = screenHeight - 50;
        const int panelH = options && options->panel ? options->panel->Height() : 0;
        board->Reset(screenHeight - panelH);
    }
    std::printf("Reset player panel\n");
    // The panel is centred, at 97 % of the screen height, for example y = 698 on a 720 px screen.
    if (playPanel) playPanel->SetPosition(screenWidth / 2, static_cast<int>(0.97 * screenHeight));
    SetToolBarArea();
    // currentBook is set to each book in turn before its Reset and ends on the last book. Sizes
    // are rounded down to even, so 1365 becomes 1364.
    for (auto& book : books) {
        currentBook = book.get();
        book->Reset(screenWidth & ~1, screenHeight & ~1);
    }
    if (savePanel) savePanel->Reset(screenWidth, screenHeight);
    SetLowResFolder();
    linoleum->SetSize(w, h);
    linoleum->SetPivot(ZSPRITE::PIVOT_CENTRE);
    linoleum->UpdateUV();
    linoleum->x = static_cast<float>(ZGAMENAME->centerX);
    linoleum->y = static_cast<float>(ZGAMENAME->centerY);
    // Scaled before the pivot and position are set, so each picture's outer corner stays on the
    // screen corner.
    ScaleCorner(pencils.get(), screenHeight);
    pencils->SetPivot(ZSPRITE::PIVOT_BOTTOM_LEFT);
    pencils->x = 0.0f;
    pencils->y = static_cast<float>(screenHeight);
    ScaleCorner(flashDrive.get(), screenHeight);
    flashDrive->SetPivot(ZSPRITE::PIVOT_BOTTOM_RIGHT);
    flashDrive->x = static_cast<float>(screenWidth);
    flashDrive->y = static_cast<float>(screenHeight);
    menu->Layout(screenWidth, screenHeight);
    // The manager may be absent, in which case it is skipped.
    if (PAZZLE_PROFILE_MANAGER* manager = profile->GetManager()) manager->Layout(screenWidth, screenHeight);
    std::printf("Reset puzzle ok\n");
}

const char* PUZZLE::SetLowResFolder() {
    // Always the low folder, whatever resolutionCode holds. The returned pointer points into
    // pictureFolder and changes when the folder is set again.
    pictureFolder = std::string("DATA/puzzles/") + "low/";
    std::printf("Adr generating automaticaly for %dfolder is%s\n", resolutionCode, pictureFolder.c_str());
    return pictureFolder.c_str();
}

void PUZZLE::ApplyGameCursor(bool on) {
    ZGAMENAME->ShowSystemCursor(!on);
    // The system cursor and the game cursor alternate; a zero colour blanks the game cursor's
    // sprite.
    if (cursors[0]) cursors[0]->quad.colour = on ? 0xFFFFFFFF : 0;
}

void PUZZLE::SetPrefences() {
    ApplyPrefences(true);
}

void PUZZLE::ApplyPrefences(bool save) {
    std::printf("PUZZLE::SetPrefences()\n");
    ZIN::ST_GAME* game = ZGAMENAME;
    PUZZLE_PLAYER_PROFILE* r = profile->GetSettings();
    // The video mode changes only outside the play screen. Each case is the mode's pixel count,
    // for example 1024 × 768 = 786432. 0 takes the desktop size, and any other value reapplies the
    // current mode.
    if (state != SCREEN_PLAY) {
        const bool full = r->fullScreen != 0;
        switch (r->videoMode) {
        case 0:
            game->SystemReset(game->desktopW, game->desktopH, full);
            break;
        case 786432:
            game->SystemReset(1024, 768, full);
            break;
        case 1296000:
            game->SystemReset(1440, 900, full);
            break;
        case 2073600:
            game->SystemReset(1920, 1080, full);
            break;
        default:
            game->SystemReset(game->resX, game->resY, game->FullScreen);
            break;
        }
    }
    ApplyGameCursor(r->gameCursor != 0);
    SetEffectsVolume(r->soundVolume);
    SetMusicVolume(r->musicVolume);
    std::printf("Reset...\n");
    // Runs after SystemReset, so the layout uses the new screen size.
    Reset(r->videoMode);
    std::printf("Reset ok\n");
    // SetPrefences passes true; other callers can apply the settings without writing them.
    if (save) profile->SaveSettings();
    UpdateScoreButton();
    // Every apply returns the book to its first category.
    SelectCategory(BOOK_FIRST_CATEGORY);
    std::printf("Prefences ok\n");
}

void PUZZLE::SettingsOff() {
    if (firstSettingsOff == 0) {
        firstSettingsOff = 1;
        SetPrefences();
        // Once a run: the game plays on, but settings, progress and saves go nowhere.
        if (!iSys.CanWriteInto(GetGameDataFolder()) || !iSys.CanWriteInto(profile->GetPlayerFolder())) {
            std::printf("The data folder %s cannot be written\n", GetGameDataFolder());
            dataNotKept = 1;
            ShowNotice(strDataNotKept);
        }
    }
    std::printf("Settings off\n");
    SOUND::Play(sndButtonPress);
    // With no slot open, this only plays the sound.
    if (settingsSlot) {
        settingsSlot.reset();
        std::printf("Settings off ok\n");
    }
}

// Only the two music tracks follow the music volume.
void PUZZLE::SetMusicVolume(float v) {
    SOUND::SetVolume(sndGame01, v);
    SOUND::SetVolume(sndGame02, v);
}

void PUZZLE::SetEffectsVolume(float v) {
    // These are exactly the EFFECT and OVERLAPPING rows of the loading table, 25 of them. A sound
    // added there must be added here to follow the effects volume.
    SOUND* effects[] = {sndButtonDisabled,
                        sndButtonOver,
                        sndButtonPlayPress,
                        sndButtonPress,
                        sndClosePocket,
                        sndElementArrive,
                        sndElementConnectionHigh,
                        sndElementConnectionMed,
                        sndElementConnectionLow,
                        sndElementPickup,
                        sndElementPut,
                        sndElementRotation,
                        sndElementRotationWrong,
                        sndGroupsArrive,
                        sndGuiClick,
                        sndLevelWin,
                        sndPuzzleOver,
                        sndPuzzleSelection,
                        sndToolsHint,
                        sndToolsSort,
                        sndUsePocket,
                        sndWindowClose,
                        sndWindowOpen,
                        sndToolsOn,
                        sndToolsOff};
    for (SOUND* s : effects)
        SOUND::SetVolume(s, v);
}

int PUZZLE::UpdateScoreButton() {
    // The scores button holds its pressed look while the player has no progress file. A null file
    // name tests the player folder itself, and the result is always 1.
    std::string path = std::string(profile->GetPlayerFolder()) + (chProgressFile ? chProgressFile : "");
    scoresButton->HoldLook(!iSys.FileExists(path.c_str()));
    return 1;
}

void PUZZLE::ShowFAQ(int mode) {
    PUZZLE_PLAYER_PROFILE* r = profile->GetSettings();
    // With help switched off nothing opens. Pocket help clears the switch, so every later call
    // returns here.
    if (r->showHelp == 0) return;
    SELECTED_PACK pack(chGuiPack);
    if (mode == HELP_AT_START) {
        // Start help picks the turn-and-move page when the board has rotation on, otherwise the
        // move page.
        faq = std::make_unique<FAQ_SCREEN>(board && board->rotationOn ? FAQ_SCREEN::HELP_TURN_AND_MOVE
                                                                      : FAQ_SCREEN::HELP_MOVE);
    } else {
        faq = std::make_unique<FAQ_SCREEN>(FAQ_SCREEN::HELP_POCKET);
        r->showHelp = 0;
    }
}

void PUZZLE::OpenSettings() {
    SELECTED_PACK pack(chGuiPack);
    // Replaces whatever occupies the slot, which destroys the object that was there.
    settingsSlot = std::make_unique<PUZZLE_SETTINGS>(chCheckBox, fontMain, profile->GetSettings());
}

void PUZZLE::ToggleOptionsGame() {
    // Each call closes the panel if it is open, otherwise opens it from the GUI pack.
    if (optionsGame) {
        optionsGame.reset();
        return;
    }
    SELECTED_PACK pack(chGuiPack);
    optionsGame = std::make_unique<PUZZLE_OPTIONS_GAME>(profile->GetSettings());
}

void PUZZLE::ToggleTrophyPanel() {
    if (trophyPanel) {
        trophyPanel.reset();
        return;
    }
    SELECTED_PACK pack(chGuiPack);
    trophyPanel = std::make_unique<ZIN::TROFEI_PANEL>(fontMain, profile->GetSettings());
}

void PUZZLE::ShowQuitQuest() {
    // Any question already open is replaced by the new one.
    quitQuest = PUZZLE_QUIT_QUEST::Open();
}

void PUZZLE::ShowNotice(const char* text) {
    std::printf("Notice: %s\n", text ? text : "");
    notice = PUZZLE_NOTICE::Open(text);
}

void PUZZLE::LoadFramesList() {
    // Sizes are rounded down to even, as Reset does when it resizes the books.
    BookLoadFramesList("pzls.xml", books, currentBook, screenWidth & ~1, screenHeight & ~1);
}

void PUZZLE::SelectCategory(int n) {
    BookSelectCategory(n, menu.get(), changeButton.get(), savesExist != 0, page);
}

void PUZZLE::LoadSaves() {
    savesWatch.Seen(profile->GetPlayerFolder());
    SavesLoad(savePanel, menu.get(), profile->GetPlayerFolder(), savesExist);
}

void PUZZLE::ReloadSaves() {
    // Without a save panel there is nothing to refresh.
    if (!savePanel) return;
    savesWatch.Seen(profile->GetPlayerFolder());
    SavesReload(savePanel.get(), menu.get(), profile->GetPlayerFolder(), savesExist, page, screenWidth,
                screenHeight);
}

} // namespace GAME

// Particles update first, then the shell, then the cursor. Each is tested because these globals
// are null until loading sets them, and the particle ones are set to null by the loading thread.
void UpdateCallback() {
    if (particHint) particHint->Update(0, 0);
    if (particJoin) particJoin->Update(0, 0);
    if (particTrail) particTrail->Update(0, 0);
    if (puzzle) puzzle->Update(0, 0);
    if (cursors[0]) cursors[0]->Update(0, 0);
}

void DrawSceneCallback() {
    if (puzzle) puzzle->Draw(0);
}

void DrawInterfaceCallback() {
    if (puzzle) puzzle->DrawInterface();
    // The cursor is drawn last, above the whole interface.
    if (cursors[0]) cursors[0]->Draw(0);
}

void OnDeviceReset() {
    // Lays the shell out again at the game's current resolution after the device is reset.
    if (puzzle) puzzle->Reset(ZGAMENAME->resolution);
}

void CloseCallback() {
    // The flag says whether the close is forced.
    if (puzzle) puzzle->SaveAndQuit(ZGAMENAME->closeForced);
}
