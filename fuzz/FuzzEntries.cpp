/*
 * Each target writes one fuzz input to a file in the scratch folder and hands that path to one
 * game reader, sometimes writing the result back and reading it again. A call to std::abort marks
 * a broken rule, so the fuzzer reports it as a crash. Setup must run first because every target
 * relies on the scratch path, and the last-player target also uses the profile object. The TARGETS
 * table pairs each name with its function, and Targets and FindTarget look it up.
 */
#include "fuzz/FuzzEntries.h"

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include <pugixml.hpp>

#include "GAME/board/SavedPuzzle.h"
#include "GAME/players/PlayerName.h"
#include "GAME/players/Profile.h"
#include "GAME/players/ProgressFile.h"
#include "GAME/players/PuzzlePlayerProfile.h"
#include "GAME/shell/Book.h"
#include "GAME/shell/FramesList.h"
#include "GAME/tables/Tables.h"
#include "ST/AtomicFile.h"
#include "ST/Font.h"
#include "ST/Game.h"
#include "ST/GameConfig.h"
#include "ST/PackPasswords.h"
#include "ST/SystemServices.h"
#include "ST/XmlValues.h"

namespace fuzz {

namespace {

// Empty until Setup succeeds, and Setup checks this to return early on later calls.
std::string scratch; // the working directory of the runs, ending with '/'
std::unique_ptr<PROFILE> profile;

// The input as the file the reader opens; plain writes, no sync: the file is thrown away.
std::string Put(const char* name, const uint8_t* data, size_t size) {
    const std::string path = scratch + name;
    FILE* f = std::fopen(path.c_str(), "wb");
    // A file that cannot be made is a fault of the environment rather than the input, so the run
    // stops instead of feeding a reader a stale file.
    if (f == nullptr) std::abort();
    // An empty input skips fwrite, and "wb" leaves a zero-length file.
    if (size > 0 && std::fwrite(data, 1, size, f) != size) std::abort();
    std::fclose(f);
    return path;
}

void SavedPuzzle(const uint8_t* data, size_t size) {
    const std::string path = Put("1.pzl", data, size);
    GAME::SAVED_PUZZLE save;
    if (save.Read(path.c_str()) != 0) return;
    // A cut of the short side's count on a picture twice as long, on a 1024 x 768 table.
    const int total = save.pieceCount * save.pieceCount * 2;
    // The table is 1024 x 768 with a 50-pixel margin on each side: 1024 - 50 = 974 and 768 - 50 =
    // 718.
    save.Mend(total, 50, 50, 974, 718, 1024, 768);
    save.MendCounters(total);
    const std::string again = save.ToXml();
    Put("2.pzl", reinterpret_cast<const uint8_t*>(again.data()), again.size());
    GAME::SAVED_PUZZLE back;
    if (back.Read((scratch + "2.pzl").c_str()) != 0) std::abort(); // what the game writes it reads
}

void SettingsRecord(const uint8_t* data, size_t size) {
    const std::string path = Put("set.bin", data, size);
    PUZZLE_PLAYER_PROFILE record;
    record.ReadFile(path);
    static_cast<void>(record.NameText());
}

void LastPlayer(const uint8_t* data, size_t size) {
    // The two folders come from Setup; without them fopen fails and Put aborts.
    Put("Tarnhill/Kolvaro 2/LC.pzl", data, size);
    // The name is only checked when the load answers 1.
    if (profile->LoadLastPlayer() == 1 && !IsValidPlayerName(profile->GetPlayerName())) std::abort();
}

void Progress(const uint8_t* data, size_t size) {
    const std::string path = Put("Progress.xml", data, size);
    for (const GAME::PROGRESS_ENTRY& e : GAME::PROGRESS_FILE::Read(path))
        static_cast<void>(GAME::PROGRESS_FILE::RowRecord(e));
    GAME::PROGRESS_FILE::IsFaceRecorded(path, "a.jpg");
    // The win appends to the loaded document and writes it whole.
    pugi::xml_document doc;
    XmlLoadFile(doc, path.c_str(), GAME::PROGRESS_FILE::MAX_FILE_BYTES);
    doc.child("root").append_child("element").append_attribute("face").set_value("b.jpg");
    static_cast<void>(XmlSaveString(doc, "\t", pugi::format_indent));
}

// One instantiation per table reader; each reads with MAX_TABLE_BYTES as the size cap.
template <void (*Read)(const pugi::xml_document&)> void Table(const uint8_t* data, size_t size) {
    const std::string path = Put("table.xml", data, size);
    pugi::xml_document doc;
    XmlLoadFile(doc, path.c_str(), MAX_TABLE_BYTES);
    Read(doc);
}

void Strings(const pugi::xml_document& doc) {
    char title[60] = {};
    ReadStringTable(doc, title, sizeof title);
    // A length equal to the buffer size means no terminator fits inside the 60 bytes.
    if (strnlen(title, sizeof title) == sizeof title) std::abort();
}

void Book(const uint8_t* data, size_t size) {
    const std::string path = Put("pzls.xml", data, size);
    std::vector<std::unique_ptr<FRAMES_LIST>> books;
    FRAMES_LIST* current = nullptr;
    BookLoadFramesList(path.c_str(), books, current, 1024, 768);
}

void GameConfig(const uint8_t* data, size_t size) {
    const std::string path = Put("game.xml", data, size);
    ZIN::ST_GAME* game = ZGAMENAME;
    // Reads once with a zero desktop and once at 1920 x 1080, since 1920 * 9 / 16 = 1080.
    for (int desktop : {0, 1920}) {
        game->desktopW = desktop;
        game->desktopH = desktop * 9 / 16;
        ReadGameConfig(game, path.c_str());
    }
}

void Font(const uint8_t* data, size_t size) {
    const std::string path = Put("font.fnt", data, size);
    FONT font(path.c_str());
    static_cast<void>(font.LineWidth(u"Пазл 12"));
}

void Pack(const uint8_t* data, size_t size) {
    const std::string path = Put("pack.pak", data, size);
    // ZipClose is reached only after a successful open.
    if (iSys.ZipOpen(path.c_str()) != 1) return;
    // The buffer is freed only when the read answered 1.
    if (iSys.ZipLocate("a.png") == 1 && iSys.ZipRead(PackPassword()) == 1) iSys.ZipFreeBuffer();
    iSys.ZipClose();
}

const TARGET TARGETS[] = {
    {"saved_puzzle", SavedPuzzle},
    {"set_bin", SettingsRecord},
    {"lc_pzl", LastPlayer},
    {"progress", Progress},
    {"resource_table", Table<ReadResourceTable>},
    {"config_table", Table<ReadConfigTable>},
    {"string_table", Table<Strings>},
    {"pzls", Book},
    {"game_xml", GameConfig},
    {"font", Font},
    {"pack", Pack},
};

} // namespace

std::span<const TARGET> Targets() {
    return TARGETS;
}

// A linear search that returns nullptr for an unknown name.
const TARGET* FindTarget(const char* name) {
    for (const TARGET& t : TARGETS)
        if (strcmp(t.name, name) == 0) return &t;
    return nullptr;
}

bool Setup() {
    if (!scratch.empty()) return true;
    char tmpl[] = "/tmp/kv_fuzz_XXXXXX";
    // mkdtemp fills the XXXXXX in tmpl in place, so tmpl then holds the real folder name.
    if (mkdtemp(tmpl) == nullptr) return false;
    scratch = std::string(tmpl) + "/";
    // Relative names in the inputs (pictures, font pages) resolve inside the scratch folder.
    if (chdir(tmpl) != 0) return false;
    // The data folder points into the scratch folder, next to the Tarnhill folders made below.
    setenv("XDG_DATA_HOME", tmpl, 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ZIN::ST_GAME* game = ZGAMENAME;
    ZINNAME = &game->render;
    gInput = &game->input;
    // ZINNAME and gInput are set before the null renderer starts.
    if (game->render.InitNull(1024, 768) != 0) return false;
    game->render.ChangeMiddleScreen(1024, 768);
    game->centerX = 512;
    game->centerY = 384;
    if (iSys.CreateDirectory((scratch + "Tarnhill").c_str()) == 2) return false;
    if (iSys.CreateDirectory((scratch + "Tarnhill/Kolvaro 2").c_str()) == 2) return false;
    // The profile is made last, after its folders exist.
    profile = std::make_unique<PROFILE>(nullptr);
    return true;
}

} // namespace fuzz
