#include "app/Replay.h"

#include <stdlib.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/Session.h"
#include "app/ScriptFeeder.h"
#include "content/ads/HouseAdverts.h"
#include "engine/core/Log.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Preferences.h"
#include "game/save/Stats.h"

namespace app {
namespace fs = std::filesystem;
namespace {

constexpr const char* kFolder = "replays";
constexpr const char* kPrefix = "grubdelve-";
constexpr const char* kSuffix = ".txt";

std::optional<std::string> readBytes(const std::string& path) {
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

bool writeBytes(const std::string& path, const std::string& bytes) {
    std::error_code ec;
    fs::create_directories(fs::path(path).parent_path(), ec);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
    out.close();
    return static_cast<bool>(out);
}

const char* deviceName(engine::InputDevice d) {
    switch (d) {
        case engine::InputDevice::Gamepad: return "gamepad";
        case engine::InputDevice::Mouse: return "mouse";
        case engine::InputDevice::Touch: return "touch";
        case engine::InputDevice::Keyboard: break;
    }
    return "keyboard";
}

// A device's feed as the script line that feeds the same.
ScriptEvent lineFor(const engine::Input::Feed& f) {
    using F = engine::Input::Feed::Kind;
    ScriptEvent ev;
    switch (f.kind) {
        case F::Axis:
            ev.kind = ScriptEvent::Kind::Axis;
            ev.name = f.axis;
            ev.value = f.value;
            break;
        case F::KeyDown:
        case F::KeyUp:
        case F::Press:
            ev.kind = ScriptEvent::Kind::Key;
            ev.name = engine::keyName(f.key);
            ev.what = f.kind == F::KeyDown ? "down" : f.kind == F::KeyUp ? "up" : "";
            break;
        case F::Pointer:
            ev.kind = ScriptEvent::Kind::Pointer;
            ev.pointer = f.pointer.pointer;
            ev.what = f.pointer.phase == engine::PointerPhase::Down   ? "down"
                      : f.pointer.phase == engine::PointerPhase::Drag ? "drag"
                                                                       : "up";
            ev.x = f.pointer.position.x;
            ev.y = f.pointer.position.y;
            ev.hasPosition = f.pointer.hasPosition;
            break;
        case F::Device:
            ev.kind = ScriptEvent::Kind::Device;
            ev.name = deviceName(f.device);
            break;
    }
    return ev;
}

// The script line that tells the scripted service an advert's `what` (loaded, opened, ...).
ScriptEvent advertLine(engine::AdvertKind kind, const char* what) {
    ScriptEvent ev;
    ev.kind = ScriptEvent::Kind::Advert;
    ev.name = engine::advertKindName(kind);
    ev.what = what;
    return ev;
}

}  // namespace

// --- the recordings folder ------------------------------------------------------------------

std::string newRecordingPath(const std::string& dataDir, std::optional<int> level) {
    std::time_t now = std::time(nullptr);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", std::localtime(&now));
    const std::string folder = engine::Paths::join(dataDir, kFolder);
    const std::string base = std::string(kPrefix) + stamp + "-level-" + (level ? std::to_string(*level) : "menu");
    std::string path = engine::Paths::join(folder, base + kSuffix);
    std::error_code ec;
    for (int n = 2; fs::exists(path, ec); ++n) path = engine::Paths::join(folder, base + "-" + std::to_string(n) + kSuffix);
    return path;
}

void pruneRecordings(const std::string& folder, int keep) {
    std::error_code ec;
    std::vector<fs::path> found;
    for (const auto& e : fs::directory_iterator(folder, ec)) {
        const std::string name = e.path().filename().string();
        if (e.is_regular_file(ec) && name.rfind(kPrefix, 0) == 0 && e.path().extension() == kSuffix) {
            found.push_back(e.path());
        }
    }
    // The names begin with the date and time, so their order is the order they were made in;
    // a "-2" beside a name sorts after it, as it was made after it.
    std::sort(found.begin(), found.end(), [](const fs::path& a, const fs::path& b) {
        return a.stem().string() < b.stem().string();
    });
    for (size_t i = 0; i + static_cast<size_t>(keep) < found.size(); ++i) fs::remove(found[i], ec);
}

// --- the house panels of a recorded run ---------------------------------------------------

class RecordedHouseAdverts::Bridged : public engine::Advert {
public:
    Bridged(RecordedHouseAdverts& owner, std::shared_ptr<engine::Advert> inner)
        : Advert(inner->kind(), inner->unitId()), owner_(owner), inner_(std::move(inner)) {}
    // The house always has a panel at hand: it reports loaded at once.
    void load() override {
        inner_->load();
        owner_.queue(kind(), "loaded");
    }
    bool isLoaded() const override { return inner_->isLoaded(); }
    void show() override {
        if (!inner_->isLoaded()) return;
        inner_->show();
        owner_.queue(kind(), "opened");
        // The lines go to the owner's list even after the advert is released: the game hears
        // them through the scripted service, which knows what they still reach.
        std::weak_ptr<std::vector<ScriptEvent>> pending = owner_.pending_;
        const engine::AdvertKind k = kind();
        const bool keep = owner_.keep_;
        content::showHousePanel(k, [pending, k, keep](bool watched) {
            auto list = pending.lock();
            if (!list || !keep) return;
            if (watched && k == engine::AdvertKind::Rewarded) list->push_back(advertLine(k, "earned"));
            list->push_back(advertLine(k, "closed"));
        });
    }
    void release() override { inner_->release(); }

private:
    RecordedHouseAdverts& owner_;
    std::shared_ptr<engine::Advert> inner_;
};

void RecordedHouseAdverts::initialize(std::function<void()> done) { scripted_->initialize(std::move(done)); }

std::shared_ptr<engine::Advert> RecordedHouseAdverts::create(engine::AdvertKind kind, const std::string& unitId,
                                                             engine::AdvertListener listener) {
    return std::make_shared<Bridged>(*this, scripted_->create(kind, unitId, std::move(listener)));
}

void RecordedHouseAdverts::queue(engine::AdvertKind kind, const char* what) {
    if (!keep_) return;
    pending_->push_back(advertLine(kind, what));
}

std::vector<ScriptEvent> RecordedHouseAdverts::take() {
    std::vector<ScriptEvent> out = std::move(*pending_);
    pending_->clear();
    return out;
}

// --- recording ------------------------------------------------------------------------------

Recorder::~Recorder() { stopWatching(); }

void Recorder::start(const Recording& header) {
    std::ostringstream text;
    writeRecordingHeader(text, header);
    const std::string lines = text.str();
    lines_ = static_cast<int>(std::count(lines.begin(), lines.end(), '\n'));
    out_ << lines;
    out_.flush();
    width_ = header.width;
    height_ = header.height;
}

void Recorder::watchDevices() {
    engine::Input::setFeedWatcher([this](const engine::Input::Feed& f) {
        fed_.push_back(lineFor(f));
        return true;
    });
}

void Recorder::stopWatching() { engine::Input::setFeedWatcher({}); }

void Recorder::frame(double length, double clockAfter) {
    std::vector<ScriptEvent> lines;
    if (engine::Screen::width() != width_ || engine::Screen::height() != height_) {
        width_ = engine::Screen::width();
        height_ = engine::Screen::height();
        ScriptEvent ev;
        ev.kind = ScriptEvent::Kind::Screen;
        ev.x = static_cast<float>(width_);
        ev.y = static_cast<float>(height_);
        lines.push_back(ev);
    }
    lines.insert(lines.end(), fed_.begin(), fed_.end());
    fed_.clear();
    // The advert lines carry the line numbers they get in the file, as they do in a replay
    // (the scripted service names the line of one it rejects).
    adverts_ = house_.take();
    lines_ += 1 + static_cast<int>(lines.size());
    for (ScriptEvent& ev : adverts_) ev.line = ++lines_;
    lines.insert(lines.end(), adverts_.begin(), adverts_.end());
    writeRecordingFrame(out_, length, clockAfter, lines);
    // A run cut short (a crash, a killed process) keeps what it had up to the last second or so.
    if (!lines.empty()) out_.flush();
}

void Recorder::finish(long frames, bool closed) {
    writeRecordingEnd(out_, frames, closed);
    out_.flush();
}

void Recorder::inputPhase() {
    for (const ScriptEvent& ev : adverts_) applyScriptEvent(ev, scripted_);
    adverts_.clear();
}

Recording recordingHeader(const Options& o, int width, int height, int quality) {
    Recording r;
    r.gameVersion = gameVersion();
    r.level = o.level;
    r.character = o.character;
    r.seed = o.seed.value_or(kDefaultSeed);
    r.width = width;
    r.height = height;
    r.quality = quality;
    r.housePanels = true;
    r.save = readBytes(Stats::SavePath());
    r.preferences = readBytes(engine::Preferences::shared().path());
    return r;
}

// --- replaying ------------------------------------------------------------------------------

void ReplayFeeder::inputPhase() {
    if (frame_ >= recording_.frames.size()) return;
    for (const ScriptEvent& ev : recording_.frames[frame_].events) applyScriptEvent(ev, ads_);
    ++frame_;
}

ReplayStart::~ReplayStart() {
    if (tempDir_.empty()) return;
    std::error_code ec;
    fs::remove_all(tempDir_, ec);
}

bool ReplayStart::open(const Options& o, std::ostream& err) {
    RecordingParse parsed = readRecordingFile(o.replay);
    if (!parsed.recording) {
        err << "grubdelve: " << parsed.error << "\n";
        return false;
    }
    recording_ = std::move(parsed.recording);
    const Recording& r = *recording_;

    std::string dir = o.dataDir;
    std::error_code ec;
    if (dir.empty()) {
        std::string pattern = (fs::temp_directory_path(ec) / "grubdelve-replay-XXXXXX").string();
        if (!mkdtemp(pattern.data())) {
            err << "grubdelve: cannot make a data folder for the replay in " << fs::temp_directory_path(ec).string() << "\n";
            return false;
        }
        dir = tempDir_ = pattern;
    } else {
        const std::string save = engine::Paths::join(dir, Stats::kSaveFile);
        const std::string prefs = engine::Paths::join(dir, engine::Preferences::kFileName);
        if (fs::exists(save, ec) || fs::exists(prefs, ec)) {
            err << "grubdelve: the data folder " << dir
                << " already holds a save or preferences; a replay starts from the recording's own and would "
                   "replace them: give it an empty folder\n";
            return false;
        }
    }
    if ((r.save && !writeBytes(engine::Paths::join(dir, Stats::kSaveFile), *r.save)) ||
        (r.preferences && !writeBytes(engine::Paths::join(dir, engine::Preferences::kFileName), *r.preferences))) {
        err << "grubdelve: cannot write the replay's start into the data folder " << dir << "\n";
        return false;
    }

    options_ = o;
    options_.dataDir = dir;
    options_.level = r.level;
    options_.character = r.character;
    options_.seed = r.seed;
    options_.width = r.width;
    options_.height = r.height;
    options_.sizeSet = true;
    return true;
}

}  // namespace app
