#include "GAME/players/ProgressFile.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <filesystem>

#include <pugixml.hpp>
#include <unistd.h>

#include "GAME/tables/Tables.h"
#include "ST/AtomicFile.h"
#include "ST/SystemServices.h"
#include "ST/XmlValues.h"

namespace GAME {

namespace {

// Keeps at most this many copies of unusable progress files, so a file that keeps breaking
// cannot fill the disk.
constexpr int MAX_BACKUPS = 20;

// Only a regular file is read: anything else in its place (a folder, a device) is not a
// progress file, and the XML reader would take its size for the length to allocate.
pugi::xml_parse_result LoadDocument(pugi::xml_document& doc, const std::string& path) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        pugi::xml_parse_result refused;
        refused.status = pugi::status_file_not_found;
        return refused;
    }
    return XmlLoadFile(doc, path.c_str(), PROGRESS_FILE::MAX_FILE_BYTES);
}

// Keeps the old file next to itself under the first free ".bak" name, without reading it: a
// second name for the same file, which the atomic rewrite then leaves holding the old bytes.
// Where the file system has no such names, the file itself is moved there.
bool KeepCopy(const std::string& path) {
    // Anything but a file (a folder in its place) is not the game's to move.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        errno = EISDIR;
        return false;
    }
    for (int i = 1; i <= MAX_BACKUPS; ++i) {
        const std::string copy = path + (i == 1 ? std::string(".bak") : ".bak" + std::to_string(i));
        if (link(path.c_str(), copy.c_str()) != 0) {
            // Looked at first: rename would replace a copy kept earlier.
            if (errno == EEXIST || iSys.FileExists(copy.c_str())) continue;
            if (rename(path.c_str(), copy.c_str()) != 0) return false;
        }
        std::printf("Progress file kept as %s\n", copy.c_str());
        return true;
    }
    return false;
}

// A record as the game writes it: an "element" with the five values. What a damaged file
// leaves besides (an element cut short, stray text) is not carried into the new file.
bool IsWholeRecord(const pugi::xml_node& n) {
    if (n.type() != pugi::node_element || std::string(n.name()) != "element" || n.first_child()) return false;
    for (const char* name : {"face", "score", "count", "rotata", "time"})
        if (!n.attribute(name)) return false;
    return true;
}

// A record's win mark: 0 for none. A mark the game never writes (a hand edit: not wholly a
// number, or beyond 1 .. the largest int) is none, so it cannot stand for another win.
int32_t WinMark(const pugi::xml_node& n) {
    const pugi::xml_attribute a = n.attribute("win");
    int32_t mark = 0;
    if (a && !XmlParseIntWithin(a.value(), 1, INT32_MAX, mark))
        std::printf("Progress file: win %s is no win mark, read as none\n", LogText(a.value()).c_str());
    return mark;
}

// The record of this win: its mark, on its picture.
bool IsRecordOf(const pugi::xml_node& n, int32_t win, const std::string& face) {
    return n.type() == pugi::node_element && win != 0 && WinMark(n) == win && face == XmlAttrText(n, "face");
}

} // namespace

std::string PROGRESS_FILE::PathIn(const char* playerFolder) {
    std::string path = playerFolder != nullptr ? playerFolder : "";
    return path + (chProgressFile != nullptr ? chProgressFile : "");
}

int PROGRESS_FILE::IsFaceRecorded(const std::string& path, const char* face) {
    const std::string wanted = face != nullptr ? face : "";
    pugi::xml_document doc;
    LoadDocument(doc, path);
    // The first element, whatever its name: a hand-made file may call it otherwise.
    for (pugi::xml_node n = doc.document_element().first_child(); n; n = n.next_sibling()) {
        if (n.type() != pugi::node_element) continue;
        if (wanted == XmlAttrText(n, "face")) return 1;
    }
    std::printf("%s not detected \n", LogText(wanted).c_str());
    return -1;
}

int PROGRESS_FILE::Append(const std::string& path, const PROGRESS_ENTRY& entry, bool* firstCompletion) {
    pugi::xml_document doc;
    pugi::xml_node root;
    bool first = false;
    if (iSys.FileExists(path.c_str())) {
        if (IsFaceRecorded(path, entry.face.c_str()) == -1) {
            std::printf("100%%    !!!\n");
            first = true;
        }
        pugi::xml_parse_result parsed = LoadDocument(doc, path);
        root = doc.child("root");
        if (!parsed || !root) {
            // Rewriting would drop what could not be read: keep the old bytes first.
            if (!KeepCopy(path)) {
                const int error = errno;
                std::printf("Progress file %s is unreadable and could not be copied; not changed\n",
                            path.c_str());
                if (firstCompletion != nullptr && first) *firstCompletion = true;
                errno = error;
                return -1;
            }
            // The new file starts from the whole records that could be read.
            pugi::xml_document fresh;
            pugi::xml_node freshRoot = fresh.append_child("root");
            for (pugi::xml_node n = root.first_child(); n; n = n.next_sibling())
                if (IsWholeRecord(n)) freshRoot.append_copy(n);
            doc.reset(fresh);
            root = doc.child("root");
        }
    } else {
        first = true;
        root = doc.append_child("root");
    }
    if (firstCompletion != nullptr && first) *firstCompletion = true;

    pugi::xml_node element = root.append_child("element");
    element.append_attribute("face").set_value(entry.face.c_str());
    XmlAppendInt(element, "score", entry.score);
    XmlAppendInt(element, "count", entry.count);
    element.append_attribute("rotata").set_value(entry.rotata);
    XmlAppendFloat(element, "time", entry.time);
    if (entry.win != 0) XmlAppendInt(element, "win", entry.win);
    return XmlSaveFile(doc, path, "\t", pugi::format_indent) ? 0 : -1;
}

bool PROGRESS_FILE::HoldsWin(const std::string& path, int32_t win, const std::string& face) {
    if (win == 0) return false;
    for (const PROGRESS_ENTRY& e : Read(path))
        if (e.win == win && e.face == face) return true;
    return false;
}

int PROGRESS_FILE::RemoveWin(const std::string& path, int32_t win, const std::string& face) {
    pugi::xml_document doc;
    if (!LoadDocument(doc, path)) {
        errno = EIO;
        return -1;
    }
    pugi::xml_node root = doc.child("root");
    bool left = false;
    for (pugi::xml_node n = root.first_child(), next; n; n = next) {
        next = n.next_sibling();
        if (IsRecordOf(n, win, face))
            root.remove_child(n);
        else if (n.type() == pugi::node_element)
            left = true;
    }
    if (!left) return std::remove(path.c_str()) == 0 ? 0 : -1;
    return XmlSaveFile(doc, path, "\t", pugi::format_indent) ? 0 : -1;
}

std::vector<PROGRESS_ENTRY> PROGRESS_FILE::Read(const std::string& path) {
    std::vector<PROGRESS_ENTRY> entries;
    pugi::xml_document doc;
    // A file cut short still gives the records before the cut.
    LoadDocument(doc, path);
    for (pugi::xml_node n = doc.child("root").first_child(); n; n = n.next_sibling()) {
        if (n.type() != pugi::node_element) continue;
        PROGRESS_ENTRY e;
        e.face = XmlAttrText(n, "face");
        e.score = XmlAttrInt(n, "score");
        e.count = XmlAttrInt(n, "count");
        e.rotata = n.attribute("rotata").as_bool();
        e.time = XmlAttrDouble(n, "time");
        e.win = WinMark(n);
        entries.push_back(std::move(e));
    }
    return entries;
}

WIN_RECORD PROGRESS_FILE::RowRecord(const PROGRESS_ENTRY& entry) {
    WIN_RECORD record;
    // The file keeps a float's worth of seconds; whole seconds, clamped to what an int holds.
    int32_t t = 0;
    const double d = entry.time;
    if (d >= 2147483648.0) {
        t = INT32_MAX;
    } else if (d > 0.0) {
        const float seconds = static_cast<float>(d);
        t = seconds >= 2147483648.0f ? INT32_MAX : static_cast<int32_t>(seconds);
    }
    record[WIN_RECORD::MINUTES] = t / 60;
    record[WIN_RECORD::SECONDS] = t - 60 * (t / 60);
    record[WIN_RECORD::PIECES] = entry.count;
    record[WIN_RECORD::SCORE] = entry.score;
    return record;
}

} // namespace GAME
