#include "GAME/tables/LoadResources.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <unordered_set>

#include "GAME/tables/ConfigTable.h"
#include "GAME/tables/ResourceTable.h"
#include "GAME/tables/StringTable.h"
#include "ST/SystemServices.h"
#include "ST/XmlValues.h"

const char* StoreTableText(const char* text) {
    // Other threads hold these pointers for the rest of the run, so nothing here is ever freed;
    // a text stored before is handed out again, so reading the tables again does not grow it.
    static std::unordered_set<std::string> store;
    return store.emplace(text).first->c_str();
}

void LoadTables(char* title, size_t titleSize) {
    chTEXT_ERROR_MESSAGE_PLAY_URL = nullptr;
    strCopyright1 = nullptr;
    strCopyright2 = nullptr;
    puts("RESOURCE LOADING...");

    // A file that cannot be read or parsed leaves its values missing; nothing is reported.
    pugi::xml_document doc;
    if (!iSys.FileExists("resource.xml")) SAVE_DEFAULT_RESOURCE();
    XmlLoadFile(doc, "resource.xml");
    ReadResourceTable(doc);

    puts("load config...");
    if (!iSys.FileExists("config.xml")) SAVE_DEFAULT_CONFIG();
    XmlLoadFile(doc, "config.xml");
    ReadConfigTable(doc);

    puts("load strings...");
    if (!iSys.FileExists("strings.xml")) SAVE_DEFAULT_STRINGS();
    XmlLoadFile(doc, "strings.xml");
    ReadStringTable(doc, title, titleSize);

    puts("RESOURCE LOADING   OK");
}
