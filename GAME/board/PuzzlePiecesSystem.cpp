// The board's set-up: fitting the picture, cutting it into pieces, the border ring and the counters.
#include "GAME/board/PuzzlePiecesSystem.h"
#include <malloc.h>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include "GAME/board/BoardHost.h"
#include "GAME/board/FluingFrame.h"
#include "GAME/board/JoinEffects.h"
#include "GAME/board/Pocket.h"
#include "GAME/board/PieceCutter.h"
#include "GAME/tables/ResourceTable.h"
#include "ST/ButtonMap4.h"
#include "ST/SelectedPack.h"
#include "ST/Font.h"
#include "ST/Game.h"
#include "ST/Partic.h"
#include "ST/Random.h"
#include "ST/SharedSprites.h"
#include "ST/Sound.h"
#include "ST/Sprite.h"
#include "ST/SystemServices.h"

namespace GAME {

namespace {

// A system that emits only when told to; what the board does not name keeps the preset's value.
template <class SYSTEM>
std::unique_ptr<SYSTEM> MakeSystem(const char* texture, int preset, float size, float life, uint32_t start,
                                   uint32_t mid, uint32_t end, int blend) {
    auto p = std::make_unique<SYSTEM>(texture, 0, 0);
    p->SetPreset(preset);
    p->sizeFactor = size;
    p->particleTemplate.life = life;
    p->startColour = start;
    p->midColour = mid;
    p->endColour = end;
    p->blend = blend;
    p->particleTemplate.colour = start;
    p->SetRate(0.0f);
    return p;
}

} // namespace

PUZZLE_PIECES_SYSTEM::PUZZLE_PIECES_SYSTEM() {
    std::printf("puzzle piece constructor\n");
    ZIN::ST_GAME* game = ZGAMENAME;
    RENDER* render = &game->render;
    input = &game->input;

    boardLeft = 50;
    boardTop = 50;
    boardRight = render->GetWidth() - 50;
    boardBottom = render->GetHeight() - 50;

    {
        SELECTED_PACK pack(chGuiPack);
        background = std::make_unique<ZSPRITE>(chChoiceColorBack);
    }
    {
        SELECTED_PACK pack(chLevelPack);
        scorePanel = std::make_unique<ZSPRITE>(chUpScorePunel);
        scorePanel->x = static_cast<float>(render->GetWidth() / 2);
        scorePanel->y = 0.0f;
        scorePanel->SetPivot(ZSPRITE::PIVOT_TOP_CENTRE);
        scorePanel->ClampUV();
    }
    scoreCounter = std::make_unique<SCORE_COUNTER>(fontBig);
    pocket = std::make_unique<POCKET>();
    pocket->shadow = shadowSplain;
    noFeatures.owner = this;

    // The scene target belongs to the renderer: the sprite only shows it.
    magnifierSprite = std::make_unique<ZSPRITE>(render->GetRenderTargetTexture());
    magnifierSprite->SetSize(200, 150);
    magnifierSprite->quad.blend = BLEND_OPAQUE;

    {
        SELECTED_PACK pack(chEffectsPack);
        bonusSprite = std::make_unique<ZSPRITE>(chParticleBonus);
        bonusSprite->SetScale(0.5f, 0.5f);
        bulletSprite = std::make_unique<ZSPRITE>(chParticleSnow);
        bulletSprite->quad.colour = 0x88FFFFFF;
        bulletSprite->SetScale(0.4f, 0.4f);
        bulletSprite->quad.blend = BLEND_ADDITIVE;
        hintSystem = MakeSystem<PARTIC_CIRCLE>(chParticleIce, 2, 0.3f, 2.0f, 0xFFFFFFFF, 0xFFFFFFFF,
                                               0xAAFDE910, BLEND_ALPHA_POINTS);
        hintSystem->particleTemplate.vx = 8.0f;
        joinSystem = MakeSystem<PARTIC_CIRCLE>(chParticleSnow, 2, 0.2f, 1.0f, 0x00FF0000, 0xFFFF4D00,
                                               0x00FFCC00, BLEND_ADDITIVE_POINTS);
        joinSystem->particleTemplate.vy = 0.0f;
        joinSystem->particleTemplate.ay = 30.0f;
        trailSystem = MakeSystem<ZIN::PARTIC>(chParticleSnow, 0, 0.1f, 2.0f, 0x00FFFFFF, 0x77FFFFFF,
                                              0x00FFFFFF, BLEND_ADDITIVE_POINTS);
        trailSystem->particleTemplate.vy = 30.0f;
        trailSystem->particleTemplate.ay = 30.0f;
        trailSystem->spread = 6.2831855f;
        particHint = hintSystem.get();
        particJoin = joinSystem.get();
        particTrail = trailSystem.get();
    }

    std::printf("texture create\n");
    ZINTEX band = render->TextureCreate(10, 10);
    std::printf("pillALL\n");
    if (uint32_t* px = band ? render->LockTexture(band) : nullptr) {
        std::fill(px, px + 100, 0x661E90FFu);
        render->UnlockTexture(band);
    }
    std::printf("create allocation\n");
    bandSprite = std::make_unique<ZSPRITE>(band ? band : render->DefaultTexture());
    bandSprite->x = 100.0f;
    bandSprite->y = 100.0f;
    bandSprite->SetPivotXY(0, 0);

    ResetCounters();

    std::printf("sound stop\n");
    SOUND::Halt(sndGame01);
    std::printf("sound render %p\n", static_cast<void*>(sndGame02));
    std::printf("%d\n", SOUND::Play(sndGame02));
    std::printf("Piece con 2007\n");
}

PUZZLE_PIECES_SYSTEM::~PUZZLE_PIECES_SYSTEM() {
    std::printf("~PUZZLE_PIECES_SYSTEM()\n");
    picture.reset();
    cutMap.reset();
    preview.reset();
    bonusSprite.reset();
    bandSprite.reset();
    bulletSprite.reset();
    // Another board may have published its own systems since; leave those alone.
    if (particHint == hintSystem.get()) particHint = nullptr;
    if (particJoin == joinSystem.get()) particJoin = nullptr;
    if (particTrail == trailSystem.get()) particTrail = nullptr;
    hintSystem.reset();
    joinSystem.reset();
    trailSystem.reset();
    scoreCounter.reset();
    pocket.reset();
    winDialog.reset();
    std::printf("Win panel ok\n");
    SOUND::Play(sndGame01);
    SOUND::Halt(sndGame02);
    outlines.clear();
    std::printf("Points ok\n");
    DestroyPieces();
    std::printf("Pisec ok\n");
    grid.clear();
    borderRing.clear();
    background.reset();
    if (magnifierSprite) magnifierSprite->quad.texture = nullptr; // the renderer's own target
    magnifierSprite.reset();
    scorePanel.reset();
    message.reset();
    effects.clear();
    std::printf("~PUZZLE_PIECES_SYSTEM() OK!\n");
}

void PUZZLE_PIECES_SYSTEM::DestroyPieces() {
    for (PIECE* p : drawOrder)
        delete p;
    drawOrder.clear();
}

int PUZZLE_PIECES_SYSTEM::GetClassFlag() {
    return 0;
}

void PUZZLE_PIECES_SYSTEM::FitPicture(int areaHeight) {
    RENDER* render = ZINNAME;
    const int h = areaHeight ? areaHeight : render->GetHeight();
    const int m = static_cast<int>(0.05 * render->GetHeight());
    const int ph = render->TextureHeight(picture->quad.texture);
    if (ph > 0 && h - 2 * m < ph) {
        float s = static_cast<float>((h * 100.0 - m * 200.0) / ph / 100.0);
        picture->SetScale(s, s);
        if (cutMap) cutMap->SetScale(s, s);
    }
    picture->x = static_cast<float>(render->GetWidth() / 2);
    picture->y = static_cast<float>(h / 2);
    if (cutMap) {
        cutMap->x = std::trunc(picture->x);
        cutMap->y = std::trunc(picture->y);
    }
}

int PUZZLE_PIECES_SYSTEM::Init(const char* path, int count, int areaHeight, PUZZLE_PLAYER_PROFILE* record,
                               uint8_t rotation, float dist, int border) {
    std::printf("PIECE SYSTEM    Init\n");
    packName = iSys.packPath ? iSys.packPath : "";
    scoreSaved = 0;
    pieceCount = count;
    distortion = dist;
    borderType = border;
    rotationOn = rotation;
    settings = record;
    picturePath = path ? path : "";
    std::printf("===================== %s\n", LogText(picturePath).c_str());

    RENDER* render = ZINNAME;
    picture = std::make_unique<ZSPRITE>(picturePath.c_str());
    cutMap.reset();
    // A picture that did not load is the 8 x 8 default texture: cut, it would be a board of
    // blank pieces that a save then writes over the player's puzzle.
    pictureMissing = !picture->quad.texture || picture->quad.texture == render->DefaultTexture();
    if (pictureMissing) {
        std::printf("picture not loaded: %s\n", LogText(picturePath).c_str());
        return -1;
    }
    // The texture's own size: the sprite's may still be that of the texture loaded before.
    const int w = render->TextureWidth(picture->quad.texture),
              h = render->TextureHeight(picture->quad.texture);
    ZINTEX map = render->TextureCreate(w, h);
    if (map)
        cutMap = std::make_unique<ZSPRITE>(map);
    else
        std::printf("cut map texture %ix%i not created\n", w, h);
    FitPicture(areaHeight);
    {
        SELECTED_PACK pack(chLevelPack);
        preview = std::make_unique<FLUING_FRAME>(w, h);
    }
    preview->SetPosition(50.0f, 50.0f);
    preview->SetZoom(2);
    // The pocket button is drawn over the window and takes the clicks there.
    if (pocket && pocket->button)
        preview->KeepOutOfCorner(static_cast<int>(pocket->button->x) + pocket->button->frameW / 2 + 1,
                                 static_cast<int>(pocket->button->y) + pocket->button->frameH / 2 + 1);
    ResetCounters();
    std::printf("PIECE SYSTEM    Init compleate\n");
    return 0;
}

void PUZZLE_PIECES_SYSTEM::SetCutParams(int count, float dist, uint8_t rotation, int border) {
    pieceCount = count;
    distortion = dist;
    rotationOn = rotation;
    borderType = border;
}

void PUZZLE_PIECES_SYSTEM::Reset(int areaHeight) {
    std::printf("Piece system reset ...\n");
    RENDER* render = ZINNAME;
    if (state >= STATE_IDLE && state <= STATE_PREVIEW) {
        std::printf(" state<3 \n");
        if (state == STATE_IDLE || !picture) return;
        FitPicture(areaHeight);
    } else if (state == STATE_PLAY) {
        std::printf(" state=4 \n");
        ZIN::ST_GAME* game = ZGAMENAME;
        if (picture) {
            picture->x = static_cast<float>(game->centerX);
            picture->y = static_cast<float>(game->centerY);
        }
        // The device reset made a new scene target; the sprite only shows it.
        magnifierSprite->quad.texture = render->GetRenderTargetTexture();
        background->SetSize(boardRight - boardLeft, boardBottom - boardTop);
        background->x = static_cast<float>(render->GetWidth() / 2);
        background->y = static_cast<float>(render->GetHeight() / 2);
        background->SetPivot(ZSPRITE::PIVOT_CENTRE);
        background->UpdateUV();
    }
    std::printf("Reset ok\n");
}

int PUZZLE_PIECES_SYSTEM::MakeCutGrid(uint32_t colour, int withHalo, ZINTEX texture) {
    RENDER* render = ZINNAME;
    const bool own = texture == nullptr;
    if (own) texture = cutMap ? cutMap->quad.texture : nullptr;
    const int w = texture ? render->TextureWidth(texture) : -1,
              h = texture ? render->TextureHeight(texture) : -1;
    uint32_t* px = w > 0 && h > 0 ? render->LockTexture(texture) : nullptr;
    if (!px) {
        std::printf("cut map not locked\n");
        return -1;
    }
    if (own) std::fill(px, px + static_cast<size_t>(w) * h, 0x00FFFFFFu);
    CUT_GRID g;
    g.Setup(w, h, pieceCount, distortion);
    g.Build(px, colour);
    if (withHalo) g.AddHalo(px, colour);
    render->UnlockTexture(texture);
    cols = g.cols;
    rows = g.rows;
    outlines = std::move(g.outlines);
    return 0;
}

int PUZZLE_PIECES_SYSTEM::CutPieces() {
    std::printf("narezator \n");
    ZIN::ST_GAME* game = ZGAMENAME;
    RENDER* render = &game->render;
    SetRandomSeed(&game->seed, 0.0f);
    DestroyPieces();
    grid.clear();
    borderRing.clear();
    // The preview's outlines are never shown again: their texture, as large as the picture,
    // would stay for the whole game, and the cutter's own map below takes its room.
    cutMap.reset();

    // A picture that did not load is the default texture: no board to cut.
    ZINTEX pictureTexture = picture && !pictureMissing ? picture->quad.texture : nullptr;
    const int w = pictureTexture ? render->TextureWidth(pictureTexture) : -1;
    const int h = pictureTexture ? render->TextureHeight(pictureTexture) : -1;
    if (w <= 0 || h <= 0) {
        std::printf("narezator: no picture or cut map to cut\n");
        return -1;
    }
    // The cutter reads the picture in place, under the lock, until the last piece is cut.
    const uint32_t* source = render->LockTexture(pictureTexture);
    if (!source) {
        std::printf("narezator: picture not locked\n");
        return -1;
    }
    // The cutter's own map of the picture, gone with the cut; the preview's is not read.
    std::vector<uint32_t> mapPixels(static_cast<size_t>(w) * h, 0xFFFFFFFFu);
    uint32_t* map = mapPixels.data();
    CUT_GRID g;
    g.Setup(w, h, pieceCount, distortion);
    g.Build(map, 0x00FFFFFF);
    cols = g.cols;
    rows = g.rows;
    outlines = g.outlines;
    borderType = 0;

    PIECE_CUTTER cutter(g, source, map);
    const int tw = cutter.TextureWidth(), th = cutter.TextureHeight();
    // Room for every piece at once: a page grown as they come is cleared again at every growth.
    render->ReserveTextures(tw, th, rows * cols);
    const float radius = static_cast<float>(std::max(game->centerX, game->centerY)) + 200.0f;
    // Every frame walks all the pieces, their sprites and outlines: they are made side by
    // side here, where among the pieces' pixels below each would sit on a page of its own.
    std::vector<std::unique_ptr<PIECE>> made(static_cast<size_t>(rows) * cols);
    for (std::unique_ptr<PIECE>& m : made) {
        m = std::make_unique<PIECE>();
        m->sprite = std::make_unique<ZSPRITE>(ZINTEX{});
        m->SetShape(new PIECE_SHAPE);
    }
    bool failed = false;
    for (int r = 0; r < rows && !failed; r++) {
        for (int c = 0; c < cols; c++) {
            const int* points = &outlines[(static_cast<size_t>(r) * cols + c) * CUT_GRID::OUTLINE_POINTS * 2];
            CUT_POINT seed = g.Seed(c, r);
            ZINTEX texture = render->TextureCreate(tw, th);
            uint32_t* tp = texture ? render->LockTexture(texture) : nullptr;
            if (!tp) {
                std::printf("narezator: piece texture %ix%i not made\n", tw, th);
                render->ReleaseTexture(texture);
                failed = true;
                break;
            }
            cutter.MakePieceTexture(seed.x, seed.y, tp, c, r);

            const int edge = r == 0 || c == 0 || c == cols - 1 || r == rows - 1;
            const int turns = rotationOn ? RandomInt(&game->seed, 0, 3) : 0;
            int targetX = RandomInt(&game->seed, boardLeft + g.cellW / 2, boardRight - g.cellW / 2);
            int targetY = RandomInt(&game->seed, boardTop + g.cellH / 2, boardBottom - g.cellH / 2);
            const bool upright = turns % 2 == 0;
            KeepTargetClear(targetX, targetY, g.cellW / 2, upright ? g.cellW : g.cellH,
                            upright ? g.cellH : g.cellW);
            const float angle = RandomFloat(&game->seed, 0.0f, 6.2831855f);
            const int startX = static_cast<int>(radius * std::cos(angle)) + game->centerX;
            const int startY = static_cast<int>(radius * std::sin(angle)) + game->centerY;

            curPiece = made[static_cast<size_t>(r) * cols + c].release();
            BuildShapeList(points, curPiece->shape.get(), CUT_GRID::OUTLINE_POINTS);
            curPiece->Init(texture, c, r, targetX, targetY, g.cellW, g.cellH, startX, startY, turns, edge);
            curPiece->SetOpaqueBounds(tp, tw, th);
            render->UnlockTexture(texture);
            render->UploadTexture(texture); // not 858 uploads in the first frame of the flight
            drawOrder.push_back(curPiece);
            grid.push_back(curPiece);
        }
    }
    render->UnlockTexture(pictureTexture);
    curPiece = nullptr;
    if (failed) {
        // A board with missing pieces could never be finished; it stays empty instead.
        DestroyPieces();
        grid.clear();
        cols = rows = 0;
        outlines.clear();
        ResetCounters();
        return -1;
    }

    mapPixels = std::vector<uint32_t>();
    // The picture's decoding, the cutter's mark and the old board leave freed holes all over
    // the heap that the allocator keeps resident; hand their pages back before play.
    malloc_trim(0);
    ResetCounters();
    BuildBorderRing();
    ringFlashPeriod = 0.4f / static_cast<float>(cols + rows - 2) * 2.0f;
    finaleFlashesLeft = 12;
    return 0;
}

void PUZZLE_PIECES_SYSTEM::DrawPicture() {
    if (picture) picture->Draw(0);
}

void PUZZLE_PIECES_SYSTEM::DrawCutMap() {
    if (!cutMap) return;
    ZINNAME->SetSmoothing(true);
    cutMap->Draw(0);
    ZINNAME->SetSmoothing(false);
}

void PUZZLE_PIECES_SYSTEM::ResetCounters() {
    loosePieces = rows * cols;
    borderParts = 2 * (rows + cols) - 4;
    partsLeft = rows * cols;
    borderGroupSize = 0;
    joinSize = joinPartA = joinPartB = 0;
    pocketUsed = sortUsed = 0;
    tempo = 0;
    quickJoins = 0;
    if (state < STATE_PLAY) {
        timeSinceJoin = playTime = 0.0f;
        hintsUsed = joins = score = 0;
    }
}

void PUZZLE_PIECES_SYSTEM::BuildBorderRing() {
    if (grid.size() != static_cast<size_t>(cols) * rows || grid.empty()) return;
    std::vector<int> order;
    for (int c = 0; c <= cols - 2; c++)
        order.push_back(c);
    for (int r = 0; r <= rows - 2; r++)
        order.push_back(cols - 1 + r * cols);
    for (int c = cols - 1; c >= 1; c--)
        order.push_back((rows - 1) * cols + c);
    for (int r = rows - 1; r >= 1; r--)
        order.push_back(r * cols);
    // A single row or column would list its pieces twice; each goes in once.
    for (int i : order)
        if (std::find(borderRing.begin(), borderRing.end(), grid[i]) == borderRing.end())
            borderRing.push_back(grid[i]);
}

} // namespace GAME
