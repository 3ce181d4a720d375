#pragma once
#include <memory>
#include <string>

#include "ST/SceneObject.h"

class FONT;
class ZSPRITE;
class ZBUTTONMAP4;
class ZLISTBOX;
namespace ZIN {
class ZDIALOGEDIT;
}

// The modal screen on which the player picks, adds and deletes players: the list of player
// names, OK, Cancel, Add (opens the name-entry dialog) and Delete. It only reports; the
// current player (PROFILE) acts on the result.
class PAZZLE_PROFILE_MANAGER : public ZST::ST {
public:
    // Builds the screen around the screen centre; the window texture name is handed on to
    // the name-entry dialog, which ignores it. `font` stays the caller's.
    PAZZLE_PROFILE_MANAGER(const char* windowTexture, const char* editBoxTexture, FONT* font);
    ~PAZZLE_PROFILE_MANAGER() override;
    PAZZLE_PROFILE_MANAGER(const PAZZLE_PROFILE_MANAGER&) = delete;
    PAZZLE_PROFILE_MANAGER& operator=(const PAZZLE_PROFILE_MANAGER&) = delete;

    // What Update saw in this frame.
    enum RESULT : int {
        UNDECIDED = 0,
        PICKED = 1, // OK on a row
        CANCELLED = -1,
        DELETE_PRESSED = -4, // Delete on a row: the owner asks the player before removing it
    };
    int Update(int event, int param) override;
    int Draw(int param) override;
    // Re-places every part after a change of video mode.
    void Layout(int screenWidth, int screenHeight);

    // The rows. A name is added only once and only when it can name a player folder;
    // removing the last row puts the default player's name back.
    const char* GetSelectedName();
    bool SelectName(const char* name);
    void AddName(const char* name);
    void RemoveSelected();

    bool visible = true;
    bool listMode = true;
    std::unique_ptr<ZSPRITE> window;
    FONT* font;     // the header
    FONT* listFont; // the names, in the list and the name box: the main font when loaded
    std::unique_ptr<ZBUTTONMAP4> okButton;
    std::unique_ptr<ZBUTTONMAP4> cancelButton;
    std::unique_ptr<ZBUTTONMAP4> addButton;
    std::unique_ptr<ZBUTTONMAP4> deleteButton;
    std::unique_ptr<ZLISTBOX> list;
    std::unique_ptr<ZSPRITE> backSprite;
    std::unique_ptr<ZIN::ZDIALOGEDIT> nameDialog;

private:
    void PlaceParts();
};
