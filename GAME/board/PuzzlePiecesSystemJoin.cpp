// Groups and joins: moving, turning and layering pieces and groups, the pocket, snapping neighbours.
#include <algorithm>
#include <unordered_map>
#include <cmath>
#include <cstdio>
#include <string>
#include "GAME/board/PuzzlePiecesSystem.h"
#include "ST/Game.h"
#include "ST/Partic.h"
#include "ST/Sprite.h"

namespace GAME {

namespace {

// Truncated to whole pixels, so the distance, side and snap tests all work on integer positions.
int IntX(const PIECE* p) {
    return static_cast<int>(p->sprite->x);
}
int IntY(const PIECE* p) {
    return static_cast<int>(p->sprite->y);
}

} // namespace

// Relabels every piece of group from, which is how JoinPieces merges an existing group into a new
// number.
void PUZZLE_PIECES_SYSTEM::Regroup(int from, int to) {
    for (PIECE* p : drawOrder)
        if (p->group == from) p->group = to;
}

void PUZZLE_PIECES_SYSTEM::HighlightGroup(int g) {
    // Group 0 marks loose pieces, so it is skipped or every loose piece would light.
    if (g == 0) return;
    for (PIECE* p : drawOrder)
        if (p->group == g) p->hover = 1;
}

// A negative dir gives liftDir -1 and any other gives 1. With jump, lift is set at once to 1 or 0.
// JoinPieces calls (1,g,1) then (-1,g,0): the lift jumps to 1 and then sinks.
void PUZZLE_PIECES_SYSTEM::SetGroupLift(int dir, int g, int jump) {
    for (PIECE* p : drawOrder) {
        if (p->group != g) continue;
        p->liftDir = dir >= 0 ? 1 : -1;
        if (jump) p->lift = dir >= 0 ? 1.0f : 0.0f;
    }
}

void PUZZLE_PIECES_SYSTEM::SetSelectedLift(int dir) {
    for (PIECE* p : drawOrder)
        if (p->selected) p->liftDir = dir;
}

void PUZZLE_PIECES_SYSTEM::TakeGroupOutOfPocket(int g) {
    for (PIECE* p : drawOrder)
        if (p->group == g) p->inPocket = 0;
}

void PUZZLE_PIECES_SYSTEM::PutGroupInPocket(int g) {
    for (PIECE* p : drawOrder)
        if (p->group == g) p->inPocket = 1;
}

// Locking one grouped piece locks its whole group, so the group stays fixed together.
void PUZZLE_PIECES_SYSTEM::LockPiece(int i) {
    PIECE* piece = drawOrder[i];
    piece->locked = 1;
    if (piece->group)
        for (PIECE* p : drawOrder)
            if (p->group == piece->group) p->locked = 1;
}

// Pieces already part-way through a turn are skipped, so a turn never restarts mid-way.
void PUZZLE_PIECES_SYSTEM::RotateGroup(int g, float x, float y) {
    for (PIECE* p : grid)
        if (p->group == g && p->turnProgress <= 0.0f) p->StartTurn(x, y);
}

// True only for the group holding grid[0] while borderParts is 1, the state AnchorBorder leaves.
// MoveGroup and MoveSelected refuse to move it.
bool PUZZLE_PIECES_SYSTEM::IsAnchoredBorderGroup(int g) const {
    return g != 0 && borderParts == 1 && !grid.empty() && grid[0]->group == g;
}

void PUZZLE_PIECES_SYSTEM::BringGroupToFront(int g, int raise) {
    // The stable partition moves the group to the front of drawOrder and keeps both halves in
    // their order. The draw walks run from the end down to index 0, so index 0 is drawn last, on
    // top.
    std::stable_partition(drawOrder.begin(), drawOrder.end(), [g](const PIECE* p) { return p->group == g; });
    for (PIECE* p : drawOrder) {
        // Group members are now all first, so the first other piece ends the walk.
        if (p->group != g) break;
        if (raise)
            p->liftDir = 1;
        else
            p->lift = 0.0f;
    }
}

void PUZZLE_PIECES_SYSTEM::BringSelectedToFront() {
    std::stable_partition(drawOrder.begin(), drawOrder.end(),
                          [](const PIECE* p) { return p->selected != 0; });
    for (PIECE* p : drawOrder) {
        if (!p->selected) break;
        p->liftDir = 1;
    }
}

// drawOrder is a deque, so push_front puts the piece on top. Indices held for other pieces shift
// by one.
void PUZZLE_PIECES_SYSTEM::BringPieceToFront(int i) {
    PIECE* p = drawOrder[i];
    drawOrder.erase(drawOrder.begin() + i);
    drawOrder.push_front(p);
}

void PUZZLE_PIECES_SYSTEM::SendGroupToBack(int g, int lower) {
    // last is the furthest back slot the group may take.
    const int size = static_cast<int>(drawOrder.size());
    int last = size - 1;
    // The finished frame keeps the very back; other groups go just in front of it.
    if (borderParts < 2 && partsLeft > 1 && !grid.empty() && g != grid[0]->group) last -= borderGroupSize;
    std::vector<PIECE*> run;
    std::deque<PIECE*> rest;
    for (PIECE* p : drawOrder)
        (p->group == g ? run.push_back(p) : rest.push_back(p));
    // Example: 10 pieces, borderGroupSize 3, a group of 2. last = 9-3 = 6 and start = 5. Five rest
    // pieces come first, then the group, then the 3 frame pieces. The clamps cover a group larger
    // than the room left.
    const int start = std::max(0, last - static_cast<int>(run.size()) + 1);
    const int before = std::min(start, static_cast<int>(rest.size()));
    drawOrder.assign(rest.begin(), rest.begin() + before);
    for (PIECE* p : run) {
        if (lower) p->liftDir = -1;
        drawOrder.push_back(p);
    }
    drawOrder.insert(drawOrder.end(), rest.begin() + before, rest.end());
}

// Only loose pieces sink. k starts at the back, or just in front of the finished frame.
void PUZZLE_PIECES_SYSTEM::SinkPiece(int i) {
    PIECE* piece = drawOrder[i];
    if (piece->group) return;
    const int size = static_cast<int>(drawOrder.size());
    int k = size - 1;
    if (borderParts < 2 && partsLeft > 1 && !grid.empty() && piece->group != grid[0]->group)
        k -= borderGroupSize;
    if (k < 0 || k >= size) {
        std::printf("pipiec  == NULL\n");
        return;
    }
    // Walks toward the front past grouped pieces to the nearest loose piece, or to 0.
    while (drawOrder[k]->group && k != 0) {
        std::printf("k= %d\n", k);
        k--;
    }
    // The erase comes first, so when i is in front of k the piece lands just behind the loose
    // piece found. Otherwise it lands just in front of it.
    drawOrder.erase(drawOrder.begin() + i);
    drawOrder.insert(drawOrder.begin() + k, piece);
    piece->liftDir = -1;
}

void PUZZLE_PIECES_SYSTEM::RestoreGroupOrder() {
    // Sending the group of every grouped grid piece to the back, in grid order, leaves the
    // loose pieces in front and the groups behind them ordered by the last grid index at
    // which each appears (the last one at the very back), each in its own order. That order
    // is built in one sort instead of one full pass per piece. Runs right after the cut,
    // before the counters are restored, so no finished frame holds the back yet.
    std::unordered_map<int, int> last;
    // Later indices overwrite earlier ones, so each group keeps the highest grid index it appears
    // at.
    for (int i = 0; i < static_cast<int>(grid.size()); i++)
        if (grid[i]->group) last[grid[i]->group] = i;
    std::vector<PIECE*> order(drawOrder.begin(), drawOrder.end());
    std::stable_sort(order.begin(), order.end(), [&last](const PIECE* a, const PIECE* b) {
        // Loose pieces get key -1 and stay at the front in their order. A larger last index sorts
        // further back.
        const int ka = a->group ? last[a->group] : -1, kb = b->group ? last[b->group] : -1;
        return ka < kb;
    });
    drawOrder.assign(order.begin(), order.end());
    for (PIECE* p : drawOrder)
        if (p->group) p->liftDir = -1;
}

// curPiece records the piece being dragged. A selection moves as a whole before a group, and a
// group before a single piece.
void PUZZLE_PIECES_SYSTEM::MovePiece(int i, float dx, float dy) {
    curPiece = drawOrder[i];
    if (curPiece->selected)
        MoveSelected(dx, dy);
    else if (curPiece->group)
        MoveGroup(curPiece->group, dx, dy);
    else
        curPiece->MoveBy(dx, dy);
}

void PUZZLE_PIECES_SYSTEM::MoveSelected(float dx, float dy) {
    for (PIECE* p : drawOrder) {
        if (!p->selected || IsAnchoredBorderGroup(p->group)) continue;
        float sx = dx, sy = dy;
        if (p->group == 0 && p->lift == 0.0f && p->turnProgress == 0.0f) {
            // A resting loose piece of the selection stops at the table's edge.
            const int h = p->cellW / 2;
            const float x = p->sprite->x, y = p->sprite->y;
            if ((sx > 0 && x + sx > boardRight - h) || (sx < 0 && x + sx < boardLeft + h)) sx = 0;
            if ((sy > 0 && y + sy > boardBottom - h) || (sy < 0 && y + sy < boardTop + h)) sy = 0;
        }
        p->MoveBy(sx, sy);
    }
}

void PUZZLE_PIECES_SYSTEM::MoveGroup(int g, float dx, float dy) {
    if (IsAnchoredBorderGroup(g)) return;
    for (PIECE* p : drawOrder)
        if (p->group == g) p->MoveBy(dx, dy);
}

void PUZZLE_PIECES_SYSTEM::MoveGroupInt(int g, int dx, int dy) {
    MoveGroup(g, static_cast<float>(dx), static_cast<float>(dy));
}

void PUZZLE_PIECES_SYSTEM::MoveGridPiece(int i, float dx, float dy) {
    grid[i]->MoveBy(dx, dy);
}

// Two pieces are at join distance when the truncated centre distance is within 9 px of b's cell
// height or width. With cellW 60 and cellH 50, that accepts 41 to 69.
bool PUZZLE_PIECES_SYSTEM::IsAtJoinDistance(int i, int k) const {
    const PIECE* a = drawOrder[i];
    const PIECE* b = drawOrder[k];
    const double dx = IntX(b) - IntX(a), dy = IntY(b) - IntY(a);
    const int d = static_cast<int>(std::sqrt(dx * dx + dy * dy));
    return std::abs(d - b->cellH) <= 9 || std::abs(d - b->cellW) <= 9;
}

// Returns 1 for row neighbours and 2 for column neighbours. It returns 0 for pieces turned
// differently, already in one group, or faded by the border tool.
int PUZZLE_PIECES_SYSTEM::AreGridNeighbours(int i, int k) const {
    const PIECE* a = drawOrder[i];
    const PIECE* b = drawOrder[k];
    if (a->turns != b->turns) return 0;
    if (a->group != 0 && a->group == b->group) return 0;
    if (a->alpha != 1.0f || b->alpha != 1.0f) return 0; // faded by the border tool
    if (a->row == b->row && std::abs(a->col - b->col) == 1) return 1;
    if (a->col == b->col && std::abs(a->row - b->row) == 1) return 2;
    return 0;
}

bool PUZZLE_PIECES_SYSTEM::IsOnCorrectSide(int i, int k) const {
    const PIECE* a = drawOrder[i];
    const PIECE* b = drawOrder[k];
    const int q = a->turns;
    if (q < 0 || q > 3) return false;
    const int ax = IntX(a), ay = IntY(a), bx = IntX(b), by = IntY(b);
    const int dr = a->row - b->row, dc = a->col - b->col;
    // The grid offset of A from B, turned q quarter turns clockwise, must be the screen side
    // on which A lies: below, left, above, right, for q = 0 the grid steps down, left, up, right.
    struct RULE {
        bool side;
        int dr[4], dc[4];
        bool across;
    } rules[4] = {
        {ay > by, {1, 0, -1, 0}, {0, 1, 0, -1}, std::abs(ax - bx) < 10},
        {ax < bx, {0, 1, 0, -1}, {-1, 0, 1, 0}, std::abs(ay - by) < 10},
        {ay < by, {-1, 0, 1, 0}, {0, -1, 0, 1}, std::abs(ax - bx) < 10},
        {ax > bx, {0, -1, 0, 1}, {1, 0, -1, 0}, std::abs(ay - by) < 10},
    };
    // Each rule pairs a screen side with the grid step expected there. For example, with q = 1 and
    // A below B, A must be one column right of B, at the same row.
    for (const RULE& r : rules)
        if (r.side && dr == r.dr[q] && dc == r.dc[q] && r.across) return true;
    return false;
}

// A piece turned an odd number of quarter turns swaps its cell width and height.
void PUZZLE_PIECES_SYSTEM::Snap(int i, int k) {
    if (!IsAtJoinDistance(i, k)) return;
    const PIECE* a = drawOrder[i];
    const PIECE* b = drawOrder[k];
    const bool upright = a->turns == 0 || a->turns == 2;
    const int w = upright ? a->cellW : a->cellH, h = upright ? a->cellH : a->cellW;
    const int ax = IntX(a), ay = IntY(a), bx = IntX(b), by = IntY(b);
    const int dx = bx - ax, dy = by - ay;
    // Example: a at (100,200), b at (103,260), h 50. b is lower, so the move is (3, 60-50) and a
    // ends at (103,210), one cell above b.
    if (std::abs(ax - bx) < 10) {
        MovePiece(i, static_cast<float>(dx), static_cast<float>(by < ay ? dy + h : dy - h));
    } else if (std::abs(dy) < 10) {
        MovePiece(i, static_cast<float>(bx < ax ? w + dx : dx - w), static_cast<float>(dy));
    }
}

void PUZZLE_PIECES_SYSTEM::JoinPieces(int i, int k) {
    PIECE* a = drawOrder[i];
    PIECE* b = drawOrder[k];
    // A join made within 2 s of holding counts as quick. Points are scored before the groups are
    // relabelled.
    if (holdTime < 2.0f) CountUp(quickJoins);
    const int points = ScoreJoin(i, k);
    const int x = static_cast<int>((a->sprite->x + b->sprite->x) * 0.5f);
    const int y = static_cast<int>((a->sprite->y + b->sprite->y) * 0.5f);
    if (particJoin) particJoin->circleRadius = static_cast<int>(a->cellW / 1.5);
    std::string text = "+";
    text += std::to_string(points);
    SpawnJoinEffects(x, y, text.c_str());

    CountUp(groupCounter);
    // A fresh group number takes in both sides, so joining two groups merges them under one label.
    const int g = groupCounter;
    if (a->group == 0)
        a->group = g;
    else
        Regroup(a->group, g);
    if (b->group == 0)
        b->group = g;
    else
        Regroup(b->group, g);
    // The merged part pops up and sinks back over half a second.
    BringGroupToFront(g, 1);
    SetGroupLift(1, g, 1);
    SetGroupLift(-1, g, 0);
    lastJoinedGroup = g;
    pulseGroup = g;
    ClearHint();
}

// Tests every piece from back to front, so one drop can join several neighbours. Returns 1 if any
// join happened.
int PUZZLE_PIECES_SYSTEM::TryJoin(int i) {
    bool joined = false;
    for (int k = static_cast<int>(drawOrder.size()) - 1; k >= 0; k--) {
        if (!IsAtJoinDistance(i, k)) continue;
        std::printf("Radius ok\n");
        if (!AreGridNeighbours(i, k)) continue;
        std::printf("Test complete\n");
        if (!IsOnCorrectSide(i, k)) continue;
        Snap(i, k);
        JoinPieces(i, k);
        joined = true;
    }
    if (!joined) {
        std::printf("BANZAI NO NO NO \n");
        return 0;
    }
    return 1;
}

// Assumes the group's pieces sit together in drawOrder, and stops at the first other piece after
// them. Each member retries until it joins nothing more.
void PUZZLE_PIECES_SYSTEM::TryJoinGroup(int i) {
    const int g = drawOrder[i]->group;
    bool met = false;
    for (int j = 0; j < static_cast<int>(drawOrder.size()); j++) {
        if (drawOrder[j]->group == g) {
            met = true;
            while (TryJoin(j)) {
            }
        } else if (met) {
            break;
        }
    }
}

void PUZZLE_PIECES_SYSTEM::AlignGroups() {
    // The loose count covers grid pieces only.
    loosePieces = static_cast<int>(
        std::count_if(grid.begin(), grid.end(), [](const PIECE* p) { return p->group == 0; }));
    const int n = static_cast<int>(grid.size());
    // Only a full rows-by-cols grid is aligned, so the plus or minus cols offsets stay in range.
    if (n != cols * rows) return;
    for (int idx = 0; idx < n; idx++) {
        const PIECE* p = grid[idx];
        // Each resting grouped piece aligns itself to the group members above and left of it. The
        // members right and below align to it.
        if (!p->group || p->turnProgress > 0.0f) continue;
        const int g = p->group;
        if (p->row > 0 && grid[idx - cols]->group == g && grid[idx - cols]->col == p->col)
            AlignToNeighbour(idx, idx - cols);
        if (p->col > 0 && grid[idx - 1]->group == g && grid[idx - 1]->row == p->row)
            AlignToNeighbour(idx, idx - 1);
        if (p->col < cols - 1 && grid[idx + 1]->group == g && grid[idx + 1]->row == p->row)
            AlignToNeighbour(idx + 1, idx);
        if (p->row < rows - 1 && grid[idx + cols]->group == g && grid[idx + cols]->col == p->col)
            AlignToNeighbour(idx + cols, idx);
    }
}

// Moves grid[i] to sit exactly one cell off grid[j].
void PUZZLE_PIECES_SYSTEM::AlignToNeighbour(int i, int j) {
    const PIECE* pi = grid[i];
    const PIECE* pj = grid[j];
    const bool upright = pi->turns == 0 || pi->turns == 2;
    const int W = upright ? pi->cellW : pi->cellH, H = upright ? pi->cellH : pi->cellW;
    const int ix = IntX(pi), iy = IntY(pi), jx = IntX(pj), jy = IntY(pj);
    int tx, ty;
    // A large horizontal gap means side by side, but only with a small vertical offset; otherwise
    // the piece is left alone. Example: W 60, H 50, gap 58 ≥ 33.3, offset 2 < 40, so tx = jx+60
    // and ty = jy.
    if (std::abs(ix - jx) >= H / 1.5) {
        if (!(std::abs(jy - iy) < W / 1.5)) return;
        tx = jx < ix ? jx + W : jx - W;
        ty = jy;
    } else {
        tx = jx;
        ty = jy < iy ? jy + H : jy - H;
    }
    MoveGridPiece(i, static_cast<float>(tx) - pi->sprite->x, static_cast<float>(ty) - pi->sprite->y);
}

int PUZZLE_PIECES_SYSTEM::PlaceOnBoard(int i) {
    PIECE* p = drawOrder[i];
    // Only unturned pieces can be placed.
    if (p->turns >= 1 || grid.empty() || !picture) return 0;
    const ZIN::ST_GAME* game = ZGAMENAME;
    const int cw = grid[0]->cellW, ch = grid[0]->cellH;
    const double W = picture->Width(), H = picture->Height();
    // The home cell is the picture's left edge, centred on the game centre, plus half a cell plus
    // col cells. Example: centerX 400, W 600, cw 60, col 2 gives 250.
    const int hx = static_cast<int>(game->centerX - W / 2 + cw / 2.0) + cw * p->col;
    const int hy = static_cast<int>(game->centerY - H / 2 + ch / 2.0) + ch * p->row;
    const int dx = hx - IntX(p), dy = hy - IntY(p);
    const int d = static_cast<int>(std::sqrt(static_cast<double>(dx) * dx + static_cast<double>(dy) * dy));
    // Within a third of a cell the piece moves home, taking its selection or group along, and is
    // locked.
    if (d < p->cellW / 3 || d < p->cellH / 3) {
        MovePiece(i, static_cast<float>(dx), static_cast<float>(dy));
        LockPiece(i);
        return 1;
    }
    return 0;
}

void PUZZLE_PIECES_SYSTEM::AnchorBorder() {
    if (grid.empty() || !picture) return;
    const ZIN::ST_GAME* game = ZGAMENAME;
    picture->x = static_cast<float>(game->centerX);
    picture->y = static_cast<float>(game->centerY);
    PIECE* p0 = grid[0];
    // A loose corner means there is no frame to hold (and group 0 would turn every loose piece).
    if (p0->group == 0) return;
    // Turns the frame group the remaining quarter turns back to upright, so turns 1 makes three
    // calls.
    if (p0->turns > 0)
        for (int n = p0->turns; n < 4; n++)
            RotateGroup(p0->group, std::trunc(p0->sprite->x), std::trunc(p0->sprite->y));
    const double W = picture->Width(), H = picture->Height();
    const int cw = p0->cellW, ch = p0->cellH;
    const int dx = static_cast<int>(std::trunc(picture->x - W / 2 + cw / 2.0) - p0->sprite->x);
    const int dy = static_cast<int>(std::trunc(picture->y - H / 2 + ch / 2.0) - p0->sprite->y);
    // Setting borderParts to 2 lets MoveGroup move the frame. Setting it back to 1 anchors it,
    // which blocks any later move.
    borderParts = 2;
    MoveGroupInt(p0->group, dx, dy);
    borderParts = 1;
}

} // namespace GAME
