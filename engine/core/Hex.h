#pragma once
// Bytes as lower-case hexadecimal text and back, for binary data carried in text files (a save
// file inside a recording, a level's text inside its proof).

#include <optional>
#include <string>

namespace engine {

std::string toHex(const std::string& bytes);
// The bytes of `hex` (either letter case); nothing when it is not an even run of hex digits.
std::optional<std::string> fromHex(const std::string& hex);

}  // namespace engine
