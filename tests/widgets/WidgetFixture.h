#pragma once
// Widget tests: the display fixture with a stage, scripted touches and a frame rate of 60 (so that a
// one-frame scheduler entry is due 16.7 ms after the last one).
#include <memory>

#include "display/DisplayFixture.h"
#include "platform/gpu/Quad.h"
#include "platform/gpu/Stage.h"
#include "platform/gpu/TouchProcessor.h"
#include "platform/runtime/Screen.h"

namespace vt::test {

class WidgetFixture : public DisplayFixture {
protected:
    void SetUp() override {
        DisplayFixture::SetUp();
        frames.setFrameRate(60);
        stage = gpu::Stage::create(1280, 720);
        touches = std::make_unique<gpu::TouchProcessor>(*stage);
        runtime::Screen::setDpi(320);
    }
    void TearDown() override {
        touches.reset();
        stage->removeChildren(0, -1, true);
        stage.reset();
        runtime::Screen::setDpi(0);
        DisplayFixture::TearDown();
    }
    void down(double x, double y) { touches->touch(0, gpu::TouchPhase::BEGAN, x, y); }
    void move(double x, double y) { touches->touch(0, gpu::TouchPhase::MOVED, x, y); }
    void up(double x, double y) { touches->touch(0, gpu::TouchPhase::ENDED, x, y); }
    // Advances the clock by ms, then raises one frame.
    void frameAfter(int ms) {
        clock->advance(ms);
        frames.raise();
    }

    gpu::StagePtr stage;
    std::unique_ptr<gpu::TouchProcessor> touches;
};

}  // namespace vt::test
