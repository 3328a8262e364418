// Every test program that links the engine runs with an engine from its start, as the game's
// program does (the engine stops the program when it is used with none running); the tests
// restart it between cases with eng::testing::restartEngine().
#include <gtest/gtest.h>

#include "engine/runtime/Engine.h"

namespace {

class EngineStart : public ::testing::Environment {
public:
    void SetUp() override { eng::Engine::start(); }
};

[[maybe_unused]] ::testing::Environment* const kEngineStart =
    ::testing::AddGlobalTestEnvironment(new EngineStart);

}  // namespace
