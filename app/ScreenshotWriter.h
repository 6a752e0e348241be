#pragma once
// Writes the player's screenshots (F12) as PNG files on a thread of its own. Compressing a
// 1280 x 720 picture takes longer than several frames, so the frame that takes the screenshot
// pays only for reading its picture back; the game hears of each file once it is written.

#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/render/Bitmap.h"

namespace app {

class ScreenshotWriter {
public:
    struct Done {
        std::string path;
        bool written = false;
    };

    ScreenshotWriter() = default;
    // Writes what is still waiting before it goes: a screenshot taken in the last frame is kept.
    ~ScreenshotWriter();
    ScreenshotWriter(const ScreenshotWriter&) = delete;
    ScreenshotWriter& operator=(const ScreenshotWriter&) = delete;

    // Queues the picture for `path`; pictures are written one after another, in this order.
    void write(engine::Bitmap picture, std::string path);
    // The screenshots finished since the last call, in the order they were asked for.
    std::vector<Done> finished();
    // Waits until every queued screenshot is finished, then hands them over as finished() does.
    std::vector<Done> finishAll();

private:
    struct Job {
        engine::Bitmap picture;
        std::string path;
    };
    void work();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Job> queue_;
    std::vector<Done> done_;
    bool busy_ = false;  // a picture is being written
    bool stopping_ = false;
    std::thread worker_;  // started with the first screenshot
};

}  // namespace app
