#pragma once
#include <string>

// One game per data folder: an exclusive flock on a file in the folder. The kernel drops it
// when the process ends, however it ends, so a crash never leaves the folder locked.
class INSTANCE_LOCK {
public:
    static constexpr const char* FILE_NAME = "kolvaro2.lock";

    enum RESULT { HELD = 0, BUSY = 1, UNAVAILABLE = -1, ABSENT = 2 };
    enum MODE { MAKE, EXISTING };

    INSTANCE_LOCK() = default;
    ~INSTANCE_LOCK();
    INSTANCE_LOCK(const INSTANCE_LOCK&) = delete;
    INSTANCE_LOCK& operator=(const INSTANCE_LOCK&) = delete;

    // Takes the lock of folder (MAKE: the folder, with its parents, and the lock file are made
    // when missing). HELD: this process holds it until destroyed; BUSY: another process holds
    // it, nothing was written; UNAVAILABLE: no lock file can be opened there (a read-only
    // folder), with a log line; ABSENT (EXISTING only): no lock file can be opened there
    // (none made yet), nothing was written.
    RESULT Take(const std::string& folder, MODE mode = MAKE);

private:
    int fd = -1;
};
