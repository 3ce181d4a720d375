/*
 * Brings up the current player and keeps the player's files in the per-user data folder. The
 * constructor sweeps the data folder and every player folder for interrupted writes of the game's
 * own files, then loads the last player named in LC.pzl and that player's set.bin. On a first
 * start it creates the folders and opens the selection screen instead. Every player path is
 * dataFolder + "/" + name, and GetPlayerFolder rebuilds it from the current name on each call. The
 * selection screen only reports: UpdateManager and DeleteSelectedPlayer turn its results into
 * ChangePlayer, which writes LC.pzl and then reloads the record in place.
 */
#include "GAME/players/Profile.h"

#include <cerrno>
#include <cinttypes>
#include <cstdio>
#include <ctime>
#include <sys/stat.h>

#include "GAME/players/PlayerName.h"
#include "GAME/players/ProfileManager.h"
#include "GAME/tables/Tables.h"
#include "ST/AtomicFile.h"
#include "ST/Font.h"
#include "ST/Game.h"
#include "ST/GameConfig.h"
#include "ST/Sprite.h"
#include "ST/SystemServices.h"

namespace {

// LC.pzl holds one short name; anything longer is not a name the game wrote.
constexpr size_t MAX_NAME_FILE = 4096;

// The files the game replaces in the data folder and the player folders: only their
// interrupted writes are the game's to clean up, never a file of the player's own.
bool IsOwnFileName(const std::string& name) {
    // Exact names that are always the game's own, whatever folder they are found in.
    static const char* const fixed[] = {"LC.pzl",       "game.xml",   "set.bin",
                                        "resource.xml", "config.xml", "strings.xml"};
    for (const char* f : fixed)
        if (name == f) return true;
    auto allDigits = [](const std::string& s) {
        return !s.empty() && s.find_first_not_of("0123456789") == std::string::npos;
    };
    // The numbered saves: "1.pzl", "2.pzl", ...
    const std::string save = ".pzl";
    // For example "12.pzl" passes because "12" is all digits. "012.pzl" fails on its leading '0',
    // and ".pzl" alone fails the size test.
    if (name.size() > save.size() && name.compare(name.size() - save.size(), save.size(), save) == 0 &&
        name[0] != '0' && allDigits(name.substr(0, name.size() - save.size())))
        return true;
    // The progress file and its copies: "Progress.xml", ".bak", ".bak2", ...
    const std::string progress = chProgressFile != nullptr ? chProgressFile : "";
    // With no progress file name configured, only the fixed names and the numbered saves count.
    // Otherwise the name must start with the progress file name.
    if (progress.empty() || name.compare(0, progress.size(), progress) != 0) return false;
    const std::string rest = name.substr(progress.size());
    // For example "Progress.xml.bak3" leaves ".bak3", whose tail "3" is all digits, so it passes.
    // ".bak" needs its own test because allDigits("") is false. "Progress.xml.old" fails.
    return rest.empty() || rest == ".bak" || (rest.compare(0, 4, ".bak") == 0 && allDigits(rest.substr(4)));
}

// Taken once in the constructor, so the data folder and every player folder are swept against the
// same start time.
timespec Now() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return now;
}

// lstat does not follow a symbolic link, so a link to a folder is not a real folder and is
// refused.
bool IsRealFolder(const std::string& path) {
    struct stat st;
    return lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

} // namespace

// Frees the whole chain from the head, so folderList owns every item in the listing.
void PROFILE::FileItemsDeleter::operator()(FILE_ITEM* head) const {
    FreeFileItems(head);
}

PROFILE::PROFILE(FONT* font, ZIN::ST_GAME* game)
    : font(font), game(game != nullptr ? game : ZGAMENAME), playerName(DefaultPlayerName()),
      settings(std::make_unique<PUZZLE_PLAYER_PROFILE>()) {
    // Defaults are set before anything is read, so the record holds values even when no set.bin is
    // ever loaded.
    settings->SetDefaults(CurrentVideoMode(), this->game->FullScreen);

    std::printf("Profile start\n");
    MakeDataFolder();
    // An existing data folder means this is not the first start.
    if (iSys.FileExists(dataFolder.c_str())) {
        const timespec start = Now();
        RemoveOrphanTempFiles(dataFolder, IsOwnFileName, start);
        for (FILE_ITEM* item = ListPlayerFolders(); item != nullptr; item = item->next)
            RemoveOrphanTempFiles(dataFolder + "/" + item->name, IsOwnFileName, start);
        // The listing is only needed for the sweep above.
        FreePlayerList();
        if (LoadLastPlayer() == 1) {
            LoadSettings();
            if (!iSys.FileExists(GetPlayerFolder())) CreatePlayerFolder();
            std::printf("PROFILE::PROFILE end %" PRIu32 "\n", settings->collectedPieces);
        } else {
            // set.bin follows when the shell first applies the settings.
            SaveLastPlayer();
            CreatePlayerFolder();
        }
    } else {
        std::printf("FirstTimeStart%s\n", dataFolder.c_str());
        // First start: the folders and LC.pzl are made for the default player before the screen
        // lets the player pick another one.
        CreateFolders();
        OpenProfileManager();
    }
}

PROFILE::~PROFILE() = default;

const char* PROFILE::MakeDataFolder() {
    dataFolder = GetGameDataFolder();
    // This drops trailing slashes so that "/" + name never doubles one, for example "/x/data//"
    // becomes "/x/data". The size > 1 test keeps a bare "/" intact.
    while (dataFolder.size() > 1 && dataFolder.back() == '/')
        dataFolder.pop_back();
    return dataFolder.c_str();
}

const char* PROFILE::MakeMakerFolder() {
    // This overwrites dataFolder. CreateFolders depends on calling MakeDataFolder after it to put
    // the player data folder back.
    dataFolder = GetMakerDataFolder();
    return dataFolder.c_str();
}

const char* PROFILE::GetPlayerFolder() {
    // The result follows the current playerName, and the returned pointer lasts only until the
    // next call.
    playerFolder = dataFolder + "/" + playerName + "/";
    return playerFolder.c_str();
}

std::string PROFILE::SettingsPath() {
    return std::string(GetPlayerFolder()) + "set.bin";
}

void PROFILE::CreatePlayerFolder() {
    if (!iSys.FileExists(GetPlayerFolder())) iSys.CreateDirectory(GetPlayerFolder());
}

void PROFILE::CreateFolders() {
    // The order matters: the maker folder is made first, and MakeDataFolder then restores
    // dataFolder before the player folder and LC.pzl depend on it.
    if (!iSys.FileExists(MakeMakerFolder())) iSys.CreateDirectory(dataFolder.c_str());
    if (!iSys.FileExists(MakeDataFolder())) iSys.CreateDirectory(dataFolder.c_str());
    CreatePlayerFolder();
    SaveLastPlayer();
}

void PROFILE::SaveLastPlayer() {
    // Replaced in one step: a crash never leaves LC.pzl empty or half written.
    // A failed write costs only the choice of player at the next start.
    (void)WriteFileAtomic(dataFolder + "/LC.pzl", playerName);
    if (!iSys.FileExists((dataFolder + "/" + playerName).c_str())) CreatePlayerFolder();
}

int PROFILE::LoadLastPlayer() {
    std::string path = dataFolder + "/LC.pzl";
    if (!iSys.FileExists(path.c_str())) return 0;
    std::string name;
    // Any failure, as with a missing file, leaves playerName unchanged and makes the caller fall
    // back to the default player.
    if (ReadRegularFile(path.c_str(), name, MAX_NAME_FILE + 1) != 1) {
        std::printf("LC.pzl is not a readable file\n");
        return 0;
    }
    if (name.size() > static_cast<size_t>(MAX_NAME_FILE) || !IsValidPlayerName(name)) {
        std::printf("LC.pzl holds no usable player name\n");
        return 0;
    }
    std::printf("Readed last character is \n%s\n", name.c_str());
    playerName = name;
    return 1;
}

FILE_ITEM* PROFILE::ListPlayerFolders() {
    // This frees the previous listing, so any pointer returned by an earlier call stops being
    // valid.
    FreePlayerList();
    FILE_ITEM* head = iSys.FindFiles(dataFolder.c_str(), "*.*", 1);
    // A folder whose name could not have been typed is not offered as a player.
    FILE_ITEM** link = &head;
    // The loop walks through the link that points at each item, so an unusable item can be
    // unlinked and deleted without skipping the one after it. The link only advances when an item
    // is kept.
    while (*link != nullptr) {
        FILE_ITEM* item = *link;
        if (IsValidPlayerName(item->name)) {
            link = &item->next;
        } else {
            *link = item->next;
            delete item;
        }
    }
    folderList.reset(head);
    return head;
}

void PROFILE::FreePlayerList() {
    folderList.reset();
}

int32_t PROFILE::CurrentVideoMode() const {
    // The desktop resolution counts as mode 0. For example, on a 1920x1080 desktop a resolution of
    // 2073600 gives 0.
    return game->resolution == game->desktopW * game->desktopH ? 0 : game->resolution;
}

int PROFILE::SaveSettings() {
    PUZZLE_PLAYER_PROFILE& r = *settings;
    std::string path = SettingsPath();
    std::printf("Saving %s\n", path.c_str());
    std::printf("screen %d\nFull? %d\nFastCollector%d\nMusicVolum %f\nSound %f\nCursor %d\nColor %d\n",
                r.videoMode, r.fullScreen, r.fastCollector, r.musicVolume, r.soundVolume, r.gameCursor,
                r.backgroundColor);
    std::printf("trofei:\n%d\n%d\n%d\n%d\n%d\n%d\n%d\n", r.levelCollector, r.levelJigsawMaster,
                r.levelEndurence, r.levelMeditation, r.levelInconstancy, r.levelSage, r.levelLord);

    // The file keeps fullScreen as it was before the mapping below.
    const bool written = r.WriteFile(path) == 0;
    // errno is captured straight after the write, before the printing and SaveGameConfig below can
    // change it. If the write failed without setting errno, EIO is reported.
    const int error = written ? 0 : (errno != 0 ? errno : EIO);

    int w, h;
    bool full = r.fullScreen != 0;
    // The mode is a pixel count, for example 786432 = 1024 * 768. Mode 0 is the desktop size and
    // always full screen. An unknown mode keeps the game's current size and full-screen flag and
    // writes that flag back into the record.
    switch (r.videoMode) {
    case 0:
        w = game->desktopW;
        h = game->desktopH;
        full = true;
        r.fullScreen = 1;
        break;
    case 786432:
        w = 1024;
        h = 768;
        break;
    case 1296000:
        w = 1440;
        h = 900;
        break;
    case 2073600:
        w = 1920;
        h = 1080;
        break;
    default:
        w = game->resX;
        h = game->resY;
        full = game->FullScreen;
        r.fullScreen = full ? 1 : 0;
        break;
    }
    SaveGameConfig(game, w, h, full, false);
    if (written)
        std::printf("Saved %s\n", path.c_str());
    else
        std::printf("Settings not saved %s\n", path.c_str());
    return error;
}

void PROFILE::WriteDefaultSettings() {
    settings->SetDefaults(CurrentVideoMode(), game->FullScreen);
    std::string path = SettingsPath();
    std::printf("Loading default settings %s\n", path.c_str());
    // Unlike SaveSettings, the result of the write is not checked here.
    settings->WriteFile(path);
    SaveGameConfig(game, game->resX, game->resY, game->FullScreen, false);
}

void PROFILE::LoadSettings() {
    std::string path = SettingsPath();
    std::printf("old name profile %s\n", settings->NameText().c_str());
    // The record is reused in place for whichever player is now current.
    settings->Clear();
    if (iSys.FileExists(path.c_str())) {
        settings->ReadFile(path);
    } else {
        std::printf("File not exist %s\n", path.c_str());
        WriteDefaultSettings();
    }
    // The display configuration read at start-up wins over the stored mode.
    settings->videoMode = CurrentVideoMode();
    settings->fullScreen = game->FullScreen ? 1 : 0;
    std::printf("name load profile %s\n", settings->NameText().c_str());
}

int PROFILE::GetScore(const char* name) {
    if (name == nullptr) return -1;
    std::printf("4 name %s\n", name);
    bool valid = IsValidPlayerName(name);
    // A path is built only from a valid name. An invalid name can still match the current player
    // on the next line.
    std::string path = valid ? dataFolder + "/" + name + "/set.bin" : std::string();
    if (valid) std::printf("Checking... %s\n", path.c_str());
    // The current player is answered from memory, which can be newer than that player's set.bin.
    if (playerName == name) return static_cast<int>(settings->totalScore);
    if (!valid || !iSys.FileExists(path.c_str())) return -1;

    std::printf("file exist\n");
    PUZZLE_PLAYER_PROFILE other;
    other.ReadFile(path);
    int score = static_cast<int>(other.totalScore);
    std::printf("NAME %s ADR %s SCORE %d\n", name, path.c_str(), score);
    return score;
}

bool PROFILE::ChangePlayer(const std::string& name) {
    if (!IsValidPlayerName(name)) return false;
    playerName = name;
    // LC.pzl and the folder come first, so that LoadSettings can write default settings into the
    // folder when set.bin is missing.
    SaveLastPlayer();
    LoadSettings();
    return true;
}

bool PROFILE::DeletePlayerFolder(const std::string& name) {
    if (!IsValidPlayerName(name)) return false;
    std::string path = dataFolder + "/" + name;
    std::printf("DELETING %s\n", path.c_str());
    if (!IsRealFolder(path)) return false;
    return iSys.DeleteFolderTree(path.c_str());
}

void PROFILE::OpenProfileManager() {
    // This replaces any screen that is already open.
    manager = std::make_unique<PAZZLE_PROFILE_MANAGER>(chGuiWindow, chChangePlayerEditBox, font);
    for (FILE_ITEM* item = ListPlayerFolders(); item != nullptr; item = item->next)
        manager->AddName(item->name);
    // A folder that could not be made (an unwritable data folder) still leaves its player
    // to confirm: an empty list would leave OK nothing to do.
    manager->AddName(playerName.c_str());
    // Delete acts on the selected row: it must be the player the greeting names.
    manager->SelectName(playerName.c_str());
}

int PROFILE::UpdateManager() {
    if (!manager) return 0;
    int r = manager->Update(0, 0);
    if (r == PAZZLE_PROFILE_MANAGER::PICKED) {
        // The name is copied before reset, because reset destroys the list that holds it.
        std::string name = manager->GetSelectedName() != nullptr ? manager->GetSelectedName() : "";
        std::printf("manager send new name\n");
        std::printf("name lengh %zu\n", name.size());
        manager.reset();
        // The screen only offers names that can be players; a refusal keeps the current one.
        return ChangePlayer(name) ? PLAYER_CHANGED : 0;
    }
    if (r == PAZZLE_PROFILE_MANAGER::CANCELLED) {
        manager.reset();
        return 0;
    }
    if (r == PAZZLE_PROFILE_MANAGER::DELETE_PRESSED) return DELETE_ASKED;
    // Any other result counts as closed without a change.
    return r == PAZZLE_PROFILE_MANAGER::UNDECIDED ? MANAGER_OPEN : 0;
}

int PROFILE::DeleteSelectedPlayer() {
    if (!manager || manager->GetSelectedName() == nullptr) return 0;
    const std::string name = manager->GetSelectedName();
    // The row is removed even when the folder could not be deleted.
    DeletePlayerFolder(name);
    // RemoveSelected puts the default name back when the list empties, and the fallback covers a
    // list that still has no selection.
    manager->RemoveSelected();
    const char* next = manager->GetSelectedName();
    ChangePlayer(next != nullptr ? next : DefaultPlayerName());
    return PLAYER_CHANGED;
}

void PROFILE::DrawManager() {
    if (manager) manager->Draw(0);
}

std::string PROFILE::GreetingText(const char* header, const std::string& name) {
    // The header comes from strings.xml, so it is never used as a format: its first "%s"
    // takes the name and "%%" stands for '%'.
    std::string text;
    bool named = false;
    // A null header acts as "%s" and gives only the name. For example, "Hi %s, 100%%" with "Ann"
    // gives "Hi Ann, 100%". A second "%s" or a lone '%' is copied as it stands, and a '%' at the
    // end meets the terminator and is copied.
    for (const char* p = header != nullptr ? header : "%s"; *p != '\0'; ++p) {
        if (p[0] == '%' && p[1] == '%') {
            text += '%';
            ++p;
        } else if (p[0] == '%' && p[1] == 's' && !named) {
            text += name;
            named = true;
            ++p;
        } else {
            text += *p;
        }
    }
    return text;
}

void PROFILE::DrawName(int x, int y) {
    if (font == nullptr) {
        std::printf("NO FONT IN PROFILE\n");
        return;
    }
    font->alignment = FONT::ALIGN_CENTRE;
    if (font->page) font->page->quad.colour = static_cast<uint32_t>(cfgFontMainColor);
    // The greeting is drawn at 0.8 of the y it is given.
    font->Printf(x, static_cast<int>(0.8 * y), "%s", GreetingText(strMainHeader, playerName).c_str());
}
