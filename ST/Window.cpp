#include "ST/Window.h"
#include <cstdio>
#include "ST/Game.h"
#include "ST/platform/Video.h"
#include "ST/platform/WindowLoss.h"

WINDOW::WINDOW() {
    int w = 0, h = 0;
    if (DesktopSize(&w, &h)) {
        desktopW = w;
        desktopH = h;
    }
}

int WINDOW::WindowInit(const char* title, MESSAGE_HANDLER proc) {
    std::printf("===========================\nWindowInit\n");
    procedure = proc;
    hwnd = VideoCreateWindow(title, clientW, clientH, &failure);
    if (hwnd) {
        std::printf("Window created\n===========================\n");
        // The connection gone, the loop never runs again: save from the handler.
        WatchWindowLoss(hwnd, [] { ZGAMENAME->Close(true); });
    } else
        std::printf(" Window create error \n");
    SetMode(clientW, clientH, fullScreen);
    VideoShowWindow(hwnd);
    return 1;
}

void WINDOW::SetMode(int w, int h, bool full) {
    clientW = w;
    clientH = h;
    fullScreen = full;
    VideoSetWindowMode(hwnd, w, h, full);
}

int MapMouseAxis(int pixel, int logical, int scaled, int offset) {
    long long p = static_cast<long long>(pixel) - offset;
    if (scaled <= 0 || scaled == logical) return static_cast<int>(p);
    // p - p / S * (S - L), which is p * L / S, truncated toward zero.
    long double v = static_cast<long double>(p) * logical / scaled;
    return static_cast<int>(v);
}

void WndProc(void*, const MESSAGE& m) {
    ZIN::ST_GAME* game = ZGAMENAME;
    INPUT& in = game->input;
    switch (m.message) {
    case WM_MOUSEMOVE: {
        const RENDER& r = game->render;
        in.OnMouseMove(MapMouseAxis(m.x, r.logicalW, r.scaledW, r.offsetX),
                       MapMouseAxis(m.y, r.logicalH, r.scaledH, r.offsetY));
        break;
    }
    case WM_MOUSELEAVE:
        in.OnMouseLeave();
        break;
    case WM_LBUTTONDOWN:
        INPUT::ButtonDown(in.buttonLeft);
        break;
    case WM_LBUTTONUP:
        INPUT::ButtonUp(in.buttonLeft);
        break;
    case WM_RBUTTONDOWN:
        INPUT::ButtonDown(in.buttonRight);
        break;
    case WM_RBUTTONUP:
        INPUT::ButtonUp(in.buttonRight);
        break;
    case WM_MBUTTONDOWN:
        INPUT::ButtonDown(in.buttonMiddle);
        break;
    case WM_MBUTTONUP:
        INPUT::ButtonUp(in.buttonMiddle);
        break;
    case WM_KEYDOWN:
        // The text is cleared first so that a key without text never repeats the last one.
        in.SetText(m.text, m.textLength);
        in.OnKeyDown(static_cast<int>(m.wParam));
        break;
    case WM_CHAR:
        in.SetText(m.text, m.textLength);
        if (in.text[0] != 0) in.textReady = true;
        break;
    case WM_KEYUP:
        in.OnKeyUp(static_cast<int>(m.wParam));
        break;
    case WM_KILLFOCUS:
        game->SetPaused(1);
        break;
    case WM_SETFOCUS:
        game->SetPaused(0);
        break;
    case WM_ACTIVATE:
        if (m.wParam == 0) {
            game->SetPaused(1);
            // A desktop-sized window steps aside; a normal window stays where the player put it.
            if (game->window.fullScreen) VideoMinimiseWindow(game->window.hwnd);
        } else if (m.wParam == 1 || m.wParam == 2) {
            game->SetPaused(0);
        }
        break;
    case WM_PAINT:
        game->render.Repaint();
        break;
    case WM_CLOSE:
        game->Close();
        break;
    case WM_DESTROY:
        // Taken away by another program: saved as for a signal, but no normal end.
        if (m.wParam == DESTROY_WINDOW_LOST) game->exitStatus = EXIT_WINDOW_LOST;
        game->Close(true);
        break;
    default:
        break;
    }
}
