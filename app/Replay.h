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
#include "app/Session.h"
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

// A replay's run, alike for the window and the headless driver: the recording and its own
// data folder (ReplayStart), the house panels shown again as the recorded game showed them, and
// the recorded lines fed first in every frame.
class ReplayRun {
public:
    // False, with one message on `err`.
    bool open(const Options& given, std::ostream& err) { return start_.open(given, err); }
    // The options of the run the recording was made in.
    const Options& options() const { return start_.options(); }
    const Recording& recording() const { return start_.recording(); }
    // In the session's fit: the recorded graphics quality, and the house panels (which the game
    // hears through the session's scripted stand-in) when the recorded game had them.
    void fit(Session& session, Session::Fit& fit);
    // Once the session has begun: the recorded lines go first in its frames, frame N's in the
    // N-th frame.
    void feed(Session& session);
    // After the run played `played` of the recorded frames: once all are played, a recording
    // whose window was closed asks the run to quit, as the recorded game was.
    void ended(size_t played) const;
    static bool interrupted() { return ReplayStart::interrupted(); }

private:
    ReplayStart start_;
    RecordedHouseAdverts house_;
    std::unique_ptr<ReplayFeeder> feeder_;
};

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

// The recording's start items taken from this run, before it starts. Nothing, with the reason
// in `why`, when the save file or the preferences are not what the game reads (a file larger
// than it reads, a pipe, a device): such a game is not recorded, as its replay could not start
// the same way.
std::optional<Recording> recordingHeader(const Options& options, int width, int height, int quality, std::string& why);

}  // namespace app
