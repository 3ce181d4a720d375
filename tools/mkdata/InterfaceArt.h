#pragma once
#include <string>
#include "tools/mkdata/Canvas.h"

// The interface textures: one warm look of wood, leather, brass and paper, painted
// procedurally at the sizes and in the layouts the screens expect.

enum class ICON {
    NONE,
    PLAY,
    TROPHY,
    CROWN,
    MEDAL,
    SCISSORS,
    DOOR,
    GEAR,
    CHECK,
    CROSS,
    ARROW_LEFT,
    ARROW_RIGHT,
    TRASH,
    MINUS,
    PLUS,
    EYE,
    BULB,
    PICTURE,
    SORT,
    MAGNIFIER,
    BORDER,
    POCKET,
    REPLAY,
    X1,
    X2,
    X3,
    VIOLIN,
    PIANO,
    MONITOR,
    MOUSE_LEFT,
    MOUSE_RIGHT,
    FLOPPY,
    PERSON,
    PIECE,
    ROTATE,
    NO_ROTATE,
    STAR,
    HOURGLASS,
    LOTUS,
    SHUFFLE,
    OWL,
    PENCIL
};

// Drawing of one icon into a box (cx, cy, size), used by buttons and pictures.
void DrawIcon(CANVAS& c, ICON icon, float cx, float cy, float size, const RGBA& colour);

// Four equal frames side by side: normal, hover, pressed and the fourth look, which is
// `activeFourth` ? lit (a pressed tool) : greyed (a disabled button).
CANVAS ButtonStrip(int frameW, int frameH, ICON icon, RGBA base, bool round, bool activeFourth,
                   const std::string& caption = "");
// Captioned buttons whose caption the game writes over the art: dark text on the light
// normal look, light orange text on the other three, so those three are dark.
CANVAS TextButtonStrip(int frameW, int frameH);
CANVAS TabStrip(int frameW, int frameH);
CANVAS CheckBox(int size, bool rotationLook);
CANVAS SliderTrack(int quarter, int height);

// Panels, windows and plates.
CANVAS WoodPanel(int w, int h, float radius, bool shadow);
CANVAS Window(int w, int h);
CANVAS Plate(int w, int h, const std::string& text, int textSize);
CANVAS Parchment(int w, int h, float radius);
// A title plaque of w x h whose centre lies (dx, dy) from the centre of the returned picture,
// for windows that place the plaque's sprite apart from where they write the title.
CANVAS TitlePlaque(int w, int h, int dx, int dy);
CANVAS IconPicture(int w, int h, ICON icon, RGBA colour);

// Everything else, by the entry name the game loads it under (pack and name decide).
CANVAS InterfaceTexture(const std::string& pack, const std::string& name, bool& jpeg);
