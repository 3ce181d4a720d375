#include "ST/Game.h"
#include <cstdio>
#include <cstring>
#include <fstream>
#include <thread>
#include <unistd.h>
#include "ST/GameConfig.h"
#include "ST/SceneObject.h"
#include "ST/Sound.h"
#include "ST/SystemServices.h"
#include "ST/platform/FramePacer.h"
#include "ST/platform/Video.h"

RENDER* ZINNAME = nullptr;
INPUT* gInput = nullptr;
std::recursive_mutex loadingLock;

namespace ZIN {

ST_GAME::ST_GAME() : timer(0.18f) {
    sound = new SOUND_SYSTEM();
    int w = 0, h = 0;
    if (DesktopSize(&w, &h)) {
        desktopW = w;
        desktopH = h;
    }
}

ST_GAME* ST_GAME::Instance() {
    static ST_GAME* game = [] {
        // The log must reach a file or pipe line by line, not at exit: a crash would lose it.
        std::setvbuf(stdout, nullptr, _IOLBF, 0);
        auto* g = new ST_GAME();
        ZINNAME = &g->render;
        gInput = &g->input;
        return g;
    }();
    return game;
}

static void ReadWorkDir(char* out, size_t size) {
    if (!getcwd(out, size)) out[0] = 0;
}

int ST_GAME::Init() {
    if (exitLinkText) {
        std::printf("PLAY URL TEXT != NULL\n");
        std::printf("chTEXT_ERROR_MESSAGE_PLAY_URL= %s\n", LogText(exitLinkText).c_str());
        ReadWorkDir(workDir, sizeof workDir);
        std::string link = std::string(workDir) + "/play.url";
        if (!iSys.FileExists(link.c_str())) return -1;
    }
    ReadWorkDir(workDir, sizeof workDir);
    std::printf("Execution dir is %s\n", workDir);
    if (!iSys.FileExists(GetGameDataFolder())) CreateDefaultGameConfig(this);
    if (LoadGameConf() != 0) return -2;
    centerX = window.clientW / 2;
    centerY = window.clientH / 2;
    center = &centerX;
    if (loadingRoutine) {
        state = STATE_LOADING;
        stopLoading = false;
        loadingThread = std::thread(loadingRoutine);
    }
    return 0;
}

int ST_GAME::LoadGameConf() {
    std::string path = std::string(GetGameDataFolder()) + "game.xml";
    std::printf(" LOAD GAME CONF: %s\n", path.c_str());
    // A missing or broken file (or one with no usable size) is written anew with the
    // defaults, as on a first start; the mapping below divides by the logical size.
    if (!ReadGameConfig(this, path.c_str())) {
        CreateDefaultGameConfig(this);
        ReadGameConfig(this, path.c_str());
    }
    if (resX <= 0 || resY <= 0) {
        resX = 1024;
        resY = 768;
        resolution = resX * resY;
    }
    window.WindowInit(title, WndProc);
    render.SetMultisample(0);
    if (render.Init(window.hwnd) != 0) {
        ShowMessageBox(window.hwnd, "Error Init Render", "Error");
        return -1;
    }
    if (!screenshotPath.empty() && render.Device()) render.Device()->SetCapture(true);
    if (FullScreen)
        SystemReset(desktopW, desktopH, true);
    else
        SystemReset(resX, resY, false);
    std::printf("Config loaded\n");
    return 0;
}

void ST_GAME::SystemReset(int w, int h, bool full) {
    std::printf("System reset%d %d\n", w, h);
    centerX = w / 2;
    centerY = h / 2;
    if (full) {
        render.ChanegeVideoMode(desktopW, desktopH, true);
        window.SetMode(desktopW, desktopH, true);
    } else {
        render.ChanegeVideoMode(w, h, false);
        window.SetMode(w, h, false);
    }
    render.ChangeMiddleScreen(w, h);
    std::printf("change middle screen OK\n");
    std::printf("System reset complete\n");
}

int ST_GAME::Update() {
    timer.Update();
    if (onUpdate) onUpdate();
    input.Age();
    return 0;
}

void ST_GAME::Render() {
    frameAccum += timer.delta * static_cast<float>(fps);
    frameTimeSum += timer.delta;
    if (frameAccum < 1.0f) return;
    timer.delta = frameTimeSum;
    frameAccum -= 1.0f;
    frameTimeSum = 0.0f;
    int begin = render.BeginFrame();
    if (begin == -1) return;
    if (begin == 2) {
        if (onDeviceReset) onDeviceReset();
        return;
    }
    if (onDrawScene) onDrawScene();
    render.EndScenePass();
    render.BeginCompositePass();
    if (onDrawInterface) onDrawInterface();
    if (render.EndFrame() == 0) {
        ++framesDrawn;
        if (frameLimit > 0 && framesDrawn >= frameLimit) running = 0;
    }
}

void ST_GAME::LoadingFrame() {
    std::lock_guard<std::recursive_mutex> lock(loadingLock);
    if (!loadingScreen) return;
    loadingScreen->Update(0, 0);
    render.BeginFrame();
    render.EndScenePass();
    if (render.BeginCompositePass() == 0) {
        render.SetBlendMode(BLEND_ALPHA);
        loadingScreen->Draw(0);
        render.EndFrame();
    }
}

// Called on the loading thread, which must not touch the device: the loading frame sets
// the blend preset on the main thread instead.
void ST_GAME::SetLoadingScreen(ZST::ST* screen) {
    loadingScreen = screen;
}

static void WriteScreenshot(ST_GAME* g) {
    DEVICE* d = g->render.Device();
    std::vector<uint32_t> px;
    int w = g->render.modeW, h = g->render.modeH;
    if (!d || !d->ReadPixels(0, 0, w, h, px)) {
        std::printf("screenshot not taken\n");
        return;
    }
    std::ofstream out(g->screenshotPath, std::ios::binary);
    out << "P6\n" << w << " " << h << "\n255\n";
    for (uint32_t p : px) {
        char rgb[3] = {static_cast<char>(p >> 16), static_cast<char>(p >> 8), static_cast<char>(p)};
        out.write(rgb, 3);
    }
}

int ST_GAME::Run() {
    std::printf("RUN!\n");
    running = 1;
    FRAME_PACER pacer;
    do {
        if (paused == 0) {
            if (state != STATE_RUNNING) {
                LoadingFrame();
            } else {
                Update();
                Render();
            }
        }
        PumpMessages(window.hwnd, WndProc);
        if (running == 0) break;
        // Paused, nothing is drawn: sleep until an event comes, looking for quit signals now
        // and then. Running, passes keep to the drawing rate where the swap does not pace them.
        if (paused != 0)
            WaitForMessages(100);
        else
            pacer.Wait(fps);
    } while (running != 0);
    StopLoading();
    if (!screenshotPath.empty()) WriteScreenshot(this);
    if (exitLinkText) {
        ReadWorkDir(workDir, sizeof workDir);
        std::string link = std::string(workDir) + "/play.url";
        std::printf("%s\n", link.c_str());
        return iSys.ShellOpen(link.c_str()) ? RUN_FINISHED : -1;
    }
    return RUN_FINISHED;
}

void ST_GAME::Close(bool forced) {
    if (running == 0) return; // already quitting: never save twice
    running = 0;
    if (state == STATE_RUNNING) {
        closeForced = forced;
        // May set running again: a puzzle that could not be saved keeps the game open.
        if (onClose) onClose();
        closeForced = false;
        if (forced) running = 0;
    } else {
        stopLoading = true;
    }
}

void ST_GAME::StopLoading() {
    stopLoading = true;
    if (loadingThread.joinable()) loadingThread.join();
}

void ST_GAME::SetPaused(int flag) {
    if (flag == 1) {
        if (canPause) paused = 1;
        if (onPause) onPause();
    } else if (flag == 0) {
        paused = 0;
        if (onResume) onResume();
    }
}

void ST_GAME::ShowSystemCursor(bool show) {
    if (VideoCursorShown() != show) VideoShowCursor(show);
}

} // namespace ZIN
