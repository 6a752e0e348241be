#pragma once
// The first levels teach the game: each of levels 1 to kTipLevels opens with one short tip
// about what that level shows first (the texts "Tip1" to "Tip9"), on a plate in the place of the
// level label, which comes back once the tip has gone. The tip never takes a pointer, never
// stops play and never covers the player (the camera keeps the player's cell below the top row
// of widgets); it fades out after kShowSeconds
// of play, or soon after the player's first action (a dig, a bomb, a switch, a walk of a cell),
// and a level that has been won shows it no more. The same behaviour writes the words under the
// gold count ("GoldLeft"), which every level shows.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace engine {
class Text;
}

namespace content {

class LevelTip : public engine::Behaviour {
public:
    static constexpr int kTipLevels = 9;
    static constexpr double kShowSeconds = 8.0;     // of play, without an action
    static constexpr double kAfterAction = 1.5;     // left to read once the player acts
    static constexpr double kFadeSeconds = 0.6;
    static constexpr float kWalkCells = 1.f;        // a walk this far counts as acting
    static constexpr float kPlateAlpha = 0.8f;

    engine::Ref<engine::GameObject> plate;  // the tip, switched off once it has gone
    engine::Ref<engine::Text> text;
    engine::Ref<engine::Text> goldCaption;
    engine::Ref<engine::GameObject> levelLabel;  // hidden while the tip shows

    void start() override;
    void update() override;
    // The player pressed an action: the tip goes soon.
    void acted();

    // Whether level `level` opens with a tip while levels 1 to `openLevels` are open (a win
    // of level N opens level N + 1).
    static bool ShowsTip(int level, int openLevels);

private:
    void setAlpha(float a);

    engine::Ref<engine::GameObject> player_;
    float startX_ = 0.f;
    double shown_ = 0.0;     // seconds of play the tip has been up
    double leaveAt_ = 0.0;   // when it starts to fade
};

}  // namespace content
