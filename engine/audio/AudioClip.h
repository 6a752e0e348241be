#pragma once
// A sound held in memory: mono 16-bit samples at a sample rate. Clips are resources, found in
// the registry by name; sources share them.

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
public:
    AudioClip(std::string name, int sampleRate, std::vector<int16_t> samples);

    const std::string& name() const { return name_; }
    int sampleRate() const { return sampleRate_; }
    const std::vector<int16_t>& samples() const { return samples_; }
    double lengthSeconds() const;

private:
    std::string name_;
    int sampleRate_;
    std::vector<int16_t> samples_;
};

}  // namespace engine
