#include "ST/Game.h"
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <thread>
#include <unistd.h>
#include "ST/GameConfig.h"
#include "ST/SceneObject.h"
#include "ST/Sound.h"
#include "ST/SystemServices.h"
#include "ST/platform/FramePacer.h"
#include "ST/platform/MessageBox.h"
#include "ST/platform/Video.h"

RENDER* ZINNAME = nullptr;
INPUT* gInput = nullptr;
std::recursive_mutex loadingLock;

namespace ZIN {

ST_GAME::ST_GAME() : timer(0.18f) {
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
        if (!iSys.FileExists(link.c_str())) {
            std::fprintf(stderr, "kolvaro2: the exit link is missing: no play.url in %s\n", workDir);
            return INIT_NO_EXIT_LINK;
        }
    }
    ReadWorkDir(workDir, sizeof workDir);
    std::printf("Execution dir is %s\n", workDir);
    // Nothing goes into the per-user folder before the window and the device stand: a start
    // without a display leaves no trace there.
    if (LoadGameConf() != 0) return INIT_NO_RENDERER;
    // Held for the whole run, before anything in the data folder is written or cleaned up:
    // a second game would delete this one's writes in progress and overwrite its saves.
    if (dataFolderLock.Take(GetGameDataFolder()) == INSTANCE_LOCK::BUSY) return INIT_BUSY;
    if (!gameConfigRead) SaveGameConfig(this, resX, resY, FullScreen, false);
    if (!sound) sound = new SOUND_SYSTEM();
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

// The box of a start without graphics, in the players' language, with the reason stderr has
// (SDL's own words). Without a display the driver is not to blame: it says where the game looked.
// A display with no OpenGL window (no GLX) or context to offer keeps the driver's advice.
static std::string GraphicsFailureText(const VIDEO_FAILURE& failure) {
    if (failure.kind != VIDEO_FAILURE::NO_DISPLAY)
        return "Не удалось запустить графику игры: ей нужен OpenGL 3.3.\n\nПричина: " +
               (failure.text.empty() ? std::string("не удалось создать буферы кадра OpenGL") : failure.text) +
               "\n\nОбновите драйвер видеокарты или запустите игру на компьютере с поддержкой OpenGL 3.3.";
    const std::string where =
        failure.displaySet ? "Игра искала дисплей «" + failure.display + "» (переменная окружения DISPLAY)."
                           : "Переменная окружения DISPLAY не задана: игре неизвестно, где искать дисплей.";
    return "Не удалось открыть окно игры: нет дисплея.\n\n" + where + "\n\nПричина: " + failure.text +
           "\n\nЗапустите игру в графическом сеансе или укажите в переменной DISPLAY дисплей, "
           "на котором работает X-сервер.";
}

int ST_GAME::LoadGameConf() {
    std::string path = std::string(GetGameDataFolder()) + "game.xml";
    std::printf(" LOAD GAME CONF: %s\n", path.c_str());
    // A missing or broken file (or one with no usable size) is written anew with the
    // defaults, as on a first start, once the window stands (Init); the mapping below divides
    // by the logical size.
    gameConfigRead = ReadGameConfig(this, path.c_str());
    if (!gameConfigRead) ChooseDefaultGameConfig(this);
    if (resX <= 0 || resY <= 0) {
        resX = 1024;
        resY = 768;
        resolution = resX * resY;
    }
    window.WindowInit(title, WndProc);
    render.SetMultisample(0);
    if (render.Init(window.hwnd) != 0) {
        ShowMessageBox(window.hwnd, GraphicsFailureText(window.failure).c_str(), title);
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
        frameShownAt = std::chrono::steady_clock::now();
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

// An automated run reads the picture afterwards: a frame that could not be kept is a failed
// run, said on stderr, not a quiet exit 0.
static bool WriteScreenshot(ST_GAME* g) {
    DEVICE* d = g->render.Device();
    std::vector<uint32_t> px;
    int w = g->render.modeW, h = g->render.modeH;
    if (!d || !d->ReadPixels(0, 0, w, h, px)) {
        std::fprintf(stderr, "kolvaro2: screenshot not taken: the frame cannot be read back\n");
        return false;
    }
    std::string image = "P6\n" + std::to_string(w) + " " + std::to_string(h) + "\n255\n";
    image.reserve(image.size() + px.size() * 3);
    for (uint32_t p : px) {
        const char rgb[3] = {static_cast<char>(p >> 16), static_cast<char>(p >> 8), static_cast<char>(p)};
        image.append(rgb, 3);
    }
    errno = 0;
    FILE* out = std::fopen(g->screenshotPath.c_str(), "wb");
    bool ok = out && std::fwrite(image.data(), 1, image.size(), out) == image.size();
    int error = errno;
    if (out && std::fclose(out) != 0 && ok) {
        ok = false;
        error = errno;
    }
    if (!ok)
        std::fprintf(stderr, "kolvaro2: cannot write the screenshot %s: %s\n", g->screenshotPath.c_str(),
                     error ? std::strerror(error) : "write failed");
    return ok;
}

void ST_GAME::Pass(FRAME_PACER& pacer) {
    // The events first: what came during the last pass's wait shows in this pass's frame, not
    // a whole idle tick later.
    const bool eventsTaken = PumpMessages(window.hwnd, WndProc) > 0;
    if (running == 0) return;
    if (paused == 0) {
        if (state != STATE_RUNNING) {
            LoadingFrame();
        } else {
            Update();
            // Idle, only an event or a change on the game's clock can make a frame show
            // anything new: without either none is recorded, as if one had been drawn.
            if (pacer.Idle() && !eventsTaken && !timedChange) {
                frameTimeSum = 0.0f;
            } else {
                const int drawn = framesDrawn;
                Render();
                // A run with a frame limit counts frames, not time: it never idles.
                const DEVICE* d = render.Device();
                if (framesDrawn != drawn && frameLimit == 0 && d && pacer.Shown(d->FrameChanged(), fps))
                    std::printf(pacer.Idle() ? "Nothing new to show: waiting for events\n"
                                             : "Drawing again\n");
            }
            timedChange = false;
            // An idle pass draws at once, however soon the event that woke it came; the
            // frames the wait left out would have shown nothing, so none is made up.
            if (pacer.Idle()) frameAccum = 1.0f;
        }
    }
    // Paused, nothing is drawn: sleep until an event comes, looking for quit signals now
    // and then. Running, passes keep to the drawing rate where the swap does not pace them,
    // or idle, wait for an event or the pacer's slow tick.
    if (paused != 0)
        WaitForMessages(100);
    else
        pacer.Wait(fps);
}

int ST_GAME::Run() {
    std::printf("RUN!\n");
    running = 1;
    FRAME_PACER pacer;
    do {
        Pass(pacer);
    } while (running != 0);
    StopLoading();
    if (!screenshotPath.empty() && !WriteScreenshot(this) && exitStatus == EXIT_NORMAL)
        exitStatus = EXIT_NO_SCREENSHOT;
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
        // The focus messages come in pairs: only the change is logged.
        if (canPause && paused.exchange(1) == 0) std::printf("Game paused\n");
        if (onPause) onPause();
    } else if (flag == 0) {
        if (paused.exchange(0) != 0) std::printf("Game resumed\n");
        if (onResume) onResume();
    }
}

void ST_GAME::ShowSystemCursor(bool show) {
    if (VideoCursorShown() != show) VideoShowCursor(show);
}

} // namespace ZIN
