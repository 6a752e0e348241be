/*
 * Takes a player's game from its start items to a finished recording file. fit() settles the
 * header and makes the recorder, start() opens the file and puts the recorder into the session's
 * frames, and finish() ends the recorder and then the file. The existence of recorder_ marks a
 * game being recorded: without it, the later calls have nothing to do and the game goes on.
 */
#include "app/GameRecording.h"

#include <filesystem>

#include "app/Systems.h"
#include "engine/platform/FileOut.h"
#include "engine/platform/Paths.h"

namespace app {

namespace fs = std::filesystem;

// Defined here, where engine::FileOut is a complete type: the header only declares it, and the
// unique_ptr member needs its destructor.
GameRecording::GameRecording() = default;
GameRecording::~GameRecording() = default;

std::optional<std::string> GameRecording::fit(Session& session, int width, int height, int quality, std::ostream& err) {
    options_ = session.options();
    house_.serve(session.scriptedAdverts());
    std::string why;
    header_ = recordingHeader(options_, width, height, quality, why);
    if (!header_ && !options_.record.empty()) return "grubdelve: " + why;
    if (!header_) err << "grubdelve: " << why << "; this game is not recorded\n";
    if (header_) {
        recorder_ = std::make_unique<Recorder>(session.scriptedAdverts(), house_);
        // A test play in the workshop is recorded as its proof from what the player fed.
        recorder_->setTap(session.proofTap());
    }
    session.proofs().setHousePanels(recorded());
    return std::nullopt;
}

bool GameRecording::start(Session& session, std::ostream& err) {
    if (!recorder_) return true;
    std::string path = options_.record, why;
    // Close-on-exec, so the desktop's opener of a web address never holds it.
    file_ = options_.record.empty() ? createRecording(engine::Paths::dataDir(), options_.level, path, why)
                                    : engine::FileOut::open(path, engine::FileOut::Mode::Replace, &why);
    if (!file_ && !options_.record.empty()) {
        err << "grubdelve: cannot write the recording " << path << " (" << why << ")\n";
        return false;
    }
    if (!file_) err << "grubdelve: cannot write the recording " << path << " (" << why << "); playing unrecorded\n";
    // Only the recordings folder is thinned out; the neighbours of a file named with --record are
    // left alone.
    if (file_ && options_.record.empty()) pruneRecordings(fs::path(path).parent_path().string(), kKeptRecordings, path);
    recorder_->tellProblemsOn(err, path, file_.get());
    // header_ is set whenever recorder_ is. Without a file the recorder still joins the frames, on
    // a null stream.
    recorder_->start(file_ ? &file_->stream() : nullptr, *header_);
    session.systems().addFirst(recorder_.get());
    return true;
}

void GameRecording::watchDevices() {
    if (recorder_) recorder_->watchDevices();
}

void GameRecording::stopWatching() {
    if (recorder_) recorder_->stopWatching();
}

void GameRecording::frame(double length, double clockAfter) {
    if (recorder_) recorder_->frame(length, clockAfter);
}

void GameRecording::finish(long frames, bool closed) {
    if (!recorder_) return;
    recorder_->finish(frames, closed);
    // Closed only after the recorder's finish, because start() gave the recorder plain pointers to
    // this file and its stream.
    file_.reset();
}

}  // namespace app
