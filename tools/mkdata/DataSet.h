#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// Picture sizes. The board lays a picture out 1:1 and finishes it centred on the screen,
// so at the default 1024 x 768 a picture must lie inside the table (50 px margins), under
// the score plaque (96 px high at the top) and above the tool bar (its plate starts at
// 700), and be no taller than the 640 px into which a book start fits it. 4:3 is limited
// by the height: 576 = 2 x (384 - 96). 16:9 is limited by the width: 896 of the table's
// 924; both heights divide by most piece counts (504 = 7 x 72), so most cells are whole.
constexpr int PICTURE_W = 768, PICTURE_H = 576;
constexpr int WIDE_PICTURE_W = 896, WIDE_PICTURE_H = 504;
constexpr int THUMBNAIL_W = 240;

// One file of the data set: an entry of a pack (pack set) or a loose file in the
// working folder (pack empty).
struct DATA_FILE {
    std::string pack;
    std::string name;
    std::function<std::vector<uint8_t>()> make;
};

// Builds the whole data set into a folder: every pack under DATA/, the font
// descriptions, pzls.xml and the logos. The names come from the default resource table.
class DATA_SET {
public:
    DATA_SET();
    // Every file the builder writes, in a fixed order.
    const std::vector<DATA_FILE>& Files() const { return files; }
    // Makes the files on all cores and writes them; only packs named in `onlyPacks`
    // (and no loose files) when it is not empty. False, with nothing written, when a face
    // cannot be read or lacks a letter asked of it; false when a file cannot be written.
    bool Build(const std::string& outDir, const std::vector<std::string>& onlyPacks, bool loosePreview) const;

private:
    void AddInterface();
    void AddFonts();
    void AddPictures();
    void AddSounds();
    std::vector<DATA_FILE> files;
};

// Fills the resource-table globals with the built-in defaults without touching the
// working folder.
bool LoadDefaultResourceNames();
