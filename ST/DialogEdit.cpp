/*
 * A modal name dialog whose window sprite owns two strip buttons and a text box. Layout places
 * them relative to the window centre, and Update turns text box input, clicks, Enter and Escape
 * into an answer. Draw re-centres the window and then draws the window, the texts, the buttons and
 * the box in that order.
 */
#include "ST/DialogEdit.h"
#include "ST/Font.h"
#include "ST/Game.h"
#include "ST/Sound.h"

namespace ZIN {

namespace {
int Trunc(float f) {
    return static_cast<int>(f);
}
} // namespace

ZDIALOGEDIT::ZDIALOGEDIT(const char*, int, const char* textBoxTexture, FONT* f, const DIALOGEDIT_LOOK& look)
    : ZSPRITE(look.window), header(look.header), prompt(look.prompt), textColour(look.textColour), font(f),
      okButton(std::make_unique<ZBUTTONMAP4>(look.okButton)),
      cancelButton(std::make_unique<ZBUTTONMAP4>(look.cancelButton)),
      textBox(std::make_unique<ZTEXTBOX>(textBoxTexture, f)) {
    textBox->SetWidth(400);
    Layout();
}

// The text box still points at the font: it goes first.
ZDIALOGEDIT::~ZDIALOGEDIT() {
    textBox.reset();
}

void ZDIALOGEDIT::Layout() {
    const float h = static_cast<float>(Height());
    const float bottom = static_cast<float>(Trunc(y + h / 2 - 40));
    // texW / 8 is half a frame of a four-frame strip, so the two buttons meet at the centre line
    // with OK on the left, both 40 pixels above the window's bottom edge.
    okButton->x = static_cast<float>(Trunc(x - static_cast<float>(okButton->texW) / 8));
    okButton->y = bottom;
    cancelButton->x = static_cast<float>(Trunc(x + static_cast<float>(cancelButton->texW) / 8));
    cancelButton->y = bottom;
    textBox->x = x - textBox->width / 2;
    textBox->y = y - textBox->height / 2;
    textBox->frame->x = static_cast<float>(Trunc(textBox->x));
    textBox->frame->y = static_cast<float>(Trunc(textBox->y));
}

int ZDIALOGEDIT::Update(int, int) {
    // The text box is updated first, so a key typed in this frame is in the text that OK takes.
    textBox->Update(0, 0);
    INPUT* in = gInput;
    // OK is tested before Cancel, so a frame that holds both answers confirms.
    if (okButton->Update(0, 0) == 1 || (in && in->KeyPressed(VK_RETURN))) {
        SOUND::Play(sndButtonPress);
        text = textBox->GetText();
        if (!text) return CANCELLED;
        // Cleared so that a later opening starts empty.
        textBox->Clear();
        return CONFIRMED;
    }
    if (cancelButton->Update(0, 0) == 1 || (in && in->KeyPressed(VK_ESCAPE))) {
        SOUND::Play(sndButtonPress);
        textBox->Clear();
        return CANCELLED;
    }
    return NO_ANSWER;
}

int ZDIALOGEDIT::Draw(int) {
    // Centred before the window is drawn: the first frame would show it where it was built.
    ST_GAME* game = ZGAMENAME;
    x = static_cast<float>(game->centerX);
    y = static_cast<float>(game->centerY);
    Layout();
    ZSPRITE::Draw(0);
    const float h = static_cast<float>(Height());
    if (fontBig && header) {
        fontBig->alignment = 0;
        fontBig->page->quad.colour = textColour;
        // The header sits a third of the window height above the centre, and the prompt 0.12 of it
        // above.
        fontBig->DrawTextUtf8(Trunc(x), Trunc(y - 0.33f * h), header);
    }
    if (fontMain && prompt) {
        fontMain->page->quad.colour = textColour;
        fontMain->alignment = 0;
        fontMain->DrawTextUtf8(Trunc(x), Trunc(y - 0.12f * h), prompt);
    }
    okButton->Draw(0);
    cancelButton->Draw(0);
    textBox->Draw(0);
    return 0;
}

} // namespace ZIN
