// The engine's two guards hold in every build (each build the project makes leaves standard
// asserts out): a second engine while one runs, or asking for the engine while none runs, stops
// the program with a message that says which, rather than running on with the wrong engine or
// none.

#include <gtest/gtest.h>

#include "engine/core/Engine.h"

namespace {

TEST(EngineGuardDeathTest, ASecondEngineWhileOneRunsStopsTheProgramAndSaysWhy) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            engine::Engine first;
            engine::Engine second;
        },
        "one engine at a time");
}

TEST(EngineGuardDeathTest, AskingForTheEngineWhileNoneRunsStopsTheProgramAndSaysWhy) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    ASSERT_FALSE(engine::Engine::exists());
    EXPECT_DEATH(engine::Engine::get().frameCount(), "no engine is running");
}

TEST(EngineGuard, EnginesOneAfterAnotherAreFine) {
    for (int i = 0; i < 3; ++i) {
        engine::Engine e;
        EXPECT_EQ(&engine::Engine::get(), &e);
    }
    EXPECT_FALSE(engine::Engine::exists());
}

}  // namespace
