#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include "ST/Input.h"
#include "ST/SceneObject.h"
#include "ST/Sprite.h"

class FONT;

// A one-line entry field for player names, which later name folders: characters sit in
// fixed cells, the caret blinks and follows the mouse and the arrows. Refused characters,
// control characters, characters beyond the BMP and letters the font has no glyph for never get in, and the
// text never grows past `maxChars` characters or `maxBytes` bytes of UTF-8. Update: 0 nothing, 1 typed text
// handled, 2 Backspace, 3 Delete.
class ZTEXTBOX : public ZST::ST {
public:
    // At the screen centre, 200 wide; `font` is not owned.
    ZTEXTBOX(const char* frameTexture, FONT* font);

    void SetWidth(int w);
    void Clear();
    // Both refuse (1) at the length limit; Append adds what fits, InsertAt the first
    // character; refused characters are dropped first.
    int Append(const std::u16string& ch);
    int InsertAt(const std::u16string& ch, int index);
    int DeleteChar(bool backspace); // 1 when nothing was there to remove
    void TrimRight();
    // The trimmed text as UTF-8, or null when it is empty.
    std::unique_ptr<char[]> GetText();

    int Update(int event, int param) override;
    int Draw(int param) override;

    // The 30 characters a name may not hold, plus control characters and surrogates.
    static bool Refused(char16_t c);

    float x = 0, y = 0;
    float width = 200;
    float height = 0;
    int32_t maxChars = 0;
    // The text names a folder: no file system takes a longer name (in UTF-8 bytes).
    int32_t maxBytes = 255;
    uint8_t focused = 1;
    int32_t cell = 1;
    int32_t textOffset = 20;
    std::u16string typed;
    std::u16string text;
    INPUT* input;
    std::unique_ptr<ZSPRITE> frame;
    FONT* font;
    uint8_t caretVisible = 1;
    int32_t caret = 0;
    float blinkTimer = 0;

private:
    std::u16string Accept(const std::u16string& s) const;
    int Room() const;
};
