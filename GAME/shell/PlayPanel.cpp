#include "GAME/shell/PlayPanel.h"
#include <cstdio>
#include <functional>
#include "GAME/shell/DialogKit.h"
#include "GAME/tables/Tables.h"
#include "ST/SelectedPack.h"
#include "ST/Font.h"
#include "ST/Game.h"
#include "ST/PackPasswords.h"
#include "ST/SystemServices.h"

namespace {

struct TOOL_INFO {
    int number;
    float offset;  // from the panel centre
    int leftPush;  // neighbour pushed to the left when magnified, 0 none
    int rightPush; // neighbour pushed to the right
};

// The row from left to right on screen. Sort and settings do not push each other.
constexpr TOOL_INFO kTools[] = {
    {PLAY_PANEL::TOOL_IMAGE, -340.0f, 0, PLAY_PANEL::TOOL_FRAME},
    {PLAY_PANEL::TOOL_FRAME, -255.0f, PLAY_PANEL::TOOL_IMAGE, PLAY_PANEL::TOOL_MAGNIFIER},
    {PLAY_PANEL::TOOL_MAGNIFIER, -170.0f, PLAY_PANEL::TOOL_FRAME, PLAY_PANEL::TOOL_BORDER},
    {PLAY_PANEL::TOOL_BORDER, -85.0f, PLAY_PANEL::TOOL_MAGNIFIER, PLAY_PANEL::TOOL_HINT},
    {PLAY_PANEL::TOOL_HINT, 0.0f, PLAY_PANEL::TOOL_BORDER, PLAY_PANEL::TOOL_SORT},
    {PLAY_PANEL::TOOL_SORT, 85.0f, PLAY_PANEL::TOOL_HINT, 0},
    {PLAY_PANEL::TOOL_SETTINGS, 212.5f, 0, PLAY_PANEL::TOOL_EXIT},
    {PLAY_PANEL::TOOL_EXIT, 306.0f, PLAY_PANEL::TOOL_SETTINGS, 0},
};

const TOOL_INFO* Info(int n) {
    for (const TOOL_INFO& t : kTools)
        if (t.number == n) return &t;
    return nullptr;
}

// Order of creation, drawing and hints.
constexpr int kDrawOrder[] = {PLAY_PANEL::TOOL_EXIT,      PLAY_PANEL::TOOL_BORDER,  PLAY_PANEL::TOOL_FRAME,
                              PLAY_PANEL::TOOL_HINT,      PLAY_PANEL::TOOL_IMAGE,   PLAY_PANEL::TOOL_SORT,
                              PLAY_PANEL::TOOL_MAGNIFIER, PLAY_PANEL::TOOL_SETTINGS};
// Order in which Update handles the buttons.
constexpr int kUpdateOrder[] = {
    PLAY_PANEL::TOOL_SETTINGS, PLAY_PANEL::TOOL_MAGNIFIER, PLAY_PANEL::TOOL_SORT, PLAY_PANEL::TOOL_IMAGE,
    PLAY_PANEL::TOOL_HINT,     PLAY_PANEL::TOOL_BORDER,    PLAY_PANEL::TOOL_EXIT, PLAY_PANEL::TOOL_FRAME};

} // namespace

PLAY_PANEL::PLAY_PANEL(const char* textureName) : ZSPRITE(textureName), input(gInput) {
    SetUV(0.0f, 0.05f, 1.0f, 1.0f);
    enabled = 1;
    SELECTED_PACK pack(chLevelPack);
    struct MAKE {
        std::unique_ptr<BUTTONACT>& field;
        const char* texture;
        const char* hint;
    };
    const MAKE makes[] = {
        {exitButton, chPlayExit, strPlayPanelExit},
        {borderButton, chPlayBorder, strPlayPanelBorder},
        {frameButton, chPlayFrame, strPlayPanelIso},
        {hintButton, chPlayHint, strPlayPanelHelp},
        {imageButton, chPlayImage, strPlayPanelFly},
        {sortButton, chPlaySort, strPlayPanelSort},
        {magnifierButton, chPlayMagnifer, strPlayPanelMag},
        {settingsButton, chPlaySettings, strPlayPanelSettings},
    };
    for (const MAKE& m : makes) {
        m.field = std::make_unique<BUTTONACT>(m.texture, std::function<void()>());
        m.field->hintText = m.hint ? m.hint : "";
        m.field->hintFont = fontMain;
        SetHintColours(*m.field);
    }
    Layout();
    std::printf("init player panel\n");
}

PLAY_PANEL::~PLAY_PANEL() {
    std::printf("Destroying play panel...\n");
    exitButton.reset();
    borderButton.reset();
    frameButton.reset();
    hintButton.reset();
    imageButton.reset();
    sortButton.reset();
    magnifierButton.reset();
    settingsButton.reset();
    std::printf("Play panel destroyed \n");
}

BUTTONACT* PLAY_PANEL::Button(int n) const {
    switch (n) {
    case TOOL_FRAME:
        return frameButton.get();
    case TOOL_EXIT:
        return exitButton.get();
    case TOOL_BORDER:
        return borderButton.get();
    case TOOL_HINT:
        return hintButton.get();
    case TOOL_IMAGE:
        return imageButton.get();
    case TOOL_SORT:
        return sortButton.get();
    case TOOL_MAGNIFIER:
        return magnifierButton.get();
    case TOOL_SETTINGS:
        return settingsButton.get();
    default:
        return nullptr;
    }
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
    for (const TOOL_INFO& t : kTools) {
        BUTTONACT* b = Button(t.number);
        if (!b) continue;
        b->x = static_cast<float>(static_cast<int>(x + t.offset));
        b->y = static_cast<float>(static_cast<int>(y));
    }
}

int PLAY_PANEL::Update(int, int) {
    updated = 1;
    if (!enabled) return 0;
    const int mx = input->mouseX, my = input->mouseY;
    Layout();
    if (input->KeyPressed(VK_ESCAPE)) return TOOL_EXIT;
    for (int n : kUpdateOrder) {
        BUTTONACT* b = Button(n);
        const TOOL_INFO* t = Info(n);
        float d = b->DistanceRatio(mx, my);
        if (d < 0.7f) {
            b->SetScale(1.4f - d, 1.4f - d);
            b->Move(0, static_cast<int>(-45.0f * (0.7f - d)));
            d = b->DistanceRatio(mx, my);
            const int push = static_cast<int>(20.0f * (0.7f - d));
            if (BUTTONACT* left = Button(t->leftPush)) left->Move(-push, 0);
            if (BUTTONACT* right = Button(t->rightPush)) right->Move(push, 0);
        } else {
            b->SetScale(0.7f, 0.7f);
        }
        if (b->Update(0, 0) != 0) {
            // Border mode may have just ended; the shell presses it again if it went on.
            if (n == TOOL_BORDER) SetButtonNormal(TOOL_BORDER);
            return n;
        }
        if (b->state == ZBUTTONMAP4::LOOK_PRESSED) return -3;
    }
    return 0;
}

void PLAY_PANEL::EndFrame() {
    if (!updated) Rest();
    updated = 0;
}

void PLAY_PANEL::Rest() {
    Layout();
    for (const TOOL_INFO& t : kTools) {
        BUTTONACT* b = Button(t.number);
        b->SetScale(0.7f, 0.7f);
        b->pressedInside = 0;
        b->hintShown = 0;
        b->hintTimer = 0.0f;
        b->ResetHoverSound();
        b->state = b->stateLook == 0 ? 3 : 0;
        const float u = static_cast<float>(b->state) * 0.25f;
        b->SetUV(u, 0.0f, u + 0.25f, 1.0f);
    }
}

int PLAY_PANEL::Draw(int) {
    render->SetSmoothing(true);
    ZSPRITE::Draw(0);
    for (int n : kDrawOrder)
        Button(n)->Draw(0);
    render->SetSmoothing(false);
    return 1;
}

void PLAY_PANEL::DrawHints() {
    for (int n : kDrawOrder)
        Button(n)->DrawHint();
}

void PLAY_PANEL::SetButtonPressed(int n) {
    if (n < TOOL_FRAME || n > TOOL_MAGNIFIER) return;
    BUTTONACT* b = Button(n);
    b->stateLook = 0;
    b->state = ZBUTTONMAP4::LOOK_FOURTH;
    b->SetUV(0.75f, 0.0f, 1.0f, 1.0f);
}

void PLAY_PANEL::SetButtonNormal(int n) {
    if (n < TOOL_FRAME || n > TOOL_MAGNIFIER) return;
    BUTTONACT* b = Button(n);
    b->stateLook = 1;
    b->state = ZBUTTONMAP4::LOOK_NORMAL;
    b->SetUV(0.0f, 0.0f, 0.25f, 1.0f);
}
