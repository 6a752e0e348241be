#include "engine/audio/MixerAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <future>
#include <unordered_map>
#include <utility>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/Limiter.h"
#include "engine/audio/VoicePool.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

constexpr int kRate = 44100;
constexpr int kBufferFrames = 1024;

// A clip in the device's format. The mixer chunk points into `bytes`.
struct Converted {
    std::weak_ptr<AudioClip> clip;
    std::vector<Uint8> bytes;
    Mix_Chunk* chunk = nullptr;
};

struct Channel {
    const AudioSource* source = nullptr;
    std::string clip;
    const AudioClip* clipPtr = nullptr;
    bool own = false;
    bool looping = false;
    int priority = AudioSource::kDefaultPriority;
    float scale = 1.f;   // one-shots: the share of the source's volume
    float volume = 1.f;  // what the channel is set to, 0..1
    uint64_t started = 0;
    Uint64 startedAt = 0;  // SDL ticks
    bool fading = false;   // stopped: fading out, no longer the source's
};

// A sound that is stopped fades out over this long rather than breaking off with a click.
constexpr int kFadeOutMs = 15;

// The ramp down of one channel, run by a mixer effect on the sound thread, frame by frame
// (SDL_mixer's own fades step once a device buffer, which clicks as much as a cut).
struct Fade {
    std::atomic<int> left{0};  // frames still to go
    int total = 1;
    int channels = 2;
};

void fadeEffect(int, void* stream, int len, void* arg) {
    auto* f = static_cast<Fade*>(arg);
    auto* s = static_cast<float*>(stream);
    const int frames = len / static_cast<int>(sizeof(float)) / f->channels;
    int left = f->left.load(std::memory_order_relaxed);
    for (int i = 0; i < frames; ++i) {
        const float g = left > 0 ? static_cast<float>(left) / static_cast<float>(f->total) : 0.f;
        if (left > 0) --left;
        for (int c = 0; c < f->channels; ++c) s[i * f->channels + c] *= g;
    }
    f->left.store(left, std::memory_order_relaxed);
}

// One clip started again and again at the same moment (every gold piece of a level appearing
// at its start) adds nothing but loudness after a couple of times: more one-shots of one clip
// than this, started within the window, are not played.
constexpr int kSameMoment = 2;
constexpr Uint64 kSameMomentMs = 40;

// A sound asked for while its clip was still being made; it starts once the clip is ready.
struct Pending {
    const AudioSource* source;
    std::shared_ptr<AudioClip> clip;
    bool own;
    bool loop;
    int priority;
    float scale;
    Uint64 asked;  // SDL ticks
    std::optional<Vec3> at;
};

// A one-shot whose clip comes later than this is dropped: heard so late it would be wrong.
constexpr Uint64 kLatestOneShotMs = 250;

// A clip's samples in the device's format; empty when they cannot be converted.
std::vector<Uint8> toDevice(const AudioClip& clip, Uint16 format, int channels, int rate) {
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, 1, clip.sampleRate(), format, static_cast<Uint8>(channels), rate) < 0) {
        Debug::log(std::string("audio: cannot convert ") + clip.name() + ": " + SDL_GetError());
        return {};
    }
    const int len = static_cast<int>(clip.samples().size() * sizeof(int16_t));
    std::vector<Uint8> bytes(static_cast<size_t>(len) * static_cast<size_t>(std::max(1, cvt.len_mult)));
    std::memcpy(bytes.data(), clip.samples().data(), static_cast<size_t>(len));
    cvt.len = len;
    cvt.buf = bytes.data();
    if (cvt.needed && SDL_ConvertAudio(&cvt) < 0) return {};
    bytes.resize(static_cast<size_t>(cvt.needed ? cvt.len_cvt : len));
    // The conversion needed room for its widest step (len_mult times the clip); the sound
    // kept for playing is only what came out.
    bytes.shrink_to_fit();
    return bytes;
}

struct Conversion {
    std::weak_ptr<AudioClip> clip;
    std::future<std::vector<Uint8>> bytes;
};

}  // namespace

struct MixerAudioBackend::Impl {
    std::vector<Channel> channels;
    std::vector<Pending> pending;
    std::unordered_map<const AudioClip*, Conversion> converting;
    std::vector<std::unique_ptr<Fade>> fades;  // one a channel
    std::unordered_map<const AudioClip*, Converted> clips;
    uint64_t next = 1;
    int deviceRate = kRate;
    Uint16 deviceFormat = AUDIO_S16SYS;
    int deviceChannels = 2;
    // On the sound thread only, once the mixer is open.
    std::unique_ptr<Limiter> limiter;

    ~Impl() {
        converting.clear();  // waits for conversions under way
        Mix_SetPostMix(nullptr, nullptr);
        Mix_HaltChannel(-1);
        for (auto& [ptr, c] : clips) Mix_FreeChunk(c.chunk);
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    bool busy(int ch) const { return Mix_Playing(ch) != 0; }

    // Makes `bytes` (the clip in the device's format) the clip's chunk.
    Mix_Chunk* install(const std::shared_ptr<AudioClip>& clip, std::vector<Uint8> bytes) {
        auto it = clips.find(clip.get());
        if (it != clips.end()) {  // an old clip at the same address: forget it
            forget(it->first);
            clips.erase(it);
        }
        if (bytes.empty()) return nullptr;
        Converted c;
        c.clip = clip;
        c.bytes = std::move(bytes);
        c.chunk = Mix_QuickLoad_RAW(c.bytes.data(), static_cast<Uint32>(c.bytes.size()));
        if (!c.chunk) return nullptr;
        return (clips[clip.get()] = std::move(c)).chunk;
    }

    Mix_Chunk* converted(const std::shared_ptr<AudioClip>& clip) const {
        auto it = clips.find(clip.get());
        return it != clips.end() && it->second.clip.lock() == clip ? it->second.chunk : nullptr;
    }

    Mix_Chunk* chunkFor(const std::shared_ptr<AudioClip>& clip) {
        if (!clip || clip->samples().empty()) return nullptr;
        if (Mix_Chunk* chunk = converted(clip)) return chunk;
        return install(clip, toDevice(*clip, deviceFormat, deviceChannels, deviceRate));
    }

    // Whether `clip` can start now: not while it is still being made, nor while its conversion
    // runs aside (see prepare()); otherwise it is converted when it starts, if need be.
    bool playable(const std::shared_ptr<AudioClip>& clip) const {
        if (!clip) return true;
        if (!clip->ready()) return false;
        return converted(clip) || !converting.count(clip.get());
    }

    void prepare(const std::shared_ptr<AudioClip>& clip) {
        if (!clip || converted(clip) || converting.count(clip.get())) return;
        const Uint16 format = deviceFormat;
        const int channelCount = deviceChannels, rate = deviceRate;
        // The task waits for the clip to be made, on its own thread.
        converting.emplace(clip.get(), Conversion{clip, std::async(std::launch::async, [clip, format, channelCount, rate] {
                                                      return toDevice(*clip, format, channelCount, rate);
                                                  })});
    }

    // Takes in the conversions that are done.
    void finishConversions() {
        for (auto it = converting.begin(); it != converting.end();) {
            if (it->second.bytes.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
                ++it;
                continue;
            }
            std::vector<Uint8> bytes = it->second.bytes.get();
            if (auto clip = it->second.clip.lock()) install(clip, std::move(bytes));
            it = converting.erase(it);
        }
    }

    // Stops whatever plays a clip that is about to go.
    void forget(const AudioClip* clip) {
        for (size_t i = 0; i < channels.size(); ++i) {
            if (channels[i].clipPtr == clip) Mix_HaltChannel(static_cast<int>(i));
        }
        Mix_FreeChunk(clips[clip].chunk);
    }

    // Clips that nothing holds any more and nothing plays.
    void collect() {
        for (auto it = clips.begin(); it != clips.end();) {
            bool playing = false;
            for (size_t i = 0; i < channels.size(); ++i) {
                playing = playing || (channels[i].clipPtr == it->first && busy(static_cast<int>(i)));
            }
            if (it->second.clip.expired() && !playing) {
                Mix_FreeChunk(it->second.chunk);
                it = clips.erase(it);
            } else {
                ++it;
            }
        }
    }

    int start(const AudioSource& source, const std::shared_ptr<AudioClip>& clip, bool own, bool loop,
              int priority, float scale, const std::optional<Vec3>& at = std::nullopt) {
        if (!playable(clip)) {
            pending.push_back({&source, clip, own, loop, priority, scale, SDL_GetTicks64(), at});
            return -1;
        }
        collect();
        if (!own && startedJustNow(clip.get()) >= kSameMoment) return -1;
        Mix_Chunk* chunk = chunkFor(clip);
        if (!chunk) return -1;
        std::vector<VoiceState> states(channels.size());
        for (size_t i = 0; i < channels.size(); ++i) {
            // A sound fading out gives way before anything else.
            states[i] = channels[i].fading
                            ? VoiceState{busy(static_cast<int>(i)), AudioSource::kLowestPriority + 1, 0, false}
                            : VoiceState{busy(static_cast<int>(i)), channels[i].priority, channels[i].started, channels[i].own};
        }
        const int ch = chooseVoice(states, priority);
        if (ch < 0) return -1;
        Mix_HaltChannel(ch);
        Channel& c = channels[static_cast<size_t>(ch)];
        c = Channel{&source, clip->name(), clip.get(), own, loop, priority, scale,
                    std::clamp(source.volume() * scale, 0.f, 1.f), next++, SDL_GetTicks64()};
        Mix_Volume(ch, static_cast<int>(c.volume * MIX_MAX_VOLUME + 0.5f));
        pan(ch, at ? *at : source.gameObject() ? source.gameObject()->position() : Vec3(0.f));
        if (Mix_PlayChannel(ch, chunk, loop ? -1 : 0) < 0) {
            Debug::log(std::string("audio: cannot play ") + clip->name() + ": " + Mix_GetError());
            return -1;
        }
        return ch;
    }

    // Sets the channel's left and right by where the sound happens (`from`, when it starts)
    // as seen from the listener.
    void pan(int ch, const Vec3& from) {
        if (deviceChannels < 2) return;
        StereoGains g;
        if (const AudioListener* listener = AudioListener::current()) {
            g = AudioListener::gainsFor(from.x - listener->gameObject()->position().x, listener->width);
        }
        auto byte = [](float v) { return static_cast<Uint8>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); };
        Mix_SetPanning(ch, byte(g.left), byte(g.right));
    }

    // Fades a channel out and lets go of its source; it stops once silent.
    void fadeOut(int ch, Channel& c) {
        c.fading = true;
        c.source = nullptr;
        Fade& f = *fades[static_cast<size_t>(ch)];
        if (deviceFormat != AUDIO_F32SYS) {
            Mix_HaltChannel(ch);
            return;
        }
        f.channels = std::max(1, deviceChannels);
        f.total = std::max(1, deviceRate * kFadeOutMs / 1000);
        f.left.store(f.total);
        Mix_RegisterEffect(ch, fadeEffect, nullptr, &f);
        Mix_ExpireChannel(ch, kFadeOutMs + 2 * 1000 * kBufferFrames / std::max(1, deviceRate));
    }

    // How many one-shots of `clip` started within the last kSameMomentMs and still play.
    int startedJustNow(const AudioClip* clip) const {
        const Uint64 now = SDL_GetTicks64();
        int count = 0;
        for (size_t i = 0; i < channels.size(); ++i) {
            const Channel& c = channels[i];
            if (c.clipPtr == clip && !c.own && !c.fading && busy(static_cast<int>(i)) && now - c.startedAt < kSameMomentMs) ++count;
        }
        return count;
    }

    // Forgets the waiting sounds of `source` (only its own clip when `ownOnly`).
    void dropPending(const AudioSource& source, bool ownOnly) {
        std::erase_if(pending, [&](const Pending& p) { return p.source == &source && (p.own || !ownOnly); });
    }

    template <class F>
    void forSource(const AudioSource& source, F&& f) {
        for (size_t i = 0; i < channels.size(); ++i) {
            if (channels[i].source == &source && busy(static_cast<int>(i))) f(static_cast<int>(i), channels[i]);
        }
    }
};

std::unique_ptr<MixerAudioBackend> MixerAudioBackend::open(std::string* error, int channels) {
    std::string dummy;
    if (!error) error = &dummy;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        *error = std::string("no sound device (") + SDL_GetError() + ")";
        return nullptr;
    }
    // The channels are summed in floating point, which does not saturate, so the limiter
    // sees the true sum however many sounds play, and turns it down before it reaches the
    // device.
    if (Mix_OpenAudio(kRate, AUDIO_F32SYS, 2, kBufferFrames) != 0) {
        *error = std::string("no sound device (") + Mix_GetError() + ")";
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    auto impl = std::make_unique<Impl>();
    int count = Mix_AllocateChannels(std::max(1, channels));
    impl->channels.resize(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) impl->fades.push_back(std::make_unique<Fade>());
    Mix_QuerySpec(&impl->deviceRate, &impl->deviceFormat, &impl->deviceChannels);
    // SDL picks its sample converters the first time a conversion is built, and that choice is
    // not safe against threads: make it here, before clips are converted on other threads
    // (two of them racing through it can find no converter and lose a clip).
    SDL_AudioCVT warm;
    SDL_BuildAudioCVT(&warm, AUDIO_S16SYS, 1, impl->deviceRate, impl->deviceFormat,
                      static_cast<Uint8>(impl->deviceChannels), impl->deviceRate);
    if (impl->deviceFormat == AUDIO_F32SYS) {
        impl->limiter = std::make_unique<Limiter>(impl->deviceRate, impl->deviceChannels);
        Mix_SetPostMix(
            [](void* limiter, Uint8* stream, int len) {
                auto* l = static_cast<Limiter*>(limiter);
                const size_t frameBytes = sizeof(float) * static_cast<size_t>(std::max(1, l->channels()));
                l->process(reinterpret_cast<float*>(stream), static_cast<size_t>(len) / frameBytes);
            },
            impl->limiter.get());
    } else {
        Debug::log("audio: the mixer runs without its limiter (no floating-point mixing)");
    }
    return std::unique_ptr<MixerAudioBackend>(new MixerAudioBackend(std::move(impl)));
}

MixerAudioBackend::MixerAudioBackend(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
MixerAudioBackend::~MixerAudioBackend() = default;

void MixerAudioBackend::playOneShot(const AudioSource& source, const std::shared_ptr<AudioClip>& clip,
                                    float volume, int priority, const std::optional<Vec3>& at) {
    const float scale = source.volume() > 0.f ? volume / source.volume() : 0.f;
    impl_->start(source, clip, false, false, priority, scale, at);
}

void MixerAudioBackend::play(const AudioSource& source) {
    stop(source);
    impl_->start(source, source.clip(), true, source.loop(), source.priority(), 1.f);
}

void MixerAudioBackend::update() {
    impl_->finishConversions();
    if (impl_->pending.empty()) return;
    const Uint64 now = SDL_GetTicks64();
    std::vector<Pending> waiting;
    for (Pending& p : std::exchange(impl_->pending, {})) {
        if (!impl_->playable(p.clip)) {
            waiting.push_back(std::move(p));
        } else if (p.own || now - p.asked <= kLatestOneShotMs) {
            impl_->start(*p.source, p.clip, p.own, p.loop, p.own ? p.source->priority() : p.priority, p.scale, p.at);
        }
    }
    for (Pending& p : waiting) impl_->pending.push_back(std::move(p));
}

size_t MixerAudioBackend::waiting() const { return impl_->pending.size(); }

void MixerAudioBackend::prepare(const std::shared_ptr<AudioClip>& clip) { impl_->prepare(clip); }

void MixerAudioBackend::stop(const AudioSource& source) {
    impl_->dropPending(source, true);
    impl_->forSource(source, [this](int ch, Channel& c) {
        if (c.own) impl_->fadeOut(ch, c);
    });
}

void MixerAudioBackend::changed(const AudioSource& source) {
    impl_->forSource(source, [&](int ch, Channel& c) {
        c.volume = std::clamp(source.volume() * c.scale, 0.f, 1.f);
        Mix_Volume(ch, static_cast<int>(c.volume * MIX_MAX_VOLUME + 0.5f));
        if (c.own) c.priority = source.priority();
    });
}

void MixerAudioBackend::released(const AudioSource& source) {
    impl_->dropPending(source, false);
    impl_->forSource(source, [this](int ch, Channel& c) { impl_->fadeOut(ch, c); });
}

std::vector<MixerAudioBackend::Voice> MixerAudioBackend::voices() const {
    std::vector<Voice> out;
    for (size_t i = 0; i < impl_->channels.size(); ++i) {
        const Channel& c = impl_->channels[i];
        if (!impl_->busy(static_cast<int>(i)) || c.fading) continue;
        out.push_back({static_cast<int>(i), c.source, c.clip, c.own, c.looping, c.priority, c.volume});
    }
    return out;
}

}  // namespace engine
