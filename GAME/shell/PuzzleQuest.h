#pragma once
#include <memory>
#include <string>
#include "ST/ButtonMap4.h"
#include "ST/Sprite.h"

// The two yes/no questions of the shell: leave the game or the puzzle, and save the
// puzzle being left. A small window with a picture, a text and OK/Cancel; Enter answers
// yes, Escape no. Modal: the dim layer is drawn first.
// Update: CONFIRMED yes, CANCELLED no, else NO_ANSWER. The owner deletes the question after an
// answer.
class PUZZLE_QUEST : public ZSPRITE {
public:
    // Built from the selected pack; the caller selects chGuiPack beforehand.
    PUZZLE_QUEST(const char* pictureName, const char* text);

    int Update(int event, int param) override;
    int Draw(int param) override;
    int GetClassFlag() override { return 1; }

    std::unique_ptr<ZSPRITE> picture;
    std::unique_ptr<ZBUTTONMAP4> yesButton;
    std::unique_ptr<ZBUTTONMAP4> noButton;
    const char* text; // a format string of the string table

private:
    void Layout();
};

// "Leave?": from the main menu it ends the game, from the play panel it leaves the puzzle.
class PUZZLE_QUIT_QUEST : public PUZZLE_QUEST {
public:
    PUZZLE_QUIT_QUEST();
    // Selects chGuiPack with its password around the construction.
    static std::unique_ptr<PUZZLE_QUIT_QUEST> Open();
};

// "Delete player X?": asked before the player selection removes a player's folder.
class PUZZLE_DELETE_PLAYER_QUEST : public PUZZLE_QUEST {
public:
    explicit PUZZLE_DELETE_PLAYER_QUEST(const std::string& name);
    static std::unique_ptr<PUZZLE_DELETE_PLAYER_QUEST> Open(const std::string& name);

    // The question with the name in it; a name is plain text, so its '%' signs are doubled
    // for the table-text drawing.
    std::string shown;
};

// "Save the puzzle?": opened when a puzzle with points is left.
class PUZZLE_SAVE_QUEST : public PUZZLE_QUEST {
public:
    PUZZLE_SAVE_QUEST();
    static std::unique_ptr<PUZZLE_SAVE_QUEST> Open();
};
