#include "GAME/tables/LoadResources.h"

#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>
#include <unistd.h>

#include "GAME/tables/ConfigTable.h"
#include "GAME/tables/ResourceTable.h"
#include "GAME/tables/StringTable.h"
#include "ST/AtomicFile.h"
#include "ST/SystemServices.h"
#include "ST/XmlValues.h"

namespace {

struct TABLE_FILE {
    const char* name;
    void (*save)();
    std::string (*text)();
};

const TABLE_FILE TABLES[] = {{"resource.xml", SAVE_DEFAULT_RESOURCE, DefaultResourceText},
                             {"config.xml", SAVE_DEFAULT_CONFIG, DefaultConfigText},
                             {"strings.xml", SAVE_DEFAULT_STRINGS, DefaultStringsText}};

// A missing table is read from its built-in bytes, the same that SaveMissingTables writes
// once the start has passed its check: a start refused for a damaged data set writes nothing.
void LoadTable(pugi::xml_document& doc, const TABLE_FILE& table) {
    if (iSys.FileExists(table.name)) {
        XmlLoadFile(doc, table.name, MAX_TABLE_BYTES);
        return;
    }
    const std::string bytes = table.text();
    doc.load_buffer(bytes.data(), bytes.size(), pugi::parse_default, pugi::encoding_auto);
}

// The files this loader writes into the data folder: only their interrupted writes are its
// to clean up, never another file there.
bool IsTableName(const std::string& name) {
    return name == "resource.xml" || name == "config.xml" || name == "strings.xml";
}

// A write of a missing table cut short (a kill, a full disk) leaves its temporary file in
// the data folder for good. An installed game's folder cannot be written: not looked at.
void RemoveUnfinishedTableWrites() {
    if (access(".", W_OK) != 0) return;
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    RemoveOrphanTempFiles(".", IsTableName, now);
}

} // namespace

void LoadTables(char* title, size_t titleSize) {
    chTEXT_ERROR_MESSAGE_PLAY_URL = nullptr;
    strCopyright1 = nullptr;
    strCopyright2 = nullptr;
    puts("RESOURCE LOADING...");

    // A file that cannot be read or parsed leaves its values missing here; the start's check
    // of the data set refuses it.
    pugi::xml_document doc;
    LoadTable(doc, TABLES[0]);
    ReadResourceTable(doc);

    puts("load config...");
    LoadTable(doc, TABLES[1]);
    ReadConfigTable(doc);

    puts("load strings...");
    LoadTable(doc, TABLES[2]);
    ReadStringTable(doc, title, titleSize);

    puts("RESOURCE LOADING   OK");
}

void SaveMissingTables() {
    RemoveUnfinishedTableWrites();
    for (const TABLE_FILE& table : TABLES) {
        if (iSys.FileExists(table.name)) continue;
        table.save();
        // Where it cannot be written (an installed game's data folder) the game goes on with
        // the built-in bytes it has read.
        if (!iSys.FileExists(table.name))
            printf("%s cannot be written here: the built-in table is used\n", table.name);
    }
}

bool SaveDefaultTables(const std::string& folder) {
    const std::string dir = folder.empty() || folder.back() == '/' ? folder : folder + "/";
    return WriteFileAtomic(dir + "resource.xml", DefaultResourceText()) &&
           WriteFileAtomic(dir + "config.xml", DefaultConfigText()) &&
           WriteFileAtomic(dir + "strings.xml", DefaultStringsText());
}
