#include "ST/platform/MessageBox.h"
#include <SDL.h>
#include <langinfo.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <initializer_list>
#include <string>
#include "ST/platform/QuitSignals.h"
#include "ST/platform/Video.h"

namespace {

// SDL's X11 box draws with the locale the environment names and leaves a UTF-8 text out
// entirely unless that is a UTF-8 locale that exists here: under LANG=C, with no LANG at all
// or with a locale never generated, the box would be a bare OK button. The box's process then
// names C.UTF-8, which glibc installs everywhere. This process has a single thread (a fork of
// the game), so its environment may change.
void UseUtf8Locale() {
    const char* own = std::setlocale(LC_ALL, "");
    if (own && std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0) return;
    for (const char* name : {"C.UTF-8", "C.utf8"}) {
        if (std::setlocale(LC_ALL, name)) {
            setenv("LC_ALL", name, 1);
            return;
        }
    }
}

// Boxes are off when the variable holds anything but nothing or "0".
bool BoxesOff() {
    const char* off = SDL_getenv("KOLVARO_NO_MESSAGE_BOX");
    return off && *off && std::strcmp(off, "0") != 0;
}

// The box's own process, the leader of its group: SDL's drawing process comes into the group,
// so one kill ends them all. The signals take their default action here. What SDL
// says when it cannot show the box goes back through `report`.
[[noreturn]] void RunBox(int report, SDL_Window* window, const char* text, const char* caption) {
    setpgid(0, 0);
    for (int sig : {SIGTERM, SIGINT, SIGHUP})
        signal(sig, SIG_DFL);
    UseUtf8Locale();
    if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, caption, text, window) != 0) {
        const char* why = SDL_GetError();
        const size_t n = std::strlen(why);
        if (write(report, why, n) != static_cast<ssize_t>(n)) _exit(2);
    }
    _exit(0);
}

// SDL's reason for a box it could not show; empty when it was shown and closed.
std::string ReadReport(int fd) {
    std::string why;
    char buf[256];
    for (ssize_t n; (n = read(fd, buf, sizeof buf)) != 0;) {
        if (n < 0) {
            if (errno == EINTR) continue;
            break;
        }
        why.append(buf, static_cast<size_t>(n));
    }
    return why;
}

} // namespace

void ShowMessageBox(void* window, const char* text, const char* caption) {
    if (!text) text = "";
    std::printf("%s\n", text);
    // Automated runs have nobody to click the box away.
    if (BoxesOff()) return;
    if (!VideoStart()) {
        std::printf("message box not shown: %s\n", SDL_GetError());
        return;
    }
    int pipeFds[2];
    if (pipe(pipeFds) != 0) {
        std::printf("message box not shown: %s\n", std::strerror(errno));
        return;
    }
    // Nothing buffered may be written twice, once by each process.
    std::fflush(stdout);
    std::fflush(stderr);
    const pid_t box = fork();
    if (box == 0) {
        close(pipeFds[0]);
        RunBox(pipeFds[1], static_cast<SDL_Window*>(window), text, caption ? caption : "");
    }
    close(pipeFds[1]);
    if (box < 0) {
        std::printf("message box not shown: %s\n", std::strerror(errno));
        close(pipeFds[0]);
        return;
    }
    // Both sides make the group, so that a kill right after the fork finds it.
    setpgid(box, box);
    std::printf("Message box open (process %d)\n", static_cast<int>(box));
    // Out now: before the game object the log is not yet line-buffered.
    std::fflush(stdout);
    int status = 0;
    for (;;) {
        // Seen ended but not reaped: its number stays taken for the kill below.
        siginfo_t ended{};
        const int done = waitid(P_PID, static_cast<id_t>(box), &ended, WEXITED | WNOHANG | WNOWAIT);
        if ((done == 0 && ended.si_pid == box) || (done < 0 && errno != EINTR)) break;
        if (TakeQuitSignal()) {
            kill(-box, SIGKILL);
            while (waitpid(box, &status, 0) < 0 && errno == EINTR) {
            }
            close(pipeFds[0]);
            std::printf("Message box closed by a quit signal\n");
            return;
        }
        // A quit signal cuts the sleep short; the box's end is seen at the next look.
        const timespec step = {0, 50 * 1000 * 1000};
        nanosleep(&step, nullptr);
    }
    // SDL's drawing process outlives a box process killed from outside: it would keep the box
    // on the screen and the report open, and the game waiting for both.
    kill(-box, SIGKILL);
    while (waitpid(box, &status, 0) < 0 && errno == EINTR) {
    }
    const std::string why = ReadReport(pipeFds[0]);
    close(pipeFds[0]);
    if (!why.empty())
        std::printf("message box not shown: %s\n", why.c_str());
    else if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        std::printf("message box not shown: its process ended with status %d\n", status);
}
