#pragma once
// Shared pieces of the animation tests: a stepped 30 fps stage, a plain display object with a parent, and a
// listener that records the event ids it receives.
#include <memory>
#include <string>
#include <vector>

#include "core/GlobalTimer.h"
#include "display/AnimTarget.h"
#include "display/ManualAnimationEvent.h"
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
    std::shared_ptr<runtime::ManualClock> clock;
    runtime::ManualFrames frames{30};
};

// A display object as plain fields; "parent" is a flag, and disposal is counted.
class TestTarget : public AnimTarget {
public:
    double x_ = 0, y_ = 0, pivotX_ = 0, pivotY_ = 0, scaleX_ = 1, scaleY_ = 1, skewX_ = 0, skewY_ = 0,
           rotation_ = 0, alpha_ = 1, width_ = 0, height_ = 0;
    bool visible_ = true;
    std::string blendMode_ = "auto";
    bool inParent = true;
    int disposed = 0;

    double x() const override { return x_; }
    void setX(double v) override { x_ = v; }
    double y() const override { return y_; }
    void setY(double v) override { y_ = v; }
    double pivotX() const override { return pivotX_; }
    void setPivotX(double v) override { pivotX_ = v; }
    double pivotY() const override { return pivotY_; }
    void setPivotY(double v) override { pivotY_ = v; }
    double scaleX() const override { return scaleX_; }
    void setScaleX(double v) override { scaleX_ = v; }
    double scaleY() const override { return scaleY_; }
    void setScaleY(double v) override { scaleY_ = v; }
    double skewX() const override { return skewX_; }
    void setSkewX(double v) override { skewX_ = v; }
    double skewY() const override { return skewY_; }
    void setSkewY(double v) override { skewY_ = v; }
    double rotation() const override { return rotation_; }
    void setRotation(double v) override { rotation_ = v; }
    double alpha() const override { return alpha_; }
    void setAlpha(double v) override { alpha_ = v; }
    bool visible() const override { return visible_; }
    void setVisible(bool v) override { visible_ = v; }
    std::string blendMode() const override { return blendMode_; }
    void setBlendMode(const std::string& m) override { blendMode_ = m; }
    double width() const override { return width_; }
    double height() const override { return height_; }
    bool hasParent() const override { return inParent; }
    void removeFromParent() override { inParent = false; }
    void dispose() override { ++disposed; }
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
