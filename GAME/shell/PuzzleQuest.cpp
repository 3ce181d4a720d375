/*
 * Shows a yes/no question window with a picture, a text and two buttons, plus three subclasses
 * that fix the picture and the text. The constructor loads its sprites from whichever pack is
 * selected, then Layout places them around the screen centre. Update tests yes (or Enter) before
 * no (or Escape), so Enter wins when both are pressed in one frame. Each subclass's Open keeps
 * chGuiPack selected for the construction. The delete question builds its text into a member and
 * points the base's text at it.
 */
#include "GAME/shell/PuzzleQuest.h"
#include <cstdio>
#include "GAME/players/Profile.h"
#include "GAME/shell/DialogKit.h"
#include "GAME/tables/Tables.h"
#include "ST/SelectedPack.h"
#include "ST/Font.h"
#include "ST/Game.h"
#include "ST/SharedSprites.h"
#include "ST/Sound.h"

PUZZLE_QUEST::PUZZLE_QUEST(const char* pictureName, const char* questionText)
    : ZSPRITE(chGuiWindowMini), text(questionText) {
    picture = std::make_unique<ZSPRITE>(pictureName);
    yesButton = std::make_unique<ZBUTTONMAP4>(chOkButton);
    noButton = std::make_unique<ZBUTTONMAP4>(chCancelButton);
    Layout();
}

void PUZZLE_QUEST::Layout() {
    const float cx = static_cast<float>(ZGAMENAME->centerX);
    const float cy = static_cast<float>(ZGAMENAME->centerY);
    x = cx;
    y = cy;
    // The picture's x is a quarter of the window width left of centre; a 400-wide window puts it
    // at cx - 100.
    picture->x = static_cast<float>(static_cast<int>(cx - 0.25f * static_cast<float>(texW)));
    picture->y = static_cast<float>(static_cast<int>(cy));
    // Half a frame either side of the centre line, a quarter of the height below the window.
    auto place = [&](ZBUTTONMAP4& button, float side) {
        // A side of -1 puts yes left of centre and +1 puts no right, each by an eighth of the
        // button width; a 160-wide button gives cx - 20 and cx + 20.
        button.x = static_cast<float>(static_cast<int>(cx + side * 0.125f * static_cast<float>(button.texW)));
        button.y = static_cast<float>(
            static_cast<int>(cy + 0.5f * static_cast<float>(texH) - 0.25f * static_cast<float>(button.texH)));
    };
    place(*yesButton, -1.0f);
    place(*noButton, 1.0f);
}

int PUZZLE_QUEST::Update(int, int) {
    const bool enter = gInput != nullptr && gInput->KeyPressed(VK_RETURN);
    if (yesButton->Update(0, 0) == 1 || enter) {
        SOUND::Play(sndButtonPress);
        return CONFIRMED;
    }
    // Escape and the no button are reached only when yes did not answer, so noButton is not
    // updated on that frame.
    const bool escape = gInput != nullptr && gInput->KeyPressed(VK_ESCAPE);
    if (noButton->Update(0, 0) == 1 || escape) {
        SOUND::Play(sndButtonPress);
        return CANCELLED;
    }
    return NO_ANSWER;
}

int PUZZLE_QUEST::Draw(int) {
    if (blackSplain != nullptr) blackSplain->Draw(0);
    ZSPRITE::Draw(0);
    picture->Draw(0);
    if (fontBig != nullptr) {
        // The colour is set on every draw because fontBig is shared and others may change it.
        if (fontBig->page) fontBig->page->quad.colour = static_cast<uint32_t>(cfgFontMainColor);
        fontBig->alignment = FONT::ALIGN_LEFT_MIDDLE;
        // The text starts at the picture's middle (the width is halved in integer arithmetic) and
        // is centred vertically on the window.
        DrawTableText(fontBig, static_cast<int>(picture->x + static_cast<float>(picture->texW / 2)),
                      static_cast<int>(y), text);
    }
    yesButton->Draw(0);
    noButton->Draw(0);
    return 0;
}

PUZZLE_QUIT_QUEST::PUZZLE_QUIT_QUEST() : PUZZLE_QUEST(chExitQuestion, strExitGame) {}

std::unique_ptr<PUZZLE_QUIT_QUEST> PUZZLE_QUIT_QUEST::Open() {
    SELECTED_PACK pack(chGuiPack);
    return std::make_unique<PUZZLE_QUIT_QUEST>();
}

PUZZLE_DELETE_PLAYER_QUEST::PUZZLE_DELETE_PLAYER_QUEST(const std::string& name)
    : PUZZLE_QUEST(chExitQuestion, "") {
    for (char c : PROFILE::GreetingText(strDeletePlayerQuestion, name)) {
        shown += c;
        // A name "50%" becomes "50%%", so the drawing prints one percent sign instead of reading a
        // format.
        if (c == '%') shown += '%';
    }
    // text points into shown's buffer, so shown must not be changed afterwards or text may dangle.
    text = shown.c_str();
}

std::unique_ptr<PUZZLE_DELETE_PLAYER_QUEST> PUZZLE_DELETE_PLAYER_QUEST::Open(const std::string& name) {
    SELECTED_PACK pack(chGuiPack);
    std::printf("Delete player question: %s\n", name.c_str());
    return std::make_unique<PUZZLE_DELETE_PLAYER_QUEST>(name);
}

PUZZLE_SAVE_QUEST::PUZZLE_SAVE_QUEST() : PUZZLE_QUEST(chSaveQuestion, strSavePuzzle) {}

std::unique_ptr<PUZZLE_SAVE_QUEST> PUZZLE_SAVE_QUEST::Open() {
    SELECTED_PACK pack(chGuiPack);
    return std::make_unique<PUZZLE_SAVE_QUEST>();
}
