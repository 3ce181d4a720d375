/*
 * Keeps the saves page: a list of FRAME thumbnails, one for each readable .pzl file, with a
 * selected index, a page index and the next, previous and delete buttons. Fill builds the list,
 * Reset and Layout place it, Update turns clicks into selection, page and delete changes, and Draw
 * shows the current page. SavesLoad and SavesReload create or refill the panel for the shell,
 * setting the menu's tab flag and savesExist from what was found.
 */
#include "GAME/shell/SavePanel.h"
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include "GAME/board/SavedPuzzle.h"
#include "GAME/shell/FramesList.h"
#include "GAME/shell/PuzzleMenu.h"
#include "GAME/tables/Tables.h"
#include "ST/SelectedPack.h"
#include "ST/Game.h"
#include "ST/SharedSprites.h"
#include "ST/Sound.h"
#include "ST/SystemServices.h"

SAVE_PANEL::SAVE_PANEL() {
    std::printf("SavePanel created\n");
    SELECTED_PACK pack(chMenuPack);
    nextButton = std::make_unique<ZBUTTONMAP4>(chNextPage);
    prevButton = std::make_unique<ZBUTTONMAP4>(chPrevPage);
    // The action is empty: Update reads the button's return value and calls Delete itself.
    deleteButton = std::make_unique<BUTTONACT>(chSaveDelete, std::function<void()>());
}

SAVE_PANEL::~SAVE_PANEL() = default;

FRAME* SAVE_PANEL::Selected() const {
    // NO_SELECTION and an index left past a shrunken list both give null.
    if (selected < 0 || selected >= static_cast<int>(frames.size())) return nullptr;
    return frames[selected].get();
}

int SAVE_PANEL::Fill(const char* folder) {
    const std::string base = folder ? folder : "";
    std::printf("Adr in fill%s\n", base.c_str());
    FILE_ITEM* found = iSys.FindFiles(base.c_str(), "*.pzl", 0);
    for (FILE_ITEM* item = found; item; item = item->next) {
        std::printf("detected save %s\n", LogText(item->name).c_str());
        // Fill appends and never empties the list, so a refill needs Clear first. The folder must
        // end with a separator because the name is joined on directly.
        const std::string path = base + item->name;
        // The board's reader refuses what it could not load (and names that leave the data
        // folders), so the page lists only saves that can be continued.
        GAME::SAVED_PUZZLE save;
        if (save.Read(path.c_str()) != 0) {
            std::printf("File not opened %s\n", LogText(path).c_str());
            continue;
        }
        std::unique_ptr<FRAME> frame;
        {
            // The pack lives only for this block, so only the thumbnail is created while it
            // exists.
            SELECTED_PACK pack(chPrePack);
            frame = std::make_unique<FRAME>(save.thumbnailPath.c_str(), 0, save.rotationOn);
        }

        const int k = save.pieceCount;
        const float w = static_cast<float>(std::max(frame->texW, 1)),
                    h = static_cast<float>(std::max(frame->texH, 1));
        // k counts pieces on the short side, and the thumbnail's ratio, at least 1, gives the long
        // side. Example: k 6 and a 400 x 300 thumbnail give ratio 1.333, long side 8 (8.5
        // truncated) and total 48, so a save holding more than 54 pieces is skipped. The max with
        // 1 keeps an empty texture size from dividing by zero.
        const float ratio = w > h ? w / h : h / w;
        const int longSide = static_cast<int>(static_cast<float>(k) * ratio + 0.5f);
        const int total = k * longSide;
        // One record per piece of the grid. The thumbnail's ratio may round the long side
        // one line short of the picture's, hence a line of slack; without a thumbnail the
        // grid is unknown.
        const bool thumbnailLoaded =
            frame->quad.texture != nullptr && frame->quad.texture != frame->render->DefaultTexture();
        if (thumbnailLoaded && save.pieces.size() > static_cast<size_t>(k) * (longSide + 1)) {
            std::printf("save skipped: %s holds %zu pieces, its grid %d\n", LogText(path).c_str(),
                        save.pieces.size(), total);
            continue;
        }
        frame->sideCount = 0;
        frame->info->Set(total, -1, save.rotationOn);
        frame->pictureName = save.picturePath;
        frame->savePath = path;
        // N pieces are finished after N - 1 joins.
        const int p = total > 1 ? static_cast<int>(100.0 * save.joins / (total - 1) + 0.5) : 0;
        // Example: 48 pieces and 20 joins give 42.55 + 0.5, which truncates to 43; the clamp holds
        // a join count outside 0..total-1 to 0..100.
        frame->info->SetPercent(std::clamp(p, 0, 100));
        lastFrame = frame.get();
        frames.push_back(std::move(frame));
    }
    FreeFileItems(found);
    // A reload may find fewer saves (another player, a finished puzzle): keep the page
    // inside the list, or the page would show nothing with both arrows disabled. A
    // selection past the list names no save any more.
    const int n = static_cast<int>(frames.size());
    // (n - 1) / PER_PAGE is the last page's index, so with 8 to a page, 9 saves allow pages 0 and
    // 1. With no save, the page and the selection are left as they were.
    if (n > 0) pageIndex = std::clamp(pageIndex, 0, (n - 1) / FRAMES_LIST::PER_PAGE);
    if (n > 0 && selected >= n) selected = NO_SELECTION;
    UpdatePageButtons();
    return static_cast<int>(frames.size());
}

void SAVE_PANEL::SelectSave(const std::string& path) {
    selected = NO_SELECTION;
    for (size_t i = 0; i < frames.size(); ++i)
        if (frames[i]->savePath == path) selected = static_cast<int32_t>(i);
    if (selected != NO_SELECTION) pageIndex = selected / FRAMES_LIST::PER_PAGE;
    UpdatePageButtons();
}

void SAVE_PANEL::UpdatePageButtons() {
    FRAMES_LIST::SetArrows(prevButton.get(), nextButton.get(), static_cast<int>(frames.size()), pageIndex);
}

void SAVE_PANEL::Reset(int w, int h) {
    if (frames.empty()) return;
    // The box is the configured screen fractions, pulled in by cfgOffsetFromPage at the sides and
    // by 40 pixels at the top and bottom.
    Layout(static_cast<int>(static_cast<float>(w) * cfgOptSizeULX) + cfgOffsetFromPage,
           static_cast<int>(static_cast<float>(h) * cfgOptSizeULY) + 40,
           static_cast<int>(static_cast<float>(w) * cfgOptSizeDRX) - cfgOffsetFromPage,
           static_cast<int>(static_cast<float>(h) * cfgOptSizeDRY) - 40);
}

void SAVE_PANEL::Layout(int left, int top, int right, int bottom) {
    FRAMES_LIST::LayoutSlots(frames, left, top, right, bottom);
    nextButton->x = std::trunc(0.65f * static_cast<float>(right));
    nextButton->y = std::trunc(0.98f * static_cast<float>(bottom));
    prevButton->x = std::trunc(0.51f * static_cast<float>(right));
    prevButton->y = std::trunc(0.98f * static_cast<float>(bottom));
    deleteButton->x = std::trunc(0.95f * static_cast<float>(right));
    deleteButton->y = std::trunc(0.9f * static_cast<float>(bottom));
}

int SAVE_PANEL::Update() {
    const int n = static_cast<int>(frames.size());
    if (n == 0) return -1;
    // Only the current page's frames are updated, and if several report a click the last one wins.
    for (int i = pageIndex * FRAMES_LIST::PER_PAGE; i < n && i < (pageIndex + 1) * FRAMES_LIST::PER_PAGE; ++i)
        if (frames[i]->Update(0, 0) != 0) selected = i;
    // A click counts only while the arrow looks live, and turning the page selects the page's
    // first save.
    if (nextButton->Update(0, 0) != 0 && nextButton->stateLook == ZBUTTONMAP4::LOOK_LIVE) {
        ++pageIndex;
        selected = pageIndex * FRAMES_LIST::PER_PAGE;
        UpdatePageButtons();
    }
    if (prevButton->Update(0, 0) != 0 && prevButton->stateLook == ZBUTTONMAP4::LOOK_LIVE) {
        --pageIndex;
        selected = pageIndex * FRAMES_LIST::PER_PAGE;
        UpdatePageButtons();
    }
    // Only a -1 from Delete, meaning the list is now empty, makes Update return -1.
    if (deleteButton->Update(0, 0) != 0 && Delete(-1) == -1) return -1;
    return 0;
}

int SAVE_PANEL::Delete(int i) {
    if (i == -1) {
        if (selected == NO_SELECTION) return frames.empty() ? -1 : 0;
        return Delete(selected);
    }
    // A selection left past the end by a reload deletes nothing.
    if (i < 0 || i >= static_cast<int>(frames.size())) return frames.empty() ? -1 : 0;
    // lastFrame is cleared right after the erase because the erase destroys the frame it points
    // at.
    lastFrame = frames[i].get();
    std::printf("Deleting...%p\n", static_cast<void*>(lastFrame));
    iSys.DeleteFile(lastFrame->savePath.c_str());
    frames.erase(frames.begin() + i);
    lastFrame = nullptr;
    std::printf("Erasing...\n");
    // The selection steps back one save whatever i was; below 0 it becomes 0, and an empty list
    // returns -1. Example with 8 to a page: deleting save 8 on page 1 selects 7, which lies before
    // that page's first slot, so the page turns back to 0.
    selected -= 1;
    if (selected < 0) {
        selected = 0;
        if (frames.empty()) return -1;
    }
    if (selected < pageIndex * FRAMES_LIST::PER_PAGE) pageIndex -= 1;
    RENDER* render = ZINNAME;
    // The remaining frames have shifted down one slot, so the page is laid out again.
    Reset(render->GetWidth(), render->GetHeight());
    UpdatePageButtons();
    return 0;
}

void SAVE_PANEL::Draw() {
    if (frames.empty()) return;
    RENDER* render = ZINNAME;
    render->SetSmoothing(true);
    FRAMES_LIST::DrawPage(frames, pageIndex, selected, lastFrame);
    nextButton->Draw(0);
    prevButton->Draw(0);
    deleteButton->Draw(0);
    render->SetSmoothing(false);
    if (shadowSplain) shadowSplain->angle = 0.0f;
    if (whiteSplain) whiteSplain->angle = 0.0f;
}

void SAVE_PANEL::Clear() {
    std::printf("Clear start... \n");
    if (!frames.empty()) {
        std::printf("Clearing...%d\n", static_cast<int>(frames.size()));
        while (!frames.empty()) {
            std::printf("Deleting...%p\n", static_cast<void*>(frames.front().get()));
            // Each erase destroys that frame through its unique_ptr, and lastFrame is nulled
            // afterwards because it pointed into the list.
            frames.erase(frames.begin());
            std::printf("Erasing...\n");
        }
        lastFrame = nullptr;
        std::printf("Clear ok\n");
    }
}

void SavesLoad(std::unique_ptr<SAVE_PANEL>& savePanel, PUZZLE_MENU* menu, const char* folder,
               uint8_t& savesExist) {
    std::printf("Load Saves\n");
    SOUND::Play(sndButtonPlayPress);
    savePanel = std::make_unique<SAVE_PANEL>();
    // savesExist is only ever set to 1 here, while the tab flag follows the count either way.
    if (savePanel->Fill(folder) != 0) {
        savesExist = 1;
        if (menu) menu->savesTabShown = 1;
    } else {
        if (menu) menu->savesTabShown = 0;
        std::printf("Saves loaded\n");
    }
}

void SavesReload(SAVE_PANEL* savePanel, PUZZLE_MENU* menu, const char* folder, uint8_t& savesExist,
                 int32_t& page, int screenWidth, int screenHeight) {
    if (!savePanel) return;
    std::printf("Reloading\n");
    // The selection follows its save, not its place: the files may come back in another
    // order or without it, and a start must never take a save the player did not choose.
    const FRAME* chosen = savePanel->Selected();
    // The path is copied before Clear destroys the frame; after that, chosen only tells whether a
    // save was selected.
    const std::string chosenPath = chosen ? chosen->savePath : std::string();
    // Fill appends, so the old list is emptied first when saves were known to exist.
    if (savesExist) savePanel->Clear();
    std::printf("Clear ok\n");
    const int n = savePanel->Fill(folder);
    if (n != 0) {
        if (chosen) savePanel->SelectSave(chosenPath);
        savesExist = 1;
        if (menu) menu->savesTabShown = 1;
        savePanel->Reset(screenWidth, screenHeight);
        return;
    }
    savePanel->selected = 0; // the next save to come is the page's first, as on a new page
    if (menu) {
        menu->savesTabShown = 0;
        // With no save left, the book returns to its first category, and the caller's page
        // follows.
        menu->SelectTab(BOOK_FIRST_CATEGORY);
    }
    savesExist = 0;
    page = BOOK_FIRST_CATEGORY;
    std::printf("Reloading ok\n");
}
