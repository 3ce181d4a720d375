// The desktop matches the game's window to its entry by the window's class (StartupWMClass):
// it must be the same whatever the executable is called, as a packager or a user may rename
// or copy it.
#include <gtest/gtest.h>
#include "GameRun.h"
#include "XServer.h"
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>
// After gtest: Xlib's macros (None, Bool, Status) would clash with its names.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace fs = std::filesystem;

namespace {

// The class names (res_name, res_class) of the server's top-level windows that have them.
std::vector<std::pair<std::string, std::string>> WindowClasses(Display* d) {
    std::vector<std::pair<std::string, std::string>> out;
    Window root = 0, parent = 0, *children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(d, DefaultRootWindow(d), &root, &parent, &children, &count)) return out;
    for (unsigned i = 0; i < count; ++i) {
        XClassHint hint{};
        if (!XGetClassHint(d, children[i], &hint)) continue;
        out.emplace_back(hint.res_name ? hint.res_name : "", hint.res_class ? hint.res_class : "");
        if (hint.res_name) XFree(hint.res_name);
        if (hint.res_class) XFree(hint.res_class);
    }
    if (children) XFree(children);
    return out;
}

TEST(WindowClass, ARenamedGameStillNamesItsWindowClassAsItsDesktopEntryDoes) {
    if (std::system("command -v Xvfb > /dev/null 2>&1") != 0) GTEST_SKIP() << "Xvfb is not installed";
    GAME_FOLDERS folders;
    if (!folders.Make("wmclass")) GTEST_SKIP() << "the data set builder is not built";
    X_SERVER x;
    ASSERT_TRUE(x.Start()) << "no X server";
    // A copy, not a link: the toolkit's default follows /proc/self/exe, which a link leaves as it was.
    const fs::path renamed = folders.root / "bin" / "kolvaro-renamed";
    fs::create_directories(renamed.parent_path());
    fs::copy_file(KV_GAME_BINARY, renamed);

    GAME_LAUNCH launch;
    launch.exe = renamed.string();
    launch.work = folders.Work();
    launch.log = folders.root / "log.txt";
    launch.unset = {"SDL_VIDEO_X11_WMCLASS"};
    launch.set = {"DISPLAY=" + x.name, "XDG_DATA_HOME=" + folders.DataHome().string(),
                  "SDL_AUDIODRIVER=dummy", "KOLVARO_NO_MESSAGE_BOX=1"};
    const pid_t game = launch.Start();
    ASSERT_GE(game, 0);

    Display* d = XOpenDisplay(x.name.c_str());
    ASSERT_NE(d, nullptr);
    // Until the game's window stands (a limit for a busy machine) or the game ends.
    std::vector<std::pair<std::string, std::string>> classes;
    bool ended = false;
    for (int i = 0; i < 2400 && classes.empty() && !ended; ++i) {
        classes = WindowClasses(d);
        ended = waitpid(game, nullptr, WNOHANG) == game;
        if (classes.empty() && !ended) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    XCloseDisplay(d);
    if (!ended) {
        kill(game, SIGKILL);
        waitpid(game, nullptr, 0);
    }
    ASSERT_FALSE(classes.empty()) << "no window with a class came up";
    for (const auto& [name, cls] : classes) {
        EXPECT_EQ(name, "kolvaro2");
        EXPECT_EQ(cls, "kolvaro2");
    }
    folders.Remove();
}

} // namespace
