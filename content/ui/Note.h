#pragma once
// A short note on top of every screen ("Screenshot saved") that goes away by itself after a
// couple of seconds of real time, so it also goes while the game is paused. A new note
// replaces the one showing. An optional second line in smaller type says more (where the
// screenshot went).

#include <string>

namespace content {

inline constexpr double kNoteSeconds = 2.0;

void showNote(const std::string& text, const std::string& detail = "");

}  // namespace content
