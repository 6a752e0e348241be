#pragma once
#include <cstdint>

// The three characters; the number is also the character's child index under the holder.
enum class Chars : int32_t { Miner = 0, MilitaryMiner = 1, MouseMiner = 2 };
