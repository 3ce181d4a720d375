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

// A missing table is written with its built-in default and read back. Where it cannot be
// written (an installed game's data folder), the same bytes are read from memory: a table
// that never reached the disk must not leave every value empty.
void LoadTable(pugi::xml_document& doc, const char* name, void (*save)(), std::string (*text)()) {
    if (!iSys.FileExists(name)) save();
    if (iSys.FileExists(name)) {
        XmlLoadFile(doc, name, MAX_TABLE_BYTES);
        return;
    }
    printf("%s cannot be written here: the built-in table is used\n", name);
    const std::string bytes = text();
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
    RemoveUnfinishedTableWrites();

    // A file that cannot be read or parsed leaves its values missing; nothing is reported.
    pugi::xml_document doc;
    LoadTable(doc, "resource.xml", SAVE_DEFAULT_RESOURCE, DefaultResourceText);
    ReadResourceTable(doc);

    puts("load config...");
    LoadTable(doc, "config.xml", SAVE_DEFAULT_CONFIG, DefaultConfigText);
    ReadConfigTable(doc);

    puts("load strings...");
    LoadTable(doc, "strings.xml", SAVE_DEFAULT_STRINGS, DefaultStringsText);
    ReadStringTable(doc, title, titleSize);

    puts("RESOURCE LOADING   OK");
}

bool SaveDefaultTables(const std::string& folder) {
    const std::string dir = folder.empty() || folder.back() == '/' ? folder : folder + "/";
    return WriteFileAtomic(dir + "resource.xml", DefaultResourceText()) &&
           WriteFileAtomic(dir + "config.xml", DefaultConfigText()) &&
           WriteFileAtomic(dir + "strings.xml", DefaultStringsText());
}
