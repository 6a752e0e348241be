#pragma once
// A replay's run, alike for the window and the headless driver (see ReplayRun).

#include <cstddef>
#include <memory>
#include <ostream>

#include "app/Options.h"
#include "app/Recording.h"
#include "app/Replay.h"
#include "app/Session.h"

namespace app {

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

}  // namespace app
