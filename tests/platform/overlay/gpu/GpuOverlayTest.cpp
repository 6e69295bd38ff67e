/*
 * Draws a GPU stage with the 2D overlay above it into a headless window, and judges the result by
 * pixels read back, texture counts and the events each side gets. A drawing test puts objects on
 * the overlay's stage, calls frame() to render and capture the window, then samples it with at().
 * An input test hands SDL events straight to handleEvent, or pushes them to SDL's queue and has
 * the engine pump them.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <memory>
#include <vector>

#include "platform/gpu/Engine.h"
#include "platform/gpu/Event.h"
#include "platform/gpu/Quad.h"
#include "platform/gpu/TouchEvent.h"
#include "platform/image/ImageDecoder.h"
#include "platform/overlay/Bitmap.h"
#include "platform/overlay/ContentLoader.h"
#include "platform/overlay/GpuOverlay.h"
#include "platform/overlay/Shape.h"
#include "platform/overlay/Sprite.h"
#include "platform/overlay/Tasks.h"
#include "platform/overlay/TextField.h"
#include "support/HeadlessGl.h"

namespace vt::overlay {
namespace {

// A GPU stage of 64 x 48 shown in a window twice that size, with a blue backdrop.
class OnGpu : public ::testing::Test {
protected:
    void SetUp() override {
        // Tasks is static and so shared by all tests in the process; work left by one test could
        // otherwise run in the frame of another.
        Tasks::clear();
        engine = test::headlessEngine(64, 48, 128, 96);
        auto backdrop = gpu::Quad::create(64, 48);
        backdrop->setColor(0x0000FF);
        engine->stage().addChild(backdrop);
        // With false the overlay hears nothing by itself and is fed through handleEvent;
        // watchedOverlayWithButton leaves the argument out to get the event watch.
        overlay = std::make_unique<GpuOverlay>(*engine, false);
    }
    void TearDown() override {
        // The overlay was built on a reference to the engine, so it has to go first.
        overlay.reset();
        engine.reset();
        Tasks::clear();
    }
    // The window's pixel at stage point (x, y), as 0xRRGGBB.
    uint32_t at(int x, int y) {
        // Stage (25, 12) is window pixel (50, 24). The colour sits above the pixel's low byte,
        // which the shift drops: 0xFF0000FF gives 0xFF0000.
        uint32_t p = back.pixel(2 * x, 2 * y);
        return p >> 8;
    }
    void frame() {
        engine->nextFrame(1.0 / 30);
        // at() reads this copy, so a change to the stage shows only after another frame().
        back = engine->renderer().readBackBuffer();
    }
    std::shared_ptr<Shape> rect(double x, double y, double w, double h, uint32_t color) {
        auto s = std::make_shared<Shape>();
        s->graphics.beginFill(color);
        s->graphics.drawRect(x, y, w, h);
        return s;
    }
    // An overlay that hears the window by SDL's event watch, with a 10 x 10 button at its corner counting presses.
    void watchedOverlayWithButton(int& presses) {
        // Without this reset the new overlay would be built while the old one still lived on the
        // same engine.
        overlay.reset();
        overlay = std::make_unique<GpuOverlay>(*engine);
        auto button = std::make_shared<Sprite>();
        button->graphics.beginFill(0xFFFFFF);
        button->graphics.drawRect(0, 0, 10, 10);
        overlay->stage().addChild(button);
        button->addEventListener(Event::MOUSE_DOWN, [&presses](Event&) { ++presses; });
    }
    std::unique_ptr<gpu::Engine> engine;
    std::unique_ptr<GpuOverlay> overlay;
    image::Bitmap back;
};

TEST_F(OnGpu, TheOverlayLiesAboveTheStageInStageCoordinates) {
    auto layer = std::make_shared<Sprite>();
    layer->setScale(2);  // scaled as a whole
    overlay->stage().addChild(layer);
    auto red = rect(0, 0, 5, 5, 0xFF0000);
    // The layer's scale acts on the position too: the square covers stage x 20 to 30 and y 8 to
    // 18. So (25, 12) is red, while x 19, x 30 and y 18 fall just outside it.
    red->setPosition(10, 4);
    layer->addChild(red);
    frame();
    EXPECT_EQ(at(25, 12), 0xFF0000u);
    EXPECT_EQ(at(19, 12), 0x0000FFu);
    EXPECT_EQ(at(30, 12), 0x0000FFu);
    EXPECT_EQ(at(25, 18), 0x0000FFu);
    EXPECT_EQ(overlay->stage().stageWidth(), 64);
}

TEST_F(OnGpu, TextAndPicturesBecomeTexturesThatFollowTheirBitmaps) {
    // The top byte is alpha: this is opaque green, which at() gives as 0x00FF00.
    auto data = std::make_shared<BitmapData>(4, 4, 0xFF00FF00u);
    auto pic = std::make_shared<Bitmap>(data);
    pic->setPosition(40, 30);
    overlay->stage().addChild(pic);
    auto label = std::make_shared<TextField>();
    label->setDefaultTextFormat(TextFormat("STHeitiTC-Medium", 14, 0xFFFFFFu));
    label->setText("汉字");
    label->setWidth(40);
    label->setHeight(20);
    overlay->stage().addChild(label);
    frame();
    EXPECT_EQ(at(41, 31), 0x00FF00u);
    // Glyph shapes depend on the font, so the test asks only for more than 10 pure white points
    // among the 800 of the label's area.
    int white = 0;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 40; ++x) white += at(x, y) == 0xFFFFFFu;
    EXPECT_GT(white, 10);
    // One texture for the picture and one for the label.
    EXPECT_EQ(overlay->textureCount(), 2u);

    data->fillRect(0, 0, 4, 4, 0xFFFF0000u);  // changed pixels are uploaded again
    frame();
    EXPECT_EQ(at(41, 31), 0xFF0000u);

    // Off the stage and with both local handles released, the picture must lose its texture by the
    // next frame; the label's stays.
    pic->removeFromParent();
    pic.reset();
    data.reset();
    frame();
    EXPECT_EQ(overlay->textureCount(), 1u);
}

TEST_F(OnGpu, TurnedQuadsAreClippedByTheirMask) {
    auto holder = std::make_shared<Sprite>();
    overlay->stage().addChild(holder);
    // Drawn around its own origin, the square turns about its centre at (32, 24) and reaches some
    // 14 units to each side.
    auto turned = rect(-10, -10, 20, 20, 0xFFFFFF);
    turned->setPosition(32, 24);
    turned->setRotation(45);
    holder->addChild(turned);
    // The mask ends at x 32, so of two points inside the turned square (30, 24) is white and (34,
    // 24) shows the backdrop. The mask's own black is not drawn.
    auto mask = rect(0, 0, 32, 48, 0);
    overlay->stage().addChild(mask);
    holder->setMask(mask);
    frame();
    EXPECT_EQ(at(30, 24), 0xFFFFFFu);
    EXPECT_EQ(at(34, 24), 0x0000FFu);
}

TEST_F(OnGpu, LoadsFinishOnTheStageFrameAndPointerEventsAreMappedFromTheWindow) {
    auto loader = ContentLoader::create();
    int done = 0;
    loader->addEventListener(Event::COMPLETE, [&](Event&) { ++done; });
    loader->loadBytes(image::ImageDecoder::encodePng(image::Bitmap(2, 2, 0xFFFFFFFF)));
    frame();
    EXPECT_EQ(done, 1);

    auto button = std::make_shared<Sprite>();
    button->graphics.beginFill(0xFFFFFF);
    button->graphics.drawRect(0, 0, 10, 10);
    button->setPosition(50, 30);
    overlay->stage().addChild(button);
    int presses = 0;
    button->addEventListener(Event::MOUSE_DOWN, [&](Event& e) {
        ++presses;
        EXPECT_DOUBLE_EQ(e.stageX, 55);
    });
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 110;  // window pixels: stage (55, 35)
    e.button.y = 70;
    EXPECT_TRUE(overlay->handleEvent(e));
    // Window x 10 is stage x 5, left of the button at 50 to 60: the event is not taken and the
    // count stays 1.
    e.button.x = 10;
    EXPECT_FALSE(overlay->handleEvent(e));
    EXPECT_EQ(presses, 1);
}

TEST_F(OnGpu, WindowEventsReachTheOverlayThroughTheEventWatch) {
    int presses = 0;
    watchedOverlayWithButton(presses);
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 4;
    e.button.y = 4;
    SDL_PushEvent(&e);
    engine->pumpEvents();
    EXPECT_EQ(presses, 1);
    overlay.reset();  // the watch goes with it
    // A watch that outlived the overlay would be called for this press on a destroyed object.
    SDL_PushEvent(&e);
    engine->pumpEvents();
    EXPECT_EQ(presses, 1);
}

// A tap on an overlay control is the overlay's alone: the GPU stage under it never sees that touch, while a tap
// beside the control, and typing with no overlay field focused, still reach the stage.
TEST_F(OnGpu, WhatTheOverlayTakesTheStageUnderItDoesNotGet) {
    int overlayPresses = 0;
    watchedOverlayWithButton(overlayPresses);
    std::vector<gpu::TouchPhase> touches;
    // Covers the whole stage, so a touch let through at either tapped point would be recorded.
    auto under = gpu::Quad::create(64, 48);
    engine->stage().addChild(under);
    under->addEventListener(gpu::TouchEvent::TOUCH, [&](gpu::Event& ev) {
        touches.push_back(ev.as<gpu::TouchEvent>()->getTouch(under.get())->phase);
    });
    int backKeys = 0;
    engine->stage().addEventListener(gpu::KeyboardEvent::KEY_DOWN, [&](gpu::Event&) { ++backKeys; });
    // Press and release are queued together, so one pump carries a whole tap. The empty list after
    // the first tap therefore shows that the release was held back as well as the press.
    auto tapAt = [&](int x, int y) {
        SDL_Event down{};
        down.type = SDL_MOUSEBUTTONDOWN;
        down.button.button = SDL_BUTTON_LEFT;
        down.button.x = x;
        down.button.y = y;
        SDL_Event up = down;
        up.type = SDL_MOUSEBUTTONUP;
        SDL_PushEvent(&down);
        SDL_PushEvent(&up);
        engine->pumpEvents();
    };
    tapAt(8, 8);  // window pixels: stage (4, 4), on the button
    EXPECT_EQ(overlayPresses, 1);
    EXPECT_TRUE(touches.empty()) << "the press on the overlay's button went on to the stage";
    tapAt(80, 60);  // stage (40, 30), beside it
    EXPECT_EQ(overlayPresses, 1);
    EXPECT_EQ(touches, (std::vector<gpu::TouchPhase>{gpu::TouchPhase::BEGAN, gpu::TouchPhase::ENDED}));

    // Escape while an overlay field takes the keys leaves the field; with none focused it is the back key.
    auto field = std::make_shared<TextField>();
    field->setType(TextField::INPUT);
    field->setWidth(20);
    field->setHeight(10);
    field->setY(30);
    overlay->stage().addChild(field);
    SDL_Event esc{};
    esc.type = SDL_KEYDOWN;
    esc.key.keysym.sym = SDLK_ESCAPE;
    // The same Escape is pushed twice and only the focus differs: the first is spent on dropping
    // it, which lets the second through to the stage.
    overlay->stage().setFocus(field.get());
    SDL_PushEvent(&esc);
    engine->pumpEvents();
    EXPECT_EQ(backKeys, 0);
    EXPECT_FALSE(overlay->stage().focus());
    SDL_PushEvent(&esc);
    engine->pumpEvents();
    EXPECT_EQ(backKeys, 1);
}

}  // namespace
}  // namespace vt::overlay
