#pragma once
#include <cstdint>
#include <memory>
#include "ST/ButtonMap4.h"
#include "ST/Sprite.h"
#include "ST/TextBox.h"

class FONT;

namespace ZIN {

// What the name dialog takes from its owner's tables: pictures, texts (null: not drawn)
// and the texts' colour.
struct DIALOGEDIT_LOOK {
    const char* window = nullptr;
    const char* okButton = nullptr;
    const char* cancelButton = nullptr;
    const char* header = nullptr; // in the big font
    const char* prompt = nullptr; // below it, in the main font
    uint32_t textColour = 0xFFFFFFFF;
};

// The small modal window that asks for a new player's name: caption, text box, OK and
// Cancel, Enter and Escape. Re-centres itself on the screen every frame.
// Update: CONFIRMED OK with a name (in `text`), CANCELLED cancelled or empty name, else
// NO_ANSWER.
class ZDIALOGEDIT : public ZSPRITE {
public:
    // The first two arguments are not used. Takes ownership of `font`. Call it with the
    // pack of the dialog's pictures selected.
    ZDIALOGEDIT(const char* unused, int unusedToo, const char* textBoxTexture, FONT* font,
                const DIALOGEDIT_LOOK& look);
    ~ZDIALOGEDIT() override;

    void Layout();
    int Update(int event, int param) override;
    int Draw(int param) override;

    const char* header;
    const char* prompt;
    uint32_t textColour;
    std::unique_ptr<FONT> font;
    std::unique_ptr<ZBUTTONMAP4> okButton;
    std::unique_ptr<ZBUTTONMAP4> cancelButton;
    std::unique_ptr<ZTEXTBOX> textBox;
    // The name of the last successful OK, UTF-8; the caller takes it with std::move.
    std::unique_ptr<char[]> text;
};

} // namespace ZIN
