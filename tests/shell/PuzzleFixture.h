#pragma once
// A shell on the recording renderer: a temporary data folder and working folder with a
// tiny book (pzls.xml) whose pictures are in a pack of their own.
#include <gtest/gtest.h>
#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include "GAME/board/PuzzlePiecesSystem.h"
#include "GAME/players/Profile.h"
#include "GAME/shell/Puzzle.h"
#include "GAME/tables/Tables.h"
#include "GAME/tables/ResourceTable.h"
#include "ST/PackPasswords.h"
#include "ST/PackWriter.h"
#include "TestFiles.h"
#include "board/CutFixture.h"
#include "ST/SharedSprites.h"
#include "ST/Sprite.h"
#include "engine/HeadlessGame.h"
#include "shell/PuzzleUnderTest.h"

class PuzzleFixture : public ::testing::Test, public fixture::HEADLESS_GAME {
protected:
    void SetUp() override {
        ASSERT_FALSE(root.empty());
        std::filesystem::create_directories(root / "work");
        std::filesystem::create_directories(root / "data");
        oldCwd = std::filesystem::current_path();
        std::filesystem::current_path(root / "work");
        setenv("XDG_DATA_HOME", (root / "data").c_str(), 1);
        LoadResources();
        WriteBook();

        ASSERT_NO_FATAL_FAILURE(Start(800, 600));
        game->desktopW = 1280;
        game->desktopH = 1024;
        game->resX = 800;
        game->resY = 600;
        game->FullScreen = false;
        game->running = 1;
        game->exitStatus = 0;
        if (!blackSplain) blackSplain = new ZSPRITE(game->render.TextureCreate(1, 1));
        GAME::firstSettingsOff = 0;
        {
            // A returning player: no selection screen at start.
            PROFILE known(nullptr);
            known.CreateFolders();
            known.SaveLastPlayer();
        }
        shell = std::make_unique<PUZZLE_UNDER_TEST>();
        puzzle = shell.get();
    }

    void TearDown() override {
        shell.reset();
        puzzle = nullptr;
        std::filesystem::current_path(oldCwd);
    }

    // Three categories; the first with two pictures, the second with one. The pictures are
    // in the low pack (a book picture that does not load starts nothing); the thumbnails
    // are nowhere.
    void WriteBook() {
        const std::string png = (root / "picture.png").string();
        ASSERT_TRUE(cutfix::WritePicturePng(png, 96, 96));
        std::ifstream in(png, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        ASSERT_NE(chLowPack, nullptr);
        std::filesystem::create_directories((root / "work" / chLowPack).parent_path());
        PACK_WRITER pack;
        ASSERT_TRUE(pack.Open((root / "work" / chLowPack).string()));
        for (const char* name : {"a1.jpg", "a2.jpg", "b1.jpg"})
            ASSERT_TRUE(pack.Add(name, bytes, PackPassword()));
        ASSERT_TRUE(pack.Close());
        std::ofstream(root / "work" / "pzls.xml")
            << "<?xml version=\"1.0\"?>\n<puzzles>\n<a>\n"
               "<picture adrSm=\"a1_s.jpg\" amount=\"12\" rot=\"0\" adrFm=\"a1.jpg\" />\n"
               "<picture adrSm=\"a2_s.jpg\" amount=\"12\" rot=\"1\" adrFm=\"a2.jpg\" />\n"
               "</a>\n<b>\n<picture adrSm=\"b1_s.jpg\" amount=\"12\" rot=\"0\" adrFm=\"b1.jpg\" />\n</b>\n"
               "<c></c>\n</puzzles>\n";
    }

    // One shell frame as the engine runs it: update, then the input ages.
    void Frame() {
        shell->Update(0, 0);
        game->input.Age();
    }
    void PressKey(int vk) {
        game->input.OnKeyDown(vk);
        Frame();
        game->input.OnKeyUp(vk);
        Frame();
    }
    std::string PlayerFolder() { return shell->profile->GetPlayerFolder(); }
    // Ctrl+Q held for one frame, then released; the game keeps running for the next case.
    void CtrlQ() {
        game->input.OnKeyDown(VK_CONTROL);
        game->input.OnKeyDown('Q');
        Frame();
        game->input.OnKeyUp(VK_CONTROL);
        game->input.OnKeyUp('Q');
        Frame();
        game->input.Age();
    }
    static int SaveFiles(const std::string& folder) {
        int n = 0;
        for (const auto& e : std::filesystem::directory_iterator(folder))
            n += e.path().extension() == ".pzl";
        return n;
    }

    TEMP_FOLDER folder{"shell"};
    std::filesystem::path root{folder.dir}, oldCwd;
    std::unique_ptr<PUZZLE_UNDER_TEST> shell;
};
