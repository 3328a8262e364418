// A fresh store in a temporary folder for each test, and the game state reset to the values it
// holds when the process starts.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

class GameStateTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Simulates a new process: the store reopened from disk, runtime variables reset.
    void relaunch();
    // Every key held in the store file on disk.
    std::set<std::string> keysOnDisk() const;

    std::filesystem::path dir_;
};

// Puts every game variable back to its value at process start, and forgets the atlas handles.
void resetGameVariablesAndAtlases();
