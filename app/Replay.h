#pragma once
// Recording a window run and replaying it, in a window or headless.
//
// Recording: while the window pumps its devices, a Recorder watches what they feed the input
// (keys, axes, pointers, the screen size) and writes it, with the real length of the frame, as
// script lines. The game's adverts go through a ScriptedAdvertService in such a run too: a
// RecordedHouseAdverts service shows the house panels to the player and turns what they do
// (loaded, opened, earned, closed) into advert lines that the recorder feeds in the next frame
// and writes. So a replay drives the same scripted service with the same lines, and the two
// runs play the same game, frame for frame.
//
// Replaying: the start state (save file, preferences, seed, level, character, size, quality)
// goes into the replay's own data folder, and a ReplayFeeder plays frame N's lines in frame N.
// The house panels come up again in a replay (RecordedHouseAdverts::forReplay), as in the
// recorded game: they take the clicks and keys they took there, and close when they closed.

#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/Options.h"
#include "app/Recording.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/platform/Adverts.h"

namespace engine {
class FileOut;
}

namespace app {

// What the game reads of a file in its data folder, as a recording takes it in: nothing when
// there is none; its bytes; or, with the reason in `why`, false when it is not a plain file of
// at most kMaxRecordedSaveBytes.
bool readStartFile(const std::string& path, std::optional<std::string>& bytes, std::string& why);

// The newest recordings kept in <data dir>/replays.
constexpr int kKeptRecordings = 20;

// Makes a new recording file <data dir>/replays/grubdelve-YYYYMMDD-HHMMSS-level-N.txt (level-menu
// for a run begun in the main menu), with -2, -3, ... when that name is taken: each name is
// made new, never opened when something stands there, so two games started in the same second
// never write into one file. `path` is the name it got; null, with the reason in `why`, when
// none can be made.
std::unique_ptr<engine::FileOut> createRecording(const std::string& dataDir, std::optional<int> level,
                                                 std::string& path, std::string& why);
// Whether `name` (without its folder) is one createRecording gives.
bool isRecordingName(const std::string& name);
// Removes all but the newest `keep` recordings in `folder` (by the date, time and number in
// their names), `current` (the one being written) always among those kept. Only plain files
// whose whole name is a recording's go; the player's own files stay, and nothing goes when the
// folder is a link (it may lead out of the data folder).
void pruneRecordings(const std::string& folder, int keep = kKeptRecordings, const std::string& current = "");

// The house panels for the player; the game sees the scripted stand-in, fed the panels'
// outcomes one frame later as advert lines.
class RecordedHouseAdverts : public engine::AdvertService {
public:
    // The scripted service the game hears through; set before the first advert is made.
    void serve(engine::ScriptedAdvertService& scripted) { scripted_ = &scripted; }
    // A replay shows the panels as the recorded game did, so they take the same clicks and
    // keys; the game hears the recorded advert lines, not these panels.
    void forReplay() { keep_ = false; }
    void initialize(std::function<void()> done) override;
    std::shared_ptr<engine::Advert> create(engine::AdvertKind kind, const std::string& unitId,
                                           engine::AdvertListener listener) override;
    // The advert lines that came up since the last call.
    std::vector<ScriptEvent> take();

private:
    class Bridged;
    void queue(engine::AdvertKind kind, const char* what);
    engine::ScriptedAdvertService* scripted_ = nullptr;
    bool keep_ = true;
    std::shared_ptr<std::vector<ScriptEvent>> pending_ = std::make_shared<std::vector<ScriptEvent>>();
};

// Writes a window run's recording. Goes first in the frame's systems (it feeds the advert
// lines of the frame there).
class Recorder : public engine::EngineSystem {
public:
    Recorder(engine::ScriptedAdvertService& scripted, RecordedHouseAdverts& house) : scripted_(scripted), house_(house) {}
    ~Recorder() override;
    // Writes the start items to `out` and from then on the frames. Without `out` nothing is
    // written, but the house panels' advert lines still reach the game.
    void start(std::ostream* out, const Recording& header);
    // From now on a write that fails (a full disk) is told on `err`, naming the recording `name`
    // and the reason `file` gives; so is a recording that reaches kMaxRecordingBytes. Either way
    // the recording stops there, a recording cut short, which replays as far as it goes.
    void tellProblemsOn(std::ostream& err, std::string name, const engine::FileOut* file = nullptr);
    // Around the window's pump: what the devices feed is kept for the next frame.
    void watchDevices();
    void stopWatching();
    // The frame about to run and its real length: writes its line and its input.
    void frame(double length, double clockAfter);
    void finish(long frames, bool closed);
    void inputPhase() override;
    // Hears every line of a frame as it is written (the recording of a test play).
    void setTap(std::function<void(const ScriptEvent&)> tap) { tap_ = std::move(tap); }

private:
    // Writes `text` (whole lines) unless the recording has stopped; stops it on a failure.
    void write(const std::string& text, bool flush);
    void stop(const std::string& why);

    std::ostream* out_ = nullptr;
    engine::ScriptedAdvertService& scripted_;
    RecordedHouseAdverts& house_;
    std::vector<ScriptEvent> fed_;
    std::vector<ScriptEvent> adverts_;
    int lines_ = 0;  // written so far
    size_t bytes_ = 0;
    double flushedAt_ = 0.0;  // the clock at the last flush
    int width_ = 0, height_ = 0;
    std::ostream* err_ = nullptr;
    std::string name_;
    const engine::FileOut* file_ = nullptr;
    std::function<void(const ScriptEvent&)> tap_;
};

// Plays a recording's lines: frame N's in the N-th input phase.
class ReplayFeeder : public engine::EngineSystem {
public:
    ReplayFeeder(const Recording& r, engine::ScriptedAdvertService& ads) : recording_(r), ads_(ads) {}
    void inputPhase() override;
    void setTap(std::function<void(const ScriptEvent&)> tap) { tap_ = std::move(tap); }

private:
    std::function<void(const ScriptEvent&)> tap_;
    const Recording& recording_;
    engine::ScriptedAdvertService& ads_;
    size_t frame_ = 0;
};

// What a replay starts with: the recording and its own data folder, filled with the recorded
// save file and preferences. Without --data-dir the folder is a fresh temporary one, removed
// when the replay is over; a given folder must not hold a save or preferences already (a
// replay never overwrites a player's progress).
class ReplayStart {
public:
    ~ReplayStart();
    // False, with one message on `err`.
    bool open(const Options& options, std::ostream& err);
    const Recording& recording() const { return *recording_; }
    // The options of the run the recording was made in.
    const Options& options() const { return options_; }
    // A signal to stop (Ctrl-C, SIGTERM, SIGHUP) came during a replay in a temporary folder:
    // the replay stops at once, and once this is gone (with its folder) the process ends by it.
    static bool interrupted();

private:
    std::optional<Recording> recording_;
    Options options_;
    std::string tempDir_;
};

// The recording's start items taken from this run, before it starts. Nothing, with the reason
// in `why`, when the save file or the preferences are not what the game reads (a file larger
// than it reads, a pipe, a device): such a game is not recorded, as its replay could not start
// the same way.
std::optional<Recording> recordingHeader(const Options& options, int width, int height, int quality, std::string& why);

}  // namespace app
