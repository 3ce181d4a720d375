#pragma once
#include <cstdint>

// The window procedure's message numbers (Win32 values, so the table reads the same).
enum : uint32_t {
    WM_DESTROY = 0x0002,
    WM_ACTIVATE = 0x0006,
    WM_SETFOCUS = 0x0007,
    WM_KILLFOCUS = 0x0008,
    WM_PAINT = 0x000F, // the window was uncovered and lost its pixels
    WM_CLOSE = 0x0010,
    WM_KEYDOWN = 0x0100,
    WM_KEYUP = 0x0101,
    WM_CHAR = 0x0102, // typed text that came without a key-down (input methods)
    WM_MOUSEMOVE = 0x0200,
    WM_LBUTTONDOWN = 0x0201,
    WM_LBUTTONUP = 0x0202,
    WM_RBUTTONDOWN = 0x0204,
    WM_RBUTTONUP = 0x0205,
    WM_MBUTTONDOWN = 0x0207,
    WM_MBUTTONUP = 0x0208,
    WM_MOUSELEAVE = 0x02A3, // the pointer left the window (it comes back with a WM_MOUSEMOVE)
};

// WM_DESTROY's wParam when the window was taken away rather than the game told to end.
constexpr uintptr_t DESTROY_WINDOW_LOST = 1;

// One message. Mouse messages carry the window pixel in x, y, signed: while a button is
// held the pointer may be left of or above the window. For WM_KEYDOWN and WM_CHAR, text
// holds the UTF-16 text the key typed (up to 15 units).
struct MESSAGE {
    uint32_t message;
    uintptr_t wParam;
    int32_t x, y;
    char16_t text[16];
    int textLength;
};

typedef void (*MESSAGE_HANDLER)(void* window, const MESSAGE& msg);

// One pass of the message pump: turns SDL's queued events into messages for the handler,
// and a quit signal into WM_DESTROY. The pass ends before an event that would undo a button
// or key change made earlier in the same pass (a press and its release), so that every
// press and every release is seen by one frame; the rest stays queued for the next pass.
// Returns how many events and signals it took.
int PumpMessages(void* window, MESSAGE_HANDLER handler);
// Sleeps until an event arrives or timeoutMs has passed, removing nothing.
void WaitForMessages(int timeoutMs);
// Win32 virtual-key code for an SDL key: letters follow the keyboard layout (the key
// labelled Q is 'Q' on AZERTY and Dvorak), as do the punctuation keys of Latin layouts;
// digits and every other key follow the physical key. 0 when the key has none.
int KeyToVirtualKey(int keycode, int scancode);
// UTF-8 to UTF-16, at most max units, never half a surrogate pair.
int Utf8ToUtf16(const char* utf8, char16_t* out, int max);
