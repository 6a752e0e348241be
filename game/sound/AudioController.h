#pragma once
// Plays the game's sound effects and music by clip name, on the audio source of its own object.
//
// Every object that makes sound carries one (the main camera of each scene, and gameplay
// objects with a source of their own). All instances share one table of the 23 clips, loaded
// from the resources "Audio/<name>" by the first instance ever created and kept for the whole
// run. The instance on the object tagged "MainCamera" that was created last is the shared one,
// `_AudioController`, for code that has no source of its own.
//
// Effects are one-shots over whatever the source plays, so several effects and the music
// overlap on one source. GD.Sounds gates the effects, GD.Music the music.

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

class AudioController : public engine::Behaviour {
public:
    static constexpr int kClipCount = 23;
    static constexpr const char* kResourceFolder = "Audio/";
    static constexpr const char* kCameraTag = "MainCamera";
    static constexpr float kClickVolume = 0.8f;
    static constexpr int kClickPriority = 128;

    // The clip names, in loading order. The first letter of "Сrack" is the Cyrillic capital
    // letter Es (U+0421), as every caller and the resource name spell it.
    static const std::array<std::string, kClipCount> audioPaths;
    // Clip name to clip; names compare exactly. A resource that was missing at loading time
    // leaves an empty clip, which plays nothing.
    static std::map<std::string, std::shared_ptr<engine::AudioClip>> clips;
    // Set by the first instance, which loads the clips. Never reset.
    static bool startLoad;
    static engine::Ref<AudioController> _AudioController;

    engine::Ref<engine::AudioSource> audio1;

    void awake() override;

    // Fills `clips` from the resources "Audio/" + name, in the order of audioPaths.
    static void LoadMusicFromResource();
    // Plays a clip once over what the source plays, at `volum` and `priority` (which stay set on
    // the source). With GD.Sounds off nothing happens, not even the volume change. A name that
    // is not in the table is logged and plays nothing.
    void PlaySound(const std::string& soundName, float volum, int priority);
    // The same, heard from `at` rather than from this player's object: the shared player's
    // sound of something elsewhere (a bang, a cell breaking), so it comes from that side.
    void PlaySound(const std::string& soundName, float volum, int priority, const engine::Vec3& at);
    // Makes a clip the source's own, looping, at `volum`; plays it if GD.Music is on and stops
    // the source otherwise (the clip stays assigned for when music is switched on).
    void PlayMusic(const std::string& soundName, float volum);
    // After GD.Music has changed: plays the clip the source holds, or stops the source, at
    // once, and reports it as PlayMusic does, by the clip's name without its folder. Nothing
    // without a source.
    void ApplyMusicSwitch();
    // "Click" at volume 0.8, priority 128.
    void ClickSound();

private:
    // PlaySound, heard from `at` where given.
    void Play(const std::string& soundName, float volum, int priority, const std::optional<engine::Vec3>& at);
    // The source, or null with a log line naming what could not be done.
    engine::AudioSource* source(const char* what) const;
    // The clip of that name, or null with a log line.
    static const std::shared_ptr<engine::AudioClip>* findClip(const std::string& name);
    // Plays or stops `s` as GD.Music says, and emits the "music" event with `name` and `volume`.
    static void FollowMusicSwitch(engine::AudioSource& s, const std::string& name, float volume);
};
