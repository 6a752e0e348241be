/*
 * Opens the window, renderer and sound device, lends the last two to the engine and takes them
 * back on destruction. The window has to open first, since the renderer uses its context. Systems
 * given to drawWith must outlive this object, whose destructor still calls them. Sound is
 * optional: without it updateSound does nothing.
 */
#include "app/WindowDevices.h"

#include "app/Systems.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/MixerAudioBackend.h"
#include "engine/core/Log.h"
#include "engine/render/Font.h"
#include "engine/render/GlRenderBackend.h"

namespace app {

WindowDevices::WindowDevices() = default;

WindowDevices::~WindowDevices() {
    if (systems_) systems_->setRenderBackend(nullptr);
    // The engine was given a plain pointer, so it is unset before the device behind it is
    // destroyed.
    engine::setAudioBackend(nullptr);
    audio_.reset();
    gl_.reset();
    window_.reset();
}

std::optional<std::string> WindowDevices::openWindow(const engine::WindowOptions& options, engine::Window::Failure* failure) {
    engine::Window::Failure why = engine::Window::Failure::None;
    std::string reason;
    window_ = engine::Window::open(options, &why, &reason);
    // Written on success too, so no older value stays with the caller.
    if (failure) *failure = why;
    if (!window_) return reason;
    return std::nullopt;
}

std::optional<std::string> WindowDevices::openRenderer() {
    std::string reason;
    if (!(gl_ = engine::GlRenderBackend::create(&reason))) return reason;
    return std::nullopt;
}

void WindowDevices::openSound(const std::vector<std::shared_ptr<engine::AudioClip>>& clips, std::ostream& err) {
    std::string reason;
    audio_ = engine::MixerAudioBackend::open(&reason);
    if (!audio_) {
        err << "grubdelve: playing without sound: " << reason << "\n";
        return;
    }
    engine::setAudioBackend(audio_.get());
    for (const auto& clip : clips) audio_->prepare(clip);
}

void WindowDevices::drawWith(EngineSystems& systems) {
    systems_ = &systems;
    systems.setRenderBackend(gl_.get());
}

void WindowDevices::updateSound() {
    if (audio_) audio_->update();
}

bool tellFont(std::ostream& err) {
    const bool found = engine::Font::shared() != nullptr;
    for (const std::string& problem : engine::Font::sharedProblems()) err << "grubdelve: " << problem << "\n";
    // The font in use is named only after a problem; otherwise a successful start prints nothing.
    if (found && !engine::Font::sharedProblems().empty()) err << "grubdelve: using the font " << engine::Font::sharedPath() << "\n";
    if (!found) err << "grubdelve: no font could be opened, so the game would show no text\n";
    return found;
}

DebugEcho::~DebugEcho() {
    if (sink_) engine::Debug::removeSink(sink_);
}

void DebugEcho::start(std::ostream& out) {
    // A second start keeps the first stream; zero stands for no sink.
    if (sink_) return;
    // The stream is captured by reference and must outlive this object.
    sink_ = engine::Debug::addSink([&out](const std::string& line) { out << "grubdelve: " << line << "\n"; });
}

}  // namespace app
