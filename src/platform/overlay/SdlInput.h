#pragma once
// Feeds SDL's pointer (the wheel included), keyboard and text events to the overlay's stage, and switches SDL's
// text input (and so the on-screen keyboard or input method) on while an input field has the focus.
#include <SDL_events.h>

namespace vt::overlay {

class Stage;

class SdlInput {
public:
    static constexpr int WHEEL_LINES = 3;  // lines a wheel notch scrolls
    // Window coordinates times `scale` are stage pixels (the drawable may be larger than the window).
    // Answers whether the event was the overlay's (the pointer over one of its objects, or typing into a field).
    static bool handle(Stage& stage, const SDL_Event& e, double scale = 1);
    // Lets the stage start and stop SDL's text input with the focus.
    static void install(Stage& stage);
};

}  // namespace vt::overlay
