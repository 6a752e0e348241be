#include "app/ProofRecorder.h"

#include "app/Replay.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/platform/Preferences.h"
#include "engine/render/Quality.h"
#include "game/level/PlayedLevel.h"
#include "game/levelctl/LevelController.h"
#include "game/save/GD.h"
#include "game/save/Stats.h"

namespace app {

void ProofRecorder::fed(const ScriptEvent& ev) {
    if (recording_) pending_.push_back(ev);
}

void ProofRecorder::begin() {
    Recording r;
    r.gameVersion = gameVersion();
    r.levelText = PlayedLevel::Text;
    r.winter = PlayedLevel::Winter;
    r.levelName = PlayedLevel::Name;
    r.character = GD::PlayedChar();
    r.seed = PlayedLevel::Seed;
    r.width = engine::Screen::width();
    r.height = engine::Screen::height();
    r.quality = engine::Quality::level();
    r.housePanels = housePanels_;
    // A save or preferences the game would not read (too large, a pipe) cannot start a replay
    // the same way: that test play leaves no proof.
    std::string why;
    if (!readStartFile(Stats::SavePath(), r.save, why) || !readStartFile(engine::Preferences::shared().path(), r.preferences, why)) {
        recording_ = false;
        return;
    }
    text_.str("");
    writeRecordingHeader(text_, r);
    frames_ = 0;
    clock_ = 0.0;
    pending_.clear();
    recording_ = true;
}

void ProofRecorder::frameEnded(double length) {
    if (PlayedLevel::TestPlayBegun) {
        // The level scene was built in this frame: the test play's first frame is the next.
        PlayedLevel::TestPlayBegun = false;
        begin();
        return;
    }
    if (!recording_) return;
    // Left without a win (back to the workshop, or another level): nothing is kept.
    if (PlayedLevel::kind != PlayedLevel::Kind::TestPlay ||
        engine::Engine::get().activeScene().buildIndex() != LevelController::kLevelScene) {
        recording_ = false;
        pending_.clear();
        return;
    }
    clock_ += length;
    writeRecordingFrame(text_, length, clock_, pending_);
    pending_.clear();
    ++frames_;
    if (!PlayedLevel::Won) return;
    PlayedLevel::Won = false;
    recording_ = false;
    writeRecordingEnd(text_, frames_, false);
    PlayedLevel::KeepProof(text_.str());
}

}  // namespace app
