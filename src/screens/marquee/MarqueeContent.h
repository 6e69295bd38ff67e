#pragma once
// The marquee's content: a queue of waiting lines played one at a time by one line player (built on the first
// text). The line that is playing is not in the queue; a text offered while the queue is at its limit is refused.
#include <cstdint>
#include <deque>
#include <memory>
#include <string>

#include "display/panel/GpuContentDisplayBase.h"

namespace vt {

class MarqueeAni;

class MarqueeContent : public GpuContentDisplayBase {
public:
    MarqueeContent();
    void setSize(double w, double h) override;
    // True when the text was taken (played at once or queued).
    bool showAni(const std::string& str);

    int32_t txtListLen = 50;
    size_t curListLen() const { return queue_.size(); }
    bool idle() const { return idle_; }
    const std::shared_ptr<MarqueeAni>& ani() const { return ani_; }
    void dispose() override;

private:
    void onLineEnd();

    double w_ = 1280, h_ = 720;
    bool idle_ = true;
    std::shared_ptr<MarqueeAni> ani_;
    std::deque<std::string> queue_;
};

}  // namespace vt
