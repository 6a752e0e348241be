#include "app/ScreenshotWriter.h"

#include <sys/resource.h>
#include <unistd.h>

#include <utility>

namespace app {
namespace {

// The writer's thread runs at a lower priority than the game's: on a busy machine (a software
// renderer keeps every core busy) compressing a picture waits, a frame does not. On Linux the
// priority of a thread id is that thread's alone.
constexpr int kWriterNice = 10;

void lowerThisThreadsPriority() { (void)setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), kWriterNice); }

}  // namespace

ScreenshotWriter::~ScreenshotWriter() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    if (worker_.joinable()) worker_.join();
}

void ScreenshotWriter::write(engine::Bitmap picture, std::string path) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        queue_.push_back({std::move(picture), std::move(path)});
        if (!worker_.joinable()) worker_ = std::thread([this] { work(); });
    }
    wake_.notify_all();
}

std::vector<ScreenshotWriter::Done> ScreenshotWriter::finished() {
    std::lock_guard<std::mutex> lock(mutex_);
    return std::exchange(done_, {});
}

std::vector<ScreenshotWriter::Done> ScreenshotWriter::finishAll() {
    std::unique_lock<std::mutex> lock(mutex_);
    wake_.wait(lock, [this] { return queue_.empty() && !busy_; });
    return std::exchange(done_, {});
}

// The worker: takes the oldest picture, writes it without holding the lock, and tells of it;
// when stopping it first empties the queue.
void ScreenshotWriter::work() {
    lowerThisThreadsPriority();
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        if (queue_.empty()) return;  // stopping, and nothing left to write
        Job job = std::move(queue_.front());
        queue_.pop_front();
        busy_ = true;
        lock.unlock();
        const bool written = job.picture.writePng(job.path);
        lock.lock();
        busy_ = false;
        done_.push_back({std::move(job.path), written});
        wake_.notify_all();  // finishAll may be waiting
    }
}

}  // namespace app
