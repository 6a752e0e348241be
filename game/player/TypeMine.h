#pragma once
#include <cstdint>

// Bomb kinds. The names double as resource names: the placed-bomb template "JustBomb" and the
// button picture "Textures/JustBomb", and the same for "JustDynamite".
enum class TypeMine : int32_t { None = 0, JustBomb = 1, JustDynamite = 2 };

// "JustBomb", "JustDynamite", or "None".
const char* typeMineName(TypeMine t);
