// The recording reader against any text: it either reads a recording or names what is wrong,
// never both; what it reads keeps to the limits a replay relies on (frame lengths the engine
// steps, event times on their frame's clock), and written back and read again it is the same
// recording.

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "app/Options.h"
#include "app/Recording.h"
#include "engine/core/Engine.h"

namespace {

app::RecordingParse parse(const std::string& text) {
    std::istringstream in(text);
    return app::parseRecording(in, "fuzz.txt");
}

// Numbers are compared exactly, so a value that loses digits when written counts as a different
// event.
bool sameEvent(const app::ScriptEvent& a, const app::ScriptEvent& b) {
    return a.kind == b.kind && a.name == b.name && a.what == b.what && a.value == b.value && a.pointer == b.pointer &&
           a.x == b.x && a.y == b.y && a.hasPosition == b.hasPosition && a.time == b.time;
}

// Rebuilds the clock by adding the frame lengths in order, as the check in the fuzz entry does, so
// both reach the same doubles. The end is written only for a complete recording, so an incomplete
// one must read back as incomplete.
std::string written(const app::Recording& r) {
    std::ostringstream out;
    app::writeRecordingHeader(out, r);
    double clock = 0.0;
    for (const app::Recording::Frame& f : r.frames) {
        clock += f.length;
        app::writeRecordingFrame(out, f.length, clock, f.events);
    }
    if (r.complete) app::writeRecordingEnd(out, static_cast<long>(r.frames.size()), r.closed);
    return out.str();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    app::RecordingParse p = parse(std::string(reinterpret_cast<const char*>(data), size));
    // Aborts when both sides are equal: a recording together with an error, or neither of them.
    if (p.recording.has_value() == !p.error.empty()) std::abort();
    if (!p.recording) return 0;
    const app::Recording& r = *p.recording;
    double clock = 0.0;
    for (const app::Recording::Frame& f : r.frames) {
        // Written as a negated range so that NaN, which fails every comparison, aborts too.
        if (!(f.length >= 0.0 && f.length <= engine::Engine::kMaxRealFrame)) std::abort();
        clock += f.length;
        for (const app::ScriptEvent& ev : f.events) {
            // The clock already includes this frame's length: with frames of 0.5 and 0.25, events
            // of the second must be at exactly 0.75. A Quit event must not appear in a frame.
            if (ev.time != clock || ev.kind == app::ScriptEvent::Kind::Quit) std::abort();
        }
    }
    if ((r.save && r.save->size() > app::kMaxRecordedSaveBytes) || !app::screenSizeAllowed(r.width, r.height)) std::abort();

    app::RecordingParse back = parse(written(r));
    if (!back.recording) std::abort();
    const app::Recording& b = *back.recording;
    // Every field is compared with the first reading except cutLine, which must be 0 in the
    // rewritten text whatever the first reading had.
    if (b.level != r.level || b.character != r.character || b.seed != r.seed || b.width != r.width ||
        b.height != r.height || b.quality != r.quality || b.housePanels != r.housePanels || b.save != r.save ||
        b.preferences != r.preferences || b.complete != r.complete || b.closed != r.closed ||
        b.frames.size() != r.frames.size() || b.cutLine != 0) {
        std::abort();
    }
    for (size_t i = 0; i < r.frames.size(); ++i) {
        // The event counts are compared first, so the index below is valid in both lists; the
        // frame counts were matched above.
        if (b.frames[i].length != r.frames[i].length || b.frames[i].events.size() != r.frames[i].events.size()) std::abort();
        for (size_t k = 0; k < r.frames[i].events.size(); ++k) {
            if (!sameEvent(b.frames[i].events[k], r.frames[i].events[k])) std::abort();
        }
    }
    return 0;
}
