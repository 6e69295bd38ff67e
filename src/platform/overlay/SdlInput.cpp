/*
 * Translates SDL events into calls on the stage and passes back whether the overlay took them.
 * Pointer events are scaled to stage pixels and answered by the stage's own hit test, while text
 * and key events count as taken only when something has the focus. The other direction runs
 * through the callback that install places on the stage, by which a focus change starts or stops
 * SDL's text input.
 */
#include "platform/overlay/SdlInput.h"

#include <SDL_keyboard.h>

#include <cmath>

#include "platform/overlay/Stage.h"

namespace vt::overlay {

bool SdlInput::handle(Stage& stage, const SDL_Event& e, double scale) {
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.button != SDL_BUTTON_LEFT) return false;
            return stage.mouseDown(e.button.x * scale, e.button.y * scale);
        case SDL_MOUSEBUTTONUP:
            if (e.button.button != SDL_BUTTON_LEFT) return false;
            return stage.mouseUp(e.button.x * scale, e.button.y * scale);
        case SDL_MOUSEMOTION:
            return stage.mouseMove(e.motion.x * scale, e.motion.y * scale);
        case SDL_MOUSEWHEEL: {
            // A purely sideways wheel movement has y 0 and is left to the layer below.
            if (e.wheel.y == 0) return false;
            // Three lines a notch, as desktop systems scroll text; a flipped wheel reports the other way.
            const int notches = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y;
            return stage.mouseWheel(e.wheel.mouseX * scale, e.wheel.mouseY * scale, notches * WHEEL_LINES);
        }
        case SDL_TEXTINPUT:
            if (!stage.focus()) return false;
            stage.textInput(e.text.text);
            return true;
        case SDL_TEXTEDITING:
            if (!stage.focus()) return false;
            // A negative start becomes npos, which the text field then clamps to the end of the
            // composition.
            stage.textEditing(e.edit.text, e.edit.start < 0 ? std::string::npos : size_t(e.edit.start));
            return true;
        case SDL_KEYDOWN: {
            if (!stage.focus()) return false;
            switch (e.key.keysym.sym) {
                case SDLK_BACKSPACE: stage.keyDown(Key::Backspace); return true;
                case SDLK_DELETE: stage.keyDown(Key::Delete); return true;
                case SDLK_LEFT: stage.keyDown(Key::Left); return true;
                case SDLK_RIGHT: stage.keyDown(Key::Right); return true;
                case SDLK_HOME: stage.keyDown(Key::Home); return true;
                case SDLK_END: stage.keyDown(Key::End); return true;
                case SDLK_RETURN:
                case SDLK_KP_ENTER: stage.keyDown(Key::Enter); return true;
                case SDLK_ESCAPE: stage.keyDown(Key::Escape); return true;
                // Letter keys are not claimed here even while a field has the focus; their
                // characters arrive separately as SDL_TEXTINPUT.
                default: return false;
            }
        }
        default:
            return false;
    }
}

void SdlInput::install(Stage& stage) {
    // Replaces whatever callback the stage had. The lambda captures nothing, so it holds no
    // reference to the stage.
    stage.onTextInput = [](bool active, Rect box) {
        if (active) {
            SDL_Rect r{int(std::floor(box.x)), int(std::floor(box.y)), int(std::ceil(box.width)), int(std::ceil(box.height))};
            SDL_SetTextInputRect(&r);
            SDL_StartTextInput();
        } else {
            SDL_StopTextInput();
        }
    };
}

}  // namespace vt::overlay
