/*
 * Holds one global, non-owning backend pointer, null until a backend is set.
 */
#include "engine/audio/AudioBackend.h"

namespace engine {
namespace {
AudioBackend* current = nullptr;
}  // namespace

AudioBackend* audioBackend() { return current; }
void setAudioBackend(AudioBackend* backend) { current = backend; }

}  // namespace engine
