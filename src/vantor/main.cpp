// The game-logic module started by itself: opens the display (a window where a display exists, headless
// otherwise) and runs the frame loop until the window is closed or the program is interrupted.
#include <csignal>
#include <exception>

#include "platform/gpu/Engine.h"
#include "platform/gpu/Quad.h"
#include "platform/gpu/Sprite.h"
#include "platform/runtime/Console.h"
#include "widgets/UIWidgetKit.h"

namespace {
volatile std::sig_atomic_t g_stop = 0;
void onSignal(int) { g_stop = 1; }

// Shown until the start-up flow exists: a gradient backdrop and a slowly turning square.
void buildPlaceholder(vt::gpu::Stage& stage) {
    using namespace vt::gpu;
    auto backdrop = Quad::create(stage.stageWidth(), stage.stageHeight());
    backdrop->setVertexColor(0, 0x1B2A49);
    backdrop->setVertexColor(1, 0x1B2A49);
    backdrop->setVertexColor(2, 0x465881);
    backdrop->setVertexColor(3, 0x465881);
    stage.addChild(backdrop);
    auto square = Quad::create(120, 120);
    square->setVertexColor(0, 0xF2C14E);
    square->setVertexColor(1, 0xF78154);
    square->setVertexColor(2, 0x4D9078);
    square->setVertexColor(3, 0xB4436C);
    square->setPivotX(60);
    square->setPivotY(60);
    square->setX(stage.stageWidth() / 2.0);
    square->setY(stage.stageHeight() / 2.0);
    Quad* raw = square.get();
    square->addEventListener(vt::gpu::Event::ENTER_FRAME, [raw](vt::gpu::Event& e) {
        raw->setRotation(raw->rotation() + e.as<vt::gpu::EnterFrameEvent>()->passedTime());
    });
    stage.addChild(square);
}
}  // namespace

int main() {
    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);
    vt::runtime::Threads::markMainThread();
    vt::runtime::Console::write("vantor: starting");
    // The layered-widget builders of the display framework make their buttons, tabs and switches through it.
    vt::UIWidgetKit::install();
    int64_t frames = 0;
    try {
        vt::gpu::ContextOptions options;
        options.width = 960;
        options.height = 640;
        vt::gpu::Engine engine(960, 640, options);
        vt::runtime::Console::write(std::string("vantor: display ") +
                                    (engine.context().headless() ? "headless" : "in a window") + " (" +
                                    engine.context().rendererName() + ")");
        buildPlaceholder(engine.stage());
        engine.stage().addFrameListener([&frames] { ++frames; });
        engine.run([] { return !g_stop; });
    } catch (const std::exception& e) {
        vt::runtime::Console::write(std::string("vantor: display failed: ") + e.what());
        return 1;
    }
    vt::runtime::Console::write("vantor: stopped after " + std::to_string(frames) + " frames");
    return 0;
}
