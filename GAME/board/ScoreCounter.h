#pragma once

class FONT;
class SCENE_KEY;

namespace GAME {

// The score at the top of the play screen, running up to each new score in two seconds.
class SCORE_COUNTER {
public:
    explicit SCORE_COUNTER(FONT* font);

    // A new score to run up to; 0 or less is ignored.
    void SetTarget(int score);
    // One frame of the run-up (the game's frame time); an overshoot is cut back next frame.
    void Update();
    // The truncated value, centred on (x, y) in opaque black; nothing without a font.
    void Draw(int x, int y);
    // What Draw reads of the counter, for the scene key.
    void Describe(SCENE_KEY& key) const;

    float shown = 0.0f;
    int target = 0;
    FONT* font = nullptr; // not owned
    float speed = 0.0f;   // points per second
};

} // namespace GAME
