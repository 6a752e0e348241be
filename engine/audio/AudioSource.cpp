/*
 * Holds what a source is playing and reports each change to the audio backend, if one is set. The
 * source never hears back from the backend: whether its clip is still running is worked out from
 * the start time and the clip's length. Starting a sound needs an active, enabled source, while
 * settings can change at any time.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

// Without an engine the clock stands at 0, so a started clip of any length reads as playing until
// it is stopped.
double now() { return Engine::exists() ? Engine::get().realtime() : 0.0; }

}  // namespace

void AudioSource::setVolume(float volume) {
    volume_ = std::clamp(volume, 0.f, 1.f);
    notifyChanged();
}

void AudioSource::setPriority(int priority) {
    priority_ = std::clamp(priority, kHighestPriority, kLowestPriority);
    notifyChanged();
}

void AudioSource::setLoop(bool loop) {
    loop_ = loop;
    notifyChanged();
}

void AudioSource::setClip(std::shared_ptr<AudioClip> clip) {
    if (clip == clip_) return;
    // Before the swap, so the backend is told to stop while the source still holds the old clip.
    if (isPlaying()) stop();
    clip_ = std::move(clip);
}

bool AudioSource::canSound(const char* what) const {
    if (isActiveAndEnabled()) return true;
    Debug::log(std::string("AudioSource: cannot ") + what + " on the inactive object " +
               (gameObject() ? gameObject()->name() : std::string("(none)")));
    return false;
}

void AudioSource::playOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale) { oneShot(clip, volumeScale, std::nullopt); }

void AudioSource::playOneShotAt(const std::shared_ptr<AudioClip>& clip, const Vec3& at, float volumeScale) {
    oneShot(clip, volumeScale, at);
}

void AudioSource::oneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale, const std::optional<Vec3>& at) {
    if (!clip || !canSound("play a one-shot")) return;
    // The product is clamped too: volume 0.5 with scale 3 gives 1, not 1.5.
    float volume = std::clamp(volume_ * volumeScale, 0.f, 1.f);
    if (auto* b = audioBackend()) b->playOneShot(*this, clip, volume, priority_, at);
}

void AudioSource::play() {
    if (!canSound("play")) return;
    playing_ = clip_ != nullptr;
    startedAt_ = now();
    if (!playing_) return;
    if (auto* b = audioBackend()) b->play(*this);
}

void AudioSource::stop() {
    bool was = playing_;
    playing_ = false;
    if (!was) return;
    if (auto* b = audioBackend()) b->stop(*this);
}

bool AudioSource::isPlaying() const {
    if (!playing_ || !clip_) return false;
    // playing_ stays true when a clip runs out; the clock decides. A 2 second clip started at 10
    // reads false from 12 on.
    return loop_ || now() - startedAt_ < clip_->lengthSeconds();
}

void AudioSource::notifyChanged() {
    if (auto* b = audioBackend()) b->changed(*this);
}

// Destruction switches the component off first, so this also covers a destroyed source.
void AudioSource::onDisable() {
    // Cleared without stop(), since released() ends the clip and the one-shots together. Switching
    // the source on again does not resume the clip.
    playing_ = false;
    if (auto* b = audioBackend()) b->released(*this);
}

}  // namespace engine
