/*
 * Runs a private Xvfb server as a child process and keeps one Xlib connection to it, which every
 * other method uses. The server's display number comes back through a pipe given to `-displayfd`,
 * so Start must succeed before any other call does anything. An optional openbox child can manage
 * the screen; ActivateAnotherWindow needs it running. Other methods read back screen pixels, raise
 * override-redirect windows, run xdotool, search top-level titles and stop or resume the server.
 * The destructor closes the connection, then ends and reaps the manager and the server.
 */
#include "XServer.h"
#include <X11/Xlib.h>
#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <string>
#include <thread>

// The connection is closed while the server still runs, and each child is reaped with waitpid so
// neither is left as a zombie.
X_SERVER::~X_SERVER() {
    if (display) XCloseDisplay(static_cast<Display*>(display));
    if (manager > 0) {
        kill(manager, SIGTERM);
        waitpid(manager, nullptr, 0);
    }
    if (pid > 0) {
        kill(pid, SIGCONT); // a paused server would keep the signal pending
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
    }
}

bool X_SERVER::Start() {
    int fds[2];
    if (pipe(fds) != 0) return false;
    // If fork fails, pid is -1: the parent still closes the write end, the read below sees end of
    // file at once, and Start returns false.
    pid = fork();
    if (pid == 0) {
        close(fds[0]);
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, 1);
        dup2(null, 2);
        const std::string fd = std::to_string(fds[1]);
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24", "-nolisten", "tcp",
               static_cast<char*>(nullptr));
        // _exit rather than exit, so the forked copy of the test never runs the parent's atexit
        // handlers; 127 closes the pipe unwritten.
        _exit(127);
    }
    // The parent must drop its own write end, or the read below would block forever when the child
    // dies without writing.
    close(fds[1]);
    // The server writes its display number once it accepts connections.
    std::string number;
    char c;
    // Reads byte by byte up to the newline: "99\n" gives number "99" and name ":99".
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
    // Pixels are stored row by row, so the pixel at (i, j) sits at index j * w + i.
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
    // Override-redirect keeps a window manager, if one runs, from moving or framing the window, so
    // it lands exactly on the rectangle.
    a.override_redirect = True;
    a.background_pixel = WhitePixel(d, DefaultScreen(d));
    const Window cover =
        XCreateWindow(d, DefaultRootWindow(d), x, y, static_cast<unsigned>(w), static_cast<unsigned>(h), 0,
                      CopyFromParent, InputOutput, CopyFromParent, CWOverrideRedirect | CWBackPixel, &a);
    XMapRaised(d, cover);
    // The sync makes the window appear before the wait starts; the second sync makes sure it is
    // gone before Cover returns.
    XSync(d, False);
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
    XDestroyWindow(d, cover);
    XSync(d, False);
    return true;
}

bool X_SERVER::FocusElsewhere() {
    auto* d = static_cast<Display*>(display);
    if (!d) return false;
    XSetWindowAttributes a{};
    a.override_redirect = True;
    const Window other = XCreateWindow(d, DefaultRootWindow(d), 0, 0, 8, 8, 0, CopyFromParent, InputOutput,
                                       CopyFromParent, CWOverrideRedirect, &a);
    XMapRaised(d, other);
    XSync(d, False);
    // The window is never destroyed and stays until the connection closes; RevertToParent sends
    // focus to the root if it goes away.
    XSetInputFocus(d, other, RevertToParent, CurrentTime);
    XSync(d, False);
    return true;
}

bool X_SERVER::StartWindowManager() {
    auto* d = static_cast<Display*>(display);
    // Refuses to start a second manager while one is recorded.
    if (!d || manager > 0) return false;
    manager = fork();
    if (manager == 0) {
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, 1);
        dup2(null, 2);
        // Set in the child only, so openbox connects to this server and not to the display the
        // tests inherited.
        setenv("DISPLAY", name.c_str(), 1);
        execlp("openbox", "openbox", "--sm-disable", static_cast<char*>(nullptr));
        _exit(127);
    }
    if (manager < 0) return false;
    // A manager that has taken the screen names its check window on the root window.
    const Atom check = XInternAtom(d, "_NET_SUPPORTING_WM_CHECK", False);
    // At most 1200 polls of 50 ms, about 60 seconds.
    for (int i = 0; i < 1200; ++i) { // a limit for a busy machine
        Atom type = 0;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        // Asks for one window-typed item; count is 1 only when the property exists on the root.
        const bool found = XGetWindowProperty(d, DefaultRootWindow(d), check, 0, 1, False, XA_WINDOW, &type,
                                              &format, &count, &after, &data) == Success &&
                           count == 1;
        if (data) XFree(data);
        if (found) return true;
        // A manager that exits before setting the property ends the wait at once; its pid is
        // forgotten so later calls report it gone.
        if (waitpid(manager, nullptr, WNOHANG) == manager) {
            manager = -1;
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

bool X_SERVER::WindowManagerRuns() {
    if (manager <= 0) return false;
    // Once the child has been reaped, manager becomes -1 and later calls return false without
    // calling waitpid again.
    if (waitpid(manager, nullptr, WNOHANG) != manager) return true;
    manager = -1;
    return false;
}

bool X_SERVER::ActivateAnotherWindow() {
    auto* d = static_cast<Display*>(display);
    if (!d || manager <= 0) return false;
    // Created on the first call only and kept in `other` for every later call.
    if (!other) {
        other = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 120, 40, 0, 0,
                                    WhitePixel(d, DefaultScreen(d)));
        XStoreName(d, other, "other program");
        XMapWindow(d, other);
        XSync(d, False);
    }
    // The manager maps the window once it manages it: only then can it activate it.
    XWindowAttributes a{};
    // Polls up to 1200 times at 50 ms, counting a failed attribute query as not yet viewable.
    for (int i = 0; i < 1200 && (!XGetWindowAttributes(d, other, &a) || a.map_state != IsViewable); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    if (a.map_state != IsViewable) return false;
    // Until the manager says the window is active; the limit is for a busy machine.
    const std::string activate = "DISPLAY=" + name + " timeout 60 xdotool windowactivate --sync " +
                                 std::to_string(other) + " > /dev/null 2>&1";
    // system returns nonzero when xdotool fails or the 60-second timeout stops it.
    return std::system(activate.c_str()) == 0;
}

bool X_SERVER::HasWindowTitled(const std::string& title) {
    auto* d = static_cast<Display*>(display);
    if (!d) return false;
    Window root = 0, parent = 0, *children = nullptr;
    unsigned n = 0;
    // Only direct children of the root are searched.
    if (!XQueryTree(d, DefaultRootWindow(d), &root, &parent, &children, &n)) return false;
    const Atom name = XInternAtom(d, "_NET_WM_NAME", False), utf8 = XInternAtom(d, "UTF8_STRING", False);
    bool found = false;
    for (unsigned i = 0; i < n && !found; ++i) {
        Atom type = 0;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* text = nullptr;
        // Reads up to 256 32-bit units (1024 bytes) as UTF8_STRING; a longer title arrives cut and
        // cannot match.
        if (XGetWindowProperty(d, children[i], name, 0, 256, False, utf8, &type, &format, &count, &after,
                               &text) == Success &&
            text) {
            found = type == utf8 && std::string(reinterpret_cast<char*>(text), count) == title;
            XFree(text);
        }
    }
    if (children) XFree(children);
    return found;
}

bool X_SERVER::Xdo(const std::string& args) {
    // The arguments go through the shell as they are, so the caller must quote anything with
    // spaces.
    return std::system(("DISPLAY=" + name + " xdotool " + args + " > /dev/null 2>&1").c_str()) == 0;
}

bool X_SERVER::Pause(bool paused) {
    // SIGSTOP cannot be caught by the server; false when Start never forked it.
    return pid > 0 && kill(pid, paused ? SIGSTOP : SIGCONT) == 0;
}
