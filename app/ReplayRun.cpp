/*
 * Gives a session the recorded quality, house panels and input lines of a replay, and passes on
 * the recorded window close at its end.
 */
#include "app/ReplayRun.h"

#include "app/Systems.h"
#include "engine/platform/Application.h"
#include "engine/render/Quality.h"

namespace app {

void ReplayRun::fit(Session& session, Session::Fit& fit) {
    engine::Quality::setLevel(recording().quality);
    // A recorded window game's house panels come up again, as they did there.
    house_.serve(session.scriptedAdverts());
    house_.forReplay();
    if (recording().housePanels) fit.adverts = &house_;
    session.proofs().setHousePanels(recording().housePanels);
}

void ReplayRun::feed(Session& session) {
    // The session gets only a bare pointer to the feeder, so this object must outlive the
    // session's frames.
    feeder_ = std::make_unique<ReplayFeeder>(recording(), session.scriptedAdverts());
    feeder_->setTap(session.proofTap());
    session.systems().addFirst(feeder_.get());
}

void ReplayRun::ended(size_t played) const {
    if (played == recording().frames.size() && recording().closed) engine::Application::quit();
}

}  // namespace app
