#include "app/Session.h"

#include <cmath>
#include <filesystem>
#include <sstream>
#include <utility>

#include "app/ScriptFeeder.h"
#include "app/SolverHints.h"
#include "app/Systems.h"
#include "app/TraceWriter.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Trace.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileOut.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/Settings.h"
#include "engine/render/Quality.h"
#include "game/editor/EditorSession.h"
#include "game/level/LevelGenerator.h"
#include "game/level/PlayedLevel.h"
#include "game/levelctl/LevelHints.h"
#include "game/save/Stats.h"

#ifndef GRUBDELVE_DEFAULT_ASSETS
#define GRUBDELVE_DEFAULT_ASSETS "assets/levels"
#endif
#ifndef GRUBDELVE_INSTALLED_ASSETS
// Must stay a relative path: joining an absolute one to the prefix would replace the prefix.
#define GRUBDELVE_INSTALLED_ASSETS "share/grubdelve/levels"
#endif

namespace app {

std::string defaultAssetDir() {
    namespace fs = std::filesystem;
    // With an error code the file calls report failure instead of throwing, so a system without
    // /proc falls through to the default folder.
    std::error_code ec;
    // An installed game: PREFIX/bin/grubdelve finds PREFIX/share/grubdelve/levels, wherever
    // PREFIX is (a package, /usr/local, a folder in the home).
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec && exe.has_parent_path()) {
        // For /usr/local/bin/grubdelve the two parent steps give /usr/local, and the result is
        // /usr/local/share/grubdelve/levels.
        const fs::path installed = exe.parent_path().parent_path() / GRUBDELVE_INSTALLED_ASSETS;
        if (fs::is_directory(installed, ec)) return installed.lexically_normal().string();
    }
    // A game run from its build tree reads the levels of its source tree.
    return GRUBDELVE_DEFAULT_ASSETS;
}

namespace {

// Where the data folder is when the environment gave no usual place for it (said at the start).
std::string dataDirNote;

// Sets the folders from the options, the environment or the defaults, and opens the shared
// preferences.
void applyPaths(const Options& o) {
    engine::Paths::setAssetDir(o.assets.empty() ? defaultAssetDir() : o.assets);
    dataDirNote.clear();
    engine::Paths::setDataDir(o.dataDir.empty() ? engine::Paths::defaultDataDir(&dataDirNote) : o.dataDir);
    engine::Preferences::openShared();
}

// What every run does first: the folders, the random seed (and the effects' seeds), a clean
// application state, the default graphics quality (the window game then applies its remembered
// one). What the engine's systems hold starts clean with them.
void prepareRun(const Options& o) {
    applyPaths(o);
    engine::Random::seed(o.seed.value_or(kDefaultSeed));
    engine::ParticleSystem::restartSeeds();
    engine::Application::reset();
    // Nothing of an earlier run's level workshop is open in this one.
    EditorSession::Reset();
    PlayedLevel::Clear();
    engine::Quality::setLevel(engine::Quality::kDefault);
    Stats::SaveProblem.clear();  // a new run tells the player anew
    Stats::SaveProblemTold = false;
}

// Says on `err` what the player should know of the data folder: where it is when the
// environment gave no usual place for it, a settings file that is ignored, and that the folder
// cannot hold the save (which the player also sees on screen, once).
void warnAboutTheDataFolder(std::ostream& err) {
    if (!dataDirNote.empty()) err << "grubdelve: " << dataDirNote << "\n";
    if (auto problem = engine::Settings::problem()) err << "grubdelve: " << *problem << "\n";
    if (auto problem = Stats::CheckSaveFolder()) err << "grubdelve: " << *problem << "\n";
}

// The trace's "scene" line for a scene just built.
void traceSceneBuilt(const engine::Scene& s) {
    engine::Trace::emit("scene", {{"name", s.name()}, {"index", s.buildIndex()}});
}

// What a stream received, as one line to tell (without its last newline).
std::string told(const std::ostringstream& s) {
    std::string text = s.str();
    if (!text.empty() && text.back() == '\n') text.pop_back();
    return text;
}

}  // namespace

Session::Session(Options options) : options_(std::move(options)) {}

Session::~Session() {
    stopTrace();
    if (engine_) engine::setAdvertService(nullptr);
    if (hints_ && LevelHints::Service == hints_.get()) LevelHints::Service = nullptr;
    feeder_.reset();
    systems_.reset();
    engine_.reset();
}

std::optional<std::string> Session::begin(std::ostream* out, std::ostream* err, const Fitting& fit) {
    std::ostringstream problem;
    if (!loadScript(problem) || !openTrace(out, problem)) return told(problem);
    prepare();
    if (err) warnAboutTheDataFolder(*err);
    Fit f{options_.width, options_.height, nullptr};
    if (fit) {
        if (auto why = fit(f)) return why;
    }
    build(f.width, f.height, f.adverts);
    if (traceOut_) traceTo(*traceOut_);
    if (err) tellProblemsOn(*err);
    if (auto why = start()) return "grubdelve: " + *why;
    return std::nullopt;
}

bool Session::loadScript(std::ostream& err) {
    if (!app::loadScript(options_.script, script_, err)) return false;
    scriptEnd_ = script_.empty() ? 0.0 : script_.back().time;
    return true;
}

void Session::prepare() {
    prepareRun(options_);
    problemsTold_ = LevelGenerator::LoadProblems;  // an earlier session's are not this one's
}

void Session::build(int width, int height, engine::AdvertService* adverts) {
    engine::Screen::setSize(width, height);
    engine_ = std::make_unique<engine::Engine>();
    systems_ = std::make_unique<EngineSystems>(*engine_);
    engine::setAdvertService(adverts ? adverts : &ads_);
    LevelHints::Reset();
#ifndef __EMSCRIPTEN__  // a web page starts no solver: it offers no hint
    hints_ = std::make_unique<SolverHints>(options_.headless);
    LevelHints::Service = hints_.get();
#endif
    engine_->setSceneLoadedListener([this](engine::Scene& s) {
        if (onScene_) onScene_(s);
        traceSceneBuilt(s);
    });
}

bool Session::openTrace(std::ostream* out, std::ostream& err) {
    const std::string& target = options_.trace;
    if (target == "-") {
        traceOut_ = out;
    } else if (!target.empty()) {
        // Close-on-exec, so the desktop's opener of a web address never holds it.
        traceFile_ = engine::FileOut::open(target, engine::FileOut::Mode::Replace);
        if (!traceFile_) {
            err << "grubdelve: cannot write the trace " << target << "\n";
            return false;
        }
        traceOut_ = &traceFile_->stream();
    }
    return true;
}

// A second call replaces the first trace. The sink holds a plain pointer to the writer, so the
// writer must stay alive while the sink is set.
void Session::traceTo(std::ostream& out) {
    stopTrace();
    writer_ = std::make_unique<TraceWriter>(out);
    engine::Trace::setSink([w = writer_.get()](std::string_view ev, const std::vector<engine::TraceField>& f) {
        w->write(ev, f);
    });
    logSink_ = engine::Debug::addSink([](const std::string& line) { engine::Trace::emit("log", {{"text", line}}); });
}

// Ask while the trace is running: stopTrace() drops the writer, and with it the answer.
bool Session::traceFailed() const { return writer_ && writer_->failed(); }

void Session::stopTrace() {
    if (!writer_) return;
    // The sink is cleared before the writer it points to is destroyed.
    engine::Trace::setSink({});
    if (logSink_) engine::Debug::removeSink(logSink_);
    logSink_ = 0;
    writer_.reset();
    if (traceOut_) traceOut_->flush();
}

std::optional<std::string> Session::start() {
    content::registerGame(*engine_);
    if (auto problem = content::start(*engine_, requestFromOptions())) return problem;
    feeder_ = std::make_unique<ScriptFeeder>(std::move(script_), ads_);
    feeder_->setTap(proofTap());
    systems_->addFirst(feeder_.get());
    return std::nullopt;
}

content::StartRequest Session::requestFromOptions() const {
    content::StartRequest r{options_.level, options_.character, options_.edit, options_.editShownAs};
    r.playText = options_.playText;
    r.playWinter = options_.playWinter;
    r.playName = options_.playName;
    r.seed = options_.seed.value_or(kDefaultSeed);
    return r;
}

void Session::tellProblemsOn(std::ostream& err) {
    problemsOut_ = &err;
    saveProblemTold_ = Stats::SaveProblem;  // the start of the run has told it already
}

void Session::runFrame(double realDelta) {
    engine_->runFrame(realDelta);
    proofs_.frameEnded(realDelta);
    if (!problemsOut_) return;
    if (problemsTold_ != LevelGenerator::LoadProblems) {
        problemsTold_ = LevelGenerator::LoadProblems;
        ++problemsToldCount_;
        *problemsOut_ << "grubdelve: level " << LevelGenerator::PlayedName()
                      << " cannot be played: " << LevelGenerator::LoadProblem << "\n";
    }
    if (Stats::SaveProblem != saveProblemTold_) {
        saveProblemTold_ = Stats::SaveProblem;
        if (!Stats::SaveProblem.empty()) *problemsOut_ << "grubdelve: " << Stats::SaveProblem << "\n";
    }
}

bool Session::quit() const { return engine::Application::quitRequested(); }

std::optional<long> Session::requestedFrames() const {
    if (options_.frames) return *options_.frames;
    if (options_.seconds) return framesIn(*options_.seconds, options_.fps);
    return std::nullopt;
}

// The small subtraction keeps rounding from adding a frame: 1.1 * 50 comes out just above 55 and
// would become 56. A real fraction still rounds up, so 1.01 seconds at 60 gives 61.
long Session::framesIn(double seconds, int fps) { return static_cast<long>(std::ceil(seconds * fps - 1e-9)); }

}  // namespace app
