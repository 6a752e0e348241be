/*
 * Turns each backend call into an AudioCall appended to calls_, in the order the calls came,
 * without touching a sound device. The calls about a source's own clip go through recordOwn(),
 * which reads clip, volume and priority from the source; playOneShot() passes its own values to
 * record().
 */
#include "engine/audio/NullAudioBackend.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"

namespace engine {

void NullAudioBackend::record(AudioCall::Kind kind, const AudioSource& source,
                              const AudioClip* clip, float volume, int priority, bool oneShot) {
    // The names are copied as strings, so an entry stays readable after its source or clip is
    // gone. A one-shot too carries the source's loop flag.
    calls_.push_back({kind, &source, source.gameObject() ? source.gameObject()->name() : "",
                      clip ? clip->name() : "", volume, priority, source.loop(), oneShot});
}

void NullAudioBackend::playOneShot(const AudioSource& source,
                                   const std::shared_ptr<AudioClip>& clip, float volume,
                                   int priority, const std::optional<Vec3>& at) {
    record(AudioCall::Kind::OneShot, source, clip.get(), volume, priority, true);
    // record() takes no position, so it is filled in on the entry just appended; other kinds leave
    // it empty.
    calls_.back().at = at;
}

void NullAudioBackend::recordOwn(AudioCall::Kind kind, const AudioSource& source) {
    record(kind, source, source.clip().get(), source.volume(), source.priority(), false);
}

void NullAudioBackend::play(const AudioSource& source) { recordOwn(AudioCall::Kind::Play, source); }
void NullAudioBackend::stop(const AudioSource& source) { recordOwn(AudioCall::Kind::Stop, source); }
void NullAudioBackend::changed(const AudioSource& source) {
    recordOwn(AudioCall::Kind::Changed, source);
}
void NullAudioBackend::released(const AudioSource& source) {
    recordOwn(AudioCall::Kind::Released, source);
}

std::vector<AudioCall> NullAudioBackend::calls(AudioCall::Kind kind) const {
    std::vector<AudioCall> out;
    for (const auto& c : calls_) {
        if (c.kind == kind) out.push_back(c);
    }
    return out;
}

}  // namespace engine
