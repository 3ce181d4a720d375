#pragma once
#include <memory>
#include <string>

#include "GAME/players/PuzzlePlayerProfile.h"

class FONT;
struct FILE_ITEM;
class PAZZLE_PROFILE_MANAGER;
namespace ZIN {
class ST_GAME;
}

// The current player: the per-user data folder, the player's name (kept in LC.pzl), the
// player's settings record (set.bin in the player folder), the list of player folders and
// the open player selection screen. One instance, owned by the game shell for the whole run.
//
// A player is a folder directly inside the data folder, named by the player's name. Names
// come from files, folder listings, the string table and the keyboard, so every path is
// built only from a name that passes IsValidPlayerName (PlayerName.h).
class PROFILE {
public:
    // Brings up the last player (or the default one on a first start). `game` is the game
    // object whose display fields the settings follow; null means the one game object.
    explicit PROFILE(FONT* font, ZIN::ST_GAME* game = nullptr);
    ~PROFILE();
    PROFILE(const PROFILE&) = delete;
    PROFILE& operator=(const PROFILE&) = delete;

    // The one record of the current player; the pointer stays valid for the whole run.
    PUZZLE_PLAYER_PROFILE* GetSettings() { return settings.get(); }
    const std::string& GetPlayerName() const { return playerName; }

    // Folders. GetPlayerFolder is data folder + "/" + name + "/", valid until the next call.
    const char* MakeDataFolder();
    const char* MakeMakerFolder();
    const char* GetPlayerFolder();
    void CreatePlayerFolder();
    void CreateFolders();

    // The last player, in LC.pzl. LoadLastPlayer: 1 when a usable name was read, else 0.
    void SaveLastPlayer();
    int LoadLastPlayer();

    // The player folders of the data folder, the last found first; owned by the profile.
    FILE_ITEM* ListPlayerFolders();
    void FreePlayerList();

    // set.bin and game.xml. SaveSettings: 0 when set.bin was written, else the errno of the
    // failed write (game.xml is a display setting and does not count).
    int SaveSettings();
    void WriteDefaultSettings();
    void LoadSettings();
    // The named player's total score: the record in memory for the current player, else
    // from that player's set.bin; -1 when there is none.
    int GetScore(const char* name);

    // Makes `name` the current player: LC.pzl, the folder, the record reloaded in place.
    // Refuses (returns false, changes nothing) a name that cannot be a folder name.
    bool ChangePlayer(const std::string& name);
    // Removes a player's folder with everything in it. Only a real folder directly inside
    // the data folder: never a link's target, never the data folder itself.
    bool DeletePlayerFolder(const std::string& name);

    // The player selection screen, opened on the current player's row. UpdateManager: 0 no
    // screen, or closed without a change; MANAGER_OPEN and nothing decided; PLAYER_CHANGED
    // (picked); DELETE_ASKED: Delete was pressed on the selected row, nothing is removed
    // until the owner has asked the player and calls DeleteSelectedPlayer (PLAYER_CHANGED,
    // or 0 when there is no screen or no row).
    static constexpr int MANAGER_OPEN = -6;
    static constexpr int PLAYER_CHANGED = -5;
    static constexpr int DELETE_ASKED = -7;
    void OpenProfileManager();
    int UpdateManager();
    int DeleteSelectedPlayer();
    void DrawManager();
    PAZZLE_PROFILE_MANAGER* GetManager() { return manager.get(); }

    // The greeting line with the player's name, centred on x.
    void DrawName(int x, int y);
    // The header text with its first "%s" replaced by the name.
    static std::string GreetingText(const char* header, const std::string& name);

    std::string dataFolder;
    FONT* font;

private:
    struct FileItemsDeleter {
        void operator()(FILE_ITEM* head) const;
    };

    int32_t CurrentVideoMode() const;
    std::string SettingsPath();

    ZIN::ST_GAME* game;
    std::string playerName;
    std::unique_ptr<PUZZLE_PLAYER_PROFILE> settings;
    std::unique_ptr<FILE_ITEM, FileItemsDeleter> folderList;
    std::unique_ptr<PAZZLE_PROFILE_MANAGER> manager;
    std::string playerFolder;
};
