#pragma once
// One run of the game: everything the window game and the headless driver assemble alike, so
// that for the same script, seed and frame rate the two play the same game, frame for frame.
// A run goes:
//
//   Session session(options);
//   if (!session.loadScript(err)) return 2;   // a bad script: nothing has changed yet
//   session.prepare();                        // folders, preferences, random seed, clean input
//   session.build(width, height);             // screen size, engine, systems, advert service
//   session.traceTo(out);                     // optional: the trace, from the game's first line
//                                             // (or openTrace() first and startTrace() here)
//   if (auto problem = session.start(request)) ...   // content, first scene, script feeder
//   for (long f = 1; f <= frames && !session.quit(); ++f) session.runFrame(session.frameTime());
//
// The options' own --level and --character make the usual start request (requestFromOptions);
// without --level the game starts in the first scene, which leads to the main menu.
//
// What differs between the two runs stays with the caller: the clock (virtual frames of
// 1 / --fps, or real time), the window, the renderer, the sound device, and the advert service
// the player sees (build() takes one; without it the scripted stand-in, which the script
// drives, serves). The script feeder always feeds the scripted stand-in, and it goes first in
// the frame's systems, before input, so what it feeds is seen in that same frame.
//
// Every run records the workshop's test plays (ProofRecorder): the script feeder, a replay's
// feeder and the window's recorder hand it what they feed (proofTap), and each frame ends with
// it, so a test play that wins leaves its proof whether it was played by hand or by a script.
//
// Taking the session down stops the trace first (the teardown of the last scene is not part of
// the game's story), unsets the advert service, then takes the engine and its systems down.

#include <cstdint>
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

// The random seed of a run without --seed.
constexpr uint64_t kDefaultSeed = 1;

// Where the level files are when --assets does not say: beside an installed game its
// PREFIX/share/grubdelve/levels, else the source tree's assets/levels (a build-tree run).
std::string defaultAssetDir();
// Sets the folders from the options, the environment or the defaults, and opens the shared
// preferences. The level and save tools need no more than this.
void applyPaths(const Options& options);
// What every run does first, window or not: the folders, the random seed, a clean input and
// application state, the default graphics quality.
void prepareRun(const Options& options);
// Says on `err`, at the start of a run (after prepareRun), what the player should know of the
// data folder: where it is when the environment gave no usual place for it, a settings file
// that is ignored, and that the folder cannot hold the save (which the player also sees on
// screen, once).
void warnAboutTheDataFolder(std::ostream& err);
// The trace's "scene" line for a scene just built (a session writes one for every scene).
void traceSceneBuilt(const engine::Scene& scene);

class Session {
public:
    explicit Session(Options options);
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // Reads the --script file (none: an empty script). A bad one: false, with one message on `err`.
    bool loadScript(std::ostream& err);
    // The time of the script's last event; 0 without events.
    double scriptEnd() const { return scriptEnd_; }

    // prepareRun() for this session's options.
    void prepare();
    // Sets the screen size, makes the engine and its systems and installs the advert service
    // (`adverts`, or the scripted stand-in when null) and the level menu's hint service (the
    // level solver; a headless run waits for its answer).
    void build(int width, int height, engine::AdvertService* adverts = nullptr);
    // Opens the --trace target, "-" being `out` (nothing to open without --trace). One that
    // cannot be written: false, with one message on `err`.
    bool openTrace(std::ostream& out, std::ostream& err);
    // From now on the trace goes to the opened target (if any).
    void startTrace();
    // From now on the trace goes to `out` as JSON lines, the engine's log lines with it.
    void traceTo(std::ostream& out);
    // A trace line could not be written (a full disk, a closed pipe): the trace is incomplete.
    bool traceFailed() const;
    // Registers the game's content and starts it as `request` asks; then the script feeder
    // takes its place, and the script with it (the run holds one copy, however long the
    // script). A request this build cannot meet: its message.
    std::optional<std::string> start(const content::StartRequest& request);
    // What the options ask for: --level and --character.
    content::StartRequest requestFromOptions() const;

    void runFrame(double realDelta);
    // From now on a level that cannot be played is also told on `err` (once for each time it
    // is loaded): "grubdelve: level 77 cannot be played: FILE:1:1: cannot read the level
    // file: no such file". The player sees it on screen too; the trace has its log line. So is
    // a save that could not be written (a full disk), once for each new reason: "grubdelve:
    // Progress cannot be saved: cannot write FILE: No space left on device".
    void tellProblemsOn(std::ostream& err);
    // How many times a level that cannot be played was told since then.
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
    void stopTrace();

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
    std::ostream* problemsOut_ = nullptr;
    uint64_t problemsTold_ = 0;  // LevelGenerator::LoadProblems when the last one was told
    int problemsToldCount_ = 0;
    std::string saveProblemTold_;  // Stats::SaveProblem when it was last told
};

}  // namespace app
