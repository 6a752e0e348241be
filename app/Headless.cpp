#include "app/Headless.h"

#include <fstream>
#include <memory>

#include "app/Replay.h"
#include "app/Session.h"
#include "app/Systems.h"
#include "engine/platform/Application.h"
#include "engine/render/Quality.h"

namespace app {

int runHeadless(const Options& given, std::ostream& out, std::ostream& err) {
    // A replay runs as its recording began, in a data folder of its own.
    ReplayStart replay;
    const bool replaying = !given.replay.empty();
    if (replaying && !replay.open(given, err)) return 2;
    const Options& o = replaying ? replay.options() : given;
    std::unique_ptr<ReplayFeeder> lines;  // these two outlive the session, whose engine uses them
    RecordedHouseAdverts house;
    Session session(o);
    if (!session.loadScript(err)) return 2;

    if (!session.openTrace(out, err)) return 2;

    session.prepare();
    warnAboutTheDataFolder(err);
    // Without --frames or --seconds the run lasts until a second after the script's last event.
    if (!session.requestedFrames() && session.scriptEnd() + 1.0 > kMaxRunSeconds) {
        err << "grubdelve: the script " << o.script << " runs past 1000000000 seconds, longer than a run may last\n";
        return 2;
    }
    const long frames = session.requestedFrames().value_or(Session::framesIn(session.scriptEnd() + 1.0, o.fps));
    if (replaying) engine::Quality::setLevel(replay.recording().quality);
    // A recorded window game's house panels come up again, as they did there.
    house.serve(session.scriptedAdverts());
    house.forReplay();
    session.build(o.width, o.height, replaying && replay.recording().housePanels ? &house : nullptr);
    session.proofs().setHousePanels(replaying && replay.recording().housePanels);
    session.startTrace();
    session.tellProblemsOn(err);
    if (auto problem = session.start(session.requestFromOptions())) {
        err << "grubdelve: " << *problem << "\n";
        return 2;
    }
    if (replaying) {
        // Every frame as long as it was in the recorded run, with the input it had.
        lines = std::make_unique<ReplayFeeder>(replay.recording(), session.scriptedAdverts());
        lines->setTap(session.proofTap());
        session.systems().addFirst(lines.get());
        for (const Recording::Frame& f : replay.recording().frames) {
            if (session.quit() || session.traceFailed() || ReplayStart::interrupted()) break;
            session.runFrame(f.length);
        }
        if (ReplayStart::interrupted()) return 2;  // and the signal ends the process, once the folder is gone
        // The window was closed after the last frame: the run was asked to quit.
        if (replay.recording().closed && !session.traceFailed()) engine::Application::quit();
    } else {
        for (long f = 1; f <= frames && !session.quit() && !session.traceFailed(); ++f) {
            session.runFrame(session.frameTime());
        }
    }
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
