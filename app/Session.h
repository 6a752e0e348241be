#pragma once
// One run of the game: everything the window game, the web page, the headless driver and the
// tests' rigs assemble alike, so that for the same script, seed and frame rate they all play
// the same game, frame for frame. A run goes:
//
//   Session session(options);
//   if (auto problem = session.begin(&out, &err, fit)) { err << *problem << "\n"; return 2; }
//   for (long f = 1; f <= frames && !session.quit(); ++f) session.runFrame(session.frameTime());
//
// begin() starts the run in one call, in this order: it reads the --script file, opens the
// --trace target, prepares the run (folders, preferences, random seed, clean application state,
// the default graphics quality), tells `err` what the player should know of the data folder,
// asks the driver's `fit` for the screen and the advert service (the folders are set by then,
// so it may read the data folder: a window's remembered settings, a recording's start), builds
// the engine with its systems (a fresh InputSystem, UiSystem, ... : nothing of an earlier run
// is left in them), starts the trace, and starts the content as --level, --char and --edit ask
// (without --level, in the first scene, which leads to the main menu), with the script feeder
// first in the frame's systems, before input, so that what it feeds is seen in that same frame.
//
// What differs between the runs stays with the driver: the clock (virtual frames of 1 / --fps,
// or real time), the window, the renderer, the sound device, and the advert service the player
// sees (fit's; without one the scripted stand-in, which the script drives, serves). The script
// feeder always feeds the scripted stand-in.
//
// Every run records the workshop's test plays (ProofRecorder): the script feeder, a replay's
// feeder and the window's recorder hand it what they feed (proofTap), and each frame ends with
// it, so a test play that wins leaves its proof whether it was played by hand or by a script.
//
// Taking the session down stops the trace first (the teardown of the last scene is not part of
// the game's story), unsets the advert service, then takes the engine and its systems down.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/Options.h"
#include "app/ProofRecorder.h"
#include "app/Script.h"
#include "content/Game.h"
#include "engine/platform/Adverts.h"

namespace engine {
class Engine;
class FileOut;
class Scene;
}

namespace app {

class EngineSystems;
class ScriptFeeder;
class SolverHints;
class TraceWriter;


// Where the level files are when --assets does not say: beside an installed game its
// PREFIX/share/grubdelve/levels, else the source tree's assets/levels (a build-tree run).
std::string defaultAssetDir();
class Session {
public:
    explicit Session(Options options);
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // What a driver fits to the run before the engine is built.
    struct Fit {
        int width = 0;  // the screen, in pixels
        int height = 0;
        engine::AdvertService* adverts = nullptr;  // what the player sees; null: the scripted stand-in
    };
    // Starts at --size and the scripted stand-in. A problem that stops the run: its message.
    using Fitting = std::function<std::optional<std::string>(Fit& fit)>;

    // Starts the run (see the top of this file). `out` is the trace's "-"; `err` hears the
    // notes and problems the player should know of as the run goes (a level that cannot be
    // played, a save that fails; see runFrame); a run without `err` (a test's) tells nothing and
    // leaves the data folder unchecked. Nothing: the run is ready for its first frame. Else the
    // one line to tell, and nothing else should be done with the session but taking it down.
    std::optional<std::string> begin(std::ostream* out, std::ostream* err, const Fitting& fit = {});
    // Hears of each scene built, before its "scene" trace line; set before begin().
    void onSceneBuilt(std::function<void(engine::Scene&)> listener) { onScene_ = std::move(listener); }

    // The time of the script's last event; 0 without events.
    double scriptEnd() const { return scriptEnd_; }
    // A trace line could not be written (a full disk, a closed pipe): the trace is incomplete.
    bool traceFailed() const;

    // One frame. A level that cannot be played is told on `err` (once for each time it is
    // loaded): "grubdelve: level 77 cannot be played: FILE:1:1: cannot read the level file: no
    // such file". The player sees it on screen too; the trace has its log line. So is a save that
    // could not be written (a full disk), once for each new reason: "grubdelve: Progress cannot
    // be saved: cannot write FILE: No space left on device".
    void runFrame(double realDelta);
    // How many times a level that cannot be played was told.
    int levelProblemsTold() const { return problemsToldCount_; }
    // The game (Escape in the main menu, a closed window) or the script's "quit" line asked
    // the application to quit.
    bool quit() const;

    // How many frames a run on the virtual clock plays, as the options ask: --frames as given,
    // else --seconds worth of frames at --fps, rounded up; nothing when neither was given.
    std::optional<long> requestedFrames() const;
    // Frames at `fps` that cover `seconds`, rounded up.
    static long framesIn(double seconds, int fps);
    // One frame on the virtual clock.
    double frameTime() const { return 1.0 / options_.fps; }

    const Options& options() const { return options_; }
    engine::Engine& engine() { return *engine_; }
    EngineSystems& systems() { return *systems_; }
    engine::ScriptedAdvertService& scriptedAdverts() { return ads_; }
    // The recorder of the workshop's test plays, and what hands it the lines fed to the game.
    ProofRecorder& proofs() { return proofs_; }
    std::function<void(const ScriptEvent&)> proofTap() {
        return [this](const ScriptEvent& ev) { proofs_.fed(ev); };
    }

private:
    bool loadScript(std::ostream& err);
    bool openTrace(std::ostream* out, std::ostream& err);
    void prepare();
    // Makes the engine and its systems at the fitted size, installs the advert service and the
    // level menu's hint service (the level solver; a headless run waits for its answer).
    void build(int width, int height, engine::AdvertService* adverts);
    void traceTo(std::ostream& out);
    void stopTrace();
    void tellProblemsOn(std::ostream& err);
    std::optional<std::string> start();
    // What the options ask the content to start: --level, --char, --edit, a recorded test play.
    content::StartRequest requestFromOptions() const;

    Options options_;
    std::vector<ScriptEvent> script_;  // until the feeder takes it
    double scriptEnd_ = 0.0;
    engine::ScriptedAdvertService ads_;
    std::unique_ptr<engine::Engine> engine_;
    std::unique_ptr<EngineSystems> systems_;
    std::unique_ptr<ScriptFeeder> feeder_;
    std::unique_ptr<SolverHints> hints_;
    ProofRecorder proofs_;
    std::unique_ptr<engine::FileOut> traceFile_;
    std::ostream* traceOut_ = nullptr;
    std::unique_ptr<TraceWriter> writer_;
    int logSink_ = 0;
    std::function<void(engine::Scene&)> onScene_;
    std::ostream* problemsOut_ = nullptr;
    uint64_t problemsTold_ = 0;  // LevelGenerator::LoadProblems when the last one was told
    int problemsToldCount_ = 0;
    std::string saveProblemTold_;  // Stats::SaveProblem when it was last told
};

}  // namespace app
