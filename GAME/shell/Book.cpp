/*
 * Loads the puzzle book's categories from an XML file and switches the page shown when a tab is
 * chosen.
 */
#include "GAME/shell/Book.h"
#include <pugixml.hpp>
#include "GAME/tables/Tables.h"
#include "ST/Sound.h"
#include "ST/SystemServices.h"
#include "ST/XmlValues.h"

int BookLoadFramesList(const char* path, std::vector<std::unique_ptr<FRAMES_LIST>>& books,
                       FRAMES_LIST*& currentBook, int w, int h) {
    pugi::xml_document doc;
    // A failed load returns the current size and leaves books and currentBook untouched.
    if (!XmlLoadFile(doc, path, MAX_BOOK_BYTES)) return static_cast<int>(books.size());
    const pugi::xml_node root = doc.document_element();
    for (pugi::xml_node category = root.first_child(); category; category = category.next_sibling()) {
        // Only element children become categories; text or comment nodes between them are skipped.
        if (category.type() != pugi::node_element) continue;
        auto list = std::make_unique<FRAMES_LIST>(category);
        currentBook = list.get();
        list->Reset(w, h);
        books.push_back(std::move(list));
    }
    return static_cast<int>(books.size());
}

void BookSelectCategory(int n, PUZZLE_MENU* menu, ZBUTTONMAP4* changeButton, bool savesExist, int32_t& page) {
    SOUND::Play(sndButtonPress);
    if (menu) menu->SelectTab(n);
    FRAMES_LIST::SetLook(changeButton, true);
    // Any other tab, or the saves tab with no saves, keeps page as it was while changeButton stays
    // enabled.
    if (n >= BOOK_FIRST_CATEGORY && n <= BOOK_LAST_CATEGORY) {
        page = n;
    } else if (n == BOOK_SAVES_PAGE && savesExist) {
        FRAMES_LIST::SetLook(changeButton, false);
        page = BOOK_SAVES_PAGE;
    }
}
