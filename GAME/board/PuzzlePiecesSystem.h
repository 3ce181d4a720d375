#pragma once
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>
#include "GAME/board/CutGrid.h"
#include "GAME/board/Piece.h"
#include "ST/SceneObject.h"
#include "ST/Texture.h"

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
class SCORE_COUNTER;
class POCKET;

// The board of one puzzle: holds the picture, cuts it into pieces, owns every piece and
// the board's sprites and effects, and keeps the counters that the score, the saved
// puzzle and the trophy rules read. States: 0 idle, 1 wait a frame, 2 preview of the cut,
// 3 cut on the next update, 4 play.
class PUZZLE_PIECES_SYSTEM : public ZST::ST {
public:
    PUZZLE_PIECES_SYSTEM();
    ~PUZZLE_PIECES_SYSTEM() override;
    PUZZLE_PIECES_SYSTEM(const PUZZLE_PIECES_SYSTEM&) = delete;
    PUZZLE_PIECES_SYSTEM& operator=(const PUZZLE_PIECES_SYSTEM&) = delete;

    // Frame: states 0 to 3 advance the life cycle (3 cuts); play is driven elsewhere.
    int Update(int event, int param) override;
    int Draw(int param) override;
    virtual int GetClassFlag();

    // Loads the picture from the selected pack, fits it into an area of areaHeight
    // (0: the screen height) and makes the cut map.
    void Init(const char* picturePath, int pieceCount, int areaHeight, PUZZLE_PLAYER_PROFILE* settings,
              uint8_t rotationOn, float distortion, int borderType);
    void SetCutParams(int pieceCount, float distortion, uint8_t rotationOn, int borderType);
    // Re-layout after a video-mode change or after the cut.
    void Reset(int areaHeight);

    // The cut. MakeCutGrid draws the inner edges in colour into texture (null: the cut
    // map, cleared first) and records the grid and outlines; CutPieces makes every piece.
    // Both answer -1 after a log line when a texture cannot be made or locked.
    int MakeCutGrid(uint32_t colour, int withHalo, ZINTEX texture);
    int CutPieces();

    void DrawPicture();
    void DrawCutMap();

    // Counters to their start values; before play also the clocks and the score.
    void ResetCounters();
    // The edge pieces clockwise from the top-left, each once.
    void BuildBorderRing();

    // Cut settings.
    int pieceCount = 0;
    float distortion = 0.0f;
    uint8_t rotationOn = 0;
    int borderType = 0;

    // Owned parts and shared links. preview, scoreCounter and pocket stay null until
    // their classes exist; settings and host are not owned.
    FLUING_FRAME* preview = nullptr;
    SCORE_COUNTER* scoreCounter = nullptr;
    POCKET* pocket = nullptr;
    PUZZLE_PLAYER_PROFILE* settings = nullptr;
    std::unique_ptr<ZSPRITE> winDialog;
    std::unique_ptr<ZSPRITE> message;
    INPUT* input = nullptr;
    BOARD_HOST* host = nullptr;

    // Pieces: drawOrder front is the top; grid is row-major; borderRing clockwise.
    std::deque<PIECE*> drawOrder;
    std::vector<PIECE*> grid;
    std::vector<PIECE*> borderRing;
    std::vector<int> outlines; // rows x cols x 24 points, two ints each
    int cols = 0, rows = 0;
    PIECE* curPiece = nullptr;
    PIECE* otherPiece = nullptr;

    std::vector<std::unique_ptr<ZST::STE>> effects;

    // Sprites.
    std::unique_ptr<ZSPRITE> picture;
    std::unique_ptr<ZSPRITE> background;
    std::unique_ptr<ZSPRITE> cutMap;
    std::unique_ptr<ZSPRITE> bandSprite;
    std::unique_ptr<ZSPRITE> magnifierSprite; // shows the scene target, never owns it
    std::unique_ptr<ZSPRITE> bonusSprite;
    std::unique_ptr<ZSPRITE> bulletSprite;
    std::unique_ptr<ZSPRITE> scorePanel;

    // Where pieces may lie.
    int boardLeft = 0, boardTop = 0, boardRight = 0, boardBottom = 0;

    // Tool and animation state.
    int hintColA = 0, hintRowA = 0, hintColB = 0, hintRowB = 0;
    int32_t bandX0 = 0, bandY0 = 0, bandX1 = 0, bandY1 = 0;
    int lastJoinedGroup = -1, pulseGroup = -1;
    int ringFlashIndex = -1;
    int gridFlashIndex = -1;
    uint8_t bandActive = 0, hintActive = 0, bandInPocket = 0;
    float sparkleTimer = 0.0f, pulsePhase = 0.0f, ringFlashTimer = 0.0f, ringFlashPeriod = 0.0f;
    int finaleFlashesLeft = 0;
    float finaleFlashTimer = 0.0f;
    float holdTime = 0.0f;
    int grabbed = 0;
    int lastMouseX = 0, lastMouseY = 0;
    uint8_t magnifierOn = 0, borderToolOn = 0, ghostOn = 0, previewOn = 0;
    uint8_t scoreSaved = 0, introClosed = 0;

    // Identity of the puzzle.
    std::string picturePath;
    std::string thumbnailPath;
    std::string savePath;
    std::string packName;
    int state = 0;
    int groupCounter = 0;

    // Counters.
    float timeSinceJoin = 0.0f, playTime = 0.0f;
    int joinSize = 0, joinPartA = 0, joinPartB = 0;
    int loosePieces = 0, borderParts = 0, partsLeft = 0, hintsUsed = 0, joins = 0, score = 0, tempo = 0;
    uint8_t pocketUsed = 0, sortUsed = 0;
    int borderGroupSize = 0;
    uint8_t firstCompletion = 0;
    int quickJoins = 0;

private:
    void FitPicture(int areaHeight);
    void DestroyPieces();

    // The board's own particle systems, also published in the engine's globals.
    std::unique_ptr<PARTIC_CIRCLE> hintSystem, joinSystem;
    std::unique_ptr<ZIN::PARTIC> trailSystem;
};

} // namespace GAME
