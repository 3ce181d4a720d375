#pragma once
#include <cstdint>

// Win32 virtual-key codes that the game reads directly.
enum : int {
    VK_BACK = 8,
    VK_TAB = 9,
    VK_RETURN = 13,
    VK_SHIFT = 16,
    VK_CONTROL = 17,
    VK_MENU = 18,
    VK_PAUSE = 19,
    VK_CAPITAL = 20,
    VK_ESCAPE = 27,
    VK_SPACE = 32,
    VK_PRIOR = 33,
    VK_NEXT = 34,
    VK_END = 35,
    VK_HOME = 36,
    VK_LEFT = 37,
    VK_UP = 38,
    VK_RIGHT = 39,
    VK_DOWN = 40,
    VK_INSERT = 45,
    VK_DELETE = 46,
    VK_ADD = 107,
    VK_F1 = 112
};

// The one snapshot of mouse and keyboard that widgets poll each frame. Counters:
// buttons 1 pressed, 2..128 held (then 3 again), -1 released, 0 up; keys 1 pressed,
// 2..127 held (then 2 again), 0xFF released, 0 up.
class INPUT {
public:
    INPUT();

    void OnMouseMove(int x, int y);
    // The pointer left the window: the game cursor and its trail wait for it to come back.
    void OnMouseLeave() { mouseInside = false; }
    void OnKeyDown(int vk);
    // A key-up: Shift clears the caps latch first; a non-zero key byte becomes 0xFF.
    void OnKeyUp(int vk);
    // Button messages of the window procedure.
    static void ButtonDown(int32_t& state) { state += 1; }
    static void ButtonUp(int32_t& state) {
        if (state >= 1) state = -1;
    }
    // Typed text (UTF-16) produced for the key that goes down next, or on its own.
    void SetText(const char16_t* chars, int count);
    int Age();

    bool MouseInRect(int x, int y, int w, int h) const;
    bool MouseInCircle(float x, float y, float r) const;
    // Counter of a key by virtual-key code as the game reads it.
    int Key(int vk) const { return static_cast<uint8_t>(keys[vk & 0xFF]); }
    bool KeyPressed(int vk) const { return keys[vk & 0xFF] == 1; }

    int32_t mouseX, mouseY;
    bool mouseInside = true; // false from a leave until the next move
    int32_t prevX, prevY;
    int32_t deltaX, deltaY;
    int32_t buttonLeft, buttonRight, buttonMiddle;
    int8_t keys[256];
    int32_t lastKey;
    char lastKeyByte;
    bool textReady;
    char16_t text[30];
};
