#pragma once
// Plays an input script into the engine: each event goes in at the input phase of the frame
// its time falls in (real seconds since the start). The headless driver and the window game
// (for --script) use the same feeder, so a script means the same in both.

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "app/Script.h"
#include "engine/core/Engine.h"
#include "engine/platform/Adverts.h"

namespace app {

class ScriptFeeder : public engine::EngineSystem {
public:
    // Advert lines go to `ads`, the run's scripted advertising service.
    ScriptFeeder(std::vector<ScriptEvent> events, engine::ScriptedAdvertService& ads)
        : events_(std::move(events)), ads_(ads) {}
    void inputPhase() override;
    // The script's "quit" line has been reached.
    bool quit() const { return quit_; }
    // Hears every line as it goes in (the recording of a test play).
    void setTap(std::function<void(const ScriptEvent&)> tap) { tap_ = std::move(tap); }

private:
    std::vector<ScriptEvent> events_;
    engine::ScriptedAdvertService& ads_;
    size_t next_ = 0;
    bool quit_ = false;
    std::function<void(const ScriptEvent&)> tap_;
};

// The longest script a run reads, far beyond any played or generated one; a longer file (or
// an endless one, such as a device) is refused once this much has been read.
inline constexpr size_t kMaxScriptBytes = 16u << 20;

// Feeds one script event (not "quit") into the engine; advert lines go to `ads`.
void applyScriptEvent(const ScriptEvent& ev, engine::ScriptedAdvertService& ads);

// Reads the script file named by `file` (nothing to read when empty). On a problem (a file
// that cannot be read, a folder, a file longer than kMaxScriptBytes, a bad line) writes the
// message to `err` and returns false.
bool loadScript(const std::string& file, std::vector<ScriptEvent>& events, std::ostream& err);

}  // namespace app
