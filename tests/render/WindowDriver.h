#pragma once
// Plays a window game as a player does, with real X events (xdotool), each step once the game
// has shown that it is ready for it, so that a busy machine, whose first frames can take
// seconds, plays the same game as an idle one. Two things the game writes as it runs tell what
// it has done: its trace (a line as each event happens) and its recording (the line of a frame
// that took input is written as that frame begins). An event sent is taken once its frame's
// line is in the recording; the next event then comes in a later frame.
//
// No step waits for a guessed time. A wait gives up only after kPatience (a game that is stuck,
// not slow), and the driver's problem() then says what it waited for, with the trace so far.

#include <signal.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "tests/app/TraceReader.h"
#include "tests/support/TempDir.h"

namespace window_driver {

inline constexpr std::chrono::seconds kPatience{90};

// A command run by the shell in a process of its own ("exec" keeps the process the game's, so
// its window carries that id).
class Child {
public:
    explicit Child(const std::string& command) {
        const std::string line = "exec " + command;  // made before the fork: the child only execs
        pid_ = fork();
        if (pid_ == 0) {
            execl("/bin/sh", "sh", "-c", line.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
    }
    ~Child() {
        if (pid_ > 0 && !status_) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
    }
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    pid_t pid() const { return pid_; }
    // Asks it to end as the desktop does when its window is closed.
    void terminate() const {
        if (pid_ > 0) kill(pid_, SIGTERM);
    }
    // Its exit status once it has ended; -1 when it was stopped by a signal or never started.
    int wait() {
        if (!status_) {
            int raw = 0;
            status_ = pid_ > 0 && waitpid(pid_, &raw, 0) == pid_ && WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        }
        return *status_;
    }

private:
    pid_t pid_ = -1;
    std::optional<int> status_;
};

class WindowDriver {
public:
    // The game writes its trace to `trace` and its recording to `recording`.
    WindowDriver(std::string trace, std::string recording) : trace_(std::move(trace)), recording_(std::move(recording)) {}
    // Lets go of the keys still held. xdotool sends a key to the window that has the focus
    // through the X server, which would otherwise keep it down, and the next window to open
    // would find it held.
    ~WindowDriver() {
        for (const std::string& name : held_) std::system(("xdotool keyup " + name + " 2>/dev/null").c_str());
    }
    WindowDriver(const WindowDriver&) = delete;
    WindowDriver& operator=(const WindowDriver&) = delete;

    // The game's window: the visible one named Grubdelve of process `pid`.
    bool findWindow(pid_t pid) {
        return waitUntil("the game's window", [&] {
            window_ = output("xdotool search --onlyvisible --pid " + std::to_string(pid) + " --name '^Grubdelve$' 2>/dev/null");
            if (const size_t end = window_.find('\n'); end != std::string::npos) window_.resize(end);
            return !window_.empty();
        });
    }

    // The complete lines of the trace so far.
    std::vector<scenario::Event> events() const {
        std::string text = testing_support::readText(trace_);
        text.resize(text.rfind('\n') == std::string::npos ? 0 : text.rfind('\n') + 1);  // a line being written waits
        std::vector<scenario::Event> out;
        size_t at = 0;
        for (size_t end; (end = text.find('\n', at)) != std::string::npos; at = end + 1) {
            if (end > at) out.push_back(scenario::parse(text.substr(at, end - at)));
        }
        return out;
    }
    // The first event of the trace for which `want` holds, once the game has written it.
    std::optional<scenario::Event> waitFor(const std::string& what, const std::function<bool(const scenario::Event&)>& want) {
        std::optional<scenario::Event> found;
        waitUntil(what, [&] {
            for (const scenario::Event& e : events()) {
                if (want(e)) return found = e, true;
            }
            return false;
        });
        return found;
    }
    // An event of kind `ev` whose field `key` is `value` (a string or a number, as JSON).
    std::optional<scenario::Event> waitFor(const std::string& ev, const std::string& key, const scenario::Json& value) {
        return waitFor(ev + " " + key + "=" + value.dump(),
                       [&](const scenario::Event& e) { return e.ev == ev && e.has({{key, value}}); });
    }

    // A key (an xdotool name: Right, space, b, Escape) goes down or up; true once a frame has
    // taken it, which the recording shows as `recorded` ("key Right down").
    bool key(const std::string& name, bool down, const std::string& recorded) {
        if (down) held_.push_back(name);
        else std::erase(held_, name);
        return send(std::string(down ? "keydown" : "keyup") + " --window " + window_ + " " + name, recorded);
    }
    // A key pressed in one frame and let go in a later one.
    bool press(const std::string& name, const std::string& recordedName) {
        return key(name, true, "key " + recordedName + " down") && key(name, false, "key " + recordedName + " up");
    }
    // The left button pressed and let go at window pixel (x, y), from the top left, each in a
    // frame of its own. The pointer is moved there, and the button goes through the X server as
    // a real device's does (a button let go by an event sent to the window alone would stay
    // down for the server, which then ignores the next press).
    bool click(int x, int y) {
        const std::string at = "mousemove --window " + window_ + " " + std::to_string(x) + " " + std::to_string(y);
        return send(at + " mousedown 1", "pointer 0 down") && send("mouseup 1", "pointer 0 up");
    }

    // Waits until `done` holds, looking again every few milliseconds.
    bool waitUntil(const std::string& what, const std::function<bool()>& done) {
        if (!problem_.empty()) return false;
        const auto until = std::chrono::steady_clock::now() + kPatience;
        while (!done()) {
            if (std::chrono::steady_clock::now() > until) {
                problem_ = "gave up waiting for " + what + "; the trace so far:\n" + testing_support::readText(trace_);
                return false;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(15));
        }
        return true;
    }

    // What went wrong first; empty while all went as it should.
    const std::string& problem() const { return problem_; }

private:
    static std::string output(const std::string& command) {
        std::string text;
        if (FILE* p = popen(command.c_str(), "r")) {
            char piece[256];
            while (size_t n = fread(piece, 1, sizeof piece, p)) text.append(piece, n);
            pclose(p);
        }
        return text;
    }
    size_t recorded(const std::string& line) const {
        const std::string text = testing_support::readText(recording_);
        size_t n = 0;
        for (size_t at = text.find(" " + line + " "); at != std::string::npos; at = text.find(" " + line + " ", at + 1)) ++n;
        for (size_t at = text.find(" " + line + "\n"); at != std::string::npos; at = text.find(" " + line + "\n", at + 1)) ++n;
        return n;
    }
    bool send(const std::string& xdotool, const std::string& line) {
        if (!problem_.empty()) return false;
        const size_t before = recorded(line);
        if (std::system(("xdotool " + xdotool).c_str()) != 0) {
            problem_ = "xdotool " + xdotool + " failed";
            return false;
        }
        return waitUntil("a frame to take \"" + line + "\"", [&] { return recorded(line) > before; });
    }

    std::string trace_, recording_;
    std::string window_;
    std::vector<std::string> held_;
    std::string problem_;
};

}  // namespace window_driver
