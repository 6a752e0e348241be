#pragma once
// A level proof in the background, for callers that keep running while it works (the level
// workshop's Check, the level menu's hint): `grubdelve level solve` in a process of its own,
// started with posix_spawn, its progress read from the lines it prints, stoppable at any time.
// The solver forks its game processes, which a process with a window, a GL context and a sound
// thread must not do; a process of its own also keeps the caller's game state apart.
//
//   SolveJob job;
//   if (!job.start(request, problem)) ...;
//   every frame: job.poll();  job.progress();  job.state();
//   job.cancel();             // as Ctrl+C: the solver stops and reports what it knows
//   when done: job.plan(), job.reasons(), job.script()
//
// poll() never blocks. Destroying a running job cancels it and waits for the process.

#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

namespace app {

struct SolveJobRequest {
    std::string program;    // the grubdelve executable; empty: this process's own
    std::string levelFile;  // the level, as the tool takes it...
    std::string levelText;  // ...or its text, written to a file of the job's own
    std::optional<int> character;
    double seconds = 60.0;
    int jobs = 1;
};

class SolveJob {
public:
    enum class State { Idle, Running, Won, NotWon, Unwinnable, Failed };
    struct Progress {
        long states = 0;
        int gold = 0;
        int goldTotal = 0;
        double seconds = 0.0;
        bool found = false;
    };

    SolveJob() = default;
    ~SolveJob();
    SolveJob(const SolveJob&) = delete;
    SolveJob& operator=(const SolveJob&) = delete;

    // Starts the solver; false (with the reason in `problem`) when it cannot be started.
    bool start(const SolveJobRequest& request, std::string& problem);
    // Reads what the solver printed since the last call and notes its end.
    void poll();
    // Asks the solver to stop, as Ctrl+C does.
    void cancel();
    // Blocks until the solver has ended (poll() is done along the way).
    void wait();

    State state() const { return state_; }
    bool running() const { return state_ == State::Running; }
    bool cancelled() const { return cancelled_; }
    const Progress& progress() const { return progress_; }
    // When done: the plan lines of the win or of the best partial play ("R 3", "dig", ...).
    const std::vector<std::string>& plan() const { return plan_; }
    // When done: the solver's own words (why no win, which gold can never be taken, a problem).
    const std::vector<std::string>& reasons() const { return reasons_; }
    // Won: the winning input script the solver wrote and checked.
    std::string script() const;

    // Reads one progress line ("solve: 1200 states, gold 2 of 3, 4.5 s"); false for others.
    static bool readProgress(const std::string& line, Progress& p);

private:
    void readFrom(int& fd, std::string& pending, bool progressLines);
    void take(const std::string& line, bool progressLine);
    void finish(int status);

    pid_t pid_ = -1;
    int out_ = -1;
    int err_ = -1;
    std::string outPending_;
    std::string errPending_;
    std::string folder_;  // the job's own files: the level text, the script
    State state_ = State::Idle;
    bool cancelled_ = false;
    Progress progress_;
    std::vector<std::string> plan_;
    std::vector<std::string> reasons_;
};

}  // namespace app
