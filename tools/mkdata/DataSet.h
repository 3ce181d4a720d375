#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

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
    // (and no loose files) when it is not empty. False when a file cannot be written.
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
