#pragma once
// Short plays of the loop fixture levels (tests/fixtures/levels/loop) in the in-process game,
// for tests that need a level's win or loss menu open: they stop once it is.

#include <gtest/gtest.h>

#include <string>

#include "GameRig.h"
#include "TraceReader.h"
#include "engine/input/Input.h"

namespace rig {

using scenario::kLoopLevels;

// A short push on the stick: the character turns to face right, then 0.25 s pass.
inline void faceRight(Game& g) {
    engine::Input::setAxis("Horizontal", 1.f);
    g.seconds(0.05);
    engine::Input::setAxis("Horizontal", 0.f);
    g.seconds(0.25);
}

// Face right, dig the gold cell and walk into the gold (level 1): the win menu is open.
inline void win(Game& g) {
    g.seconds(0.2);
    faceRight(g);
    ASSERT_TRUE(g.click("Canvas/PlayButtoms/Kopai"));
    g.seconds(1.0);
    engine::Input::setAxis("Horizontal", 1.f);
    g.seconds(1.0);
    engine::Input::setAxis("Horizontal", 0.f);
    g.seconds(1.5);
    ASSERT_EQ(g.all("menu", "state", "Win").size(), 1u);
    ASSERT_EQ(g.panelState(), "Open");
}

// The military miner's dynamite in the empty cell beside him, with a rewarded advert loaded
// (level 2, played with character 1): the loss menu is open, with the revive.
inline void lose(Game& g) {
    g.seconds(0.1);
    g.ads().scriptEvent(engine::AdvertKind::Rewarded, "loaded");
    g.seconds(0.1);
    faceRight(g);
    ASSERT_TRUE(g.click("Canvas/PlayButtoms/BombButton"));
    g.seconds(5.5);
    ASSERT_EQ(g.all("menu", "state", "Lose").size(), 1u);
    ASSERT_TRUE(g.shown("Canvas/MenuButtoms/Raise"));
}

}  // namespace rig
