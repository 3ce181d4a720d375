#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>
#include "GAME/shell/Frame.h"
#include "ST/ButtonMap4.h"

class PUZZLE_MENU;

// The saves page: the player's .pzl files as thumbnails with their progress, eight to a
// page; a click selects, the delete button removes the selected save and its file.
class SAVE_PANEL {
public:
    SAVE_PANEL();
    ~SAVE_PANEL();
    SAVE_PANEL(const SAVE_PANEL&) = delete;
    SAVE_PANEL& operator=(const SAVE_PANEL&) = delete;

    // Appends a thumbnail for every usable .pzl file of folder (ends with a separator);
    // returns the number of thumbnails afterwards.
    int Fill(const char* folder);
    void Reset(int w, int h);
    void Layout(int left, int top, int right, int bottom);
    // -1 the list is (now) empty; 0 otherwise.
    int Update();
    // Deletes save i, or the selected one for -1; -1 when the list is then empty, else 0.
    int Delete(int i);
    void Draw();
    void UpdatePageButtons();
    // Empties the list; files on disk, `selected` and `pageIndex` stay.
    void Clear();

    // The save a start uses, or null when none is selected.
    FRAME* Selected() const;
    // Selects the save read from path and shows its page; selects none when it is not listed.
    void SelectSave(const std::string& path);

    static constexpr int32_t NO_SELECTION = -1;
    int32_t selected = 0; // NO_SELECTION after a reload that lost the selected save
    int32_t pageIndex = 0;
    FRAME* lastFrame = nullptr;
    std::vector<std::unique_ptr<FRAME>> frames;
    std::unique_ptr<ZBUTTONMAP4> nextButton, prevButton;
    std::unique_ptr<BUTTONACT> deleteButton;
};

// The shell's side of loading and reloading the saves page (its fields passed in).
// Load: a new page filled from folder; shows the saves tab when saves exist.
void SavesLoad(std::unique_ptr<SAVE_PANEL>& savePanel, PUZZLE_MENU* menu, const char* folder,
               uint8_t& savesExist);
// Reload: refills the page, keeping the selected save selected when it is still there and
// selecting none when it is gone; with no save left hides the tab and returns to category 1.
void SavesReload(SAVE_PANEL* savePanel, PUZZLE_MENU* menu, const char* folder, uint8_t& savesExist,
                 int32_t& page, int screenWidth, int screenHeight);
