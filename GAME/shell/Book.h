#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>
#include "GAME/shell/FramesList.h"
#include "GAME/shell/PuzzleMenu.h"
#include "ST/DataFolder.h"

// The shell's side of the book: reading pzls.xml (at most MAX_BOOK_BYTES) and choosing the
// page shown.

// One FRAMES_LIST per child of the root, laid out for w x h; currentBook follows the last
// one. A missing or unreadable file leaves books empty. Returns the number of categories.
int BookLoadFramesList(const char* path, std::vector<std::unique_ptr<FRAMES_LIST>>& books,
                       FRAMES_LIST*& currentBook, int w, int h);

// Tab n (a BOOK_PAGE): plays the click, presses the tab, enables changeButton; a category tab
// shows that category, the saves tab the saves page (only while saves exist, with
// changeButton disabled).
void BookSelectCategory(int n, PUZZLE_MENU* menu, ZBUTTONMAP4* changeButton, bool savesExist, int32_t& page);
