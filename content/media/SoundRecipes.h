#pragma once
// How each of the game's 23 clips is made: the sound effects (SoundEffects.cpp) and the two
// music loops (Music.cpp), each a seeded recipe of the engine's synthesizer (engine/audio/Synth.h). Sounds.cpp
// registers them as the clips "Audio/<name>".

#include <functional>
#include <string>
#include <vector>

#include "engine/audio/Synth.h"

namespace content {

struct SoundRecipe {
    std::string name;
    int rate;        // samples per second
    size_t frames;   // the clip's length in samples, known before it is made
    bool loops;      // music: the end joins the start
    std::function<engine::synth::Buffer()> make;  // exactly `frames` samples in -1..1
};

// The 21 effects, in no particular order.
std::vector<SoundRecipe> effectRecipes();
// "MenuMusic" and "LevelMusic".
std::vector<SoundRecipe> musicRecipes();

}  // namespace content
