/*
 * Carries both ends of the talk between the search and the forked game processes that hold its
 * states. startRootProcess forks the first process, which answers Root or Failed and, once
 * started, loops in serve. Each command from sendSpawn makes spawnChildren report path by path and
 * close with Done; receiveReply reads one such packet per call. A forked child returns from
 * spawnChildren into the same loop, on its own socket and at the state its path reached. Packets
 * carry no field names, so writer and reader must keep the same fields, widths and order.
 */
#include "app/SolverWorker.h"

// Forks and sockets: not in a web page, where nothing calls these (LevelSolver.cpp).
#ifndef __EMSCRIPTEN__

#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>

namespace app {
namespace {

// Reply kinds start at 2, so a reply can never pass for a command.
constexpr uint8_t kSpawn = 1;

// Messages are packets of plain bytes: fixed-size values in this machine's own layout (both
// ends are the same program), strings with their length before them.
class Packet {
public:
    template <class T>
    void put(const T& v) {
        // The raw bytes of a type that owns memory would carry pointers of no use to the other
        // process; strings take the overload below.
        static_assert(std::is_trivially_copyable_v<T>);
        bytes_.append(reinterpret_cast<const char*>(&v), sizeof v);
    }
    void put(const std::string& s) {
        put(static_cast<uint32_t>(s.size()));
        bytes_ += s;
    }
    const std::string& bytes() const { return bytes_; }

private:
    std::string bytes_;
};

// Takes values off a packet in the order they were put. It refers to the bytes without copying
// them, so they must outlive it. After a failed get the position may already be past a string's
// length, so callers give up at the first failure.
class Reading {
public:
    explicit Reading(const std::string& bytes) : bytes_(bytes) {}
    template <class T>
    bool get(T& v) {
        static_assert(std::is_trivially_copyable_v<T>);
        // Subtracting cannot wrap, as at_ never passes the size. With 10 bytes and at_ at 8, 2 are
        // left and a four-byte value is refused.
        if (bytes_.size() - at_ < sizeof v) return false;
        std::memcpy(&v, bytes_.data() + at_, sizeof v);
        at_ += sizeof v;
        return true;
    }
    bool get(std::string& s) {
        uint32_t n = 0;
        if (!get(n) || bytes_.size() - at_ < n) return false;
        s.assign(bytes_, at_, n);
        at_ += n;
        return true;
    }

private:
    const std::string& bytes_;
    size_t at_ = 0;
};

// With passFd the kernel gives the receiver a descriptor of its own, so the sender still owns its
// copy and has to close it.
bool sendPacket(int fd, const Packet& p, int passFd = -1) {
    iovec iov{const_cast<char*>(p.bytes().data()), p.bytes().size()};
    msghdr msg{};
    msg.msg_iov = &iov;
    msg.msg_iovlen = 1;
    alignas(cmsghdr) char control[CMSG_SPACE(sizeof(int))] = {};
    if (passFd >= 0) {
        msg.msg_control = control;
        msg.msg_controllen = sizeof control;
        cmsghdr* c = CMSG_FIRSTHDR(&msg);
        c->cmsg_level = SOL_SOCKET;
        c->cmsg_type = SCM_RIGHTS;
        c->cmsg_len = CMSG_LEN(sizeof(int));
        std::memcpy(CMSG_DATA(c), &passFd, sizeof(int));
    }
    ssize_t n;
    // MSG_NOSIGNAL turns a closed other end into a false return instead of a SIGPIPE.
    do n = sendmsg(fd, &msg, MSG_NOSIGNAL);
    while (n < 0 && errno == EINTR);
    return n == static_cast<ssize_t>(p.bytes().size());
}

// On success passedFd is -1 or a new descriptor that the caller must close.
bool receivePacket(int fd, std::string& bytes, int& passedFd) {
    passedFd = -1;
    ssize_t size;
    // Peeking with MSG_TRUNC gives the full length of the next packet and leaves it queued, so the
    // buffer can be sized first; reading into a shorter one would lose the rest of the packet.
    do size = recv(fd, nullptr, 0, MSG_PEEK | MSG_TRUNC);
    while (size < 0 && errno == EINTR);
    // Zero means the other end has closed; a real packet is never empty, as it starts with its
    // kind.
    if (size <= 0) return false;
    bytes.resize(static_cast<size_t>(size));
    iovec iov{bytes.data(), bytes.size()};
    msghdr msg{};
    msg.msg_iov = &iov;
    msg.msg_iovlen = 1;
    alignas(cmsghdr) char control[CMSG_SPACE(sizeof(int))] = {};
    msg.msg_control = control;
    msg.msg_controllen = sizeof control;
    ssize_t n;
    do n = recvmsg(fd, &msg, MSG_CMSG_CLOEXEC);
    while (n < 0 && errno == EINTR);
    if (n != size) return false;
    for (cmsghdr* c = CMSG_FIRSTHDR(&msg); c; c = CMSG_NXTHDR(&msg, c)) {
        if (c->cmsg_level == SOL_SOCKET && c->cmsg_type == SCM_RIGHTS) std::memcpy(&passedFd, CMSG_DATA(c), sizeof(int));
    }
    return true;
}

bool writeAll(int fd, const void* data, size_t size) {
    const char* p = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t n = write(fd, p, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        p += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

// False when the pipe ends early, which is how a child that died before finishing its report
// shows.
bool readAll(int fd, void* data, size_t size) {
    char* p = static_cast<char*>(data);
    while (size > 0) {
        const ssize_t n = read(fd, p, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        p += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

// A failed send is not reported: if the coordinator is gone, the next receive in serve ends the
// process.
void sendChild(int sock, uint32_t path, bool ok, const MoveReport& r, int fd, bool here = false) {
    Packet p;
    p.put(static_cast<uint8_t>(WorkerReply::Child));
    p.put(path);
    p.put(static_cast<uint8_t>(ok));
    p.put(static_cast<uint8_t>(here));
    p.put(r);
    sendPacket(sock, p, ok ? fd : -1);
}

// An empty path reports the state as it stands. The pid is taken here, so after a fork it is the
// child's.
MoveReport playPath(SolverPlay& play, const std::vector<SolverMove>& path) {
    MoveReport r;
    r.state = play.state();
    for (SolverMove m : path) r = play.play(m);
    r.pid = getpid();
    return r;
}

void sendDone(int sock) {
    Packet done;
    done.put(static_cast<uint8_t>(WorkerReply::Done));
    sendPacket(sock, done);
}

// Carries out one spawn command. Returns the socket to serve next: `sock` in this process; in
// a child, its own new socket, for it now keeps the state its path reached.
int spawnChildren(SolverPlay& play, int sock, const std::vector<std::vector<SolverMove>>& paths, bool lastHere) {
    for (uint32_t i = 0; i < paths.size(); ++i) {
        // Playing here changes the state the other paths start from, so it can only be done for
        // the last one.
        if (lastHere && i + 1 == paths.size()) {
            sendChild(sock, i, true, playPath(play, paths[i]), -1, true);
            break;
        }
        int pair[2];
        int pipeFds[2];
        if (socketpair(AF_UNIX, SOCK_SEQPACKET, 0, pair) != 0) {
            // A failure is still reported under its path number, and the remaining paths go on.
            sendChild(sock, i, false, {}, -1);
            continue;
        }
        if (pipe(pipeFds) != 0) {
            close(pair[0]);
            close(pair[1]);
            sendChild(sock, i, false, {}, -1);
            continue;
        }
        const pid_t pid = fork();
        if (pid == 0) {
            close(sock);
            // Holding the coordinator's end open here would keep this child from ever seeing its
            // own socket close.
            close(pair[0]);
            close(pipeFds[0]);
            const MoveReport r = playPath(play, paths[i]);
            writeAll(pipeFds[1], &r, sizeof r);
            close(pipeFds[1]);
            return pair[1];
        }
        close(pair[1]);
        // Must come before the read: with this write end open, a child's death would not end the
        // pipe and readAll would wait forever.
        close(pipeFds[1]);
        MoveReport r;
        const bool ok = pid > 0 && readAll(pipeFds[0], &r, sizeof r);
        close(pipeFds[0]);
        if (!ok && pid > 0) kill(pid, SIGKILL);
        sendChild(sock, i, ok, r, pair[0]);
        // A copy kept here would keep the child alive after the coordinator let it go.
        close(pair[0]);
    }
    sendDone(sock);
    return sock;
}

[[noreturn]] void serve(SolverPlay& play, int sock) {
    for (;;) {
        std::string bytes;
        int unused = -1;
        // _exit skips the exit handlers and stdio buffers that fork copied from the coordinator.
        if (!receivePacket(sock, bytes, unused)) _exit(0);
        Reading in(bytes);
        uint8_t kind = 0;
        uint8_t lastHere = 0;
        uint32_t count = 0;
        if (!in.get(kind) || kind != kSpawn || !in.get(lastHere) || !in.get(count)) _exit(1);
        std::vector<std::vector<SolverMove>> paths(count);
        for (auto& path : paths) {
            std::string moves;
            if (!in.get(moves)) _exit(1);
            for (char m : moves) path.push_back(static_cast<SolverMove>(m));
        }
        // In a child the old socket is already closed, so the loop must go on with the returned
        // one.
        sock = spawnChildren(play, sock, paths, lastHere != 0);
    }
}

[[noreturn]] void rootMain(const SolverStart& start, int sock, pid_t coordinator) {
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    // If the coordinator died before prctl took effect, no death signal would come; a changed
    // parent pid reveals that.
    if (getppid() != coordinator) _exit(0);
    signal(SIGINT, SIG_IGN);
    signal(SIGCHLD, SIG_IGN);  // children that end before this process are reaped at once
    // Needed for the report pipes, since MSG_NOSIGNAL covers sockets only. Later forks inherit all
    // three settings.
    signal(SIGPIPE, SIG_IGN);
    // Nothing of the coordinator's stays open here but the socket (and the standard streams).
    if (sock != 3) {
        dup2(sock, 3);
        close(sock);
        sock = 3;
    }
    // With the socket moved to 3, one range from 4 upwards covers everything else.
    close_range(4, ~0u, 0);
    auto* play = new SolverPlay(start);  // lives as long as the process
    Packet p;
    if (std::optional<std::string> problem = play->begin()) {
        p.put(static_cast<uint8_t>(WorkerReply::Failed));
        p.put(*problem);
        sendPacket(sock, p);
        _exit(0);
    }
    MoveReport r;
    r.state = play->state();
    r.pid = getpid();
    const std::vector<ProofFinding> proof = play->unreachableGold();
    p.put(static_cast<uint8_t>(WorkerReply::Root));
    p.put(r);
    // The casts fix the widths that receiveReply reads back.
    p.put(static_cast<int32_t>(play->goldLeft()));
    p.put(static_cast<uint32_t>(proof.size()));
    for (const ProofFinding& f : proof) {
        p.put(f.gold);
        p.put(f.why);
    }
    sendPacket(sock, p);
    serve(*play, sock);
}

}  // namespace

pid_t startRootProcess(const SolverStart& start, int& fd) {
    fd = -1;
    int pair[2];
    if (socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, pair) != 0) return -1;
    const pid_t coordinator = getpid();
    const pid_t pid = fork();
    if (pid == 0) {
        close(pair[0]);
        rootMain(start, pair[1], coordinator);
    }
    // Otherwise the coordinator would hold both ends and never see the root process go.
    close(pair[1]);
    if (pid < 0) {
        close(pair[0]);
        return -1;
    }
    fd = pair[0];
    return pid;
}

// Each move travels as one byte. Two paths of 3 and 1 moves make 1 + 1 + 4 + (4 + 3) + (4 + 1) =
// 18 bytes.
bool sendSpawn(int fd, const std::vector<std::vector<SolverMove>>& paths, bool lastHere) {
    Packet p;
    p.put(kSpawn);
    p.put(static_cast<uint8_t>(lastHere));
    p.put(static_cast<uint32_t>(paths.size()));
    for (const auto& path : paths) {
        std::string moves;
        for (SolverMove m : path) moves += static_cast<char>(m);
        p.put(moves);
    }
    return sendPacket(fd, p);
}

bool receiveReply(int fd, WorkerReply& reply) {
    std::string bytes;
    int passed = -1;
    if (!receivePacket(fd, bytes, passed)) return false;
    Reading in(bytes);
    uint8_t kind = 0;
    // Clears what an earlier reply left, without closing its fd; the caller must have taken that
    // over.
    reply = WorkerReply();
    reply.fd = passed;
    if (!in.get(kind)) return false;
    reply.kind = static_cast<WorkerReply::Kind>(kind);
    switch (reply.kind) {
        case WorkerReply::Child: {
            uint8_t ok = 0;
            uint8_t here = 0;
            if (!in.get(reply.path) || !in.get(ok) || !in.get(here) || !in.get(reply.report)) return false;
            reply.here = here != 0;
            // A child whose socket did not arrive cannot be commanded, so it counts as failed
            // unless the spawning process kept the state itself.
            reply.ok = ok != 0 && (passed >= 0 || reply.here);
            return true;
        }
        case WorkerReply::Done:
            return true;
        case WorkerReply::Root: {
            int32_t gold = 0;
            uint32_t n = 0;
            if (!in.get(reply.report) || !in.get(gold) || !in.get(n)) return false;
            reply.goldTotal = gold;
            for (uint32_t i = 0; i < n; ++i) {
                ProofFinding f;
                if (!in.get(f.gold) || !in.get(f.why)) return false;
                reply.proof.push_back(std::move(f));
            }
            return true;
        }
        case WorkerReply::Failed:
            return in.get(reply.problem);
    }
    return false;
}

}  // namespace app

#endif  // __EMSCRIPTEN__
