/*
 * Swaps the pack selection in iSys for one scope: the initialisers save the caller's pair before
 * Select overwrites it, and the destructor writes it back.
 */
#include "ST/SelectedPack.h"
#include "ST/SystemServices.h"

SELECTED_PACK::SELECTED_PACK(const char* pack, const char* password)
    : keptPath(iSys.packPath), keptPass(iSys.packPass) {
    Select(pack, password);
}

SELECTED_PACK::~SELECTED_PACK() {
    iSys.packPath = keptPath;
    iSys.packPass = keptPass;
}

void SELECTED_PACK::Select(const char* pack, const char* password) {
    iSys.packPath = pack;
    iSys.packPass = password;
}
