#include "XServer.h"
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <thread>

X_SERVER::~X_SERVER() {
    if (display) XCloseDisplay(static_cast<Display*>(display));
    if (pid > 0) {
        kill(pid, SIGCONT); // a paused server would keep the signal pending
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
    }
}

bool X_SERVER::Start() {
    int fds[2];
    if (pipe(fds) != 0) return false;
    pid = fork();
    if (pid == 0) {
        close(fds[0]);
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, 1);
        dup2(null, 2);
        const std::string fd = std::to_string(fds[1]);
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24", "-nolisten", "tcp",
               static_cast<char*>(nullptr));
        _exit(127);
    }
    close(fds[1]);
    // The server writes its display number once it accepts connections.
    std::string number;
    char c;
    while (read(fds[0], &c, 1) == 1 && c != '\n')
        number += c;
    close(fds[0]);
    if (number.empty()) return false;
    name = ":" + number;
    display = XOpenDisplay(name.c_str());
    return display != nullptr;
}

std::vector<uint32_t> X_SERVER::Grab(int x, int y, int w, int h) {
    std::vector<uint32_t> px;
    auto* d = static_cast<Display*>(display);
    if (!d) return px;
    XImage* img = XGetImage(d, DefaultRootWindow(d), x, y, static_cast<unsigned>(w), static_cast<unsigned>(h),
                            AllPlanes, ZPixmap);
    if (!img) return px;
    px.reserve(static_cast<size_t>(w) * h);
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i)
            px.push_back(static_cast<uint32_t>(XGetPixel(img, i, j)) & 0xFFFFFF);
    XDestroyImage(img);
    return px;
}

bool X_SERVER::Cover(int x, int y, int w, int h, int milliseconds) {
    auto* d = static_cast<Display*>(display);
    if (!d) return false;
    XSetWindowAttributes a{};
    a.override_redirect = True;
    a.background_pixel = WhitePixel(d, DefaultScreen(d));
    const Window cover =
        XCreateWindow(d, DefaultRootWindow(d), x, y, static_cast<unsigned>(w), static_cast<unsigned>(h), 0,
                      CopyFromParent, InputOutput, CopyFromParent, CWOverrideRedirect | CWBackPixel, &a);
    XMapRaised(d, cover);
    XSync(d, False);
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
    XDestroyWindow(d, cover);
    XSync(d, False);
    return true;
}

bool X_SERVER::Xdo(const std::string& args) {
    return std::system(("DISPLAY=" + name + " xdotool " + args + " > /dev/null 2>&1").c_str()) == 0;
}

bool X_SERVER::Pause(bool paused) {
    return pid > 0 && kill(pid, paused ? SIGSTOP : SIGCONT) == 0;
}
