#include "app/Headless.h"

#include <memory>
#include <optional>
#include <string>

#include "app/ReplayRun.h"
#include "app/Session.h"
#include "engine/platform/Application.h"

namespace app {
namespace {

// Every frame of the recording as long as it was in the recorded run, with the input it had.
// False when a stop signal came (the signal ends the process once the replay's folder is gone).
bool playRecording(Session& session, ReplayRun& replay) {
    replay.feed(session);
    size_t played = 0;
    for (const Recording::Frame& f : replay.recording().frames) {
        if (session.quit() || session.traceFailed() || ReplayRun::interrupted()) break;
        session.runFrame(f.length);
        ++played;
    }
    if (ReplayRun::interrupted()) return false;
    if (!session.traceFailed()) replay.ended(played);
    return true;
}

// The frames the options ask for on the virtual clock: --frames, --seconds, or until a second
// after the script's last event.
void playFrames(Session& session) {
    const long frames = session.requestedFrames().value_or(
        Session::framesIn(session.scriptEnd() + 1.0, session.options().fps));
    for (long f = 1; f <= frames && !session.quit() && !session.traceFailed(); ++f) {
        session.runFrame(session.frameTime());
    }
}

}  // namespace

int runHeadless(const Options& given, std::ostream& out, std::ostream& err) {
    // A replay runs as its recording began, in a data folder of its own.
    ReplayRun replay;
    const bool replaying = !given.replay.empty();
    if (replaying && !replay.open(given, err)) return 2;
    const Options& o = replaying ? replay.options() : given;
    Session session(o);
    auto fit = [&](Session::Fit& f) -> std::optional<std::string> {
        if (!session.requestedFrames() && session.scriptEnd() + 1.0 > kMaxRunSeconds) {
            return "grubdelve: the script " + o.script + " runs past 1000000000 seconds, longer than a run may last";
        }
        if (replaying) replay.fit(session, f);
        return std::nullopt;
    };
    if (auto problem = session.begin(&out, &err, fit)) {
        err << *problem << "\n";
        return 2;
    }
    if (!replaying) playFrames(session);
    else if (!playRecording(session, replay)) return 2;
    if (session.traceFailed()) {
        err << "grubdelve: cannot write the trace " << (o.trace == "-" ? "to standard output" : o.trace)
            << "; the run stopped\n";
        return 2;
    }
    // The run played what it was asked to, but a level it loaded could not be played: a
    // failure, told above.
    return session.levelProblemsTold() > 0 ? 1 : 0;
}

}  // namespace app
