#pragma once
// The headers every target precompiles (see cmake/Layers.cmake): the standard headers most
// files include and the maths types, parsed once per target instead of once per file. A file
// still includes what it uses.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
