/*
 * Implements the play screen's tool bar from one constant table. Each TOOLS row gives a tool's
 * number, texture and hint entries, its resting x offset, the neighbours it pushes and whether it
 * shows a pressed look. The constructor makes one BUTTONACT per row at index tool − 1, and Layout
 * puts each at the panel position plus its offset. Update re-lays the row every frame before
 * swelling and pushing tools by their mouse distance. EndFrame must close each shell frame; when
 * Update did not run, Rest shrinks every tool and clears hover and hint state. A compile-time
 * check keeps the table and the TOOL enum in step.
 */
#include "GAME/shell/PlayPanel.h"
#include <cstdio>
#include <functional>
#include <iterator>
#include "GAME/shell/DialogKit.h"
#include "GAME/tables/Tables.h"
#include "ST/SelectedPack.h"
#include "ST/Font.h"
#include "ST/Game.h"
#include "ST/SystemServices.h"

namespace {

using TOOL_INFO = PLAY_PANEL::TOOL_INFO;

// In the order of creation, drawing and hints. On screen the row runs, left to right,
// picture window, ghost, magnifier, border, hint, sort, settings, exit; sort and settings
// do not push each other.
constexpr TOOL_INFO TOOLS[] = {
    {PLAY_PANEL::TOOL_EXIT, &chPlayExit, &strPlayPanelExit, 306.0f, PLAY_PANEL::TOOL_SETTINGS, 0, true},
    {PLAY_PANEL::TOOL_BORDER, &chPlayBorder, &strPlayPanelBorder, -85.0f, PLAY_PANEL::TOOL_MAGNIFIER,
     PLAY_PANEL::TOOL_HINT, true},
    {PLAY_PANEL::TOOL_FRAME, &chPlayFrame, &strPlayPanelIso, -255.0f, PLAY_PANEL::TOOL_IMAGE,
     PLAY_PANEL::TOOL_MAGNIFIER, true},
    {PLAY_PANEL::TOOL_HINT, &chPlayHint, &strPlayPanelHelp, 0.0f, PLAY_PANEL::TOOL_BORDER,
     PLAY_PANEL::TOOL_SORT, true},
    {PLAY_PANEL::TOOL_IMAGE, &chPlayImage, &strPlayPanelFly, -340.0f, 0, PLAY_PANEL::TOOL_FRAME, true},
    {PLAY_PANEL::TOOL_SORT, &chPlaySort, &strPlayPanelSort, 85.0f, PLAY_PANEL::TOOL_HINT, 0, true},
    {PLAY_PANEL::TOOL_MAGNIFIER, &chPlayMagnifer, &strPlayPanelMag, -170.0f, PLAY_PANEL::TOOL_FRAME,
     PLAY_PANEL::TOOL_BORDER, true},
    {PLAY_PANEL::TOOL_SETTINGS, &chPlaySettings, &strPlayPanelSettings, 212.5f, 0, PLAY_PANEL::TOOL_EXIT,
     false},
};

// Every tool number has exactly one row, and every push names a tool or none.
constexpr bool OneRowPerTool() {
    // Each number 1..TOOL_COUNT must have exactly one row, and each push must be 0..TOOL_COUNT.
    // The size test then rejects extra rows, such as a row with tool 0.
    for (int n = 1; n <= PLAY_PANEL::TOOL_COUNT; ++n) {
        int rows = 0;
        for (const TOOL_INFO& t : TOOLS)
            rows += t.tool == n ? 1 : 0;
        if (rows != 1) return false;
    }
    for (const TOOL_INFO& t : TOOLS)
        if (t.leftPush < 0 || t.leftPush > PLAY_PANEL::TOOL_COUNT || t.rightPush < 0 ||
            t.rightPush > PLAY_PANEL::TOOL_COUNT)
            return false;
    return std::size(TOOLS) == PLAY_PANEL::TOOL_COUNT;
}
// Adding a tool to the enum without a row breaks the build. This is why Button(n) and Info(n) are
// used unchecked for 1..TOOL_COUNT in Update, Rest and Draw.
static_assert(OneRowPerTool(), "one row per tool");

// A linear search over the eight rows; it returns null for 0, the "no neighbour" value, and for
// any number outside the table.
const TOOL_INFO* Info(int n) {
    for (const TOOL_INFO& t : TOOLS)
        if (t.tool == n) return &t;
    return nullptr;
}

} // namespace

PLAY_PANEL::PLAY_PANEL(const char* textureName) : ZSPRITE(textureName), input(gInput) {
    SetUV(0.0f, 0.05f, 1.0f, 1.0f);
    enabled = 1;
    SELECTED_PACK pack(chLevelPack);
    for (const TOOL_INFO& t : TOOLS) {
        // Tool numbers start at 1, so TOOL_FRAME sits at [0] and TOOL_SETTINGS at [7].
        auto& b = buttons[static_cast<size_t>(t.tool - 1)];
        // Buttons get an empty action; a click reaches the shell as Update's return value instead.
        b = std::make_unique<BUTTONACT>(*t.texture, std::function<void()>());
        // The hint entry may be null, which gives an empty hint.
        b->hintText = *t.hint ? *t.hint : "";
        b->hintFont = fontMain;
        SetHintColours(*b);
    }
    Layout();
    std::printf("init player panel\n");
}

PLAY_PANEL::~PLAY_PANEL() {
    std::printf("Destroying play panel...\n");
    for (const TOOL_INFO& t : TOOLS)
        buttons[static_cast<size_t>(t.tool - 1)].reset();
    std::printf("Play panel destroyed \n");
}

std::span<const PLAY_PANEL::TOOL_INFO> PLAY_PANEL::Tools() {
    return TOOLS;
}

BUTTONACT* PLAY_PANEL::Button(int n) const {
    if (n < 1 || n > TOOL_COUNT) return nullptr;
    return buttons[static_cast<size_t>(n - 1)].get();
}

float PLAY_PANEL::Offset(int n) {
    const TOOL_INFO* t = Info(n);
    return t ? t->offset : 0.0f;
}

void PLAY_PANEL::SetPosition(int px, int py) {
    x = static_cast<float>(px);
    y = static_cast<float>(py);
    Layout();
}

void PLAY_PANEL::Layout() {
    for (const TOOL_INFO& t : TOOLS) {
        BUTTONACT* b = Button(t.tool);
        if (!b) continue;
        // Truncated to whole pixels: with the panel at x = 512, the border tool (−85) rests at
        // 427.
        b->x = static_cast<float>(static_cast<int>(x + t.offset));
        b->y = static_cast<float>(static_cast<int>(y));
    }
}

// The row is reset to its resting places before measuring, so each frame's swell and pushes start
// fresh rather than adding to the previous frame's moves.
int PLAY_PANEL::Update(int, int) {
    updated = 1;
    if (!enabled) return 0;
    const int mx = input->mouseX, my = input->mouseY;
    Layout();
    if (input->KeyPressed(VK_ESCAPE)) return TOOL_EXIT;
    // From the highest tool number down: a push moves a neighbour before that one is
    // measured, and where two swollen tools overlap the first takes the click.
    for (int n = TOOL_COUNT; n >= 1; --n) {
        BUTTONACT* b = Button(n);
        const TOOL_INFO* t = Info(n);
        // Below 0.7 the pointer counts as near. For d = 0.2, the scale is 1.2, the lift is −45·0.5
        // → −22 px in y, and the push is about 20·0.5 = 10 px for each neighbour.
        float d = b->DistanceRatio(mx, my);
        if (d < 0.7f) {
            b->SetScale(1.4f - d, 1.4f - d);
            b->Move(0, static_cast<int>(-45.0f * (0.7f - d)));
            // Measured again after the swell and lift, so the push follows the button's new size
            // and place.
            d = b->DistanceRatio(mx, my);
            const int push = static_cast<int>(20.0f * (0.7f - d));
            if (BUTTONACT* left = Button(t->leftPush)) left->Move(-push, 0);
            if (BUTTONACT* right = Button(t->rightPush)) right->Move(push, 0);
        } else {
            b->SetScale(0.7f, 0.7f);
        }
        // Any nonzero answer from the button counts as a click on tool n.
        if (b->Update(0, 0) != 0) {
            // Border mode may have just ended; the shell presses it again if it went on.
            if (n == TOOL_BORDER) SetButtonNormal(TOOL_BORDER);
            return n;
        }
        // A press still down on a tool stops the scan, so lower-numbered tools are not updated in
        // that frame.
        if (b->state == ZBUTTONMAP4::LOOK_PRESSED) return TOOL_HELD;
    }
    return 0;
}

void PLAY_PANEL::EndFrame() {
    // Update sets updated and this clears it, so a frame without Update rests the row exactly
    // once.
    if (!updated) Rest();
    updated = 0;
}

void PLAY_PANEL::Rest() {
    Layout();
    for (const TOOL_INFO& t : TOOLS) {
        BUTTONACT* b = Button(t.tool);
        b->SetScale(0.7f, 0.7f);
        b->pressedInside = 0;
        b->hintShown = 0;
        b->hintTimer = 0.0f;
        b->ResetHoverSound();
        // Re-applies whether the button currently looks held, so modes shown with SetButtonPressed
        // survive the rest.
        b->HoldLook(b->stateLook == ZBUTTONMAP4::LOOK_HELD);
    }
}

int PLAY_PANEL::Draw(int) {
    // Smoothing is on only for the bar and its buttons, and is switched off for whatever draws
    // next.
    render->SetSmoothing(true);
    ZSPRITE::Draw(0);
    for (const TOOL_INFO& t : TOOLS)
        Button(t.tool)->Draw(0);
    render->SetSmoothing(false);
    return 1;
}

// PUZZLE::Draw builds its scene key from this, so any change in a button's look, place or swell
// forces a redraw.
void PLAY_PANEL::DescribeScene(SCENE_KEY& key) const {
    key.Add(static_cast<const ZSPRITE&>(*this));
    for (const TOOL_INFO& t : TOOLS)
        key.Add(*Button(t.tool));
}

void PLAY_PANEL::DrawHints() {
    for (const TOOL_INFO& t : TOOLS)
        Button(t.tool)->DrawHint();
}

void PLAY_PANEL::SetButtonPressed(int n) {
    const TOOL_INFO* t = Info(n);
    // The settings row has showsPressed false, so it never takes a held look through these calls.
    if (!t || !t->showsPressed) return;
    Button(n)->HoldLook(true);
}

void PLAY_PANEL::SetButtonNormal(int n) {
    const TOOL_INFO* t = Info(n);
    if (!t || !t->showsPressed) return;
    Button(n)->HoldLook(false);
}
