#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>
#include "GAME/board/BoardHost.h"
#include "GAME/players/TrophyRules.h"
#include "GAME/shell/PuzzleMenu.h"
#include "GAME/shell/SavesWatch.h"
#include "GAME/shell/StartClock.h"
#include "ST/SceneObject.h"
#include "ST/Sprite.h"

class BUTTONACT;
class ZBUTTON;
class PROFILE;
class PLAY_PANEL;
class FAQ_SCREEN;
class PZL_OPTIONS;
class PUZZLE_QUIT_QUEST;
class PUZZLE_SAVE_QUEST;
class PUZZLE_DELETE_PLAYER_QUEST;
class PUZZLE_NOTICE;
class FRAMES_LIST;
class SAVE_PANEL;
class TROFEI;
namespace ZIN {
class PARTIC;
class TROFEI_PANEL;
} // namespace ZIN

namespace GAME {

class PUZZLE_PIECES_SYSTEM;
class PUZZLE_OPTIONS_GAME;
class LIDER_BOARD;
class SCORE_BOARD;

// Stands in the settings slot from construction to the first frame, so that the first
// update takes the path of a closed settings dialog on the main thread: the player's
// settings and video mode are applied there. Update answers CONFIRMED; draws nothing.
class PUZZLE_FAKE : public ZSPRITE {
public:
    PUZZLE_FAKE();
    int Update(int event, int param) override;
    int Draw(int param) override;
};

// The game shell: runs every screen once loading is over, one at a time (`state`, the
// SCREEN_ values). Owns the current player, the screens, the dialogs and the board; each
// reports through its Update result and the shell alone opens, closes and deletes them.
class PUZZLE : public ZST::ST, public BOARD_HOST {
public:
    // Runs on the loading thread under the loading lock.
    PUZZLE();
    ~PUZZLE() override;
    PUZZLE(const PUZZLE&) = delete;
    PUZZLE& operator=(const PUZZLE&) = delete;

    // Frame: the first open overlay takes it, else the screen of the state. Always 0.
    int Update(int event, int param) override;
    // Scene pass (play only) and interface pass. A scene whose key (DescribeScene) is the
    // last one's is not drawn again: the renderer keeps it.
    int Draw(int param) override;
    void DescribeScene(SCENE_KEY& key);
    void DrawInterface();
    void DrawSideBorders();

    // Layout for the current logical size; resolutionCode := code.
    void Reset(int code);
    // Applies the current player's record: video mode (not in play), cursor, volumes,
    // layout; writes set.bin.
    void SetPrefences();
    void SettingsOff();
    void SetMusicVolume(float v);
    void SetEffectsVolume(float v);
    // 1; enables the score button while the progress file exists.
    int UpdateScoreButton();
    // Opens the help for a new player: at a puzzle's start (moving, and turning where the
    // puzzle rotates) or at the first pick (the pocket, after which no help shows again).
    enum HELP_MODE : int { HELP_AT_START = 1, HELP_AT_FIRST_PICK = 2 };
    void ShowFAQ(int mode);
    const char* SetLowResFolder();

    // The book and the saves page.
    void LoadFramesList();
    void SelectCategory(int n);
    void LoadSaves();
    void ReloadSaves();

    // Starting and leaving. SaveAndQuit ends the game after this frame and is safe in any
    // state: a puzzle in play is saved, a solved one has its win recorded instead, and
    // nothing is saved before play. A puzzle that cannot be saved, or a win that cannot be
    // recorded, keeps the game running with a notice, and asking again while it shows quits
    // without it; forced (a signal, the window lost) the game ends anyway with exit status 1.
    // Where the player was told at the start that nothing is kept, nothing is tried.
    void StartNow();
    void SetPzlOpt();
    void SaveAndQuit(bool forced = false);
    void CreatePlayPanel();
    // Tells the board where the tool bar lies, so that no piece starts or rests under it.
    void SetToolBarArea();
    // Records the won puzzle: its mark into its save (a new puzzle's is written now, the
    // board's savePath then naming it), the progress file, then set.bin, and only once both
    // are on disk its save goes. Both or neither: a win that could not be recorded leaves the
    // player's counters and the progress file as they were, its save (if it could be written)
    // to be won again, and is tried again when asked again. 0 recorded (or recorded before),
    // else the errno of the first failed write; the caller tells the player.
    int SaveScore();

    // Dialogs.
    void OpenSettings();
    void ToggleOptionsGame();
    void ToggleTrophyPanel();
    void ToggleScoreBoard();
    void ToggleLeaderBoard();
    void ShowQuitQuest();
    // Tells the player why something could not be done; modal until closed.
    void ShowNotice(const char* text);

    // What the board asks of the shell.
    void EnableBorderButton() override;
    ZSPRITE* LevelWin(PUZZLE_PIECES_SYSTEM& board) override;
    ZSPRITE* ResolutionMessage() override;

    // The category page `page` when it exists, else null.
    FRAMES_LIST* PageBook();
    // What the player sees ("menu page 2", "settings", "board picture x1 ghost", ...); logged
    // as "Screen: NAME" by the frame in which it changed. A trophy tooltip that has faded in
    // adds " tooltip" to the trophy window and the win dialog.
    std::string ScreenName();
    void LogScreen();
    // A window over the play screen: a question, the help once shown, the in-game options,
    // a notice, or the board's own resolution message or win dialog. While one is open the
    // tool bar and the table under it take no input.
    bool WindowOverPlay() const;

    // The screen in `state`.
    static constexpr int SCREEN_MENU = 0;    // the main menu with the book
    static constexpr int SCREEN_OPTIONS = 1; // the options screen before play
    static constexpr int SCREEN_PLAY = 6;

    // What the rest of the game and the benchmarks read and set: the screen, the board on the
    // table, the player and the help over it.
    int32_t state = SCREEN_MENU;
    int32_t screenWidth = 0;
    std::unique_ptr<PUZZLE_PIECES_SYSTEM> board;
    std::unique_ptr<PROFILE> profile;
    std::unique_ptr<FAQ_SCREEN> faq;

protected:
    // Only the shell reads these, and its tests through PUZZLE_UNDER_TEST.
    int32_t page = BOOK_FIRST_CATEGORY; // a BOOK_PAGE
    uint8_t savesExist = 0;
    std::vector<std::unique_ptr<FRAMES_LIST>> books;
    std::string pictureFolder;
    int32_t resolutionCode = 480000;
    std::unique_ptr<ZSPRITE> menuPanel;
    std::unique_ptr<ZSPRITE> changePlayerSprite;
    std::unique_ptr<ZSPRITE> pencils, flashDrive;
    std::unique_ptr<ZBUTTON> upPanel;
    std::unique_ptr<BUTTONACT> settingsButton, scoresButton, playButton, changeButton, exitButton,
        trophiesButton, topButton;
    std::unique_ptr<PLAY_PANEL> playPanel;
    std::unique_ptr<SAVE_PANEL> savePanel;
    std::unique_ptr<PZL_OPTIONS> options;
    std::unique_ptr<ZSPRITE> settingsSlot;
    std::unique_ptr<PUZZLE_MENU> menu;
    std::unique_ptr<PUZZLE_OPTIONS_GAME> optionsGame;
    std::unique_ptr<LIDER_BOARD> leaderBoard;
    std::unique_ptr<SCORE_BOARD> scoreBoard;
    std::unique_ptr<ZIN::TROFEI_PANEL> trophyPanel;
    std::unique_ptr<PUZZLE_SAVE_QUEST> saveQuest;
    std::unique_ptr<PUZZLE_QUIT_QUEST> quitQuest;
    std::unique_ptr<PUZZLE_DELETE_PLAYER_QUEST> deleteQuest; // over the player selection
    std::unique_ptr<PUZZLE_NOTICE> notice;
    uint8_t quitting = 0; // SaveAndQuit has run
    // The player was told that the per-user folder cannot be written (strDataNotKept).
    uint8_t dataNotKept = 0;

private:
    // The player's counters before and after the rules counted the win of countedBoard.
    TROPHY_COUNTS countsBeforeWin, countsAfterWin;
    const PUZZLE_PIECES_SYSTEM* countedBoard = nullptr;
    // The steps of SaveScore; the caller puts the counters back when they fail.
    int WriteWinFiles();
    // Deletes the saves of the folder marked with `mark`: a win both files hold, whose save
    // a kill left behind.
    static void DropRecordedSaves(const std::string& folder, int mark);

    std::string loggedScreen;
    int32_t screenHeight = 0;
    std::string workPath;
    std::unique_ptr<ZSPRITE> linoleum;
    std::unique_ptr<ZSPRITE> sideBorder;
    std::unique_ptr<ZIN::PARTIC> cursorTrail;
    std::unique_ptr<ZIN::PARTIC> clickBurst;
    SCENE_KEY sceneKey;                 // this frame's, its storage reused
    FRAMES_LIST* currentBook = nullptr; // one of books, not owned
    SAVES_WATCH savesWatch;
    // From the choice of a puzzle to cut to its pieces on the window and the fly-in's end.
    START_CLOCK startClock;

    // The windows over the screens, one row each in PuzzleOverlays.cpp, topmost first: the
    // first open one takes the frame, and they are drawn in the reverse order.
    static constexpr int ON_MENU = 1, ON_OPTIONS = 2, ON_PLAY = 4, ON_ANY = ON_MENU | ON_OPTIONS | ON_PLAY;
    struct OVERLAY {
        // The window while it is open; null: a step without a window of its own, run every frame.
        ZSPRITE* (*window)(const PUZZLE&);
        int polledOn; // the screens on which it takes its turn in the frame
        int drawnOn;  // the screens on which the shell draws it
        bool onTop;   // drawn after the rest: in play over the tool bar's hints and the magnifier
        // Its turn in the frame: true when it took the whole frame.
        bool (*poll)(PUZZLE&);
        // What the player sees; null or empty: a later row names the screen.
        std::string (*name)(const PUZZLE&);
        // Open over the play screen, whether it holds the tool bar and the table; null: always.
        bool (*holdsPlay)(const PUZZLE&);
    };
    static const OVERLAY overlays[];
    int ScreenBit() const;
    // True when a window took the frame.
    bool PollOverlays();
    void DrawOverlays(bool onTop);
    std::string OverlayName() const;
    // " tooltip" once one of the trophies shows its tooltip, else empty.
    static std::string Tooltip(const std::vector<std::unique_ptr<TROFEI>>& trophies);
    // The press that closed a window must not reach the screen below in later frames.
    static void ClearMouseButtons();
    // Another player became current: the help goes and the saves and settings are theirs.
    void PlayerChanged();

    void UpdateMenu();
    int UpdatePlay();
    void UpdateOptionsScreen();
    void RouteSettings(int r);
    void RouteOptionsGame(int o);
    void RouteTool(int c);
    void RouteBoard(int b);
    // Back to the book from play or the options screen: the board and its help go.
    void DropBoard();
    void CloseBoard(const char* logLine);
    // Logs what startClock has to say about the frames shown since the last update.
    void LogStartTimes();
    // SetPrefences; without save, set.bin and game.xml stay as they are.
    void ApplyPrefences(bool save);
    void ApplyGameCursor(bool on);
    void NewBoard();
    // A board whose picture did not load goes at once; the player stays in the book.
    void RefuseBoard();
    // Told at the start that nothing is kept and the player folder still cannot be written:
    // saves and wins are not tried and not reported again.
    bool NothingKept();
};

// Set once by the first SettingsOff of the process.
extern uint8_t firstSettingsOff;

} // namespace GAME

// The one shell, made by the loading thread; null until then.
extern GAME::PUZZLE* puzzle;

// Frame routines of the engine.
void UpdateCallback();
void DrawSceneCallback();
void DrawInterfaceCallback();
void OnDeviceReset();
// Closing the window or a quit signal during play: what the quit key does, forced when the
// engine's close cannot be refused.
void CloseCallback();
