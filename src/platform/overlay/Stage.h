#pragma once
// The root of the overlay. It routes the pointer and the keyboard to the objects on it: mouse press, move and
// release to the object under the pointer (bubbling to its ancestors), roll-over and roll-out as the pointer
// enters and leaves objects, release-outside to the objects pressed when the release happens elsewhere, and text
// to the focused input field; the wheel to the object under the pointer.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/overlay/DisplayObjectContainer.h"

namespace vt::overlay {

class TextField;

enum class Key { Backspace, Delete, Left, Right, Home, End, Enter, Escape };

class Stage : public DisplayObjectContainer {
public:
    Stage(int width = 1280, int height = 720);
    ~Stage() override;

    int stageWidth() const { return width_; }
    int stageHeight() const { return height_; }
    // Raises RESIZE on the stage when the size changes.
    void setSize(int width, int height);

    // --- pointer, in stage pixels. Each answers whether the pointer is over an object of the overlay (not the
    // bare stage), so the layer below can leave it alone.
    bool mouseDown(double x, double y);
    bool mouseMove(double x, double y);
    bool mouseUp(double x, double y);
    bool isMouseDown() const { return buttonDown_; }
    // The wheel over the point, `delta` lines (positive: towards the top): MOUSE_WHEEL (bubbling) to the object
    // under the pointer; a text field there scrolls by as many lines.
    bool mouseWheel(double x, double y, int delta);
    // The object a press at the point would reach (the stage itself when it hits nothing).
    DisplayObject* hitTarget(double x, double y);

    // --- keyboard
    void textInput(const std::string& utf8);
    // The input method's unfinished text for the focused input field (empty: the composition ended).
    void textEditing(const std::string& utf8, size_t cursor);
    void keyDown(Key key);

    // The focused object: an input field while the player types into it. Moving the focus raises FOCUS_OUT on
    // the old one and FOCUS_IN on the new one (both bubble).
    DisplayObject* focus() const { return focus_.lock().get(); }
    void setFocus(DisplayObject* obj);
    // Told when typing starts (with the field's box in stage pixels, for the input method's window) and stops.
    std::function<void(bool active, Rect box)> onTextInput;

    // One display frame: runs the work handed back since the last frame.
    void frame();

    // Used by the display list: an object is leaving the stage.
    void objectLeaving(DisplayObject* obj);

private:
    using Chain = std::vector<std::weak_ptr<DisplayObject>>;
    Chain chainOf(DisplayObject* target);
    static bool inChain(const Chain& c, const DisplayObject* o);
    void updateHover(DisplayObject* target, double x, double y);
    void dispatchMouse(DisplayObject* target, const std::string& type, double x, double y, bool bubbles);
    TextField* focusedInput() const;

    int width_, height_;
    bool buttonDown_ = false;
    std::weak_ptr<DisplayObject> focus_;
    std::weak_ptr<DisplayObject> pressed_;
    Chain pressedChain_;
    Chain hoverChain_;
};

using StagePtr = std::shared_ptr<Stage>;

}  // namespace vt::overlay
