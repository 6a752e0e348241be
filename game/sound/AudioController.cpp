/*
 * Looks sounds up in one table shared by all instances and plays them on the source of the
 * instance's own object. Creation fills the table once and fetches the source; effects and music
 * then both go through the same source and clip lookups, which log a failure and return null.
 * Starting music and switching it on or off end in one common step, so both report the same event.
 */
#include "game/sound/AudioController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/Trace.h"
#include "game/save/GD.h"

// The hex escape in the last but two entry ends at "r", which is no hex digit, so the literal
// holds the letter's two UTF-8 bytes followed by "rack".
const std::array<std::string, AudioController::kClipCount> AudioController::audioPaths = {
    "Bit",    "Bomb",   "Bomb2",  "Bricks1", "Bricks2",    "Click",     "Cok",    "Defeat",
    "Doors",  "Enemy1", "Enemy2", "Fitil",   "Flame",      "LevelMusic", "MenuMusic", "Ships",
    "Vzmax1", "Vzmax2", "Vzmax3", "Win",
    "\xD0\xA1rack",  // "Сrack", Cyrillic Es first
    "Gold2",  "Gold3"};

std::map<std::string, std::shared_ptr<engine::AudioClip>> AudioController::clips;
bool AudioController::startLoad = false;
engine::Ref<AudioController> AudioController::_AudioController;

void AudioController::awake() {
    // A later camera's instance replaces the earlier one, so after a scene change the shared
    // player is the new scene's.
    if (gameObject()->tag() == kCameraTag) _AudioController = this;
    if (!startLoad) {
        // Set before loading, and left set even if clips are missing, so a missing resource is not
        // looked up again by later instances.
        startLoad = true;
        LoadMusicFromResource();
    }
    audio1 = gameObject()->getComponent<engine::AudioSource>();
}

void AudioController::LoadMusicFromResource() {
    for (const auto& name : audioPaths) {
        // A missing resource still gets its entry, with a null clip; this keeps it distinct from
        // an unknown name.
        clips.emplace(name, engine::Registry::get<engine::AudioClip>(kResourceFolder + name));
    }
}

engine::AudioSource* AudioController::source(const char* what) const {
    engine::AudioSource* s = audio1.get();
    if (!s) {
        engine::Debug::log(std::string("AudioController: no audio source to ") + what + " on " +
                           gameObject()->name());
    }
    return s;
}

const std::shared_ptr<engine::AudioClip>* AudioController::findClip(const std::string& name) {
    auto it = clips.find(name);
    if (it == clips.end()) {
        engine::Debug::log("AudioController: no clip named \"" + name + "\"");
        return nullptr;
    }
    return &it->second;
}

void AudioController::PlaySound(const std::string& soundName, float volum, int priority) {
    Play(soundName, volum, priority, std::nullopt);
}

void AudioController::PlaySound(const std::string& soundName, float volum, int priority, const engine::Vec3& at) {
    Play(soundName, volum, priority, at);
}

void AudioController::Play(const std::string& soundName, float volum, int priority, const std::optional<engine::Vec3>& at) {
    if (!GD::Sounds) return;
    engine::AudioSource* s = source("play a sound");
    if (!s) return;
    s->setVolume(volum);
    s->setPriority(priority);
    const auto* clip = findClip(soundName);
    // Two failures end here: an unknown name gives a null pointer, a resource missing at load
    // gives a pointer to an empty clip. Neither emits the trace event.
    if (!clip || !*clip) return;
    if (at) {
        s->playOneShotAt(*clip, *at);
    } else {
        s->playOneShot(*clip);
    }
    engine::Trace::emit("sound", {{"name", soundName},
                                  {"volume", volum},
                                  {"priority", priority},
                                  {"object", gameObject()->name()}});
}

void AudioController::PlayMusic(const std::string& soundName, float volum) {
    engine::AudioSource* s = source("play music");
    if (!s) return;
    s->setVolume(volum);
    s->setLoop(true);
    const auto* clip = findClip(soundName);
    if (!clip) return;
    s->setClip(*clip);
    FollowMusicSwitch(*s, soundName, volum);
}

void AudioController::ApplyMusicSwitch() {
    engine::AudioSource* s = audio1.get();
    if (!s) return;
    std::string name = s->clip() ? s->clip()->name() : "";
    const std::string folder = kResourceFolder;
    // The clip's name carries the resource folder, while callers use the bare name:
    // "Audio/MenuMusic" becomes "MenuMusic", so both routes trace the same name. A name without
    // the prefix stays whole.
    if (name.rfind(folder, 0) == 0) name.erase(0, folder.size());
    FollowMusicSwitch(*s, name, s->volume());
}

void AudioController::FollowMusicSwitch(engine::AudioSource& s, const std::string& name, float volume) {
    if (GD::Music) {
        s.play();
    } else {
        s.stop();
    }
    // Emitted in both cases, so a trace also shows music that was asked for while switched off.
    engine::Trace::emit("music", {{"name", name}, {"volume", volume}, {"playing", GD::Music}});
}

void AudioController::ClickSound() { PlaySound("Click", kClickVolume, kClickPriority); }
