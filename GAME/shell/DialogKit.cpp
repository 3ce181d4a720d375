#include "GAME/shell/DialogKit.h"
#include "ST/Font.h"
#include "ST/SystemServices.h"

SELECTED_PACK::SELECTED_PACK(const char* pack) {
    iSys.packPath = pack;
    iSys.packPass = PackPassword();
}

SELECTED_PACK::~SELECTED_PACK() {
    iSys.packPath = nullptr;
    iSys.packPass = nullptr;
}

std::string TableText(const char* text) {
    std::string shown;
    if (text == nullptr) return shown;
    for (const char* p = text; *p != '\0'; ++p) {
        shown += *p;
        if (p[0] == '%' && p[1] == '%') ++p;
    }
    return shown;
}

void DrawTableText(FONT* font, int x, int y, const char* text) {
    if (font == nullptr) return;
    font->DrawTextUtf8(x, y, TableText(text).c_str());
}
