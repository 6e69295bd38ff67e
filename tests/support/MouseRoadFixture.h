#pragma once
// A road played through the window's own mouse at 960 x 640: presses and releases pushed as SDL events, which the
// frame loop hands to the game as a player's clicks (the stage is the window at this size).
#include <SDL.h>
#include <gtest/gtest.h>

#include "support/RoadFixture.h"

namespace vt::test {

class MouseRoadFixture : public RoadFixture {
protected:
    static constexpr int WINDOW_W = 960, WINDOW_H = 640;
    static ProgramOptions options() {
        auto o = shots::programOptions();
        o.width = WINDOW_W;
        o.height = WINDOW_H;
        return o;
    }
    HomeContent& content() { return *home()->homeContent(); }

    // The window's mouse: a press and a release at a window point, as SDL reports them to the frame loop.
    void click(Program& p, double x, double y) {
        auto send = [&](Uint32 type) {
            SDL_Event e{};
            e.type = type;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            e.button.clicks = 1;
            e.button.x = int(x);
            e.button.y = int(y);
            ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
        };
        ASSERT_NO_FATAL_FAILURE(send(SDL_MOUSEBUTTONDOWN));
        frames(p, 5);
        ASSERT_NO_FATAL_FAILURE(send(SDL_MOUSEBUTTONUP));
        frames(p, 2);
    }
    // A click at the middle of what the stage draws of an object.
    void clickOn(Program& p, const gpu::DisplayObject& o) {
        const gpu::Rectangle r = o.getBounds(nullptr);
        ASSERT_GT(r.width, 0) << "nothing drawn to click";
        ASSERT_NO_FATAL_FAILURE(click(p, r.x + r.width / 2, r.y + r.height / 2));
    }
};

}  // namespace vt::test
