#pragma once
#include "GAME/shell/Puzzle.h"

// The shell's tests open its screens and dialogs and read them directly: this shell makes
// the protected fields public and is otherwise the shell itself. The game never uses it.
class PUZZLE_UNDER_TEST : public GAME::PUZZLE {
public:
    using PUZZLE::books;
    using PUZZLE::changeButton;
    using PUZZLE::changePlayerSprite;
    using PUZZLE::deleteQuest;
    using PUZZLE::exitButton;
    using PUZZLE::faq;
    using PUZZLE::flashDrive;
    using PUZZLE::leaderBoard;
    using PUZZLE::menu;
    using PUZZLE::menuPanel;
    using PUZZLE::notice;
    using PUZZLE::options;
    using PUZZLE::optionsGame;
    using PUZZLE::page;
    using PUZZLE::pencils;
    using PUZZLE::pictureFolder;
    using PUZZLE::playButton;
    using PUZZLE::playPanel;
    using PUZZLE::quitQuest;
    using PUZZLE::quitting;
    using PUZZLE::resolutionCode;
    using PUZZLE::savePanel;
    using PUZZLE::saveQuest;
    using PUZZLE::savesExist;
    using PUZZLE::scoreBoard;
    using PUZZLE::scoresButton;
    using PUZZLE::settingsButton;
    using PUZZLE::settingsSlot;
    using PUZZLE::topButton;
    using PUZZLE::trophiesButton;
    using PUZZLE::trophyPanel;
    using PUZZLE::upPanel;
};
