#pragma once
#include "GAME/board/PuzzlePiecesSystem.h"

// The board's tests set up and read its inner state and call its own steps directly: this
// board makes the protected fields and methods public and is otherwise the board itself.
// The game never uses it.
class BOARD_UNDER_TEST : public GAME::PUZZLE_PIECES_SYSTEM {
public:
    using PUZZLE_PIECES_SYSTEM::AlignGroups;
    using PUZZLE_PIECES_SYSTEM::AreGridNeighbours;
    using PUZZLE_PIECES_SYSTEM::CountBorderParts;
    using PUZZLE_PIECES_SYSTEM::HitTest;
    using PUZZLE_PIECES_SYSTEM::IsOnCorrectSide;
    using PUZZLE_PIECES_SYSTEM::JoinPieces;
    using PUZZLE_PIECES_SYSTEM::OutlineRegion;
    using PUZZLE_PIECES_SYSTEM::ReachChecked;
    using PUZZLE_PIECES_SYSTEM::ScoreJoin;
    using PUZZLE_PIECES_SYSTEM::SpawnJoinEffects;
    using PUZZLE_PIECES_SYSTEM::StartRubberBand;
    using PUZZLE_PIECES_SYSTEM::StepFlashes;
    using PUZZLE_PIECES_SYSTEM::UpdateEffects;
    using PUZZLE_PIECES_SYSTEM::UpdatePieces;

    using PUZZLE_PIECES_SYSTEM::bandSprite;
    using PUZZLE_PIECES_SYSTEM::bandX0;
    using PUZZLE_PIECES_SYSTEM::bandX1;
    using PUZZLE_PIECES_SYSTEM::bandY0;
    using PUZZLE_PIECES_SYSTEM::bandY1;
    using PUZZLE_PIECES_SYSTEM::borderGroupSize;
    using PUZZLE_PIECES_SYSTEM::borderParts;
    using PUZZLE_PIECES_SYSTEM::borderRing;
    using PUZZLE_PIECES_SYSTEM::bulletSprite;
    using PUZZLE_PIECES_SYSTEM::curPiece;
    using PUZZLE_PIECES_SYSTEM::cutMap;
    using PUZZLE_PIECES_SYSTEM::effects;
    using PUZZLE_PIECES_SYSTEM::features;
    using PUZZLE_PIECES_SYSTEM::finaleFlashesLeft;
    using PUZZLE_PIECES_SYSTEM::hintColA;
    using PUZZLE_PIECES_SYSTEM::hintColB;
    using PUZZLE_PIECES_SYSTEM::hintRowA;
    using PUZZLE_PIECES_SYSTEM::hintRowB;
    using PUZZLE_PIECES_SYSTEM::holdTime;
    using PUZZLE_PIECES_SYSTEM::input;
    using PUZZLE_PIECES_SYSTEM::joinSize;
    using PUZZLE_PIECES_SYSTEM::lastJoinedGroup;
    using PUZZLE_PIECES_SYSTEM::loosePieces;
    using PUZZLE_PIECES_SYSTEM::magnifierSprite;
    using PUZZLE_PIECES_SYSTEM::outlines;
    using PUZZLE_PIECES_SYSTEM::pocketUsed;
    using PUZZLE_PIECES_SYSTEM::pulseGroup;
    using PUZZLE_PIECES_SYSTEM::quickJoins;
    using PUZZLE_PIECES_SYSTEM::ringFlashPeriod;
    using PUZZLE_PIECES_SYSTEM::scoreCounter;
    using PUZZLE_PIECES_SYSTEM::scorePanel;
    using PUZZLE_PIECES_SYSTEM::tempo;
    using PUZZLE_PIECES_SYSTEM::timeSinceJoin;
};
