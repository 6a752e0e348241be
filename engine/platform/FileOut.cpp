/*
 * Text put into the stream collects in a fixed buffer that is drained to a file descriptor. open()
 * builds the object only once it has a descriptor. A full buffer comes through overflow(), a flush
 * or the destructor through sync(), and both go on to drain() and send(). The first failed write
 * is remembered and stops all later output.
 */
#include "engine/platform/FileOut.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace engine {
namespace {
constexpr size_t kBufferBytes = 64 << 10;
}

std::unique_ptr<FileOut> FileOut::open(const std::string& path, Mode mode, std::string* why) {
    const int how = mode == Mode::CreateNew ? O_CREAT | O_EXCL | O_NOFOLLOW : O_CREAT | O_TRUNC;
    int fd;
    do fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY | how, 0644);
    while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        if (why) *why = std::strerror(errno);
        return nullptr;
    }
    return std::unique_ptr<FileOut>(new FileOut(fd));
}

FileOut::FileOut(int fd) : stream_(&buffer_) { buffer_.start(fd); }

void FileOut::LineBuffer::start(int file) {
    fd = file;
    space.resize(kBufferBytes);
    setp(space.data(), space.data() + space.size());
}

FileOut::~FileOut() {
    // Sends an unfinished last line too, so it has to come before the close.
    buffer_.pubsync();
    ::close(buffer_.fd);
}

bool FileOut::LineBuffer::send(const char* p, size_t n) {
    if (!error.empty()) return false;  // after a failure nothing more goes out, so no gap hides
    while (n > 0) {
        const ssize_t w = ::write(fd, p, n);
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) {
            error = w < 0 ? std::strerror(errno) : "nothing could be written";
            return false;
        }
        p += w;
        n -= static_cast<size_t>(w);
        written += static_cast<size_t>(w);
    }
    return true;
}

bool FileOut::LineBuffer::drain(bool wholeLinesOnly) {
    const size_t held = static_cast<size_t>(pptr() - pbase());
    size_t cut = held;
    if (wholeLinesOnly) {
        // base() of the reverse match points just past the last newline: with "ab\ncd" held, cut
        // is 3 and "cd" stays. With no newline cut is 0.
        const char* end = std::find(std::make_reverse_iterator(pptr()), std::make_reverse_iterator(pbase()), '\n').base();
        cut = static_cast<size_t>(end - pbase());
    }
    const bool ok = send(pbase(), cut);
    // What was not sent (the start of a line) moves to the front and waits.
    std::memmove(space.data(), space.data() + cut, held - cut);
    setp(space.data(), space.data() + space.size());
    // setp() reset the write position to the front, so step past the kept bytes.
    pbump(static_cast<int>(held - cut));
    return ok;
}

// c has no slot until a drain frees one; drain() drops what it cut even when send() fails, so
// there is room.
FileOut::LineBuffer::int_type FileOut::LineBuffer::overflow(int_type c) {
    bool ok = drain(true);
    if (pptr() == epptr()) ok = drain(false) && ok;  // one line longer than the whole buffer
    if (traits_type::eq_int_type(c, traits_type::eof())) return ok ? traits_type::not_eof(c) : traits_type::eof();
    *pptr() = traits_type::to_char_type(c);
    pbump(1);
    return ok ? c : traits_type::eof();
}

int FileOut::LineBuffer::sync() { return drain(false) ? 0 : -1; }

}  // namespace engine
