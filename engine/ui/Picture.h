#pragma once
// A picture resource: RGBA pixels that an Image shows. Content makes pictures and adds them to
// the Registry by name (Registry::add<Picture>("Textures/...", ...)); the renderer uploads them.

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

struct Picture {
    std::string name;
    int width = 0;
    int height = 0;
    // width * height * 4 bytes, red, green, blue, alpha; the top row first.
    std::vector<uint8_t> rgba;
};

}  // namespace engine
