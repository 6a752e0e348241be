#pragma once
// The recording of a player's game, alike for the desktop's window and a web page (see
// GameRecording).

#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include "app/Options.h"
#include "app/Recording.h"
#include "app/Replay.h"
#include "app/Session.h"
#include "engine/platform/Adverts.h"

namespace engine {
class FileOut;
}  // namespace engine

namespace app {

// The recording of a player's game in a window (the desktop's or a web page's): the house
// panels the player sees, bridged to the game's scripted stand-in, and the recorder that writes
// them with the devices' input.
class GameRecording {
public:
    GameRecording();
    ~GameRecording();
    // In the session's fit: takes this run's start items (the save, the preferences, the screen,
    // the quality) and serves the house panels through the session's scripted stand-in. A start
    // that cannot be recorded (a save that is no plain file) is told on `err`, and the game plays
    // unrecorded; with --record it is the run's problem instead.
    std::optional<std::string> fit(Session& session, int width, int height, int quality, std::ostream& err);
    // The game is being recorded (fit found its start items); the house panels are then the
    // player's advert service.
    bool recorded() const { return recorder_ != nullptr; }
    engine::AdvertService* adverts() { return &house_; }
    // Once the game runs on its devices: makes the recording file (FILE of --record, or a new one
    // in the recordings folder, whose oldest then go) and starts the recorder first in the
    // session's frames. Without a recordings folder the game still plays, unrecorded; a --record
    // FILE that cannot be written: false, the game does not start.
    bool start(Session& session, std::ostream& err);
    // Around the window's pump: what the devices feed is kept for the next frame.
    void watchDevices();
    void stopWatching();
    // The frame about to run and its real length.
    void frame(double length, double clockAfter);
    // The game is over after `frames` frames (`closed`: by closing the window); the file is
    // complete.
    void finish(long frames, bool closed);

private:
    Options options_;
    std::optional<Recording> header_;
    RecordedHouseAdverts house_;
    std::unique_ptr<Recorder> recorder_;
    std::unique_ptr<engine::FileOut> file_;
};

}  // namespace app
