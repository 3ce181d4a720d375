#pragma once
#include "ST/PackPasswords.h"

// Selects a pack and its password for the lifetime of the object: the sprites, fonts and
// sounds made meanwhile load from it. The caller's selection comes back on every way out,
// so no path leaves another pack selected. A null pack selects loose files.
class SELECTED_PACK {
public:
    explicit SELECTED_PACK(const char* pack, const char* password = PackPassword());
    ~SELECTED_PACK();
    SELECTED_PACK(const SELECTED_PACK&) = delete;
    SELECTED_PACK& operator=(const SELECTED_PACK&) = delete;

    // Switches to another pack within the same scope.
    void Select(const char* pack, const char* password = PackPassword());

private:
    const char* keptPath;
    const char* keptPass;
};
