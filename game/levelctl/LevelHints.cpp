/*
 * Keeps one static streak, a level with its loss count, that decides when a hint can be offered,
 * and names the picture for each hint step. A loss on another level restarts the streak; a win
 * wipes it along with the waiting moves.
 */
#include "game/levelctl/LevelHints.h"

HintService* LevelHints::Service = nullptr;
int32_t LevelHints::LossLevel = -1;
int32_t LevelHints::Losses = 0;
std::vector<HintStep> LevelHints::Pending;

void LevelHints::NoteLoss(int32_t level) {
    if (level != LossLevel) {
        LossLevel = level;
        Losses = 0;
    }
    // Losses on levels 3, 3, 4 end as level 4 with one loss, so level 3 is no longer offered.
    ++Losses;
}

void LevelHints::NoteWin() {
    LossLevel = -1;
    Losses = 0;
    Pending.clear();
}

bool LevelHints::Offered(int32_t level) { return Service && level == LossLevel && Losses >= kLossesBeforeHint; }

const char* LevelHints::PictureOf(HintStep::Kind kind) {
    switch (kind) {
        case HintStep::Kind::Left: return "UI/HintLeft";
        case HintStep::Kind::Right: return "UI/HintRight";
        case HintStep::Kind::Up: return "UI/HintUp";
        case HintStep::Kind::Down: return "UI/HintDown";
        case HintStep::Kind::FaceLeft: return "UI/HintFaceLeft";
        case HintStep::Kind::FaceRight: return "UI/HintFaceRight";
        case HintStep::Kind::Dig: return "UI/Dig";
        case HintStep::Kind::Bomb: return "UI/HintBomb";
        case HintStep::Kind::Switch: return "UI/Switch";
        case HintStep::Kind::Wait: return "UI/HintWait";
    }
    return "UI/HintWait";
}
