#pragma once
#include <dirent.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

// CPU time of the whole process in milliseconds, every thread counted (the rasteriser's too).
inline double ProcessCpuMs() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return (u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1e3 + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e3;
}

// CPU time of another process in milliseconds, every thread counted, from the scheduler's
// nanosecond account (/proc's ticks are too coarse for a few seconds of a quiet X server).
inline double OtherProcessCpuMs(int pid) {
    if (pid <= 0) return 0.0;
    const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
    DIR* dir = opendir(tasks.c_str());
    if (!dir) return 0.0;
    double ns = 0.0;
    while (const dirent* e = readdir(dir)) {
        if (e->d_name[0] == '.') continue;
        std::ifstream in(tasks + "/" + e->d_name + "/schedstat");
        double run = 0.0;
        if (in >> run) ns += run;
    }
    closedir(dir);
    return ns / 1e6;
}

// The X server this process draws through: the Xvfb or Xorg process whose arguments name
// DISPLAY's number; 0 when none is found (its share is then left out).
inline int XServerPid() {
    const char* display = std::getenv("DISPLAY");
    if (!display || !std::strchr(display, ':')) return 0;
    std::string number = std::strchr(display, ':');
    number = number.substr(0, number.find('.'));
    DIR* dir = opendir("/proc");
    if (!dir) return 0;
    int found = 0;
    while (const dirent* e = readdir(dir)) {
        const int pid = std::atoi(e->d_name);
        if (pid <= 0) continue;
        std::ifstream in("/proc/" + std::to_string(pid) + "/cmdline");
        std::string args((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const std::string program = args.substr(0, args.find('\0'));
        const std::string name = program.substr(program.rfind('/') + 1);
        if (name != "Xvfb" && name != "Xorg" && name != "X") continue;
        // Each argument ends with a zero.
        if (args.find(std::string(1, '\0') + number + std::string(1, '\0')) != std::string::npos) {
            found = pid;
            break;
        }
    }
    closedir(dir);
    return found;
}

// Standard output goes to the log file (or nowhere) while alive, so that the binary prints
// only its table; the game's log lines would interleave with it.
class QUIET {
public:
    explicit QUIET(const std::string& log = "/dev/null") {
        std::fflush(stdout);
        saved = dup(1);
        int f = open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
        if (f >= 0) {
            dup2(f, 1);
            close(f);
        }
    }
    ~QUIET() {
        std::fflush(stdout);
        if (saved >= 0) {
            dup2(saved, 1);
            close(saved);
        }
    }
    QUIET(const QUIET&) = delete;
    QUIET& operator=(const QUIET&) = delete;

private:
    int saved = -1;
};
