#pragma once
// The audio backend of the window game, on SDL2_mixer. Every sound gets a mixer channel of
// its own: a source's own clip (looping when the source loops: music) and each one-shot on
// top of it, so effects overlap each other and the music. Channels are handed out by
// VoicePool's rule when all are busy. A source's volume applies to all its channels at once,
// one-shots included (each keeps its own scale); a change of the loop flag takes effect at the
// next play().
//
// Clips are converted to the device's format once, on first use or ahead of it (prepare()),
// and kept while the clip lives. A sound whose clip is still being made (AudioClip's clips
// made on demand) or converted waits without holding up the game (update()).
//
// A sound that is stopped, or whose source goes away, fades out over 15 ms instead of
// breaking off with a click.
//
// The same clip started as a one-shot more than twice within 40 ms (all the gold of a level
// appearing at once) is heard twice: more copies would only make it louder.
//
// The mix is summed in 32-bit floating point and passes a Limiter on its way to the device, so
// stacked sounds never clip: loud moments are turned down smoothly to just under full scale.

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

class MixerAudioBackend : public AudioBackend {
public:
    static constexpr int kChannels = 24;

    // Opens the sound device (SDL_AUDIODRIVER chooses the driver). Null, with the reason in
    // *error, when there is none.
    static std::unique_ptr<MixerAudioBackend> open(std::string* error, int channels = kChannels);
    ~MixerAudioBackend() override;

    void playOneShot(const AudioSource& source, const std::shared_ptr<AudioClip>& clip, float volume,
                     int priority, const std::optional<Vec3>& at) override;
    void play(const AudioSource& source) override;
    void stop(const AudioSource& source) override;
    void changed(const AudioSource& source) override;
    void released(const AudioSource& source) override;

    // Converts `clip` to the device's format on a thread of its own, once it is made, so its
    // first play costs the game nothing.
    void prepare(const std::shared_ptr<AudioClip>& clip);
    // Starts the sounds whose clips were not ready when they were asked for (still being made
    // or converted): a source's own clip whenever its clip is ready, a one-shot only if that
    // is within a quarter of a second. Nothing waits for a clip. Call once a frame.
    void update();
    // Sounds waiting for their clips.
    size_t waiting() const;

    // What the channels play now (finished sounds, and stopped ones fading out over their last
    // 15 ms so they do not click, are not listed).
    struct Voice {
        int channel;
        const AudioSource* source;  // identity only
        std::string clip;
        bool own;  // the source's own clip, not a one-shot
        bool looping;
        int priority;
        float volume;
    };
    std::vector<Voice> voices() const;

private:
    struct Impl;
    explicit MixerAudioBackend(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
