#pragma once
// Runs a piece of a test in a child process with a time limit, so that code that could hang
// (a read that waits on a pipe, an endless loop) fails its test instead of stopping the suite.
// The child's two text streams and its exit status come back to the test.

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <iterator>
#include <ostream>
#include <sstream>
#include <string>
#include <thread>

#include "tests/support/TempDir.h"

namespace testing_support {

struct BoundedRun {
    bool finished = false;  // false: still running at the time limit, then killed
    int status = -1;        // the exit status when it finished by exiting
    int signal = 0;         // the signal that ended it, if one did
    std::string out, err;
};

// `body` runs in a child process and returns its exit status; what it writes to the two
// streams comes back in `out` and `err`.
inline BoundedRun runBounded(const std::function<int(std::ostream& out, std::ostream& err)>& body,
                             double seconds = 20.0) {
    TempDir scratch;
    const std::string outFile = scratch.file("out"), errFile = scratch.file("err");
    std::cout.flush();
    std::cerr.flush();
    const pid_t child = ::fork();
    if (child == 0) {
        std::ostringstream out, err;
        int status = 125;
        try {
            status = body(out, err);
        } catch (const std::exception& e) {
            err << "uncaught exception: " << e.what() << "\n";
            status = 124;
        }
        std::ofstream(outFile, std::ios::binary) << out.str();
        std::ofstream(errFile, std::ios::binary) << err.str();
        ::_exit(status);
    }
    BoundedRun r;
    if (child < 0) return r;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    int st = 0;
    for (;;) {
        if (::waitpid(child, &st, WNOHANG) == child) {
            r.finished = true;
            break;
        }
        if (std::chrono::steady_clock::now() > deadline) {
            ::kill(child, SIGKILL);
            ::waitpid(child, &st, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    if (r.finished && WIFEXITED(st)) r.status = WEXITSTATUS(st);
    if (r.finished && WIFSIGNALED(st)) r.signal = WTERMSIG(st);
    r.out = readText(outFile);
    r.err = readText(errFile);
    return r;
}

}  // namespace testing_support
