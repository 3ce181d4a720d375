#pragma once
#include <string>

// One game per data folder: an exclusive flock on a file in the folder. The kernel drops it
// when the process ends, however it ends, so a crash never leaves the folder locked.
class INSTANCE_LOCK {
public:
    static constexpr const char* FILE_NAME = "kolvaro2.lock";

    enum RESULT { HELD = 0, BUSY = 1, UNAVAILABLE = -1 };

    INSTANCE_LOCK() = default;
    ~INSTANCE_LOCK();
    INSTANCE_LOCK(const INSTANCE_LOCK&) = delete;
    INSTANCE_LOCK& operator=(const INSTANCE_LOCK&) = delete;

    // Takes the lock of folder (made, with its parents, when missing). HELD: this process
    // holds it until destroyed; BUSY: another process holds it, nothing was written;
    // UNAVAILABLE: no lock file can be opened there (a read-only folder), with a log line.
    RESULT Take(const std::string& folder);

private:
    int fd = -1;
};
