#include "app/Replay.h"

#include <dirent.h>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/ScriptFeeder.h"
#include "content/ads/HouseAdverts.h"
#include "engine/core/Log.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/FileOut.h"
#include "engine/platform/FileRead.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/StopSignals.h"
#include "game/editor/LevelStore.h"
#include "game/save/Stats.h"

namespace app {
namespace fs = std::filesystem;
namespace {

static_assert(kMaxRecordedSaveBytes == Stats::kMaxSaveBytes && kMaxRecordedSaveBytes == engine::Preferences::kMaxFileBytes,
              "a recording holds the save and the preferences the game reads");

constexpr const char* kFolder = "replays";
constexpr const char* kPrefix = "grubdelve-";
constexpr const char* kSuffix = ".txt";

// Writes the replay's start into its data folder; never through a link that stands there.
bool writeBytes(const std::string& path, const std::string& bytes) {
    std::error_code ec;
    fs::create_directories(fs::path(path).parent_path(), ec);
    return engine::AtomicFile::write(path, bytes);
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
        case F::Wheel:
            ev.kind = ScriptEvent::Kind::Wheel;
            ev.value = f.value;
            ev.x = f.position.x;
            ev.y = f.position.y;
            break;
        case F::Text:
        case F::Drop:
            ev.kind = f.kind == F::Text ? ScriptEvent::Kind::Type : ScriptEvent::Kind::Drop;
            ev.name = f.text;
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

bool readStartFile(const std::string& path, std::optional<std::string>& bytes, std::string& why) {
    engine::FileRead file = engine::FileRead::regular(path, kMaxRecordedSaveBytes);
    if (file.ok) bytes = std::move(file.bytes);
    else if (!file.missing) why = "cannot take " + path + " into the recording: " + file.why;
    return file.ok || file.missing;
}

// --- the recordings folder ------------------------------------------------------------------

namespace {

// Where a recording's name falls among the others: its date and time, then its number (1 for
// none, 2 for "-2", ...).
struct RecordingKey {
    std::string stamp;
    int number = 1;
    bool operator<(const RecordingKey& o) const { return stamp != o.stamp ? stamp < o.stamp : number < o.number; }
};

// The key of a name createRecording gives, grubdelve-YYYYMMDD-HHMMSS-level-(N|menu)[-K].txt;
// nothing for any other name.
std::optional<RecordingKey> recordingKey(const std::string& name) {
    size_t at = 0;
    auto word = [&](const std::string& w) {
        if (name.compare(at, w.size(), w) != 0) return false;
        at += w.size();
        return true;
    };
    auto digits = [&](size_t least, size_t most) {
        size_t n = 0;
        while (at + n < name.size() && n < most && name[at + n] >= '0' && name[at + n] <= '9') ++n;
        if (n < least) return std::string();
        at += n;
        return name.substr(at - n, n);
    };
    RecordingKey key;
    const std::string date = (word(kPrefix) ? digits(8, 8) : "");
    const std::string time = (!date.empty() && word("-") ? digits(6, 6) : "");
    if (time.empty() || !word("-level-") || (!word("menu") && digits(1, 9).empty())) return std::nullopt;
    key.stamp = date + time;
    if (word("-")) {
        const std::string number = digits(1, 6);
        if (number.empty() || number[0] == '0' || number == "1") return std::nullopt;
        key.number = std::stoi(number);
    }
    if (!word(kSuffix) || at != name.size()) return std::nullopt;
    return key;
}

}  // namespace

bool isRecordingName(const std::string& name) { return recordingKey(name).has_value(); }

std::unique_ptr<engine::FileOut> createRecording(const std::string& dataDir, std::optional<int> level,
                                                 std::string& path, std::string& why) {
    std::time_t now = std::time(nullptr);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", std::localtime(&now));
    const std::string folder = engine::Paths::join(dataDir, kFolder);
    std::error_code ec;
    fs::create_directories(folder, ec);
    const std::string base = std::string(kPrefix) + stamp + "-level-" + (level ? std::to_string(*level) : "menu");
    for (int n = 1; n <= kKeptRecordings * 5; ++n) {
        path = engine::Paths::join(folder, base + (n > 1 ? "-" + std::to_string(n) : "") + kSuffix);
        if (auto file = engine::FileOut::open(path, engine::FileOut::Mode::CreateNew, &why)) return file;
        if (!fs::exists(fs::symlink_status(path, ec))) return nullptr;  // not taken: the folder refuses it
    }
    return nullptr;
}

void pruneRecordings(const std::string& folder, int keep, const std::string& current) {
    // The folder itself, never a link to one: what is deleted lies in the data folder.
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (dir < 0) return;
    DIR* listing = ::fdopendir(dir);
    if (!listing) {
        ::close(dir);
        return;
    }
    const std::string currentName = fs::path(current).filename().string();
    std::vector<std::pair<RecordingKey, std::string>> found;
    int kept = 0;
    while (const dirent* e = ::readdir(listing)) {
        const std::string name = e->d_name;
        std::optional<RecordingKey> key = recordingKey(name);
        struct stat st;
        if (!key || ::fstatat(dir, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode)) continue;
        if (name == currentName) ++kept;  // always kept, and counted among the newest
        else found.emplace_back(std::move(*key), name);
    }
    std::sort(found.begin(), found.end());
    const size_t room = static_cast<size_t>(std::max(0, keep - kept));
    for (size_t i = 0; i + room < found.size(); ++i) ::unlinkat(dir, found[i].second.c_str(), 0);
    ::closedir(listing);
}

// --- the house panels of a recorded run ---------------------------------------------------

class RecordedHouseAdverts::Bridged : public engine::Advert {
public:
    // The base class is built first, so `inner` is still whole when its kind and unit id are read,
    // and only then moved into the member.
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
        // The callback may run after this advert is gone, so it takes copies of the kind and the
        // flag and touches no member.
        const engine::AdvertKind k = kind();
        const bool keep = owner_.keep_;
        content::showHousePanel(k, [pending, k, keep](bool watched) {
            // The lock fails once the service and its list are gone, and the outcome is then
            // dropped.
            auto list = pending.lock();
            if (!list || !keep) return;
            // The reward is queued before the closing, so the game hears "earned" while the advert
            // is still open. A watched interstitial gives only "closed".
            if (watched && k == engine::AdvertKind::Rewarded) list->push_back(advertLine(k, "earned"));
            list->push_back(advertLine(k, "closed"));
        });
    }
    void release() override { inner_->release(); }

private:
    RecordedHouseAdverts& owner_;
    std::shared_ptr<engine::Advert> inner_;
};

// serve() must have been called before this and before create(), as the pointer starts out null.
void RecordedHouseAdverts::initialize(std::function<void()> done) { scripted_->initialize(std::move(done)); }

// The listener goes to the scripted advert alone. The panel never calls it, so the game learns of
// outcomes only through advert lines.
std::shared_ptr<engine::Advert> RecordedHouseAdverts::create(engine::AdvertKind kind, const std::string& unitId,
                                                             engine::AdvertListener listener) {
    return std::make_shared<Bridged>(*this, scripted_->create(kind, unitId, std::move(listener)));
}

void RecordedHouseAdverts::queue(engine::AdvertKind kind, const char* what) {
    // In a replay the recorded lines already tell the game all this, and queueing them again would
    // report each event twice.
    if (!keep_) return;
    pending_->push_back(advertLine(kind, what));
}

std::vector<ScriptEvent> RecordedHouseAdverts::take() {
    std::vector<ScriptEvent> out = std::move(*pending_);
    // A moved-from vector has no promised content, hence the clear. The vector object itself stays
    // in place, because open panels hold weak pointers to it.
    pending_->clear();
    return out;
}

// --- recording ------------------------------------------------------------------------------

Recorder::~Recorder() { stopWatching(); }

void Recorder::start(std::ostream* out, const Recording& header) {
    out_ = out;
    std::ostringstream text;
    writeRecordingHeader(text, header);
    const std::string lines = text.str();
    lines_ = static_cast<int>(std::count(lines.begin(), lines.end(), '\n'));
    write(lines, true);
    width_ = header.width;
    height_ = header.height;
}

void Recorder::tellProblemsOn(std::ostream& err, std::string name, const engine::FileOut* file) {
    err_ = &err;
    name_ = std::move(name);
    file_ = file;
}

void Recorder::stop(const std::string& why) {
    out_ = nullptr;
    if (err_) *err_ << "grubdelve: " << why << "; the rest of this game is not recorded" << std::endl;
}

void Recorder::write(const std::string& text, bool flush) {
    if (!out_) return;
    // The end line still fits after any frame that is written.
    constexpr size_t kEndRoom = 40;
    if (bytes_ + text.size() + kEndRoom > kMaxRecordingBytes) {
        return stop("the recording " + name_ + " has reached " + std::to_string(bytes_) +
                    " bytes, the most a replay reads");
    }
    *out_ << text;
    if (flush) out_->flush();
    bytes_ += text.size();
    if (!*out_) {
        const std::string reason = file_ && !file_->error().empty() ? " (" + file_->error() + ")" : "";
        stop("cannot write the recording " + name_ + reason);
    }
}

void Recorder::watchDevices() {
    // The watcher keeps a bare pointer to this recorder, which is why the destructor takes it off
    // again.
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
    std::ostringstream text;
    writeRecordingFrame(text, length, clockAfter, lines);
    // A run cut short (a crash, a killed process) keeps what it had up to the last second or
    // so, in whole lines.
    const bool flush = !lines.empty() || clockAfter - flushedAt_ >= 1.0;
    if (flush) flushedAt_ = clockAfter;
    write(text.str(), flush);
    if (tap_) {
        for (const ScriptEvent& ev : lines) tap_(ev);
    }
}

void Recorder::finish(long frames, bool closed) {
    std::ostringstream text;
    writeRecordingEnd(text, frames, closed);
    write(text.str(), true);
}

void Recorder::inputPhase() {
    // A replay feeds these lines in its input phase too, so the game hears them at the same point
    // of the same frame.
    for (const ScriptEvent& ev : adverts_) applyScriptEvent(ev, scripted_);
    adverts_.clear();
}

std::optional<Recording> recordingHeader(const Options& o, int width, int height, int quality, std::string& why) {
    Recording r;
    r.gameVersion = gameVersion();
    r.level = o.level;
    r.character = o.character;
    r.seed = o.seed.value_or(kDefaultSeed);
    r.width = width;
    r.height = height;
    r.quality = quality;
    r.housePanels = true;
    if (!readStartFile(Stats::SavePath(), r.save, why) ||
        !readStartFile(engine::Preferences::shared().path(), r.preferences, why)) {
        return std::nullopt;
    }
    // The workshop reads the player's levels, and the file --edit names: the replay starts with
    // the same. (Files the game would not take in, too large or not plain, are left out.)
    std::error_code ec;
    std::vector<std::string> names;
    for (const auto& f : fs::directory_iterator(LevelStore::Folder(), ec)) names.push_back(f.path().filename().string());
    std::sort(names.begin(), names.end());
    for (const std::string& name : names) {
        std::optional<std::string> bytes;
        std::string ignored;
        if (!LevelStore::NameProblem(name) && readStartFile(engine::Paths::join(LevelStore::Folder(), name), bytes, ignored) && bytes) {
            r.levelFiles.push_back({name, std::move(*bytes)});
        }
    }
    if (!o.edit.empty()) {
        Recording::EditStart e{o.edit, std::nullopt, std::nullopt};
        std::string ignored;
        readStartFile(o.edit, e.bytes, ignored);
        readStartFile(LevelStore::ProofPathFor(o.edit), e.proof, ignored);
        r.edit = std::move(e);
    }
    return r;
}

// --- replaying ------------------------------------------------------------------------------

void ReplayFeeder::inputPhase() {
    if (frame_ >= recording_.frames.size()) return;
    for (const ScriptEvent& ev : recording_.frames[frame_].events) {
        applyScriptEvent(ev, ads_);
        if (tap_) tap_(ev);
    }
    ++frame_;
}

ReplayStart::~ReplayStart() {
    if (tempDir_.empty()) return;
    std::error_code ec;
    fs::remove_all(tempDir_, ec);
    // A replay interrupted by a signal ends by it now that its folder is gone.
    engine::StopSignals::finish();
}

bool ReplayStart::interrupted() { return engine::StopSignals::caught() != 0; }

bool ReplayStart::open(const Options& o, std::ostream& err) {
    RecordingParse parsed = readRecordingFile(o.replay);
    if (!parsed.recording) {
        err << "grubdelve: " << parsed.error << "\n";
        return false;
    }
    recording_ = std::move(parsed.recording);
    const Recording& r = *recording_;
    if (r.cutLine) {
        err << "grubdelve: " << o.replay << ":" << r.cutLine << ": the last line is cut off (the game stopped while "
            << "writing it); replaying the " << r.frames.size() << " frames before it\n";
    }

    std::string dir = o.dataDir;
    std::error_code ec;
    if (dir.empty()) {
        // Ctrl-C or a kill stops the replay at its next frame, so that the folder goes too. The
        // signals are caught before the folder is made: one that comes between would otherwise
        // end the process by its default action and leave the folder behind.
        engine::StopSignals::catchThem();
        std::string pattern = (fs::temp_directory_path(ec) / "grubdelve-replay-XXXXXX").string();
        if (!mkdtemp(pattern.data())) {
            engine::StopSignals::finish();
            err << "grubdelve: cannot make a data folder for the replay in " << fs::temp_directory_path(ec).string() << "\n";
            return false;
        }
        dir = tempDir_ = pattern;
    } else {
        const std::string save = engine::Paths::join(dir, Stats::kSaveFile);
        const std::string prefs = engine::Paths::join(dir, engine::Preferences::kFileName);
        const std::string levels = engine::Paths::join(dir, LevelStore::kFolder);
        if (fs::exists(save, ec) || fs::exists(prefs, ec) || (!r.levelFiles.empty() && fs::exists(levels, ec))) {
            err << "grubdelve: the data folder " << dir
                << " already holds a save, preferences or levels; a replay starts from the recording's own and would "
                   "replace them: give it an empty folder\n";
            return false;
        }
    }
    if ((r.save && !writeBytes(engine::Paths::join(dir, Stats::kSaveFile), *r.save)) ||
        (r.preferences && !writeBytes(engine::Paths::join(dir, engine::Preferences::kFileName), *r.preferences))) {
        err << "grubdelve: cannot write the replay's start into the data folder " << dir << "\n";
        return false;
    }
    // The levels the workshop read, in the replay's own folder; the names come from the file, so
    // only plain file names are taken (never a path that leads out of the folder).
    const std::string levels = engine::Paths::join(dir, LevelStore::kFolder);
    for (const auto& [name, bytes] : r.levelFiles) {
        if (LevelStore::NameProblem(name) || !writeBytes(engine::Paths::join(levels, name), bytes)) {
            err << "grubdelve: cannot write the replay's level file " << name << " into the data folder " << dir << "\n";
            return false;
        }
    }
    std::string edit;
    if (r.edit) {
        // The level the run edited is the replay's own copy: a replay never writes the player's file.
        const std::string name = fs::path(r.edit->path).filename().string();
        edit = engine::Paths::join(engine::Paths::join(dir, "edit"), name);
        if (LevelStore::NameProblem(name) || (r.edit->bytes && !writeBytes(edit, *r.edit->bytes)) ||
            (r.edit->proof && !writeBytes(LevelStore::ProofPathFor(edit), *r.edit->proof))) {
            err << "grubdelve: cannot write the replay's level " << name << " into the data folder " << dir << "\n";
            return false;
        }
    }

    options_ = o;
    options_.dataDir = dir;
    options_.level = r.level;
    options_.edit = edit;
    options_.editShownAs = r.edit ? r.edit->path : "";
    options_.playText = r.levelText;
    options_.playWinter = r.winter;
    options_.playName = r.levelName;
    options_.character = r.character;
    options_.seed = r.seed;
    options_.width = r.width;
    options_.height = r.height;
    options_.sizeSet = true;
    return true;
}

}  // namespace app
