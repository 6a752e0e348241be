#pragma once
// What makes audio sources heard. The window game plugs in a mixer; headless runs and tests
// plug in the NullAudioBackend, which only records. With no backend set, sources keep their
// state and nothing is heard.
//
// The backend is told everything a source does; it never changes the source.

#include <memory>
#include <optional>

#include "engine/core/Math.h"

namespace engine {

class AudioSource;
class AudioClip;

class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    // `source` plays `clip` once at `volume` and `priority`, over whatever it already plays;
    // heard from `at` where given (a shared source's sound of something elsewhere), else from
    // the source's object.
    virtual void playOneShot(const AudioSource& source, const std::shared_ptr<AudioClip>& clip,
                             float volume, int priority, const std::optional<Vec3>& at) = 0;
    // `source` starts its own clip from the beginning, with its volume, priority and loop flag.
    virtual void play(const AudioSource& source) = 0;
    // `source` stops its own clip; one-shots run on.
    virtual void stop(const AudioSource& source) = 0;
    // The volume, priority or loop flag of `source` changed; what it plays follows.
    virtual void changed(const AudioSource& source) = 0;
    // `source` is switched off or destroyed: everything it plays stops, one-shots included.
    virtual void released(const AudioSource& source) = 0;
};

// The backend in use (null: none).
AudioBackend* audioBackend();
void setAudioBackend(AudioBackend* backend);

}  // namespace engine
