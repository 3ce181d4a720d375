// The play panel's tools: sorting, hints, the rubber-band selection and the pocket.
#include <algorithm>
#include <set>
#include "GAME/board/Pocket.h"
#include "GAME/board/PuzzlePiecesSystem.h"
#include "ST/Game.h"
#include "ST/Random.h"
#include "ST/Sound.h"
#include "ST/Sprite.h"

namespace GAME {

// Pieces outside the pocket are dealt into four quarters by their place in grid order, a block of
// q each. For n = 10, q = 3: quarters 0–2 get indices 0–2, 3–5 and 6–8, and quarter 3 gets only
// index 9. After that, the four corner pieces of the grid are sent to fixed spots.
void PUZZLE_PIECES_SYSTEM::SortPieces() {
    SOUND::Play(sndToolsSort);
    std::vector<PIECE*> list;
    for (PIECE* p : grid)
        if (!p->inPocket) list.push_back(p);
    // Marked as used before the empty-grid return, so even a sort on an empty grid counts for
    // trophies.
    sortUsed = 1;
    if (grid.empty()) return;
    ZIN::ST_GAME* game = ZGAMENAME;
    const int n = static_cast<int>(list.size());
    const int cw = grid[0]->cellW;
    const int q = n / 4 + 1;
    // Four quarters split at the screen's centre. With the pocket open they are those of the
    // table it leaves in view, so that no piece glides under the panel and out of sight: the
    // upper two share the strip beside the panel, the lower two the band below it, each kept
    // half a cell clear of it however large the cells.
    BOARD_FEATURES& f = Features();
    const bool open = f.PocketOpen();
    int pw = 0, ph = 0;
    if (open) f.PocketSize(pw, ph);
    const int upperLeft = open ? std::max(boardLeft, pw) : boardLeft;
    const int splitUpper = open ? (upperLeft + boardRight) / 2 : game->centerX;
    const int splitLower = open ? (boardLeft + boardRight) / 2 : game->centerX;
    const int splitY = open ? std::max(boardTop, ph) : game->centerY;
    // These lambdas push a target clear of the open panel by half a cell. For example, with pw =
    // 300 and cw = 80, beside(200) gives 340. With the pocket closed they return their input
    // unchanged.
    auto beside = [&](int x) { return open ? std::max(x, pw + cw / 2) : x; };
    auto below = [&](int y) { return open ? std::max(y, ph + cw / 2) : y; };
    struct QUARTER {
        int x0, x1, y0, y1;
    } quarters[4] = {
        {beside(upperLeft + cw), beside(splitUpper - cw), boardTop + cw, splitY - cw},
        {beside(splitUpper + cw), beside(boardRight - cw), boardTop + cw, splitY - cw},
        {boardLeft + cw, splitLower - cw, below(splitY + cw), below(boardBottom - cw)},
        {splitLower + cw, boardRight - cw, below(splitY + cw), below(boardBottom - cw)},
    };
    std::vector<PIECE*> moved;
    for (int i = 0; i < q; i++) {
        for (int run = 0; run < 4; run++) {
            const int k = i + run * q;
            // The last quarter holds fewer than q pieces when n is not a multiple of q.
            if (k >= n) continue;
            PIECE* p = list[k];
            // Groups and pieces hidden by the border mode keep their place; the slot stays empty.
            if (p->group != 0 || p->alpha == 0.0f) continue;
            const QUARTER& r = quarters[run];
            // y is drawn before x from the shared game seed. Changing the order changes where
            // pieces land for a given seed.
            p->targetY = static_cast<int>(
                RandomFloat(&game->seed, static_cast<float>(r.y0), static_cast<float>(r.y1)));
            p->targetX = static_cast<int>(
                RandomFloat(&game->seed, static_cast<float>(r.x0), static_cast<float>(r.x1)));
            moved.push_back(p);
        }
    }
    const size_t size = grid.size();
    // The indices 0, cols-1, size-cols and size-1 are the grid's four corners, read row by row
    // with cols pieces per row. Unlike the loop above, these corners are filtered by their own
    // inPocket check.
    const struct CORNER {
        size_t index;
        int x, y;
    } corners[4] = {
        {0, beside(upperLeft + cw), boardTop + cw},
        {static_cast<size_t>(cols - 1), beside(boardRight - cw), boardTop + cw},
        {size - cols, boardLeft + cw, below(boardBottom - cw)},
        {size - 1, boardRight - cw, below(boardBottom - cw)},
    };
    for (const CORNER& c : corners) {
        PIECE* p = grid[c.index];
        if (p->group != 0 || p->inPocket || p->alpha == 0.0f) continue;
        p->targetX = c.x;
        p->targetY = c.y;
        moved.push_back(p);
    }
    // One second of glide to the target, also for a piece already on its way.
    for (PIECE* p : moved) {
        p->velX = static_cast<int>(static_cast<float>(p->targetX) - p->sprite->x);
        p->velY = static_cast<int>(static_cast<float>(p->targetY) - p->sprite->y);
    }
}

// While the border tool is on, only edge pieces can be hinted.
bool PUZZLE_PIECES_SYSTEM::HintEligible(const PIECE* p) const {
    if (borderToolOn && !p->edge) return false;
    // Only what shows: the closed pocket's pieces and the table under the open panel do not.
    return p->inPocket ? PocketOpen() : !HiddenByOpenPocket(*p);
}

// A loose piece is moved to the front of drawOrder. A group is lifted as a whole through
// BringGroupToFront, unless its hinted piece is an edge piece or the group is the anchored frame.
void PUZZLE_PIECES_SYSTEM::RaiseHinted(PIECE* p) {
    if (p->group == 0) {
        auto it = std::find(drawOrder.begin(), drawOrder.end(), p);
        drawOrder.erase(it);
        drawOrder.push_front(p);
    } else if (!p->edge && !IsAnchoredBorderGroup(p->group)) {
        // The finished frame keeps its place at the back, unlifted.
        BringGroupToFront(p->group, 1);
    }
}

// This makes up to 2*rows*cols random picks; a 6x4 board gets 48. A pick needs a grid neighbour
// (same row, adjacent column, or the reverse) that is eligible and not in its own group. It
// returns 1 once a pair is marked, and 0 with all marks cleared otherwise.
int PUZZLE_PIECES_SYSTEM::Hint() {
    if (partsLeft <= 1 || drawOrder.empty()) return 0;
    SOUND::Play(sndToolsHint);
    ZIN::ST_GAME* game = ZGAMENAME;
    const int tries = 2 * rows * cols;
    const int size = static_cast<int>(drawOrder.size());
    for (int t = 0; t < tries; t++) {
        PIECE* a = drawOrder[RandomInt(&game->seed, 0, size - 1)];
        if (!HintEligible(a)) continue;
        // Skips any piece in the row or column of either piece from the last hint, so successive
        // hints land elsewhere.
        if (a->row == hintRowA || a->row == hintRowB || a->col == hintColA || a->col == hintColB) continue;
        hintRowA = a->row;
        hintColA = a->col;
        RaiseHinted(a);
        // The old marks are cleared before a is marked, but only after a has been raised.
        ClearHint();
        a->hinted = 1;
        PIECE* b = nullptr;
        for (PIECE* p : drawOrder) {
            if (!HintEligible(p) || (a->group != 0 && p->group == a->group)) continue;
            const bool vertical = p->col == a->col && (p->row == a->row + 1 || p->row == a->row - 1);
            const bool horizontal = p->row == a->row && (p->col == a->col + 1 || p->col == a->col - 1);
            if (vertical || horizontal) {
                b = p;
                break;
            }
        }
        if (!b) {
            // hintRowA and hintColA already hold a's row and column, so the remaining tries also
            // avoid them.
            a->hinted = 0;
            continue;
        }
        b->hinted = 1;
        RaiseHinted(b);
        hintRowB = b->row;
        hintColB = b->col;
        hintActive = 1;
        CountUp(hintsUsed);
        return 1;
    }
    ClearHint();
    return 0;
}

void PUZZLE_PIECES_SYSTEM::ClearHint() {
    hintActive = 0;
    for (PIECE* p : drawOrder)
        p->hinted = 0;
}

void PUZZLE_PIECES_SYSTEM::ClearSelection() {
    for (PIECE* p : grid)
        p->selected = 0;
}

// Starts a zero-size band at the mouse position, after dropping any earlier selection and grab.
void PUZZLE_PIECES_SYSTEM::StartRubberBand() {
    bandSprite->x = 0.0f;
    bandSprite->y = 0.0f;
    bandSprite->SetSize(0, 0);
    bandX0 = bandY0 = bandX1 = bandY1 = 0;
    ClearSelection();
    grabbed = 0;
    bandActive = 1;
    bandX0 = bandX1 = input->mouseX;
    bandY0 = bandY1 = input->mouseY;
    bandSprite->x = static_cast<float>(input->mouseX);
    bandSprite->y = static_cast<float>(input->mouseY);
}

// This marks the first run of k's group found from the start of drawOrder. For a group at indices
// 5–7 with k = 5, it selects 5–7 and returns 8, so the caller skips the run. If the first run ends
// before k, it returns k+1 instead.
int PUZZLE_PIECES_SYSTEM::SelectGroupRun(int k) {
    const int size = static_cast<int>(drawOrder.size());
    const int g = drawOrder[k]->group;
    int i = 0;
    while (i < size && drawOrder[i]->group != g)
        i++;
    while (i < size && drawOrder[i]->group == g)
        drawOrder[i++]->selected = 1;
    // A group split over two runs must not send the caller's walk backwards.
    return std::max(i, k + 1);
}

// Pieces outside the band are deselected. A piece inside is selected only if it is eligible and on
// the band's side: the pocket when bandInPocket is set, the table otherwise. Grouped pieces are
// selected with their whole run.
void PUZZLE_PIECES_SYSTEM::UpdateRubberBand() {
    const bool pocketOpen = PocketOpen();
    const float x0 = static_cast<float>(bandX0), y0 = static_cast<float>(bandY0);
    const float x1 = static_cast<float>(bandX1), y1 = static_cast<float>(bandY1);
    int i = 0;
    while (i < static_cast<int>(drawOrder.size())) {
        PIECE* p = drawOrder[i];
        if (!p->IsInsideRect(x0, y0, x1, y1)) {
            p->selected = 0;
            i++;
            continue;
        }
        // This excludes the anchored frame, pocket pieces while the pocket is closed, and locked
        // pieces.
        const bool eligible = !IsAnchoredBorderGroup(p->group) && !(p->inPocket && !pocketOpen) && !p->locked;
        const bool side = bandInPocket ? p->inPocket != 0 : p->inPocket == 0;
        if (eligible && side) {
            if (p->group != 0) {
                i = SelectGroupRun(i);
                continue;
            }
            p->selected = 1;
        }
        i++;
    }
}

// A band that catches fewer than two parts, counting loose pieces and groups, leaves nothing
// selected.
void PUZZLE_PIECES_SYSTEM::FinishRubberBand() {
    int loose = 0;
    std::set<int> groups;
    for (PIECE* p : grid) {
        if (!p->selected) continue;
        if (p->group == 0)
            loose++;
        else
            groups.insert(p->group);
    }
    if (loose + static_cast<int>(groups.size()) <= 1) ClearSelection();
}

// Only selected loose pieces change side. Sending them into a closed pocket scatters them so that
// a whole cell fits; for example, with a 400x300 pocket and d = 80, x falls in 0–320 and y in
// 0–220. y is drawn first.
void PUZZLE_PIECES_SYSTEM::MoveSelectedToPocket(int in) {
    if (grid.empty()) return;
    ZIN::ST_GAME* game = ZGAMENAME;
    const int d = grid[0]->cellW;
    for (PIECE* p : drawOrder) {
        if (!p->selected || p->group != 0) continue;
        p->inPocket = in;
        if (in && pocket && !pocket->isOpen) {
            const int y = RandomInt(&game->seed, 0, pocket->height - d);
            const int x = RandomInt(&game->seed, 0, pocket->width - d);
            p->sprite->x = static_cast<float>(x);
            p->sprite->y = static_cast<float>(y);
            p->targetX = x;
            p->targetY = y;
        }
    }
}

bool PUZZLE_PIECES_SYSTEM::PocketOpen() const {
    return pocket && pocket->isOpen;
}

void PUZZLE_PIECES_SYSTEM::ClosePocket() {
    if (!pocket) return;
    pocket->isOpen = 0;
    pocket->slide = -1;
}

} // namespace GAME
