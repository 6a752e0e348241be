/*
 * Runs the level solver as a child process and gathers its answer while the caller goes on.
 * start() spawns it with its output and error streams on pipes; poll(), called again and again,
 * sorts the lines that arrived into progress, plan and reasons, and once the child has exited
 * finish() turns its exit code into the state. cancel() only asks the child to stop, so poll() or
 * wait() must still follow to collect it. The temporary folder holds the level text and the
 * solution until the next start() or the destructor.
 */
#include "app/SolveJob.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

extern char** environ;

namespace app {
namespace {

namespace fs = std::filesystem;

std::string ownProgram() {
    std::error_code ec;
    const fs::path p = fs::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : p.string();
}

// %g drops trailing zeros: 30.0 becomes "30" and 0.5 stays "0.5".
std::string number(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", v);
    return text;
}

// The read end of a pipe for the parent (non-blocking, not inherited) and its write end.
bool makePipe(int& readEnd, int& writeEnd) {
    int fds[2];
    // Close-on-exec applies to both ends; the copies that the spawn's dup2 actions put on 1 and 2
    // do not carry the flag, so the child keeps just those.
    if (pipe2(fds, O_CLOEXEC) != 0) return false;
    readEnd = fds[0];
    writeEnd = fds[1];
    fcntl(readEnd, F_SETFL, fcntl(readEnd, F_GETFL) | O_NONBLOCK);
    return true;
}

}  // namespace

// Blocks until a running solver has ended, so nothing is still writing to the folder when it is
// removed.
SolveJob::~SolveJob() {
    if (running()) {
        cancel();
        wait();
    }
    if (out_ >= 0) close(out_);
    if (err_ >= 0) close(err_);
    std::error_code ec;
    if (!folder_.empty()) fs::remove_all(folder_, ec);
}

bool SolveJob::start(const SolveJobRequest& request, std::string& problem) {
#ifdef __EMSCRIPTEN__
    (void)request;
    problem = "a web page cannot start the solver";
    return false;
#else
    if (running()) {
        problem = "a solve is already running";
        return false;
    }
    std::error_code ec;
    if (!folder_.empty()) fs::remove_all(folder_, ec);  // an earlier job's files
    std::string pattern = (fs::temp_directory_path() / "grubdelve-solvejob-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
        problem = "no temporary folder for the solver";
        return false;
    }
    folder_ = pattern;
    std::string level = request.levelFile;
    if (!request.levelText.empty()) {
        level = folder_ + "/level.txt";
        // The temporary stream closes at the end of this statement, so the file is complete before
        // the solver starts.
        std::ofstream(level, std::ios::binary) << request.levelText;
    }
    const std::string program = request.program.empty() ? ownProgram() : request.program;
    std::vector<std::string> args = {program, "level", "solve", level, "--out", folder_ + "/solution.txt",
                                     "--seconds", number(request.seconds), "--jobs", std::to_string(request.jobs)};
    if (request.character) args.insert(args.end(), {"--char", std::to_string(*request.character)});
    // These pointers lead into the strings of args, which must not change from here until the
    // spawn.
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    int outWrite = -1, errWrite = -1;
    if (!makePipe(out_, outWrite) || !makePipe(err_, errWrite)) {
        // The message is made before the closes below, which could overwrite errno.
        problem = std::string("no pipe for the solver: ") + std::strerror(errno);
        for (int* fd : {&out_, &err_, &outWrite, &errWrite}) {
            if (*fd >= 0) close(*fd);
            *fd = -1;
        }
        return false;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, outWrite, 1);
    posix_spawn_file_actions_adddup2(&actions, errWrite, 2);
    // A process group of its own: a Ctrl+C meant for the caller's terminal does not reach it;
    // cancel() sends its own.
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETPGROUP);
    posix_spawnattr_setpgroup(&attr, 0);
    // Returns the error number itself rather than setting errno. The program is taken as a path,
    // not searched for in PATH.
    const int failed = posix_spawn(&pid_, program.c_str(), &actions, &attr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attr);
    // The parent must give up its write ends: while it held them, read() would never report the
    // end of the stream and the draining loop in poll() would not finish.
    close(outWrite);
    close(errWrite);
    if (failed != 0) {
        pid_ = -1;
        close(out_);
        close(err_);
        out_ = err_ = -1;
        problem = "cannot start " + program + ": " + std::strerror(failed);
        return false;
    }
    state_ = State::Running;
    cancelled_ = false;
    progress_ = Progress();
    plan_.clear();
    reasons_.clear();
    return true;
#endif
}

// Reads until the pipe is empty or at its end, then hands over the complete lines. A line cut by
// the end of a read waits in pending for the next call. An empty pipe gives an error other than
// EINTR, which leaves the loop with fd still open.
void SolveJob::readFrom(int& fd, std::string& pending, bool progressLines) {
    if (fd < 0) return;
    char buffer[4096];
    for (;;) {
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n > 0) {
            pending.append(buffer, static_cast<size_t>(n));
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n == 0) {  // the solver is done with it
            close(fd);
            fd = -1;
        }
        break;
    }
    // Lines end in a line feed; a terminal's progress line would end in a carriage return.
    for (size_t end; (end = pending.find_first_of("\r\n")) != std::string::npos;) {
        const std::string line = pending.substr(0, end);
        pending.erase(0, end + 1);
        // A "\r\n" pair yields an empty second piece, dropped here.
        if (!line.empty()) take(line, progressLines);
    }
}

// Tries progress first, and only for the error stream. "#> R 3" goes to the plan as "R 3"; other
// text becomes a reason without its leading spaces, and a line of spaces is dropped.
void SolveJob::take(const std::string& line, bool progressLine) {
    if (progressLine && readProgress(line, progress_)) return;
    if (line.rfind("#> ", 0) == 0) {
        plan_.push_back(line.substr(3));
        return;
    }
    const size_t text = line.find_first_not_of(' ');
    if (text != std::string::npos) reasons_.push_back(line.substr(text));
}

void SolveJob::poll() {
    if (!running()) return;
    readFrom(out_, outPending_, false);
    readFrom(err_, errPending_, true);
    int status = 0;
    // Gives 0 while the child still runs. ECHILD means there is no such child left to wait for, so
    // its exit status is unknown and finish() gets -1.
    const pid_t done = waitpid(pid_, &status, WNOHANG);
    if (done == pid_ || (done < 0 && errno == ECHILD)) {
        while (out_ >= 0 || err_ >= 0) {  // what is left in the pipes
            readFrom(out_, outPending_, false);
            readFrom(err_, errPending_, true);
        }
        finish(done == pid_ ? status : -1);
    }
}

void SolveJob::finish(int status) {
    // The process has been reaped and its number may be used again, so it must not be signalled
    // any more.
    pid_ = -1;
    // An unknown status or a death by signal becomes -1 and so ends as Failed.
    const int code = status >= 0 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    switch (code) {
        case 0:
            state_ = State::Won;
            break;
        case 1:
            state_ = State::NotWon;
            break;
        case 3:
            state_ = State::Unwinnable;
            break;
        default:
            state_ = State::Failed;
            if (reasons_.empty()) reasons_.push_back("the solver ended without an answer");
            break;
    }
}

void SolveJob::cancel() {
    if (!running()) return;
    cancelled_ = true;
    // The state stays Running until poll() sees the exit.
    kill(pid_, SIGINT);
}

void SolveJob::wait() {
    while (running()) {
        poll();
        if (running()) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

std::string SolveJob::script() const {
    // Only a win has a solution to read; the file is read anew at each call.
    if (state_ != State::Won) return {};
    std::ifstream in(folder_ + "/solution.txt", std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool SolveJob::readProgress(const std::string& line, Progress& p) {
    // Filled apart from p, so a line that matches only in part leaves the last progress as it was.
    // "solve: 1200 states, gold 3 of 5, 2.5 s" fills all four numbers.
    Progress read;
    if (std::sscanf(line.c_str(), "solve: %ld states, gold %d of %d, %lf s", &read.states, &read.gold,
                    &read.goldTotal, &read.seconds) != 4)
        return false;
    read.found = line.find("a win found") != std::string::npos;
    p = read;
    return true;
}

}  // namespace app
