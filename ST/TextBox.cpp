/*
 * Keeps a one-line UTF-16 name field. The constructor sizes fixed-width cells from the font. Every
 * path that adds text (Append, InsertAt and the typed text in Update) filters it through Accept
 * and cuts it to Room before changing `text`. Update moves the caret by mouse and arrow keys and
 * edits at it, and Draw paints each character in its own cell with the caret on a cell boundary.
 */
#include "ST/TextBox.h"
#include <cstdio>
#include <cstring>
#include <pugixml.hpp>
#include "ST/Font.h"
#include "ST/Game.h"

namespace {
// Truncates toward zero, so pixel positions and counts lose their fraction: 11.5 gives 11.
int Trunc(float f) {
    return static_cast<int>(f);
}
} // namespace

ZTEXTBOX::ZTEXTBOX(const char* frameTexture, FONT* f) : input(gInput), font(f) {
    ZIN::ST_GAME* game = ZGAMENAME;
    x = static_cast<float>(game->centerX);
    y = static_cast<float>(game->centerY);
    width = 200;
    textOffset = 20;
    // A font that failed to load has size 0; the cells still need a width to divide by.
    cell = font && font->page ? Trunc(static_cast<float>(font->size) * font->page->scaleX) : 0;
    if (cell < 1) cell = 1;
    height = 1.7f * static_cast<float>(cell);
    // With a 16-pixel cell the box is 27.2 high and maxChars is 200 / 16 - 1 = 11.5, truncated to
    // 11.
    maxChars = Trunc(200.0f / static_cast<float>(cell) - 1);
    frame = std::make_unique<ZSPRITE>(frameTexture);
    frame->SetPivotXY(0, 0);
    frame->x = static_cast<float>(Trunc(x));
    frame->y = static_cast<float>(Trunc(y));
    frame->SetSize(Trunc(width), Trunc(height));
}

void ZTEXTBOX::SetWidth(int w) {
    width = static_cast<float>(w);
    frame->SetSize(w, Trunc(height));
    // This is the constructor's formula for the new width. Shrinking can leave the text longer
    // than maxChars, and then Room goes negative, which callers treat like 0.
    maxChars = Trunc(static_cast<float>(w) / static_cast<float>(cell) - 1);
}

void ZTEXTBOX::Clear() {
    caret = 0;
    text.clear();
}

bool ZTEXTBOX::Refused(char16_t c) {
    // The literal's terminating zero is part of the array, which is why the loop below skips r ==
    // 0.
    static const char16_t REFUSED[] = u".%'*^&,=+\"|!@$#\u2116<>:;/?\\`~[]{} ";
    if (c < 0x20 || c == 0x7F) return true;
    if (c >= 0xD800 && c <= 0xDFFF) return true; // half of a pair, never stored alone
    for (char16_t r : REFUSED)
        if (r && r == c) return true;
    return false;
}

namespace {

// Surrogates never get this far, so 3 bytes covers every remaining unit.
int Utf8Bytes(char16_t c) {
    return c < 0x80 ? 1 : c < 0x800 ? 2 : 3;
}

int Utf8Bytes(const std::u16string& s) {
    int n = 0;
    for (char16_t c : s)
        n += Utf8Bytes(c);
    return n;
}

} // namespace

// Counts against the bytes `text` already holds. It stops at the first character that would pass
// maxBytes, so shorter characters after it are not tried either.
std::u16string ZTEXTBOX::Accept(const std::u16string& s) const {
    std::u16string out;
    int bytes = Utf8Bytes(text);
    for (char16_t c : s) {
        if (Refused(c)) continue;
        // A letter the font cannot draw would show as an empty cell here and in every list
        // that names the player; a font that loaded nothing draws nothing anyway.
        if (font && !font->glyphs.empty() && !font->HasGlyph(c)) continue;
        if (bytes + Utf8Bytes(c) > maxBytes) break;
        bytes += Utf8Bytes(c);
        out.push_back(c);
    }
    return out;
}

int ZTEXTBOX::Room() const {
    // Counts characters only; the remaining bytes are checked by Accept. maxChars 11 with 4
    // characters held gives 7.
    if (Utf8Bytes(text) >= maxBytes) return 0;
    return maxChars - static_cast<int>(text.size());
}

int ZTEXTBOX::Append(const std::u16string& ch) {
    if (Room() <= 0) return 1;
    std::u16string add = Accept(ch);
    // Accept limits bytes but not count, so the cut keeps maxChars. The caret is not moved.
    if (static_cast<int>(add.size()) > Room()) add.resize(Room());
    text += add;
    return 0;
}

int ZTEXTBOX::InsertAt(const std::u16string& ch, int index) {
    if (Room() <= 0) return 1;
    std::u16string add = Accept(ch);
    if (add.empty()) return 0;
    if (index < 0) index = 0;
    if (index > static_cast<int>(text.size())) index = static_cast<int>(text.size());
    // Only the first accepted character is inserted, and the caret stays where it is.
    text.insert(text.begin() + index, add[0]);
    return 0;
}

int ZTEXTBOX::DeleteChar(bool backspace) {
    if (backspace) {
        if (caret <= 0) return 1;
        // Backspace removes the character left of the caret and moves the caret back. Delete below
        // removes the one at the caret, which stays put.
        text.erase(static_cast<size_t>(caret - 1), 1);
        --caret;
        return 0;
    }
    if (text.empty() || caret >= static_cast<int>(text.size())) return 1;
    text.erase(static_cast<size_t>(caret), 1);
    return 0;
}

void ZTEXTBOX::TrimRight() {
    while (!text.empty() && text.back() == u' ')
        text.pop_back();
}

std::unique_ptr<char[]> ZTEXTBOX::GetText() {
    TrimRight();
    if (text.empty()) return nullptr;
    // Each char16_t widens to one wchar_t, and pugi::as_utf8 encodes the result.
    std::wstring wide(text.begin(), text.end()); // no surrogates get in, so one unit is one character
    std::string utf8 = pugi::as_utf8(wide);
    auto out = std::make_unique<char[]>(utf8.size() + 1);
    std::memcpy(out.get(), utf8.c_str(), utf8.size() + 1);
    return out;
}

int ZTEXTBOX::Update(int, int) {
    // Visible for the first half second, hidden for the next. At one second the timer restarts
    // while the caret stays hidden for that frame.
    blinkTimer += ZGAMENAME->timer.GetDelta();
    const int caretWas = caretVisible;
    if (blinkTimer < 0.5f)
        caretVisible = 1;
    else if (blinkTimer < 1.0f)
        caretVisible = 0;
    else
        blinkTimer = 0;
    // Only a flip of visibility is reported to the game.
    if (caretVisible != caretWas) ZGAMENAME->TimedChange();

    if (!input) return 0;
    const int len = static_cast<int>(text.size());
    if (input->buttonLeft != 0) {
        // A click outside drops focus. Inside, the caret goes after the clicked cell: with offset
        // 20 and cell 10, a click at x + 35 hits cell 1 and gives caret 2. The left zone and the
        // space past the last character are tested after that and win.
        if (!input->MouseInRect(Trunc(x), Trunc(y), Trunc(width), Trunc(height))) {
            focused = 0;
            return 0;
        }
        focused = 1;
        for (int i = 0; i < len; ++i)
            if (input->MouseInRect(Trunc(x + static_cast<float>(textOffset + i * cell)), Trunc(y), cell,
                                   Trunc(height)))
                caret = i + 1;
        if (input->MouseInRect(Trunc(x), Trunc(y), cell / 2 + textOffset, Trunc(height))) caret = 0;
        const int end = Trunc(x + static_cast<float>(textOffset + len * cell));
        if (input->MouseInRect(end, Trunc(y), Trunc(x + width) - end, Trunc(height))) caret = len;
    }
    if (!focused) return 0;

    // Arrow keys keep the caret within 0..len.
    if (input->KeyPressed(VK_RIGHT) && caret < len) ++caret;
    if (input->KeyPressed(VK_LEFT) && caret > 0) --caret;
    // Backspace and Delete return their codes even when nothing was removed.
    if (input->KeyPressed(VK_BACK)) {
        DeleteChar(true);
        return 2;
    }
    if (input->KeyPressed(VK_DELETE)) {
        DeleteChar(false);
        return 3;
    }
    if (input->textReady) {
        if (Room() <= 0) return 1;
        typed.assign(input->text);
        // Every character is checked, not only a text of one; what does not fit is cut.
        std::u16string add = Accept(typed);
        if (add.empty()) return 1;
        if (static_cast<int>(add.size()) > Room()) add.resize(Room());
        std::printf("maxEl= %d\n", maxChars);
        // Clamped before inserting, since the caret may point past the text.
        if (caret > static_cast<int>(text.size())) caret = static_cast<int>(text.size());
        text.insert(static_cast<size_t>(caret), add);
        caret += static_cast<int>(add.size());
        return 1;
    }
    return 0;
}

int ZTEXTBOX::Draw(int) {
    frame->Draw(0);
    if (!font) return 0;
    // Centres the cell vertically: with height 1.7 × cell, the text starts 0.35 cell below the
    // top.
    const int ty = Trunc(y + (height - static_cast<float>(cell)) * 0.5f);
    for (size_t i = 0; i < text.size(); ++i)
        font->DrawGlyph(text[i], Trunc(x + static_cast<float>(textOffset) + static_cast<float>(i) * cell),
                        ty);
    if (focused && caretVisible)
        font->Printf(Trunc(x + static_cast<float>(cell * caret) + static_cast<float>(textOffset)), ty, "|");
    return 0;
}
