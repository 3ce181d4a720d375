#pragma once
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>
#include "GAME/board/BoardFeatures.h"
#include "GAME/board/CutGrid.h"
#include "GAME/board/Piece.h"
#include "GAME/board/PlayCounters.h"
#include "GAME/board/ScoreCounter.h"
#include "ST/SceneKey.h"
#include "ST/SceneObject.h"

// Only handles to textures: the platform's texture stays out of the board's headers.
struct TEXTURE;
typedef TEXTURE* ZINTEX;

class INPUT;
class ZSPRITE;
class PARTIC_CIRCLE;
struct PUZZLE_PLAYER_PROFILE;
namespace ZIN {
class PARTIC;
}

namespace GAME {

class BOARD_HOST;
class FLUING_FRAME;
class POCKET;
class PUZZLE_EXPENSE;
class PARTICLE_BULLET;
struct TROPHY_GAME;

// A rectangle of the screen, right and bottom exclusive.
struct SCREEN_AREA {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool Empty() const { return x1 <= x0 || y1 <= y0; }
};
// Where an unscaled sprite is drawn.
SCREEN_AREA AreaOf(const ZSPRITE& sprite);

// The board of one puzzle: holds the picture, cuts it into pieces, owns every piece and
// the board's sprites and effects, and keeps the counters that the score, the saved
// puzzle and the trophy rules read (those a save keeps in PLAY_COUNTERS). Its life cycle is `state`, from
// STATE_IDLE through the preview and the cut to STATE_PLAY. Its files:
//   PuzzlePiecesSystem.cpp        life cycle, picture, cut grid and cutting
//   PuzzlePiecesSystemPlay.cpp    the frame, the mouse, the win
//   PuzzlePiecesSystemJoin.cpp    groups, stacking, moves, joins, the pocket's pieces
//   PuzzlePiecesSystemScore.cpp   the score of a join, the part counts, the trophy record
//   PuzzlePiecesSystemTools.cpp   hint, sort, selection, rubber band, pocket moves
//   PuzzlePiecesSystemView.cpp    picture window and magnifier
//   PuzzlePiecesSystemFinale.cpp  join effects and the flash and finale clocks
//   PuzzlePiecesSystemDraw.cpp    drawing the table
//   PuzzlePiecesSystemSave.cpp    saving and loading a game in progress
//   PuzzlePiecesSystemReach.cpp   keeping pieces clear of what covers the table
class PUZZLE_PIECES_SYSTEM : public ZST::ST, private PLAY_COUNTERS {
public:
    PUZZLE_PIECES_SYSTEM();
    ~PUZZLE_PIECES_SYSTEM() override;
    PUZZLE_PIECES_SYSTEM(const PUZZLE_PIECES_SYSTEM&) = delete;
    PUZZLE_PIECES_SYSTEM& operator=(const PUZZLE_PIECES_SYSTEM&) = delete;

    // The life cycle in `state`.
    static constexpr int STATE_IDLE = 0;
    static constexpr int STATE_WAIT = 1;    // one frame, then the preview
    static constexpr int STATE_PREVIEW = 2; // the picture with the cut lines, not yet cut
    static constexpr int STATE_CUT = 3;     // cut on the next update
    static constexpr int STATE_PLAY = 4;

    // Update's codes in play besides 0.
    static constexpr int RESULT_SOLVED = 1; // finale or win dialog running
    static constexpr int RESULT_CLOSE = -8; // the win dialog or the resolution message closed the board
    static constexpr int RESULT_TROPHIES_RAN = 54; // the finale ended and the trophy rules ran
    static constexpr int RESULT_POCKET_HELP = 126;
    // The hint, image and magnifier buttons go back to their normal look.
    static constexpr int RESULT_HINT_OFF = 1004;
    static constexpr int RESULT_IMAGE_OFF = 1005;
    static constexpr int RESULT_MAGNIFIER_OFF = 1007;

    // Frame: the states before play advance the life cycle (STATE_CUT cuts); in play one of the
    // codes above or 0.
    int Update(int event, int param) override;
    int Draw(int param) override;
    // Everything Draw's pixels depend on, for the renderer to tell a table at rest (whose
    // scene it keeps) from one that changed. Anything that runs (particles, effects, a flash,
    // a glide, a hinted piece's glow, the picture window or the pocket on the move) makes
    // the key a moving one.
    void DescribeScene(SCENE_KEY& key);
    virtual int GetClassFlag();

    // Loads the picture from the selected pack, fits it into an area of areaHeight
    // (0: the screen height) and makes the cut map. -1 when the picture does not load.
    int Init(const char* picturePath, int pieceCount, int areaHeight, PUZZLE_PLAYER_PROFILE* settings,
             uint8_t rotationOn, float distortion, int borderType);
    void SetCutParams(int pieceCount, float distortion, uint8_t rotationOn, int borderType);
    // Re-layout after a video-mode change or after the cut.
    void Reset(int areaHeight);

    // The cut. MakeCutGrid draws the inner edges in colour into texture (null: the cut
    // map, cleared first) and records the grid and outlines; CutPieces makes every piece.
    // Both answer -1 after a log line when a texture cannot be made or locked.
    [[nodiscard]] int MakeCutGrid(uint32_t colour, int withHalo, ZINTEX texture);
    [[nodiscard]] int CutPieces();

    // Stacking order: joined pieces lie next to each other, groups behind loose pieces.
    // Indices are drawOrder positions.
    void SendGroupToBack(int g, int lower);
    void RestoreGroupOrder();

    // Joining the dropped piece i to a candidate k.
    bool IsAtJoinDistance(int i, int k) const;
    int TryJoin(int i);
    // Holds the complete frame in place.
    void AnchorBorder();

    // Drawing the pieces in stacking order: the table's, then the pocket's.
    void DrawPieces();
    void DrawPocketPieces();

    // Play tools. Hint answers 1 when a pair was marked.
    void SortPieces();
    int Hint();
    void ClearHint();
    bool PocketOpen() const;

    // Picture window and magnifier; the toggles answer the new state. DrawMagnifier runs in
    // the interface pass and also draws the win dialog and the resolution message.
    int TogglePreview();
    int ToggleMagnifier();
    void DrawMagnifier();

    // Saved puzzle. SaveGame writes into folder (ending with a separator) or over the save
    // the board came from; LoadSave refuses a bad file before touching the board. Both
    // answer 0, or -1 with a log line (SaveGame: and errno saying why).
    [[nodiscard]] int SaveGame(const char* folder, int resolutionCode);
    [[nodiscard]] int LoadSave(const char* path, PUZZLE_PLAYER_PROFILE* settings, int resolutionCode);

    // In play with the last join made: the finale or the win dialog is running.
    bool Solved() const;
    // Every piece has ended its fly-in since the cut.
    bool PiecesAtRest() const { return piecesAtRest != 0; }
    // Runs the trophy rules now unless they have run (the end of the finale does it
    // otherwise) and opens the win dialog: RESULT_TROPHIES_RAN when they ran now, else 0.
    int EndFinale();
    // At the win: the pocket shuts, sliding closed; no pocket, nothing.
    void ClosePocket();
    // What the trophy rules and the win record read of this game.
    TROPHY_GAME TrophyGame() const;
    // Fixes the win's play time the first time (a board loaded solved has it from its save)
    // and puts the clock back to it: the clock runs on behind the win dialog and through a
    // replayed finale, and the dialog, the record and the save must all show the win's time.
    void HoldWinTime();

    // The features that plug into the table; never null.
    BOARD_FEATURES& Features() { return features ? *features : noFeatures; }

    // The saved counters read from outside the board: the score, the play time, the joins and
    // the win mark by the shell; the others by the shell's and the trophy rules' tests and the benchmarks.
    // The rest are protected below.
    using PLAY_COUNTERS::groupCounter;
    using PLAY_COUNTERS::hintsUsed;
    using PLAY_COUNTERS::joins;
    using PLAY_COUNTERS::partsLeft;
    using PLAY_COUNTERS::playTime;
    using PLAY_COUNTERS::score;
    using PLAY_COUNTERS::sortUsed;
    using PLAY_COUNTERS::winMark;

    // Cut settings.
    float distortion = 0.0f;
    uint8_t rotationOn = 0;

    // Owned parts and shared links; settings, host and whitePlate are not owned.
    std::unique_ptr<FLUING_FRAME> preview;
    std::unique_ptr<POCKET> pocket;
    PUZZLE_PLAYER_PROFILE* settings = nullptr;
    std::unique_ptr<ZSPRITE> winDialog;
    std::unique_ptr<ZSPRITE> message;
    BOARD_HOST* host = nullptr;
    // The shared white plate under the preview picture (whiteSplain); null: no plate.
    ZSPRITE* whitePlate = nullptr;

    // Pieces: drawOrder front is the top; grid is row-major.
    std::deque<PIECE*> drawOrder;
    std::vector<PIECE*> grid;
    int cols = 0, rows = 0;

    // Sprites.
    std::unique_ptr<ZSPRITE> picture;
    bool pictureMissing = false; // the last Init's picture did not load
    std::unique_ptr<ZSPRITE> background;

    // Where pieces may lie.
    int boardLeft = 0, boardTop = 0, boardRight = 0, boardBottom = 0;
    // The shell's tool bar, set with the bounds: it covers the table and takes presses, so
    // no piece starts or rests under it. Empty: no tool bar.
    SCREEN_AREA toolBar;

    // Tool and animation state.
    // The border ring's flash: the ring piece lit now (0 and up), or one of these.
    enum RING_FLASH : int {
        RING_NOT_FLASHED = -1, // the frame has not flashed yet
        RING_FLASHED = -2,     // the finished frame has flashed: border mode is over
    };
    int ringFlashIndex = RING_NOT_FLASHED;
    // The finale's flashes over the whole grid: the piece lit now (0 and up), or one of these.
    enum GRID_FLASH : int {
        GRID_NOT_FLASHED = -1, // the puzzle is not finished
        GRID_FLASHED = -2,     // the finale is over: the win is recorded, its dialog shows
    };
    int gridFlashIndex = GRID_NOT_FLASHED;
    uint8_t bandActive = 0, hintActive = 0;
    int grabbed = 0;
    uint8_t magnifierOn = 0, borderToolOn = 0, ghostOn = 0, previewOn = 0;
    uint8_t scoreSaved = 0, introClosed = 0;

    // Identity of the puzzle.
    std::string thumbnailPath;
    std::string savePath;
    int state = 0;

    uint8_t firstCompletion = 0;

protected:
    // The board's own steps: only its methods call them, the defaults of BOARD_FEATURES (the
    // rubber band and the pocket moves) and its tests, through BOARD_UNDER_TEST.
    friend class BOARD_FEATURES;

    void DrawPicture();
    void DrawCutMap();

    // Play on the table. HitTest answers index + 1 of the topmost eligible piece under
    // (x, y), 0 for none, and leaves it in curPiece.
    int HandleMouse();
    int HitTest(int x, int y);
    // A frame of the pieces: each moves on and, at rest, is kept in reach (KeepInReach); then
    // the group of the last join settles behind the loose pieces and the end of the fly-in is
    // noted.
    void UpdatePieces();
    // A spark of the hint on piece p, where it shows (a pocket piece moves with the pocket).
    void SparkleHint(const PIECE& p);
    void SettleJoinedGroup(const PIECE& settled);
    // Sets piecesAtRest, logged, once no piece moves or is lifted.
    void NoteAtRest();

    // Group bookkeeping. Indices are drawOrder positions unless named grid.
    void Regroup(int from, int to);
    void HighlightGroup(int g);
    void SetGroupLift(int dir, int g, int jump);
    void SetSelectedLift(int dir);
    void TakeGroupOutOfPocket(int g);
    void PutGroupInPocket(int g);
    // Whether a piece of what moves with `held` (the selection, the group or the piece) would
    // come to rest, once pushed back inside the table's bounds, with its centre where the
    // open pocket's panel lies.
    bool RestsUnderOpenPocket(const PIECE* held) const;
    // Every part that comes to rest (let go, joined, at the end of a glide) goes through here,
    // so that nothing rests on the table where the open panel hides it. What moves with p goes
    // into the pocket when let go there (toPocket) or, unless kept in its layer (a click that
    // joined nothing), when a piece of it would rest under the open panel; else onto the
    // table. The finished frame and pieces laid on their home keep the picture's place. Answers
    // whether it went into the pocket.
    bool ComeToRest(PIECE* p, bool toPocket, bool kept);
    // A loose table piece's glide (a fly-in, a tool's) ended: where the open panel would hide
    // it, it ends in the pocket.
    void GlideEnded(PIECE* p);
    // A table piece resting where the open panel hides it.
    bool HiddenByOpenPocket(const PIECE& p) const;
    void LockPiece(int i);
    void RotateGroup(int g, float x, float y);
    // The frame of edge pieces once it is complete: held in place, never picked or turned.
    bool IsAnchoredBorderGroup(int g) const;

    // Stacking order.
    void BringGroupToFront(int g, int raise);
    void BringSelectedToFront();
    void BringPieceToFront(int i);
    void SinkPiece(int i);

    // Moves: a selection or a group follows its piece.
    void MovePiece(int i, float dx, float dy);
    void MoveSelected(float dx, float dy);
    void MoveGroup(int g, float dx, float dy);
    void MoveGroupInt(int g, int dx, int dy);
    void MoveGridPiece(int i, float dx, float dy);

    // Joining the dropped piece i to a candidate k.
    int AreGridNeighbours(int i, int k) const; // 1 side by side in the grid, 2 one above the other
    bool IsOnCorrectSide(int i, int k) const;
    void Snap(int i, int k);
    void JoinPieces(int i, int k);
    void TryJoinGroup(int i);

    // Keeps groups exact every frame; lays a piece on its home (fast collector).
    void AlignGroups();
    void AlignToNeighbour(int i, int j);
    int PlaceOnBoard(int i);

    // Scoring of one join; returns its points without the completion bonus.
    int ScoreJoin(int i, int k);
    void CountJoinParts(int a, int b, int edgeFlag);

    // DrawGroup draws the run of the group at k and answers the index + 1 of the first piece
    // of another group toward the front, 0 at the front.
    int DrawGroup(int k);
    // The translucent fringe around every key-coloured pixel of the cut map.
    void OutlineRegion(uint32_t key);

    // Play tools. The band keeps at least two parts.
    void ClearSelection();
    void StartRubberBand();
    void UpdateRubberBand();
    void FinishRubberBand();
    // Selects the first run of the group of the piece at k; answers the index after it.
    int SelectGroupRun(int k);
    // Marks the loose selected pieces as pocket pieces (in = 1) or table pieces.
    void MoveSelectedToPocket(int in);

    void DrawPreview();
    // What DrawPreview draws, for the scene key.
    void DescribePreview(SCENE_KEY& key) const;

    // Join effects and the clocks of the join pulse, the border-ring flash and the finale.
    void SpawnJoinEffects(int x, int y, const char* text);
    PUZZLE_EXPENSE* SpawnExpense(const char* text, int x, int y);
    PARTICLE_BULLET* SpawnBullet(int x, int y);
    void AddEffect(ZST::STE* effect);
    void UpdateEffects();
    void DrawEffects();
    void StepFlashes(float dt);

    // Separate parts holding edge pieces.
    int CountBorderParts() const;
    // Parts left, border parts, the frame size and the loose pieces counted again from the
    // grid, with a log line for each stored value that was wrong.
    void RecountParts();
    // Adds one, stopping at the largest int: a counter never wraps, whatever it was loaded as.
    static void CountUp(int& counter);

    // Counters to their start values; before play also the clocks and the score.
    void ResetCounters();
    // The edge pieces clockwise from the top-left, each once.
    void BuildBorderRing();

    // The board's own state that only its methods use. Protected rather than private for
    // one reason: the board's tests reach it through BOARD_UNDER_TEST (tests/board), a
    // subclass that makes these public; nothing else derives from the board.
    std::unique_ptr<SCORE_COUNTER> scoreCounter;
    INPUT* input = nullptr;
    // Pieces the last frame looked at to find which groups are clear of what covers the table.
    int ReachChecked() const { return reach.checked; }
    // Stands in for the board's own pocket and rubber band (tests); null: the board's own.
    // Not owned.
    BOARD_FEATURES* features = nullptr;
    std::vector<PIECE*> borderRing; // the edge pieces clockwise
    std::vector<int> outlines;      // rows x cols x 24 points, two ints each
    PIECE* curPiece = nullptr;
    std::vector<std::unique_ptr<ZST::STE>> effects;
    std::unique_ptr<ZSPRITE> cutMap; // the preview's outlines, let go once the pieces are cut
    std::unique_ptr<ZSPRITE> bandSprite;
    std::unique_ptr<ZSPRITE> magnifierSprite; // shows the scene target, never owns it
    std::unique_ptr<ZSPRITE> bulletSprite;
    std::unique_ptr<ZSPRITE> scorePanel;
    int hintColA = 0, hintRowA = 0, hintColB = 0, hintRowB = 0;
    int32_t bandX0 = 0, bandY0 = 0, bandX1 = 0, bandY1 = 0;
    int lastJoinedGroup = -1, pulseGroup = -1;
    float ringFlashPeriod = 0.0f;
    int finaleFlashesLeft = 0;
    float holdTime = 0.0f;
    // The saved counters only the board's own rules change.
    using PLAY_COUNTERS::borderGroupSize;
    using PLAY_COUNTERS::borderParts;
    using PLAY_COUNTERS::pocketUsed;
    using PLAY_COUNTERS::quickJoins;
    using PLAY_COUNTERS::tempo;
    using PLAY_COUNTERS::timeSinceJoin;
    // Counters a save does not keep.
    int joinSize = 0;
    int loosePieces = 0;
    // The play time of the win, negative until HoldWinTime or LoadSave fixes it.
    float winTime = -1.0f;

private:
    // Cut settings and the puzzle's identity that only the board itself reads.
    int pieceCount = 0;
    int borderType = 0;
    std::string picturePath;
    std::string packName;

    // The piece the last join met (curPiece is the one dropped); the bonus particle's sprite.
    PIECE* otherPiece = nullptr;
    std::unique_ptr<ZSPRITE> bonusSprite;

    // Tool and animation state only the board's frame reads.
    uint8_t bandInPocket = 0;
    float sparkleTimer = 0.0f, pulsePhase = 0.0f, ringFlashTimer = 0.0f;
    float finaleFlashTimer = 0.0f;
    int lastMouseX = 0, lastMouseY = 0;
    // Where the left press took the held part, and whether the pressed piece lay in the
    // pocket then: a release on the same point leaves it there.
    int pressX = 0, pressY = 0;
    uint8_t pressedInPocket = 0;
    // Set once every piece has ended its fly-in (logged as "Pieces at rest").
    uint8_t piecesAtRest = 0;
    // The parts of the last join: pieces in each before they met.
    int joinPartA = 0, joinPartB = 0;

    void FitPicture(int areaHeight);
    int UpdatePlay();
    int MouseLeftPressed(int mx, int my, bool overPocket);
    int MouseLeftReleased();
    // With KOLVARO_LOG_PIECES set, logs where every piece came to rest after the fly-in and
    // its place in the stacking order (0 the front); and a piece taken or dropped, or whose
    // group settled behind the loose pieces after a join or a drop, with where.
    void LogStartPlaces() const;
    void LogPiece(const char* what, const PIECE* p) const;
    int MouseRightPressed(int mx, int my);
    int MouseHover(int mx, int my, bool overPocket);
    void ClearBand();
    bool IsHintedCell(const PIECE* p) const;
    bool HintEligible(const PIECE* p) const;
    void RaiseHinted(PIECE* p);

    BOARD_FEATURES noFeatures;
    void DestroyPieces();

    // Pieces out of the way of what covers the table and takes its presses: the tool bar,
    // the score plate and the pocket button (only the button lies over the open pocket).
    // CoveredAreas fills out and answers how many; WayOut answers the shortest move that
    // takes the middle half of a cell cw x ch (as it shows) at (x, y) clear of them with its
    // centre left at least h inside the bounds, (0, 0) when it is clear or cannot be moved
    // clear.
    int CoveredAreas(bool inPocket, SCREEN_AREA out[3]) const;
    void WayOut(const SCREEN_AREA* areas, int n, float x, float y, int h, int cw, int ch, float& dx,
                float& dy) const;
    // A scattered target of a cell cw x ch moved clear.
    void KeepTargetClear(int& x, int& y, int h, int cw, int ch) const;
    // The push-back's share: PrepareReach, once a frame before the piece pass, notes what
    // covers the table now and which groups have a piece clear of it; PushClear pushes a
    // resting part with no piece clear by at most `step` a frame until one is.
    void PrepareReach();
    // WayOut of one piece from what covers the table, or the open pocket for a pocket piece.
    void PieceWayOut(const PIECE& p, float& dx, float& dy) const;
    bool ClearOfCover(const PIECE& p) const;
    void PushClear(int i, float step);
    // The rules for the resting piece i, each moving its part by at most `step`, and back
    // inside a bound no further than the piece lies past it: back inside the table, back
    // inside the pocket, clear of what covers them (PushClear).
    void KeepInReach(int i, float step);
    // How far the part that moves with p (its selection, its group or itself) may still go
    // left (across) or up before one of its pieces passes the table's bound.
    float RoomInside(const PIECE& p, bool across) const;
    struct REACH {
        SCREEN_AREA table[3], pocket[3];
        int tableCount = 0, pocketCount = 0;
        std::vector<uint8_t> groups;  // by group id: a piece of it is clear
        std::vector<int> witness;     // by group id: the grid index of its piece found clear, or -1
        std::vector<int> live;        // the ids that had pieces at the last walk
        int counter = -1;             // groupCounter at the last walk
        size_t pieces = 0;            // the grid's size at the last walk
        int checked = 0;              // pieces looked at by the last PrepareReach
        int pocketW = 0, pocketH = 0; // the pocket's size this frame: its pieces rest inside
    } reach;

    // The board's own particle systems, also published in the engine's globals.
    std::unique_ptr<PARTIC_CIRCLE> hintSystem, joinSystem;
    std::unique_ptr<ZIN::PARTIC> trailSystem;
};

} // namespace GAME
