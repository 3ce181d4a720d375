/*
 * Keeps the mouse and keyboard snapshot current. Window messages feed OnMouseMove, OnKeyDown,
 * OnKeyUp and SetText. Age, run once per frame after widgets poll, advances every counter and
 * clears the one-frame values. Shift sets a latch in the VK_CAPITAL slot, which Age skips and only
 * Shift's key-up clears.
 */
#include "ST/Input.h"
#include <cmath>
#include <cstdio>
#include <cstring>

INPUT::INPUT() {
    // This wipes the in-class default of mouseInside too, hence the next line.
    std::memset(static_cast<void*>(this), 0, sizeof *this);
    mouseInside = true; // the cursor shows where the pointer is first met
}

void INPUT::OnMouseMove(int x, int y) {
    mouseInside = true;
    prevX = mouseX;
    prevY = mouseY;
    mouseX = x;
    mouseY = y;
    // Age zeroes the deltas, so a frame with no move reads 0.
    deltaX = mouseX - prevX;
    deltaY = mouseY - prevY;
}

void INPUT::OnKeyDown(int vk) {
    // Masking keeps the index inside the 256 counters.
    vk &= 0xFF;
    std::printf("%d\n", vk);
    if (vk == VK_SHIFT) {
        // While the latch is set, repeated Shift downs only raise Shift's counter; the first down
        // sets both to 1.
        if (keys[VK_CAPITAL] == 1) {
            keys[VK_SHIFT] = static_cast<int8_t>(keys[VK_SHIFT] + 1);
        } else {
            keys[VK_CAPITAL] = 1;
            keys[VK_SHIFT] = 1;
        }
        return;
    }
    keys[vk] = static_cast<int8_t>(keys[vk] + 1);
    lastKey = vk;
    lastKeyByte = static_cast<char>(vk);
    // Editing and navigation keys never raise textReady.
    switch (vk) {
    case VK_BACK:
    case VK_RETURN:
    case VK_CONTROL:
    case VK_END:
    case VK_HOME:
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN:
    case VK_INSERT:
    case VK_DELETE:
    case VK_ADD:
        return;
    default:
        break;
    }
    if (text[0] != 0) textReady = true;
}

void INPUT::OnKeyUp(int vk) {
    vk &= 0xFF;
    if (vk == VK_SHIFT) {
        keys[VK_CAPITAL] = 0;
        std::printf("shift unlock\n");
    }
    // Only a key seen down becomes 0xFF, so a stray key-up leaves 0.
    if (keys[vk] != 0) keys[vk] = static_cast<int8_t>(0xFF);
}

void INPUT::SetText(const char16_t* chars, int count) {
    // At most 15 UTF-16 units, so the terminator always fits.
    if (count > 15) count = 15;
    if (count < 0) count = 0;
    std::memcpy(text, chars, sizeof(char16_t) * count);
    text[count] = 0;
}

static void AgeButton(int32_t& b) {
    // Held 128 drops to 3; released -1 becomes 0 on the next call.
    if (b > 127)
        b = 3;
    else if (b != 0)
        b += 1;
}

int INPUT::Age() {
    AgeButton(buttonLeft);
    AgeButton(buttonRight);
    AgeButton(buttonMiddle);
    for (int i = 0; i < 255; ++i) {
        if (i == VK_CAPITAL || keys[i] == 0) continue;
        // Examples: 1 goes to 2, 127 wraps through 128 to 2, 0xFF wraps to 0.
        uint8_t v = static_cast<uint8_t>(static_cast<uint8_t>(keys[i]) + 1);
        if (v == 128) v = 2;
        keys[i] = static_cast<int8_t>(v); // 0xFF wraps to 0
    }
    lastKey = 0;
    lastKeyByte = 0;
    textReady = false;
    deltaX = deltaY = 0;
    return 1;
}

bool INPUT::MouseInRect(int x, int y, int w, int h) const {
    // Strict comparisons: a pointer on the edge is outside.
    return mouseX > x && mouseY > y && mouseX < x + w && mouseY < y + h;
}

bool INPUT::MouseInCircle(float x, float y, float r) const {
    float dx = static_cast<float>(mouseX) - x, dy = static_cast<float>(mouseY) - y;
    return r > std::sqrt(dx * dx + dy * dy);
}
