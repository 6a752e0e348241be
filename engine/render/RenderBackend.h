#pragma once
// The renderer interface: a backend draws one gathered frame. The OpenGL backend puts it on
// the window; the null backend (headless runs, tests) only keeps what it was given.

#include <cstdint>

#include "engine/render/FrameData.h"
#include "engine/render/Bitmap.h"

namespace engine {

class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    // False when nothing would look at the frame; the render system then skips gathering.
    virtual bool wantsFrames() const { return true; }
    virtual void render(const FrameData& frame) = 0;
    // The last rendered frame, top row first, the window's size; empty if none is kept. Read
    // it before the frame is presented: a frame drawn straight into the window is gone then.
    virtual Bitmap readFrame() { return {}; }
};

class NullRenderBackend : public RenderBackend {
public:
    // With `keepFrames` the last frame is kept for inspection; without, frames are not even
    // gathered (headless runs pay nothing for rendering).
    explicit NullRenderBackend(bool keepFrames = false) : keep_(keepFrames) {}
    bool wantsFrames() const override { return keep_; }
    void render(const FrameData& frame) override {
        ++frames_;
        if (keep_) last_ = frame;
    }
    uint64_t framesRendered() const { return frames_; }
    const FrameData& lastFrame() const { return last_; }

private:
    bool keep_;
    uint64_t frames_ = 0;
    FrameData last_;
};

}  // namespace engine
