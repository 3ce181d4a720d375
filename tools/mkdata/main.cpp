#include <SDL.h>
#include <SDL_image.h>
#include <cstdio>
#include <string>
#include <vector>
#include "GAME/tables/LoadResources.h"
#include "tools/mkdata/DataSet.h"
#include "tools/mkdata/IconFiles.h"

// mkdata OUT_DIR [--preview] [PACK...]: writes the game's data set into OUT_DIR, its tables
// included.
// --preview also writes every image as a loose file under OUT_DIR/preview to look at;
// naming packs (for example DATA/gui) builds only those packs. KOLVARO_FONT_DIR names another
// folder to read the DejaVu faces from.
// mkdata --icons DIR: writes the game's icon files in the hicolor theme's layout under DIR.
int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: mkdata OUT_DIR [--preview] [PACK...]\n       mkdata --icons DIR\n");
        return 2;
    }
    if (std::string(argv[1]) == "--icons") return argc == 3 && WriteIconFiles(argv[2]) ? 0 : 1;
    std::string out = argv[1];
    bool preview = false;
    std::vector<std::string> packs;
    for (int i = 2; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--preview")
            preview = true;
        else
            packs.push_back(a);
    }
    // SDL_image loads its JPEG writer on first use; do it once before the threads.
    IMG_Init(IMG_INIT_JPG | IMG_INIT_PNG);
    if (!LoadDefaultResourceNames()) {
        std::fprintf(stderr, "mkdata: cannot read the built-in resource table\n");
        return 1;
    }
    DATA_SET set;
    bool ok = set.Build(out, packs, preview);
    // The tables too, so that an installed game never writes beside its data; nothing of a
    // build that failed.
    if (ok && packs.empty() && !SaveDefaultTables(out)) {
        std::fprintf(stderr, "mkdata: cannot write the tables into %s\n", out.c_str());
        ok = false;
    }
    IMG_Quit();
    return ok ? 0 : 1;
}
