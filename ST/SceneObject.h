#pragma once
#include <cstdint>
#include <memory>
#include <vector>

// The three bases of everything a screen drives frame by frame. Update returns a code
// for the owner: an ANSWER, or others per class.
namespace ZST {

// Updated and drawn once per frame by its owner.
class ST {
public:
    // What a dialog's Update tells its owner; the owner deletes a dialog that confirmed or
    // cancelled in the same frame.
    enum ANSWER : int {
        NO_ANSWER = 0,  // nothing happened this frame, or the dialog is still open
        CONFIRMED = 1,  // OK, yes, keep or Enter (a help, the authors or a notice: closed)
        CANCELLED = -1, // Cancel, no or Escape (the win dialog and the boards: closed)
    };

    virtual ~ST() = default;

    virtual int Update(int event, int param) = 0;
    virtual int Draw(int param) = 0;
};

// A scene object with a place on the screen; the base of sprites and widgets.
class STO : public ST {
public:
    int Update(int event, int param) override;
    int Draw(int param) override;
    // A fixed yes/no per class that nothing asks.
    virtual int GetClassFlag();
    // The one way owners change a widget's scale.
    virtual void SetScale(float sx, float sy);

    float x = 0.0f;
    float y = 0.0f;
    float angle = 0.0f; // radians about the position
    float scaleX = 1.0f;
    float scaleY = 1.0f;
};

// A short-lived effect: its Update returns -1 once it is finished.
class STE {
public:
    virtual ~STE() = default;

    virtual int64_t Update();
    virtual void Draw();
};

// The owner's side of the effect protocol: updates every effect in creation order and
// deletes those that report -1; then draws the survivors in the same order.
void UpdateEffects(std::vector<std::unique_ptr<STE>>& effects);
void DrawEffects(const std::vector<std::unique_ptr<STE>>& effects);

} // namespace ZST
