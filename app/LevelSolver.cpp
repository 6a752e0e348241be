#include "app/LevelSolver.h"

// A web page starts no processes: there the solver only says so.
#ifndef __EMSCRIPTEN__

#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <deque>
#include <filesystem>
#include <fstream>
#include <queue>
#include <set>
#include <unordered_map>

#include "app/SolverWorker.h"

namespace app {
namespace {

using Clock = std::chrono::steady_clock;

constexpr int kPollMs = 50;
constexpr double kProgressEvery = 0.5;
// How long the game processes get to end once their sockets close, before they are killed.
constexpr double kEndGrace = 5.0;

struct Node {
    int32_t parent = -1;
    int32_t depth = 0;  // moves from the start
    SolverState state;
    PlayedMove played;
    uint8_t inputCount = 0;
    SolverInput inputs[kMaxMoveInputs];
    int fd = -1;  // the socket of the game process that keeps this state, if one does
    uint64_t used = 0;
};

struct Entry {
    float f;
    float guide;
    int32_t id;
    bool operator<(const Entry& o) const {  // for a max-heap: the best entry is the greatest
        if (f != o.f) return f > o.f;
        if (guide != o.guide) return guide > o.guide;
        return id > o.id;
    }
};

// One state of a round: (played again from a kept ancestor, if its process has gone, then)
// every move tried from it.
struct Task {
    int32_t node = -1;
    std::vector<WorkerReply> children;
    bool done = false;
};

// What a socket still owes: replies to the commands sent, in order.
struct Owed {
    size_t task;
    bool expand;  // the expansion of the task's state (else: playing that state again)
};

class Search {
public:
    explicit Search(const SolveOptions& o) : o_(o), started_(Clock::now()) {}
    ~Search() { stopProcesses(); }

    SolveResult run();

private:
    double elapsed() const { return std::chrono::duration<double>(Clock::now() - started_).count(); }
    bool cancelled() const { return o_.cancel && o_.cancel->load(); }
    std::string ranOut() const { return "its " + std::to_string(static_cast<int>(o_.seconds)) + " s ran out"; }
    bool startRoot(SolveResult& r);
    bool awaitRoot(int fd, SolveResult& r);
    std::vector<int32_t> takeRound();
    bool playRound(std::vector<Task>& tasks);
    void startTask(std::vector<Task>& tasks, size_t i);
    void expand(std::vector<Task>& tasks, size_t i);
    void detach(int32_t id);
    void finish(std::vector<Task>& tasks, size_t i);
    bool hear(int fd, std::vector<Task>& tasks);
    void lose(int fd, std::vector<Task>& tasks);
    void file(int32_t parent, const WorkerReply& reply);
    void keep(int32_t id, int fd);
    void release(int32_t id);
    void touch(int32_t id);
    void trimPool();
    void tell(bool force);
    void stopProcesses();
    SolveResult result(SolveResult r, int32_t id) const;
    // Every socket the search holds, kept in one set, so that stopping closes them all: a game
    // process exits only when its socket closes.
    int adopt(int fd);
    void closeSocket(int fd);

    const SolveOptions& o_;
    Clock::time_point started_;
    double lastTold_ = -1.0;
    std::vector<Node> nodes_;
    std::priority_queue<Entry> open_;
    std::unordered_map<uint64_t, int32_t> seen_;  // state key -> fewest frames that reached it
    std::set<std::pair<uint64_t, int32_t>> kept_;  // (last use, node) of kept states but the root
    std::unordered_map<int, std::deque<Owed>> owed_;
    std::set<int> sockets_;
    uint64_t clock_ = 0;
    size_t running_ = 0;
    int goldTotal_ = 0;
    long states_ = 0;
    int32_t best_ = -1;     // the quickest win
    int32_t partial_ = -1;  // the play that took the most gold
    int unsteady_ = 0;
    long replayed_ = 0;
    long replayedMoves_ = 0;
    double firstWin_ = 0.0;
    pid_t root_ = -1;
};

bool Search::startRoot(SolveResult& r) {
    prctl(PR_SET_CHILD_SUBREAPER, 1);
    int fd = -1;
    root_ = startRootProcess(o_.start, fd);
    adopt(fd);
    if (root_ >= 0 && !awaitRoot(fd, r)) {
        closeSocket(fd);
        return false;
    }
    WorkerReply reply;
    if (root_ < 0 || !receiveReply(fd, reply) || (reply.kind != WorkerReply::Root && reply.kind != WorkerReply::Failed)) {
        r.problem = "the game could not be started";
        closeSocket(fd);
        return false;
    }
    if (reply.kind == WorkerReply::Failed) {
        r.problem = reply.problem;
        closeSocket(fd);
        return false;
    }
    goldTotal_ = reply.goldTotal;
    r.goldTotal = goldTotal_;
    r.proof = reply.proof;
    Node root;
    root.state = reply.report.state;
    root.fd = fd;
    nodes_.push_back(root);
    partial_ = 0;
    return true;
}

// Waits for the game's first word, which may take a while on a busy machine, as long as the
// search may run and nobody stops it. False, with the outcome said, when it gives up.
bool Search::awaitRoot(int fd, SolveResult& r) {
    for (;;) {
        pollfd p{fd, POLLIN, 0};
        if (poll(&p, 1, kPollMs) > 0) return true;
        if (cancelled() || elapsed() >= o_.seconds) {
            r.outcome = SolveResult::Outcome::NotFound;
            r.stopped = cancelled() ? "it was interrupted" : ranOut();
            r.stopped += " before the game had started";
            r.seconds = elapsed();
            return false;
        }
    }
}

SolveResult Search::run() {
    SolveResult r;
    if (!startRoot(r)) return r;
    if (goldTotal_ == 0) {
        r.outcome = SolveResult::Outcome::Unwinnable;
        r.proof.push_back({{0, 0}, "the level has no gold: it can never be won"});
        return r;
    }
    if (!r.proof.empty()) {
        r.outcome = SolveResult::Outcome::Unwinnable;
        return r;
    }
    open_.push({0.f, nodes_[0].state.guide, 0});
    seen_[nodes_[0].state.key] = nodes_[0].state.frame;
    long rounds = 0;
    long improveUntil = -1;
    std::string stopped;
    for (;;) {
        if (cancelled()) {
            stopped = "it was interrupted";
            break;
        }
        if (elapsed() >= o_.seconds) {
            stopped = ranOut();
            break;
        }
        if (best_ >= 0 && rounds >= improveUntil) break;
        std::vector<int32_t> round = takeRound();
        if (round.empty()) {
            stopped = "every state it could tell apart was tried";
            break;
        }
        std::vector<Task> tasks(round.size());
        for (size_t i = 0; i < round.size(); ++i) tasks[i].node = round[i];
        if (!playRound(tasks)) {
            stopped = "it was interrupted";
            break;
        }
        const bool hadWin = best_ >= 0;
        for (const Task& t : tasks) {
            for (const WorkerReply& c : t.children) file(t.node, c);
        }
        ++rounds;
        if (!hadWin && best_ >= 0) {
            improveUntil = rounds + std::max<long>(kImproveRounds, rounds / 2);
            firstWin_ = elapsed();
        }
        trimPool();
        while (waitpid(-1, nullptr, WNOHANG) > 0) {
        }
        tell(false);
    }
    tell(true);
    r.states = states_;
    r.seconds = elapsed();
    r.unsteady = unsteady_;
    r.replayed = replayed_;
    r.firstWin = firstWin_;
    r.replayedMoves = replayedMoves_;
    if (best_ >= 0) {
        r.outcome = SolveResult::Outcome::Found;
        return result(r, best_);
    }
    r.outcome = SolveResult::Outcome::NotFound;
    r.stopped = stopped;
    return result(r, partial_);
}

std::vector<int32_t> Search::takeRound() {
    std::vector<int32_t> round;
    while (round.size() < static_cast<size_t>(kRound) && !open_.empty()) {
        const int32_t id = open_.top().id;
        open_.pop();
        const SolverState& s = nodes_[id].state;
        const bool better = seen_[s.key] < s.frame;
        const bool beaten = best_ >= 0 && s.frame + s.bound >= nodes_[best_].state.frame;
        if (better || beaten) {
            release(id);
            continue;
        }
        round.push_back(id);
    }
    return round;
}

// Plays the round's tasks, `jobs` at a time. False when interrupted.
bool Search::playRound(std::vector<Task>& tasks) {
    size_t next = 0;
    size_t finished = 0;
    running_ = 0;
    while (finished < tasks.size()) {
        while (running_ < static_cast<size_t>(std::max(1, o_.jobs)) && next < tasks.size()) {
            ++running_;
            startTask(tasks, next++);
        }
        std::vector<pollfd> fds;
        for (const auto& [fd, list] : owed_) {
            if (!list.empty()) fds.push_back({fd, POLLIN, 0});
        }
        if (!fds.empty()) {
            const int n = poll(fds.data(), fds.size(), kPollMs);
            if (n > 0) {
                for (const pollfd& p : fds) {
                    if (p.revents && !hear(p.fd, tasks)) lose(p.fd, tasks);
                }
            }
        }
        if (cancelled()) return false;
        finished = static_cast<size_t>(std::count_if(tasks.begin(), tasks.end(), [](const Task& t) { return t.done; }));
        tell(false);
    }
    return true;
}

void Search::startTask(std::vector<Task>& tasks, size_t i) {
    const int32_t id = tasks[i].node;
    if (nodes_[id].fd >= 0) {
        expand(tasks, i);
        return;
    }
    // Played again from the nearest ancestor whose process is kept (the root always is).
    std::vector<SolverMove> path;
    int32_t from = id;
    while (nodes_[from].fd < 0) {
        path.push_back(nodes_[from].played.move);
        from = nodes_[from].parent;
    }
    std::reverse(path.begin(), path.end());
    ++replayed_;
    replayedMoves_ += static_cast<long>(path.size());
    touch(from);
    if (!sendSpawn(nodes_[from].fd, {path})) {
        finish(tasks, i);
        return;
    }
    owed_[nodes_[from].fd].push_back({i, false});
}

void Search::expand(std::vector<Task>& tasks, size_t i) {
    const int32_t id = tasks[i].node;
    std::vector<std::vector<SolverMove>> paths;
    for (int m = 0; m < kSolverMoves; ++m) {
        if (hasMove(nodes_[id].state.moves, static_cast<SolverMove>(m))) paths.push_back({static_cast<SolverMove>(m)});
    }
    touch(id);
    const int fd = nodes_[id].fd;
    // A state that is no checkpoint is not kept once tried: its process plays the last move
    // itself, and from now on no other task may play from it.
    const bool lastHere = id != 0 && nodes_[id].depth % kCheckpointEvery != 0 && !paths.empty();
    if (lastHere) detach(id);
    if (paths.empty() || !sendSpawn(fd, paths, lastHere)) {
        if (lastHere) closeSocket(fd);
        finish(tasks, i);
        return;
    }
    owed_[fd].push_back({i, true});
}

// The state's process goes on to another state: the state is no longer kept.
void Search::detach(int32_t id) {
    Node& n = nodes_[id];
    kept_.erase({n.used, id});
    n.fd = -1;
}

void Search::finish(std::vector<Task>& tasks, size_t i) {
    if (tasks[i].done) return;
    tasks[i].done = true;
    --running_;
}

// One reply from a game process. False when the process is gone.
bool Search::hear(int fd, std::vector<Task>& tasks) {
    WorkerReply reply;
    if (!receiveReply(fd, reply)) return false;
    adopt(reply.fd);
    std::deque<Owed>& list = owed_[fd];
    if (list.empty()) {
        closeSocket(reply.fd);
        return true;
    }
    const Owed owed = list.front();
    Task& task = tasks[owed.task];
    if (reply.kind == WorkerReply::Done) {
        list.pop_front();
        if (owed.expand) finish(tasks, owed.task);
        return true;
    }
    if (reply.kind != WorkerReply::Child) return true;
    if (owed.expand) {
        task.children.push_back(reply);
        if (reply.here) task.children.back().fd = fd;
        return true;
    }
    // The state played again: its process now keeps it, and the expansion follows.
    if (!reply.ok) {
        finish(tasks, owed.task);
        return true;
    }
    if (reply.report.state.key != nodes_[task.node].state.key) ++unsteady_;
    keep(task.node, reply.fd);
    expand(tasks, owed.task);
    return true;
}

// A game process went away with commands unanswered: they fail.
void Search::lose(int fd, std::vector<Task>& tasks) {
    std::deque<Owed> list = std::move(owed_[fd]);
    owed_.erase(fd);
    for (const Owed& owed : list) finish(tasks, owed.task);
    for (int32_t id = 0; id < static_cast<int32_t>(nodes_.size()); ++id) {
        if (nodes_[id].fd == fd) detach(id);
    }
    closeSocket(fd);
}

void Search::file(int32_t parent, const WorkerReply& reply) {
    ++states_;
    const MoveReport& r = reply.report;
    Node n;
    n.parent = parent;
    n.depth = nodes_[parent].depth + 1;
    n.state = r.state;
    n.played = r.played;
    n.inputCount = std::min<uint8_t>(r.inputCount, kMaxMoveInputs);
    std::copy(r.inputs, r.inputs + n.inputCount, n.inputs);
    const int32_t id = static_cast<int32_t>(nodes_.size());
    nodes_.push_back(n);
    const SolverState& s = nodes_[id].state;
    // The play to show when no win is found: the most gold, then the nearest to more.
    const SolverState& most = nodes_[partial_].state;
    if (reply.ok && !s.dead && (s.goldLeft < most.goldLeft || (s.goldLeft == most.goldLeft && s.guide < most.guide)))
        partial_ = id;
    auto drop = [&] { closeSocket(reply.fd); };
    if (!reply.ok || s.dead || s.hopeless) return drop();
    if (s.won) {
        if (best_ < 0 || s.frame < nodes_[best_].state.frame) best_ = id;
        return drop();
    }
    if (best_ >= 0 && s.frame + s.bound >= nodes_[best_].state.frame) return drop();
    auto it = seen_.find(s.key);
    if (it != seen_.end() && it->second <= s.frame) return drop();
    seen_[s.key] = s.frame;
    open_.push({static_cast<float>(s.frame) / static_cast<float>(o_.start.fps) + kGuideWeight * s.guide, s.guide, id});
    keep(id, reply.fd);
}

void Search::keep(int32_t id, int fd) {
    nodes_[id].fd = fd;
    touch(id);
}

void Search::touch(int32_t id) {
    Node& n = nodes_[id];
    if (id != 0 && n.fd >= 0) kept_.erase({n.used, id});
    n.used = ++clock_;
    if (id != 0 && n.fd >= 0) kept_.insert({n.used, id});
}

void Search::release(int32_t id) {
    Node& n = nodes_[id];
    if (id == 0 || n.fd < 0) return;
    kept_.erase({n.used, id});
    owed_.erase(n.fd);
    closeSocket(n.fd);
    n.fd = -1;
}

void Search::trimPool() {
    while (kept_.size() > static_cast<size_t>(std::max(1, o_.keep))) release(kept_.begin()->second);
}

void Search::tell(bool force) {
    if (!o_.progress) return;
    const double now = elapsed();
    if (!force && now - lastTold_ < kProgressEvery) return;
    lastTold_ = now;
    SolveProgress p;
    p.states = states_;
    p.goldTotal = goldTotal_;
    p.bestGold = goldTotal_ - nodes_[best_ >= 0 ? best_ : partial_].state.goldLeft;
    p.seconds = now;
    p.found = best_ >= 0;
    o_.progress(p);
}

int Search::adopt(int fd) {
    if (fd >= 0) sockets_.insert(fd);
    return fd;
}

void Search::closeSocket(int fd) {
    if (fd < 0 || !sockets_.erase(fd)) return;
    close(fd);
}

// The processes this one is parent of (the game processes end up here: it reaps for them).
std::vector<pid_t> childProcesses() {
    std::vector<pid_t> pids;
    std::error_code ec;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task", ec)) {
        std::ifstream in(task.path() / "children");
        for (pid_t pid = 0; in >> pid;) pids.push_back(pid);
    }
    return pids;
}

void Search::stopProcesses() {
    for (Node& n : nodes_) n.fd = -1;
    for (int fd : sockets_) close(fd);
    sockets_.clear();
    // Every game process exits when its socket closes; those busy playing a move finish it
    // first. Wait for all of them, so that none outlives the search; one that does not end in
    // time (stuck, say, as the child of a process whose other threads held a lock) is killed.
    const auto until = Clock::now() + std::chrono::duration<double>(kEndGrace);
    for (;;) {
        const pid_t pid = waitpid(-1, nullptr, WNOHANG);
        if (pid > 0) continue;
        if (pid < 0 && errno != EINTR) return;  // no child left
        if (Clock::now() >= until) break;
        usleep(10000);
    }
    for (pid_t pid : childProcesses()) kill(pid, SIGKILL);
    while (waitpid(-1, nullptr, 0) > 0 || errno == EINTR) {
    }
}

SolveResult Search::result(SolveResult r, int32_t id) const {
    std::vector<int32_t> path;
    for (int32_t n = id; n > 0; n = nodes_[n].parent) path.push_back(n);
    std::reverse(path.begin(), path.end());
    for (int32_t n : path) {
        r.play.push_back(nodes_[n].played);
        r.inputs.insert(r.inputs.end(), nodes_[n].inputs, nodes_[n].inputs + nodes_[n].inputCount);
    }
    r.frames = nodes_[id].state.frame;
    r.playSeconds = nodes_[id].state.seconds;
    r.bestGold = goldTotal_ - nodes_[id].state.goldLeft;
    return r;
}

}  // namespace

SolveResult solveLevel(const SolveOptions& options) { return Search(options).run(); }

}  // namespace app

#else  // __EMSCRIPTEN__

namespace app {

SolveResult solveLevel(const SolveOptions&) {
    SolveResult r;
    r.problem = "the solver plays the game in processes of its own, which a web page cannot start";
    return r;
}

}  // namespace app

#endif
