#pragma once
// A component that plays sound from its object: its own clip (play, stop, optionally looping,
// as music is played) and any number of one-shots on top of it (playOneShot), which neither
// replace its clip nor stop what it plays.
//
// Volume runs from 0 to 1 and scales everything the source plays. Priority runs from 0 (most
// important) to 256 (least), 128 by default: when the mixer runs out of voices, the least
// important sound gives way first. Values outside the ranges are clamped.
//
// A source only sounds while it is enabled on an active object; switching it off or destroying
// it stops everything it plays.

#include <memory>
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class AudioClip;

class AudioSource : public Component {
public:
    static constexpr int kHighestPriority = 0;
    static constexpr int kLowestPriority = 256;
    static constexpr int kDefaultPriority = 128;

    float volume() const { return volume_; }
    void setVolume(float volume);
    int priority() const { return priority_; }
    void setPriority(int priority);
    bool loop() const { return loop_; }
    void setLoop(bool loop);

    const std::shared_ptr<AudioClip>& clip() const { return clip_; }
    // Assigning another clip stops the one that is playing.
    void setClip(std::shared_ptr<AudioClip> clip);

    // Plays `clip` once at volume() * volumeScale, over whatever the source plays.
    void playOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale = 1.f);
    // The same, heard from `at` rather than from this source's object: a sound of something
    // elsewhere that a shared source plays (see AudioListener.h).
    void playOneShotAt(const std::shared_ptr<AudioClip>& clip, const Vec3& at, float volumeScale = 1.f);
    // Starts the source's own clip from the beginning (again, if it was playing).
    void play();
    void stop();
    // The own clip is playing: play() was called, stop() was not, and the clip loops or has
    // not yet run its length in real time.
    bool isPlaying() const;

protected:
    void onDisable() override;

private:
    bool canSound(const char* what) const;
    void oneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale, const std::optional<Vec3>& at);
    void notifyChanged();

    float volume_ = 1.f;
    int priority_ = kDefaultPriority;
    bool loop_ = false;
    std::shared_ptr<AudioClip> clip_;
    bool playing_ = false;
    double startedAt_ = 0.0;  // real time of the last play()
};

}  // namespace engine
