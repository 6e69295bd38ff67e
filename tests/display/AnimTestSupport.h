#pragma once
// Shared pieces of the animation tests: a stepped 30 fps stage that makes plain display objects inside a parent,
// and a listener that records the event ids it receives.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/events/GlobalTimer.h"
#include "display/anim/ManualAnimationEvent.h"
#include "platform/gpu/Quad.h"
#include "platform/gpu/Sprite.h"
#include "platform/runtime/Clock.h"

namespace vt::test {

class FrameStage {
public:
    FrameStage() {
        clock = runtime::Clock::installManual();
        GlobalTimer::instance().resetForTests();
        GlobalTimer::instance().initialize(&frames);
    }
    ~FrameStage() {
        GlobalTimer::instance().resetForTests();
        runtime::Clock::install(nullptr);
    }
    void step(int n = 1, int ms = 33) {
        for (int i = 0; i < n; ++i) {
            clock->advance(ms);
            frames.raise();
        }
    }
    // A plain object of the given size inside `parent`.
    gpu::QuadPtr target(double w = 0, double h = 0) {
        auto q = gpu::Quad::create(w, h);
        parent->addChild(q);
        return q;
    }
    std::shared_ptr<runtime::ManualClock> clock;
    runtime::ManualFrames frames{30};
    gpu::SpritePtr parent = gpu::Sprite::create();
};

class EventLog : public ICallback {
public:
    void callback(const MessagePtr& msg) override {
        ids.push_back(msg->getId());
        if (onEvent) onEvent(msg);
    }
    std::vector<std::string> ids;
    std::function<void(const MessagePtr&)> onEvent;
};

}  // namespace vt::test
