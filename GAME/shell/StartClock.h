#pragma once
#include <chrono>
#include <cstdint>
#include <string>

namespace GAME {

// Times a puzzle's start as the player sees it: from the choice to the first frame with its
// pieces on the window ("Pieces shown after N ms"), then the frames of the fly-in until the
// last piece has landed ("Fly-in over: N frames, the longest M ms"). A fly-in frame is the
// time from the frame before to it, as the player waits for it (the frame rate's cap
// included). Fed by the shell from the frames the loop has shown; knows no clock of its own.
class START_CLOCK {
public:
    using TIME = std::chrono::steady_clock::time_point;

    // The player chose a puzzle to cut; whatever was being timed is forgotten.
    void Chosen(TIME at);
    // The frame being drawn, number `frame` once shown, holds the board's pieces.
    void PiecesDrawn(int32_t frame);
    // After a pass of the loop: the number of frames shown so far and when the last one was
    // shown; whether every piece has landed. The log line due, if any, else "".
    std::string Shown(int32_t frames, TIME lastShownAt, bool piecesAtRest);
    // The board went before its fly-in ended: nothing more is logged for it.
    void Stop() { phase = IDLE; }

private:
    enum PHASE : uint8_t { IDLE, CUTTING, FLYING };
    PHASE phase = IDLE;
    TIME chosenAt{};
    int32_t piecesFrame = 0; // the first frame with pieces; 0 before it is drawn
    int32_t lastFrame = 0;
    TIME lastAt{};
    int32_t flyinFrames = 0;
    double longestMs = 0.0;
};

} // namespace GAME
