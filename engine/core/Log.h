#pragma once
// The engine's debug log: fixed diagnostic lines for developers, never shown to the player.
// Lines go to every attached sink (standard error in the window game, the trace in headless
// runs, a list in tests).

#include <functional>
#include <string>
#include <string_view>

namespace engine {

class Debug {
public:
    using Sink = std::function<void(const std::string&)>;
    static void log(std::string_view line);
    // Returns an id for removeSink.
    static int addSink(Sink sink);
    static void removeSink(int id);
    static void clearSinks();
};

}  // namespace engine
