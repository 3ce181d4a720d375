// Pieces the player can reach: resting ones stay inside the table and the pocket, and none
// starts or comes to rest under what covers the table.
#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include "GAME/board/Pocket.h"
#include "GAME/board/PuzzlePiecesSystem.h"
#include "ST/ButtonMap4.h"
#include "ST/Sprite.h"

namespace GAME {

namespace {

// A picture that did not load shows the stand-in texture, sized by whatever loaded before
// it: no place to keep pieces away from.
bool Loaded(const ZSPRITE& s) {
    return s.quad.texture && s.quad.texture != s.render->DefaultTexture();
}

} // namespace

SCREEN_AREA AreaOf(const ZSPRITE& s) {
    if (!Loaded(s)) return {};
    const int x0 = static_cast<int>(std::floor(s.x)) - s.pivotX,
              y0 = static_cast<int>(std::floor(s.y)) - s.pivotY;
    return {x0, y0, x0 + s.Width(), y0 + s.Height()};
}

int PUZZLE_PIECES_SYSTEM::CoveredAreas(bool inPocket, SCREEN_AREA out[3]) const {
    int n = 0;
    auto add = [&](const SCREEN_AREA& a) {
        if (!a.Empty()) out[n++] = a;
    };
    if (pocket && pocket->button && Loaded(*pocket->button)) {
        // The closed pocket's button area; the open pocket takes presses on the button too.
        const ZBUTTONMAP4& b = *pocket->button;
        add({0, 0, static_cast<int>(static_cast<float>(b.frameW / 2) + b.x + 1.0f),
             static_cast<int>(static_cast<float>(b.frameH / 2) + b.y + 1.0f)});
    }
    // Pieces in the open pocket are drawn above the plate and far above the tool bar.
    if (inPocket) return n;
    if (scorePanel) add(AreaOf(*scorePanel));
    add(toolBar);
    return n;
}

void PUZZLE_PIECES_SYSTEM::WayOut(const SCREEN_AREA* areas, int n, float x, float y, int h, int cw, int ch,
                                  float& dx, float& dy) const {
    dx = dy = 0.0f;
    // The middle half of the cell: a piece is taken there, and no more than a quarter of
    // its cell lies under what covers the table.
    const float fw = static_cast<float>(cw) / 4.0f, fh = static_cast<float>(ch) / 4.0f;
    for (int k = 0; k < n; k++) {
        const SCREEN_AREA& a = areas[k];
        if (!(x - fw < static_cast<float>(a.x1) && x + fw > static_cast<float>(a.x0) &&
              y - fh < static_cast<float>(a.y1) && y + fh > static_cast<float>(a.y0)))
            continue;
        // The four sides, each only while the centre stays inside the bounds.
        const float left = static_cast<float>(a.x0) - (x + fw), right = static_cast<float>(a.x1) - (x - fw);
        const float up = static_cast<float>(a.y0) - (y + fh), down = static_cast<float>(a.y1) - (y - fh);
        float best = -1.0f;
        auto consider = [&](float d, bool horizontal, bool fits) {
            if (!fits || (best >= 0.0f && std::fabs(d) >= best)) return;
            best = std::fabs(d);
            dx = horizontal ? d : 0.0f;
            dy = horizontal ? 0.0f : d;
        };
        consider(left, true, x + left >= static_cast<float>(boardLeft + h));
        consider(right, true, x + right <= static_cast<float>(boardRight - h));
        consider(up, false, y + up >= static_cast<float>(boardTop + h));
        consider(down, false, y + down <= static_cast<float>(boardBottom - h));
        return;
    }
}

void PUZZLE_PIECES_SYSTEM::KeepTargetClear(int& x, int& y, int h, int cw, int ch) const {
    SCREEN_AREA areas[3];
    const int n = CoveredAreas(false, areas);
    // A way out of one area never leads into another far from it, but the walk is cheap.
    for (int pass = 0; pass < n; pass++) {
        float dx = 0.0f, dy = 0.0f;
        WayOut(areas, n, static_cast<float>(x), static_cast<float>(y), h, cw, ch, dx, dy);
        if (dx == 0.0f && dy == 0.0f) return;
        x += static_cast<int>(std::ceil(std::fabs(dx))) * (dx < 0.0f ? -1 : dx > 0.0f ? 1 : 0);
        y += static_cast<int>(std::ceil(std::fabs(dy))) * (dy < 0.0f ? -1 : dy > 0.0f ? 1 : 0);
    }
}

void PUZZLE_PIECES_SYSTEM::PieceWayOut(const PIECE& p, float& dx, float& dy) const {
    // The cell as it shows: a quarter turn stands it on its side. The bound is the push-back's
    // half cell width, so that the two never push a piece back and forth.
    const bool upright = p.turns % 2 == 0;
    const int cw = upright ? p.cellW : p.cellH, ch = upright ? p.cellH : p.cellW;
    if (p.inPocket)
        WayOut(reach.pocket, reach.pocketCount, p.sprite->x, p.sprite->y, p.cellW / 2, cw, ch, dx, dy);
    else
        WayOut(reach.table, reach.tableCount, p.sprite->x, p.sprite->y, p.cellW / 2, cw, ch, dx, dy);
}

bool PUZZLE_PIECES_SYSTEM::ClearOfCover(const PIECE& p) const {
    float dx = 0.0f, dy = 0.0f;
    PieceWayOut(p, dx, dy);
    return dx == 0.0f && dy == 0.0f;
}

void PUZZLE_PIECES_SYSTEM::PrepareReach() {
    Features().PocketSize(reach.pocketW, reach.pocketH);
    reach.tableCount = CoveredAreas(false, reach.table);
    reach.pocketCount = CoveredAreas(true, reach.pocket);
    reach.checked = 0;
    // A group is taken by any of its pieces: it needs only one clear, and pushing it further
    // could squeeze a tall group between the plate and the bar back and forth.
    const size_t ids = static_cast<size_t>(std::max(groupCounter, 0)) + 1;
    reach.groups.assign(ids, 0);
    if (groupCounter <= 0) return;
    // At rest each group's piece found clear last time is looked at again, and nothing else:
    // the work does not grow with the joins. Only when a group has no such piece any more,
    // or groups were made, are all grouped pieces walked.
    bool walk = reach.counter != groupCounter || reach.pieces != grid.size();
    for (size_t k = 0; k < reach.live.size() && !walk; k++) {
        const int g = reach.live[k];
        const int w = reach.witness[static_cast<size_t>(g)];
        ++reach.checked;
        if (w < 0 || static_cast<size_t>(w) >= grid.size() || grid[static_cast<size_t>(w)]->group != g ||
            !ClearOfCover(*grid[static_cast<size_t>(w)]))
            walk = true;
        else
            reach.groups[static_cast<size_t>(g)] = 1;
    }
    if (!walk) return;
    reach.counter = groupCounter;
    reach.pieces = grid.size();
    reach.witness.assign(ids, -1);
    reach.live.clear();
    reach.groups.assign(ids, 0);
    std::vector<uint8_t> seen(ids, 0);
    for (const PIECE* p : drawOrder) {
        if (p->group <= 0 || p->group > groupCounter) continue;
        const size_t g = static_cast<size_t>(p->group);
        if (!seen[g]) {
            seen[g] = 1;
            reach.live.push_back(p->group);
        }
        if (reach.groups[g]) continue;
        ++reach.checked;
        if (!ClearOfCover(*p)) continue;
        reach.groups[g] = 1;
        reach.witness[g] = p->row * cols + p->col;
    }
}

bool PUZZLE_PIECES_SYSTEM::RestsUnderOpenPocket(const PIECE* held) const {
    if (!pocket) return false;
    auto moves = [held](const PIECE* q) {
        if (held->selected) return q->selected != 0;
        return held->group ? q->group == held->group : q == held;
    };
    // The push-back brings a group in as one, by what its farthest piece lacks; a loose piece
    // by itself.
    struct SHIFT {
        float right = 0.0f, left = 0.0f, down = 0.0f, up = 0.0f;
    };
    auto need = [&](const PIECE* q, SHIFT& s) {
        const float h = static_cast<float>(q->cellW / 2);
        s.right = std::max(s.right, static_cast<float>(boardLeft) + h - q->sprite->x);
        s.left = std::min(s.left, static_cast<float>(boardRight) - h - q->sprite->x);
        s.down = std::max(s.down, static_cast<float>(boardTop) + h - q->sprite->y);
        s.up = std::min(s.up, static_cast<float>(boardBottom) - h - q->sprite->y);
    };
    std::map<int, SHIFT> groups;
    for (const PIECE* q : drawOrder)
        if (q->group != 0 && moves(q)) need(q, groups[q->group]);
    for (const PIECE* q : drawOrder) {
        if (!moves(q)) continue;
        SHIFT s;
        if (q->group != 0)
            s = groups[q->group];
        else
            need(q, s);
        const float dx = s.right > 0.0f ? s.right : s.left, dy = s.down > 0.0f ? s.down : s.up;
        if (pocket->OpenAreaHolds(q->sprite->x + dx, q->sprite->y + dy)) return true;
    }
    return false;
}

bool PUZZLE_PIECES_SYSTEM::ComeToRest(PIECE* p, bool toPocket, bool kept) {
    const bool open = Features().PocketOpen();
    const bool fixed = p->locked || IsAnchoredBorderGroup(p->group);
    const bool in = !fixed && (toPocket || (!kept && open && RestsUnderOpenPocket(p)));
    // The closed pocket finds a spot for a loose piece only: a group stays on the table.
    const bool groupIn = in && open;
    if (p->selected) {
        Features().MoveSelectedToPocket(*this, in ? 1 : 0);
        for (PIECE* q : drawOrder)
            if (q->selected && q->group != 0) q->inPocket = groupIn;
    } else if (p->group != 0) {
        if (groupIn)
            PutGroupInPocket(p->group);
        else
            TakeGroupOutOfPocket(p->group);
    } else {
        p->inPocket = in;
    }
    return in;
}

void PUZZLE_PIECES_SYSTEM::GlideEnded(PIECE* p) {
    // Sort and fly-in glide loose table pieces only.
    if (p->inPocket || p->group != 0 || !Features().PocketOpen()) return;
    // The glide moved the piece alone: one that goes into the pocket leaves a selection on
    // the table.
    const uint8_t selected = p->selected;
    p->selected = 0;
    if (!ComeToRest(p, false, false)) p->selected = selected;
}

bool PUZZLE_PIECES_SYSTEM::HiddenByOpenPocket(const PIECE& p) const {
    // A lifted piece shows above the panel.
    return PocketOpen() && !p.inPocket && p.lift == 0.0f && pocket->OpenAreaHolds(p.sprite->x, p.sprite->y);
}

float PUZZLE_PIECES_SYSTEM::RoomInside(const PIECE& p, bool across) const {
    auto room = [&](const PIECE* q) {
        const float h = static_cast<float>(q->cellW / 2);
        return across ? q->sprite->x - (static_cast<float>(boardLeft) + h)
                      : q->sprite->y - (static_cast<float>(boardTop) + h);
    };
    if (!p.selected && p.group == 0) return room(&p);
    float r = std::numeric_limits<float>::max();
    for (const PIECE* q : drawOrder) {
        // The loose pieces of a selection stop at the table's edge by themselves.
        if (p.selected ? q->selected && q->group != 0 && !IsAnchoredBorderGroup(q->group)
                       : q->group == p.group)
            r = std::min(r, room(q));
    }
    return r;
}

void PUZZLE_PIECES_SYSTEM::KeepInReach(int i, float step) {
    PIECE* p = drawOrder[i];
    // Outside the table it drifts back in; a group or selection goes along. A step never
    // goes further than the piece sticks out, or a long frame would throw the part past
    // where it belongs.
    const float h = static_cast<float>(p->cellW / 2);
    ZSPRITE* s = p->sprite.get();
    const float left = static_cast<float>(boardLeft) + h, right = static_cast<float>(boardRight) - h;
    const float top = static_cast<float>(boardTop) + h, bottom = static_cast<float>(boardBottom) - h;
    if (s->x > right) MovePiece(i, -std::min(step, s->x - right), 0.0f);
    if (s->x < left) MovePiece(i, std::min(step, left - s->x), 0.0f);
    if (s->y < top) MovePiece(i, 0.0f, std::min(step, top - s->y));
    if (s->y > bottom) MovePiece(i, 0.0f, -std::min(step, s->y - bottom));
    if (p->inPocket) {
        // The pocket's limits give way to the table's bounds: a part too wide or too tall for
        // the pocket rests on the table's left or top bound, where the two would otherwise
        // push it back and forth every frame.
        const float pocketRight = static_cast<float>(reach.pocketW) - p->cellW / 1.2f;
        const float pocketBottom = static_cast<float>(reach.pocketH) - p->cellH / 1.2f;
        if (s->x > pocketRight) {
            const float r = RoomInside(*p, true);
            if (r > 0.0f) MovePiece(i, -std::min({step, r, s->x - pocketRight}), 0.0f);
        }
        if (s->y > pocketBottom) {
            const float r = RoomInside(*p, false);
            if (r > 0.0f) MovePiece(i, 0.0f, -std::min({step, r, s->y - pocketBottom}));
        }
    }
    PushClear(i, step);
}

void PUZZLE_PIECES_SYSTEM::PushClear(int i, float step) {
    PIECE* p = drawOrder[i];
    // Locked pieces lie on their home and the finished frame on the picture's place.
    if (p->locked || IsAnchoredBorderGroup(p->group)) return;
    if (p->group > 0 &&
        (static_cast<size_t>(p->group) >= reach.groups.size() || reach.groups[static_cast<size_t>(p->group)]))
        return;
    float dx = 0.0f, dy = 0.0f;
    PieceWayOut(*p, dx, dy);
    if (dx != 0.0f || dy != 0.0f) MovePiece(i, std::clamp(dx, -step, step), std::clamp(dy, -step, step));
}

} // namespace GAME
