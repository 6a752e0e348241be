#pragma once
// An audio backend that plays nothing and writes down every call, for tests and headless runs.

#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

struct AudioCall {
    enum class Kind { OneShot, Play, Stop, Changed, Released };
    Kind kind;
    const AudioSource* source;  // identity only: compare, never follow
    std::string object;         // the name of the source's object
    std::string clip;           // the clip played (the source's own clip for Play); "" if none
    float volume;
    int priority;
    bool loop;
    bool oneShot;
    std::optional<Vec3> at;  // where a one-shot was said to happen, if it was
};

class NullAudioBackend : public AudioBackend {
public:
    void playOneShot(const AudioSource& source, const std::shared_ptr<AudioClip>& clip,
                     float volume, int priority, const std::optional<Vec3>& at) override;
    void play(const AudioSource& source) override;
    void stop(const AudioSource& source) override;
    void changed(const AudioSource& source) override;
    void released(const AudioSource& source) override;

    const std::vector<AudioCall>& calls() const { return calls_; }
    // The calls of one kind, in order.
    std::vector<AudioCall> calls(AudioCall::Kind kind) const;
    void clear() { calls_.clear(); }

private:
    void record(AudioCall::Kind kind, const AudioSource& source, const AudioClip* clip,
                float volume, int priority, bool oneShot);
    // A call about the source's own clip, with the source's settings.
    void recordOwn(AudioCall::Kind kind, const AudioSource& source);
    std::vector<AudioCall> calls_;
};

}  // namespace engine
