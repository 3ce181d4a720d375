// Play on the table: each frame's update, the mouse (take, drag, drop, turn) and the end of a solved puzzle.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include "GAME/board/BoardHost.h"
#include "GAME/board/FluingFrame.h"
#include "GAME/board/Pocket.h"
#include "GAME/board/PuzzlePiecesSystem.h"
#include "GAME/players/PuzzlePlayerProfile.h"
#include "ST/Game.h"
#include "ST/Partic.h"
#include "ST/Random.h"
#include "ST/Sound.h"
#include "ST/Sprite.h"

namespace GAME {

int PUZZLE_PIECES_SYSTEM::Update(int, int) {
    switch (state) {
    case STATE_WAIT:
        state = STATE_PREVIEW;
        return 0;
    case STATE_PREVIEW:
        state = STATE_CUT;
        return 0;
    case STATE_CUT:
        // A failed cut logs its reason and leaves the table empty; Init already refused the
        // one cause a player can meet, a picture that did not load.
        (void)CutPieces();
        state = STATE_PLAY;
        Reset(0);
        return 0;
    case STATE_PLAY:
        return UpdatePlay();
    default:
        return 0;
    }
}

int PUZZLE_PIECES_SYSTEM::UpdatePlay() {
    if (message) {
        // While the resolution message is open the whole board stands still.
        const int r = message->Update(0, 0);
        if (r == NO_ANSWER) return 0;
        if (r == CONFIRMED) {
            message.reset();
            return 0;
        }
        if (r == CANCELLED) {
            message.reset();
            return RESULT_CLOSE;
        }
    }
    const float dt = ZGAMENAME->timer.GetDelta();
    playTime += dt;
    timeSinceJoin += dt;
    if (scoreCounter) scoreCounter->Update();
    UpdatePieces();
    ZST::UpdateEffects(effects);
    if (bandActive) Features().UpdateRubberBand(*this);

    if (gridFlashIndex == GRID_FLASHED) {
        if (!winDialog) return EndFinale();
        if (winDialog->Update(0, 0) == CANCELLED) return RESULT_CLOSE;
        return partsLeft == 1 ? RESULT_SOLVED : 0;
    }

    const int pocketResult = Features().PocketUpdate(*this);
    if (pocketResult == POCKET::TOGGLED) {
        pocketUsed = 1;
        ClearHint();
        ClearSelection();
        bandActive = 0;
        return 0;
    }
    if (pocketResult == POCKET::HELD) return 0;

    const int r = HandleMouse();
    if (r == RESULT_POCKET_HELP || r == RESULT_HINT_OFF || r == RESULT_IMAGE_OFF || r == RESULT_MAGNIFIER_OFF)
        return r;
    return partsLeft == 1 ? RESULT_SOLVED : 0;
}

void PUZZLE_PIECES_SYSTEM::LogStartPlaces() const {
    // Test-only: automated runs find the pieces through these lines.
    if (!std::getenv("KOLVARO_LOG_PIECES")) return;
    for (size_t i = 0; i < grid.size(); i++) {
        const PIECE* p = grid[i];
        const auto depth = std::find(drawOrder.begin(), drawOrder.end(), p) - drawOrder.begin();
        std::printf("piece %zu row %d col %d at %d %d cell %d %d depth %d\n", i, p->row, p->col,
                    static_cast<int>(p->sprite->x), static_cast<int>(p->sprite->y), p->cellW, p->cellH,
                    static_cast<int>(depth));
    }
    std::fflush(stdout);
}

void PUZZLE_PIECES_SYSTEM::LogPiece(const char* what, const PIECE* p) const {
    if (!std::getenv("KOLVARO_LOG_PIECES")) return;
    std::printf("piece row %d col %d %s at %d %d\n", p->row, p->col, what, static_cast<int>(p->sprite->x),
                static_cast<int>(p->sprite->y));
    std::fflush(stdout);
}

bool PUZZLE_PIECES_SYSTEM::Solved() const {
    return state == STATE_PLAY && !grid.empty() && partsLeft <= 1;
}

int PUZZLE_PIECES_SYSTEM::EndFinale() {
    if (winDialog) return 0;
    gridFlashIndex = GRID_FLASHED;
    if (host) winDialog.reset(host->LevelWin(*this));
    return RESULT_TROPHIES_RAN;
}

void PUZZLE_PIECES_SYSTEM::UpdatePieces() {
    const float dt = ZGAMENAME->timer.GetDelta();
    const float period = static_cast<float>(pieceCount) * 0.003f;
    holdTime = grabbed == 0 ? 0.0f : holdTime + dt;
    const float push = 1000.0f * dt;
    const bool sparkle = hintActive && particHint && sparkleTimer >= period;
    const PIECE* settled = nullptr;
    PrepareReach();
    for (int i = 0; i < static_cast<int>(drawOrder.size()); i++) {
        FetchAhead(drawOrder, static_cast<size_t>(i));
        PIECE* p = drawOrder[i];
        const bool gliding = p->velX != 0 || p->velY != 0;
        if (!p->AtRest(borderToolOn)) p->Update(borderToolOn, dt);
        if (gliding && p->velX == 0 && p->velY == 0 && p->lift == 0.0f) GlideEnded(p);
        p->hover = 0;
        if (p->lift == 0.0f && p->velX == 0 && p->velY == 0) KeepInReach(i, push);
        if (p->group == lastJoinedGroup && p->lift == 0.0f) settled = p;
        if (sparkle && IsHintedCell(p)) SparkleHint(*p);
    }
    // A sparkle can come later than an idle loop's second: it shows only as a change on the clock.
    if (sparkle) ZGAMENAME->TimedChange();
    if (settled) SettleJoinedGroup(*settled);
    if (!piecesAtRest) NoteAtRest();
    if (borderParts < 2) AnchorBorder();
    StepFlashes(dt);
    if (sparkleTimer >= period) sparkleTimer = 0.0f;
    sparkleTimer += dt;
    if (bulletSprite) bulletSprite->angle += 6.0f * dt;
}

void PUZZLE_PIECES_SYSTEM::SparkleHint(const PIECE& p) {
    particHint->SetCircle(0, 0, std::min(static_cast<int>(0.7 * p.cellW), static_cast<int>(0.7 * p.cellH)));
    float x = p.sprite->x, y = p.sprite->y;
    if (p.inPocket) {
        float shiftX = 0.0f, shiftY = 0.0f;
        Features().PocketShift(shiftX, shiftY);
        x += shiftX;
        y += shiftY;
    }
    particHint->Emit(1, static_cast<int>(x), static_cast<int>(y));
}

void PUZZLE_PIECES_SYSTEM::SettleJoinedGroup(const PIECE& settled) {
    SendGroupToBack(lastJoinedGroup, 0);
    LogPiece("settled", &settled);
    lastJoinedGroup = -1;
}

void PUZZLE_PIECES_SYSTEM::NoteAtRest() {
    if (!std::all_of(drawOrder.begin(), drawOrder.end(),
                     [](const PIECE* p) { return p->velX == 0 && p->velY == 0 && p->lift == 0.0f; }))
        return;
    piecesAtRest = 1;
    std::printf("Pieces at rest\n");
    LogStartPlaces();
}

int PUZZLE_PIECES_SYSTEM::HitTest(int x, int y) {
    BOARD_FEATURES& f = Features();
    const bool pocketOpen = f.PocketOpen();
    float sx = 0.0f, sy = 0.0f;
    f.PocketShift(sx, sy);
    // The layers as Draw paints them, the top first, so that what shows at the point is what
    // is taken: the pocket's pieces (where they ride with the panel) and the lifted pieces
    // above the panel, then the table's resting pieces, which the open panel hides. A part
    // in the pocket rests behind the loose pieces in the order, yet shows above them.
    auto hit = [&](size_t i, float px, float py) {
        PIECE* p = drawOrder[i];
        if (!p->ContainsPoint(static_cast<int>(px), static_cast<int>(py), x, y)) return false;
        curPiece = p;
        return true;
    };
    auto fadedOut = [&](const PIECE* p) { return borderToolOn && !p->edge && p->group == 0; };
    for (size_t i = 0; i < drawOrder.size(); i++) {
        FetchAhead(drawOrder, i);
        const PIECE* p = drawOrder[i];
        if (fadedOut(p)) continue;
        if (p->inPocket) {
            if (pocketOpen && hit(i, p->sprite->x + sx, p->sprite->y + sy)) return static_cast<int>(i) + 1;
        } else if (p->lift != 0.0f && hit(i, p->sprite->x, p->sprite->y)) {
            return static_cast<int>(i) + 1;
        }
    }
    // The panel hides them also while it slides shut.
    if (pocketOpen ? f.MouseOverPocket(*this) : pocket && pocket->IsMouseOverPanel()) return 0;
    for (size_t i = 0; i < drawOrder.size(); i++) {
        FetchAhead(drawOrder, i);
        const PIECE* p = drawOrder[i];
        if (p->inPocket || p->lift != 0.0f || fadedOut(p)) continue;
        if (hit(i, p->sprite->x, p->sprite->y)) return static_cast<int>(i) + 1;
    }
    return 0;
}

bool PUZZLE_PIECES_SYSTEM::IsHintedCell(const PIECE* p) const {
    return (p->row == hintRowA && p->col == hintColA) || (p->row == hintRowB && p->col == hintColB);
}

void PUZZLE_PIECES_SYSTEM::ClearBand() {
    bandSprite->x = bandSprite->y = 0.0f;
    bandSprite->SetSize(0, 0);
    bandX0 = bandY0 = bandX1 = bandY1 = 0;
    bandActive = 0;
}

int PUZZLE_PIECES_SYSTEM::HandleMouse() {
    const int mx = input->mouseX, my = input->mouseY;
    const bool overPocket = Features().MouseOverPocket(*this);

    // The picture window takes the mouse before the table.
    if (!overPocket && previewOn && grabbed == 0 && bandActive == 0) {
        const int r = preview ? preview->Update() : FLUING_FRAME::ELSEWHERE;
        if (r >= FLUING_FRAME::ZOOM_1 && r <= FLUING_FRAME::ZOOM_3) {
            preview->SetZoom(r);
            return 0;
        }
        if (r == FLUING_FRAME::DRAGGED) {
            // The drag starts with the press: the movement that brought the pointer there in
            // the same frame is not part of it, or a quick click would throw the window away.
            const bool pressNow = input->buttonLeft == 1 || input->buttonRight == 1;
            if (!pressNow)
                preview->MoveBy(static_cast<float>(input->deltaX), static_cast<float>(input->deltaY));
            return 0;
        }
        if (r == FLUING_FRAME::CLOSED) {
            TogglePreview();
            return RESULT_IMAGE_OFF;
        }
        if (r != FLUING_FRAME::ELSEWHERE) return 0;
    }

    if (input->buttonRight == 1 && bandActive == 0) return MouseRightPressed(mx, my);
    const int left = input->buttonLeft;
    if (left == 1) return MouseLeftPressed(mx, my, overPocket);
    if (left >= 2) {
        if (grabbed) {
            PIECE* p = drawOrder[grabbed - 1];
            if (p->group)
                HighlightGroup(p->group);
            else
                p->hover = 1;
            MovePiece(grabbed - 1, static_cast<float>(mx - lastMouseX), static_cast<float>(my - lastMouseY));
            lastMouseX = mx;
            lastMouseY = my;
            return 0;
        }
        bandX1 = mx;
        bandY1 = my;
        // A corner on the start's row or column would make a line: the last rectangle stays.
        if (bandX1 != bandX0 && bandY1 != bandY0) {
            bandSprite->x = static_cast<float>(std::min(bandX0, bandX1));
            bandSprite->y = static_cast<float>(std::min(bandY0, bandY1));
            bandSprite->SetSize(std::abs(bandX1 - bandX0), std::abs(bandY1 - bandY0));
        }
        return 0;
    }
    if (left == -1) return MouseLeftReleased();
    if (left == 0 && !magnifierOn) return MouseHover(mx, my, overPocket);
    return 0;
}

int PUZZLE_PIECES_SYSTEM::MouseLeftPressed(int mx, int my, bool overPocket) {
    bandActive = 0;
    if (magnifierOn) {
        magnifierOn = 0;
        return RESULT_MAGNIFIER_OFF;
    }
    bandInPocket = overPocket;
    lastMouseX = mx;
    lastMouseY = my;
    grabbed = HitTest(mx, my);
    BOARD_FEATURES& f = Features();
    if (!grabbed) {
        if (!bandInPocket || f.PocketOpen()) f.StartRubberBand(*this);
        return 0;
    }
    PIECE* p = drawOrder[grabbed - 1];
    pressX = mx;
    pressY = my;
    pressedInPocket = p->inPocket;
    if (settings && settings->showHelp && introClosed) return RESULT_POCKET_HELP;
    // A piece that cannot be taken starts the band instead.
    auto band = [&]() {
        grabbed = 0;
        f.StartRubberBand(*this);
        return 0;
    };
    if (p->locked) return band();
    // Pressed over the pocket, a resting table piece lies under it (or under the closed
    // pocket's button); one still landing shows above the panel and is taken.
    const bool boardPieceFromPocket = !p->inPocket && p->lift == 0.0f && bandInPocket;
    if (p->selected) {
        if (boardPieceFromPocket) return band();
        BringSelectedToFront();
        SOUND::Play(sndElementPickup);
        // Dragged while the pocket is open, pieces count as pocket pieces and draw above it.
        if (f.PocketOpen()) f.MoveSelectedToPocket(*this, 1);
    } else if (p->group) {
        if (IsAnchoredBorderGroup(p->group) || boardPieceFromPocket) return band();
        HighlightGroup(p->group);
        BringGroupToFront(p->group, 1);
        SOUND::Play(sndElementPickup);
    } else {
        if (boardPieceFromPocket) return band();
        BringPieceToFront(grabbed - 1);
        p->liftDir = 1;
        p->hover = 1;
        if (f.PocketOpen()) p->inPocket = 1;
        SOUND::Play(sndElementPickup);
        if (hintActive && !IsHintedCell(p)) {
            ClearHint();
            grabbed = 1;
            return RESULT_HINT_OFF;
        }
        ClearSelection();
    }
    // The order has changed: the piece pressed is the one held, also when taking it into the
    // opening pocket has moved it off the pointer.
    grabbed = static_cast<int>(std::find(drawOrder.begin(), drawOrder.end(), p) - drawOrder.begin()) + 1;
    LogPiece("taken", p);
    return 0;
}

int PUZZLE_PIECES_SYSTEM::MouseLeftReleased() {
    BOARD_FEATURES& f = Features();
    if (bandActive) {
        ClearBand();
        f.FinishRubberBand(*this);
        return 0;
    }
    if (grabbed == 0) return 0;
    SOUND::Play(sndElementPut);
    ClearBand();
    const int i = grabbed - 1;
    LogPiece("dropped", drawOrder[i]);
    // A click leaves the part in the layer it lay in; a drop goes by where it was let go.
    // A join, after a drop or a click alike, makes a new part that rests where it lands:
    // ComeToRest decides its layer again.
    const bool clicked = input->mouseX == pressX && input->mouseY == pressY;
    const bool toPocket = clicked ? pressedInPocket != 0 : f.DropOnPocket(*this);
    int placed = 0;
    if (settings && settings->fastCollector && !toPocket) placed = PlaceOnBoard(i);
    PIECE* p = drawOrder[i];

    if (p->selected) {
        // A dropped selection never joins and stays selected.
        SetSelectedLift(-1);
        grabbed = 0;
        if (ComeToRest(p, toPocket, clicked)) {
            ClearHint();
            ClearSelection();
            return RESULT_HINT_OFF;
        }
        return 0;
    }
    if (p->group) {
        if (IsAnchoredBorderGroup(p->group)) {
            grabbed = 0;
            return 0;
        }
        lastJoinedGroup = p->group;
        BringGroupToFront(p->group, 1);
        SetGroupLift(-1, lastJoinedGroup, 0);
        const int groupsBefore = groupCounter;
        TryJoinGroup(i);
        ComeToRest(p, toPocket, clicked && groupCounter == groupsBefore);
        HighlightGroup(drawOrder[0]->group);
        if (placed) SinkPiece(i);
        grabbed = 0;
        return 0;
    }

    p->liftDir = -1;
    p->hover = 1;
    bool joined = false;
    while (TryJoin(i))
        joined = true;
    const bool inPocket = ComeToRest(p, toPocket, clicked && !joined);
    if (joined) {
        grabbed = 0;
        ClearHint();
        return RESULT_HINT_OFF;
    }
    if (inPocket) {
        ClearHint();
        if (!f.PocketOpen()) {
            // Dropped on the closed pocket's button: a random spot inside the pocket.
            int pw = 0, ph = 0;
            f.PocketSize(pw, ph);
            const int w = grid[0]->cellW;
            uint32_t* seed = &ZGAMENAME->seed;
            const int y = RandomInt(seed, 0, ph - w);
            const int x = RandomInt(seed, 0, pw - w);
            p->sprite->x = static_cast<float>(x);
            p->sprite->y = static_cast<float>(y);
            p->targetX = x;
            p->targetY = y;
        }
        grabbed = 0;
        return RESULT_HINT_OFF;
    }
    if (placed) SinkPiece(i);
    grabbed = 0;
    return 0;
}

int PUZZLE_PIECES_SYSTEM::MouseRightPressed(int mx, int my) {
    if (magnifierOn) {
        magnifierOn = 0;
        grabbed = 0;
        return RESULT_MAGNIFIER_OFF;
    }
    if (!rotationOn) {
        SOUND::Play(sndElementRotationWrong);
        return 0;
    }
    bool found = false;
    if (!grabbed) {
        grabbed = HitTest(mx, my);
        if (!grabbed) {
            if (hintActive) {
                ClearHint();
                return RESULT_HINT_OFF;
            }
            return 0;
        }
        found = true;
    }
    PIECE* p = drawOrder[grabbed - 1];
    // A piece found under the cursor only for this turn is not held afterwards.
    auto done = [&](int code) {
        if (found) grabbed = 0;
        return code;
    };
    float x = static_cast<float>(mx), y = static_cast<float>(my);
    if (p->inPocket) {
        // About the pointer where the part shows: pocket pieces keep the open panel's
        // coordinates while it slides.
        float sx = 0.0f, sy = 0.0f;
        Features().PocketShift(sx, sy);
        x -= sx;
        y -= sy;
    }
    if (p->inPocket && !Features().PocketOpen()) {
        SOUND::Play(sndElementRotationWrong);
        return done(0);
    }
    if (p->selected) {
        SOUND::Play(sndElementRotation);
        for (PIECE* q : grid)
            if (q->selected && q->turnProgress <= 0.0f) q->StartTurn(x, y);
    } else if (p->group) {
        if (IsAnchoredBorderGroup(p->group)) {
            SOUND::Play(sndElementRotationWrong);
            return done(0);
        }
        SOUND::Play(sndElementRotation);
        RotateGroup(p->group, x, y);
    } else {
        if (!p->inPocket && p->lift == 0.0f && bandInPocket) {
            SOUND::Play(sndElementRotationWrong);
            return done(0);
        }
        if (p->turnProgress <= 0.0f) {
            SOUND::Play(sndElementRotation);
            p->StartTurn(x, y);
        }
    }
    if (!IsHintedCell(p)) {
        ClearHint();
        return done(1004);
    }
    return done(0);
}

int PUZZLE_PIECES_SYSTEM::MouseHover(int mx, int my, bool overPocket) {
    bandInPocket = overPocket;
    grabbed = HitTest(mx, my);
    if (!grabbed) return 0;
    PIECE* p = drawOrder[grabbed - 1];
    if (p->group == 0) {
        if (!overPocket || (p->inPocket && !Features().PocketSliding())) p->hover = 1;
    } else if (!IsAnchoredBorderGroup(p->group) && p->group != pulseGroup) {
        if (!overPocket || p->inPocket) HighlightGroup(p->group);
    }
    grabbed = 0;
    return 0;
}

} // namespace GAME
