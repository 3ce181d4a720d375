#include "GAME/tables/TableText.h"
#include <string>
#include <unordered_set>

const char* StoreTableText(const char* text) {
    // Other threads hold these pointers for the rest of the run, so nothing here is ever freed;
    // a text stored before is handed out again, so reading the tables again does not grow it.
    static std::unordered_set<std::string> store;
    return store.emplace(text).first->c_str();
}
