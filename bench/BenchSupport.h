#pragma once
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>
#include <cstdio>
#include <string>

// CPU time of the whole process in milliseconds, every thread counted (the rasteriser's too).
inline double ProcessCpuMs() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return (u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1e3 + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e3;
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
