#include <SDL.h>
#include "ST/platform/Messages.h"
#include "ST/platform/QuitSignals.h"
#include "ST/platform/WindowLoss.h"

int Utf8ToUtf16(const char* s, char16_t* out, int max) {
    int n = 0;
    const auto* p = reinterpret_cast<const unsigned char*>(s);
    while (*p && n < max) {
        uint32_t c;
        int extra;
        if (*p < 0x80) {
            c = *p;
            extra = 0;
        } else if ((*p & 0xE0) == 0xC0) {
            c = *p & 0x1F;
            extra = 1;
        } else if ((*p & 0xF0) == 0xE0) {
            c = *p & 0x0F;
            extra = 2;
        } else if ((*p & 0xF8) == 0xF0) {
            c = *p & 0x07;
            extra = 3;
        } else {
            ++p; // stray continuation byte
            continue;
        }
        ++p;
        bool ok = true;
        for (int i = 0; i < extra; ++i, ++p) {
            if ((*p & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            c = (c << 6) | (*p & 0x3F);
        }
        if (!ok) continue;
        if (c >= 0x10000) {
            if (n + 2 > max) break;
            c -= 0x10000;
            out[n++] = static_cast<char16_t>(0xD800 + (c >> 10));
            out[n++] = static_cast<char16_t>(0xDC00 + (c & 0x3FF));
        } else {
            out[n++] = static_cast<char16_t>(c);
        }
    }
    return n;
}

static int ScancodeToVirtualKey(int sc) {
    if (sc >= SDL_SCANCODE_A && sc <= SDL_SCANCODE_Z) return 'A' + (sc - SDL_SCANCODE_A);
    if (sc >= SDL_SCANCODE_1 && sc <= SDL_SCANCODE_9) return '1' + (sc - SDL_SCANCODE_1);
    if (sc == SDL_SCANCODE_0) return '0';
    if (sc >= SDL_SCANCODE_F1 && sc <= SDL_SCANCODE_F12) return 112 + (sc - SDL_SCANCODE_F1);
    if (sc >= SDL_SCANCODE_KP_1 && sc <= SDL_SCANCODE_KP_9) return 97 + (sc - SDL_SCANCODE_KP_1);
    switch (sc) {
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER:
        return 13;
    case SDL_SCANCODE_ESCAPE:
        return 27;
    case SDL_SCANCODE_BACKSPACE:
        return 8;
    case SDL_SCANCODE_TAB:
        return 9;
    case SDL_SCANCODE_SPACE:
        return 32;
    case SDL_SCANCODE_CAPSLOCK:
        return 20;
    case SDL_SCANCODE_PAUSE:
        return 19;
    case SDL_SCANCODE_PAGEUP:
        return 33;
    case SDL_SCANCODE_PAGEDOWN:
        return 34;
    case SDL_SCANCODE_END:
        return 35;
    case SDL_SCANCODE_HOME:
        return 36;
    case SDL_SCANCODE_LEFT:
        return 37;
    case SDL_SCANCODE_UP:
        return 38;
    case SDL_SCANCODE_RIGHT:
        return 39;
    case SDL_SCANCODE_DOWN:
        return 40;
    case SDL_SCANCODE_INSERT:
        return 45;
    case SDL_SCANCODE_DELETE:
        return 46;
    case SDL_SCANCODE_KP_0:
        return 96;
    case SDL_SCANCODE_KP_MULTIPLY:
        return 106;
    case SDL_SCANCODE_KP_PLUS:
        return 107;
    case SDL_SCANCODE_KP_MINUS:
        return 109;
    case SDL_SCANCODE_KP_PERIOD:
        return 110;
    case SDL_SCANCODE_KP_DIVIDE:
        return 111;
    case SDL_SCANCODE_LSHIFT:
    case SDL_SCANCODE_RSHIFT:
        return 16;
    case SDL_SCANCODE_LCTRL:
    case SDL_SCANCODE_RCTRL:
        return 17;
    case SDL_SCANCODE_LALT:
    case SDL_SCANCODE_RALT:
        return 18;
    case SDL_SCANCODE_SEMICOLON:
        return 186;
    case SDL_SCANCODE_EQUALS:
        return 187;
    case SDL_SCANCODE_COMMA:
        return 188;
    case SDL_SCANCODE_MINUS:
        return 189;
    case SDL_SCANCODE_PERIOD:
        return 190;
    case SDL_SCANCODE_SLASH:
        return 191;
    case SDL_SCANCODE_GRAVE:
        return 192;
    case SDL_SCANCODE_LEFTBRACKET:
        return 219;
    case SDL_SCANCODE_BACKSLASH:
        return 220;
    case SDL_SCANCODE_RIGHTBRACKET:
        return 221;
    case SDL_SCANCODE_APOSTROPHE:
        return 222;
    default:
        return 0;
    }
}

// The punctuation keys' codes by the character a Latin layout types on them.
static int PunctuationVirtualKey(int key) {
    switch (key) {
    case ';':
        return 186;
    case '=':
        return 187;
    case ',':
        return 188;
    case '-':
        return 189;
    case '.':
        return 190;
    case '/':
        return 191;
    case '`':
        return 192;
    case '[':
        return 219;
    case '\\':
        return 220;
    case ']':
        return 221;
    case '\'':
        return 222;
    default:
        return 0;
    }
}

int KeyToVirtualKey(int key, int sc) {
    if (key >= 'a' && key <= 'z') return 'A' + (key - 'a');
    // The digit row keeps its digits whatever it types (AZERTY types & or é there).
    if (sc >= SDL_SCANCODE_1 && sc <= SDL_SCANCODE_0) return ScancodeToVirtualKey(sc);
    // Dvorak types ' where QWERTY has Q: that key is a punctuation key, not Q.
    if (const int vk = PunctuationVirtualKey(key)) return vk;
    // Non-Latin layouts (Cyrillic letters) keep the physical key's Latin letter.
    return ScancodeToVirtualKey(sc);
}

static MESSAGE Make(uint32_t message, uintptr_t w = 0, int32_t x = 0, int32_t y = 0) {
    MESSAGE m{};
    m.message = message;
    m.wParam = w;
    m.x = x;
    m.y = y;
    return m;
}

namespace {

// What the current pass has done to each button and key: 0 nothing, 1 down, -1 up; and
// whether the pointer moved or a button changed.
class PASS_CHANGES {
public:
    // False when the change would undo one made earlier in this pass.
    bool Take(int slot, int8_t change) {
        if (seen[slot] != 0 && seen[slot] != change) return false;
        seen[slot] = change;
        return true;
    }
    static constexpr int BUTTON_SLOT = 256; // after the 256 key codes
    bool moved = false, buttonChanged = false;

private:
    int8_t seen[BUTTON_SLOT + 8] = {};
};

// Whether the event may go into this pass; records the button or key change it makes.
// A frame reads one pointer position for the whole pass, so a press or release must not
// share it with a move made on the other side of it: a move after a press would take the
// piece where the pointer went, and a release after a move would drop the piece short of
// where the pointer went, the last move never reaching a frame with the button held.
bool FitsThisPass(const SDL_Event& e, PASS_CHANGES& changes) {
    switch (e.type) {
    case SDL_MOUSEMOTION:
        if (changes.buttonChanged) return false;
        changes.moved = true;
        return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (e.button.button > 7) return true;
        if (e.type == SDL_MOUSEBUTTONUP && changes.moved) return false;
        if (!changes.Take(PASS_CHANGES::BUTTON_SLOT + e.button.button,
                          e.type == SDL_MOUSEBUTTONDOWN ? 1 : -1))
            return false;
        changes.buttonChanged = true;
        return true;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        const int vk = KeyToVirtualKey(e.key.keysym.sym, e.key.keysym.scancode);
        if (!vk) return true;
        return changes.Take(vk & 0xFF, e.type == SDL_KEYDOWN ? 1 : -1);
    }
    default:
        return true;
    }
}

void Dispatch(const SDL_Event& e, void* window, MESSAGE_HANDLER handler) {
    switch (e.type) {
    case SDL_QUIT:
        handler(window, Make(WM_CLOSE));
        break;
    case SDL_WINDOWEVENT:
        switch (e.window.event) {
        case SDL_WINDOWEVENT_CLOSE: {
            // SDL follows the close of its last window with a quit event of its own: both are
            // one press of the close button, and a second request would quit without the save
            // that has just failed.
            SDL_Event next;
            if (SDL_PeepEvents(&next, 1, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 1 &&
                next.type == SDL_QUIT)
                SDL_PeepEvents(&next, 1, SDL_GETEVENT, SDL_QUIT, SDL_QUIT);
            handler(window, Make(WM_CLOSE));
            break;
        }
        case SDL_WINDOWEVENT_EXPOSED:
            handler(window, Make(WM_PAINT));
            break;
        case SDL_WINDOWEVENT_HIDDEN:
            CheckWindowExists();
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            // A destroyed window loses the focus first: a paused game would never draw to it
            // again and so never hear that it is gone.
            CheckWindowExists();
            handler(window, Make(WM_KILLFOCUS));
            handler(window, Make(WM_ACTIVATE, 0));
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            handler(window, Make(WM_SETFOCUS));
            handler(window, Make(WM_ACTIVATE, 1));
            break;
        case SDL_WINDOWEVENT_LEAVE:
            handler(window, Make(WM_MOUSELEAVE));
            break;
        case SDL_WINDOWEVENT_ENTER: {
            // Back in the window: a move to where the pointer is, whether or not the
            // video driver sends one.
            int px = 0, py = 0;
            SDL_GetMouseState(&px, &py);
            handler(window, Make(WM_MOUSEMOVE, 0, px, py));
            break;
        }
        default:
            break;
        }
        break;
    case SDL_MOUSEMOTION:
        handler(window, Make(WM_MOUSEMOVE, 0, e.motion.x, e.motion.y));
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        const bool down = e.type == SDL_MOUSEBUTTONDOWN;
        // Without a window manager nobody hands the focus back on a click: the game, paused
        // when another window took it, would stay paused for good. The window counts as
        // focused before its press, as a click activates a window first: a paused game would
        // take the press and its release of an instant click into one frame before the focus
        // came, and that frame would see no press.
        auto* win = static_cast<SDL_Window*>(window);
        if (down && win && !(SDL_GetWindowFlags(win) & SDL_WINDOW_INPUT_FOCUS)) {
            SDL_SetWindowInputFocus(win);
            handler(window, Make(WM_SETFOCUS));
            handler(window, Make(WM_ACTIVATE, 1));
        }
        uint32_t msg = 0;
        if (e.button.button == SDL_BUTTON_LEFT) msg = down ? WM_LBUTTONDOWN : WM_LBUTTONUP;
        if (e.button.button == SDL_BUTTON_RIGHT) msg = down ? WM_RBUTTONDOWN : WM_RBUTTONUP;
        if (e.button.button == SDL_BUTTON_MIDDLE) msg = down ? WM_MBUTTONDOWN : WM_MBUTTONUP;
        if (msg) handler(window, Make(msg, 0, e.button.x, e.button.y));
        break;
    }
    case SDL_KEYDOWN: {
        const int vk = KeyToVirtualKey(e.key.keysym.sym, e.key.keysym.scancode);
        if (!vk) break;
        MESSAGE m = Make(WM_KEYDOWN, static_cast<uintptr_t>(vk));
        // SDL delivers the typed text as the next event: attach it to its key.
        SDL_Event next;
        if (SDL_PeepEvents(&next, 1, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 1 &&
            next.type == SDL_TEXTINPUT) {
            SDL_PeepEvents(&next, 1, SDL_GETEVENT, SDL_TEXTINPUT, SDL_TEXTINPUT);
            m.textLength = Utf8ToUtf16(next.text.text, m.text, 15);
        }
        handler(window, m);
        break;
    }
    case SDL_TEXTINPUT: {
        MESSAGE m = Make(WM_CHAR);
        m.textLength = Utf8ToUtf16(e.text.text, m.text, 15);
        if (m.textLength) handler(window, m);
        break;
    }
    case SDL_KEYUP: {
        const int vk = KeyToVirtualKey(e.key.keysym.sym, e.key.keysym.scancode);
        if (vk) handler(window, Make(WM_KEYUP, static_cast<uintptr_t>(vk)));
        break;
    }
    default:
        break;
    }
}

} // namespace

int PumpMessages(void* window, MESSAGE_HANDLER handler) {
    int taken = 0;
    // A signal cannot be asked anything: the window goes as if destroyed.
    if (TakeQuitSignal()) {
        handler(window, Make(WM_DESTROY));
        ++taken;
    }
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return taken;
    SDL_PumpEvents();
    PASS_CHANGES changes;
    SDL_Event e;
    // Peeked first: an event that does not fit this pass stays at the head of the queue.
    while (SDL_PeepEvents(&e, 1, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 1) {
        if (!FitsThisPass(e, changes)) break;
        SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT);
        Dispatch(e, window, handler);
        ++taken;
    }
    if (TakeWindowLost()) {
        handler(window, Make(WM_DESTROY, DESTROY_WINDOW_LOST));
        ++taken;
    }
    return taken;
}

void WaitForMessages(int timeoutMs) {
    if (SDL_WasInit(SDL_INIT_VIDEO))
        SDL_WaitEventTimeout(nullptr, timeoutMs);
    else
        SDL_Delay(static_cast<Uint32>(timeoutMs));
}
