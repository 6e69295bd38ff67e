/*
 * Turns pointer, wheel, text and key input into events on the display objects. A pointer call
 * first finds its target by searching the tree from the topmost child down, and holds a shared
 * pointer to it because a listener may remove it. The hovered and pressed objects are remembered
 * as chains of weak pointers from the target up to the root, and comparing chains decides who
 * hears roll-over, roll-out and release-outside. Text and keys reach only a focused input field on
 * this stage.
 */
#include "platform/overlay/Stage.h"

#include <algorithm>

#include "platform/overlay/Tasks.h"
#include "platform/overlay/TextField.h"

namespace vt::overlay {

namespace {

// A hit without a target still ends the search, so objects lying below do not receive the pointer.
struct Hit {
    bool hit = false;
    DisplayObject* target = nullptr;  // null: the nearest ancestor that takes the mouse gets it
};

// Searches depth first and topmost first. A leaf that is hit but not interactive returns no
// target, and the nearest ancestor with the mouse enabled becomes the target on the way back up.
Hit find(DisplayObject* o, Point stagePt) {
    if (!o->visible() || o->isMask()) return {};
    if (o->mask() && !o->mask()->hitTestPoint(stagePt.x, stagePt.y, true)) return {};
    if (auto* c = dynamic_cast<DisplayObjectContainer*>(o)) {
        const auto& kids = c->children();
        for (size_t i = kids.size(); i-- > 0;) {
            Hit h = find(kids[i].get(), stagePt);
            if (!h.hit) continue;
            // With mouseChildren off, the container stands in for whatever was hit inside it.
            if (c->mouseChildren() && h.target) return h;
            return {true, c->mouseEnabled() ? c : nullptr};
        }
        // The container's own content is tried only after its children missed, because it is drawn
        // below them. Disabling the mouse on a container removes this content from the search but
        // not its children.
        if (!c->mouseEnabled()) return {};
        Point p = o->globalToLocal(stagePt);
        if (c->hitContent(p.x, p.y)) return {true, c};
        return {};
    }
    if (!o->mouseEnabled()) return {};
    Point p = o->globalToLocal(stagePt);
    if (!o->hitContent(p.x, p.y)) return {};
    return {true, o->isInteractive() ? o : nullptr};
}

}  // namespace

Stage::Stage(int width, int height) : width_(width), height_(height) { stage_ = this; }

Stage::~Stage() {
    // Children outlive the stage only as detached objects.
    stage_ = nullptr;
}

void Stage::setSize(int width, int height) {
    if (width == width_ && height == height_) return;
    width_ = width, height_ = height;
    Event e(Event::RESIZE);
    dispatchEvent(e);
}

DisplayObject* Stage::hitTarget(double x, double y) {
    const auto& kids = children();
    for (size_t i = kids.size(); i-- > 0;) {
        Hit h = find(kids[i].get(), {x, y});
        // A hit that no object takes falls to the stage, so a press there is reported as not being
        // the overlay's.
        if (h.hit) return h.target ? h.target : this;
    }
    return this;
}

// Innermost object first, root last. The pointers are weak, so an object destroyed by a listener
// is simply skipped later.
Stage::Chain Stage::chainOf(DisplayObject* target) {
    Chain c;
    for (DisplayObject* o = target; o; o = o->parent()) c.push_back(o->weak_from_this());
    return c;
}

bool Stage::inChain(const Chain& c, const DisplayObject* o) {
    return std::any_of(c.begin(), c.end(), [&](const std::weak_ptr<DisplayObject>& w) { return w.lock().get() == o; });
}

void Stage::dispatchMouse(DisplayObject* target, const std::string& type, double x, double y, bool bubbles) {
    Event e(type, bubbles);
    e.stageX = x, e.stageY = y;
    e.buttonDown = buttonDown_;
    target->dispatchEvent(e);
}

void Stage::updateHover(DisplayObject* target, double x, double y) {
    Chain now = chainOf(target);
    Chain before = hoverChain_;
    // Stored before any listener runs, so a pointer call made from a listener compares against the
    // new chain. Moving from button A to button B in panel P, only A hears roll-out and only B
    // roll-over; P is in both chains and hears nothing.
    hoverChain_ = now;
    // Innermost first: an object hears it has been left before its ancestors do.
    for (const auto& w : before) {
        auto o = w.lock();
        if (o && !inChain(now, o.get())) dispatchMouse(o.get(), Event::ROLL_OUT, x, y, false);
    }
    // Outermost first, the reverse of leaving.
    for (auto it = now.rbegin(); it != now.rend(); ++it) {
        auto o = it->lock();
        if (o && !inChain(before, o.get())) dispatchMouse(o.get(), Event::ROLL_OVER, x, y, false);
    }
}

bool Stage::mouseDown(double x, double y) {
    DisplayObject* target = hitTarget(x, y);
    auto keep = target->weak_from_this().lock();
    updateHover(target, x, y);
    // Set after the hover update, so roll events caused by this press still carry the previous
    // button state.
    buttonDown_ = true;
    pressed_ = target->weak_from_this();
    pressedChain_ = chainOf(target);

    // Pressing anywhere but the focused field takes the focus away; pressing an input field gives it the focus.
    auto* field = dynamic_cast<TextField*>(target);
    if (field && field->isInput()) {
        Point p = field->globalToLocal({x, y});
        setFocus(field);
        // The focus comes first because indexAtPoint counts the sideways scroll only for a focused
        // field.
        field->setCaretIndex(field->indexAtPoint(p.x, p.y));
    } else if (focus() != target) {
        setFocus(nullptr);
    }
    dispatchMouse(target, Event::MOUSE_DOWN, x, y, true);
    return target != this;
}

bool Stage::mouseMove(double x, double y) {
    DisplayObject* target = hitTarget(x, y);
    auto keep = target->weak_from_this().lock();
    updateHover(target, x, y);
    dispatchMouse(target, Event::MOUSE_MOVE, x, y, true);
    return target != this;
}

bool Stage::mouseWheel(double x, double y, int delta) {
    DisplayObject* target = hitTarget(x, y);
    auto keep = target->weak_from_this().lock();
    Event e(Event::MOUSE_WHEEL, true);
    e.stageX = x, e.stageY = y;
    e.buttonDown = buttonDown_;
    e.delta = delta;
    target->dispatchEvent(e);
    if (auto* field = dynamic_cast<TextField*>(target)) field->setScrollV(field->scrollV() - delta);
    return target != this;
}

bool Stage::mouseUp(double x, double y) {
    DisplayObject* target = hitTarget(x, y);
    auto keep = target->weak_from_this().lock();
    buttonDown_ = false;
    updateHover(target, x, y);
    // The press is taken into locals and cleared before MOUSE_UP goes out, so a new press begun by
    // one of its listeners is not wiped.
    Chain pressed = pressedChain_;
    auto pressedTarget = pressed_.lock();
    pressedChain_.clear();
    pressed_.reset();

    dispatchMouse(target, Event::MOUSE_UP, x, y, true);
    // Pressing one child and releasing on its sibling makes no click, not even for their common
    // parent.
    if (pressedTarget && pressedTarget.get() == target) dispatchMouse(target, Event::CLICK, x, y, true);
    // Every object that was pressed (the pressed one and its ancestors) and that the release is not on hears of
    // the release outside it, so a view whose child was pressed learns the pointer was let go elsewhere.
    Chain upChain = chainOf(target);
    for (const auto& w : pressed) {
        auto o = w.lock();
        if (o && o.get() != this && !inChain(upChain, o.get()))
            dispatchMouse(o.get(), Event::RELEASE_OUTSIDE, x, y, false);
    }
    return target != this;
}

TextField* Stage::focusedInput() const {
    auto* f = dynamic_cast<TextField*>(focus());
    // The type is checked on each use, since a field may stop being an input while it keeps the
    // focus.
    return f && f->isInput() && f->stage() == this ? f : nullptr;
}

void Stage::textInput(const std::string& utf8) {
    if (TextField* f = focusedInput()) {
        // The CHANGE listeners may drop the last other reference to the field while it is still
        // working.
        auto keep = f->weak_from_this().lock();
        f->userInsert(utf8);
    }
}

void Stage::textEditing(const std::string& utf8, size_t cursor) {
    if (TextField* f = focusedInput()) f->setComposition(utf8, cursor);
}

void Stage::keyDown(Key key) {
    TextField* f = focusedInput();
    if (!f) return;
    auto keep = f->weak_from_this().lock();
    switch (key) {
        case Key::Backspace: f->userBackspace(); break;
        case Key::Delete: f->userDelete(); break;
        case Key::Left: f->userMoveCaret(-1); break;
        case Key::Right: f->userMoveCaret(1); break;
        case Key::Home: f->userHome(); break;
        case Key::End: f->userEnd(); break;
        case Key::Enter:
            if (f->multiline()) {
                f->userInsert("\n");
            } else {
                // A single-line field cannot take the line break: it tells its listeners ("enter", bubbling).
                Event e("enter", true);
                f->dispatchEvent(e);
            }
            break;
        case Key::Escape: setFocus(nullptr); break;
    }
}

void Stage::setFocus(DisplayObject* obj) {
    auto old = focus_.lock();
    if (old.get() == obj) return;
    // An object that is not on this stage cannot be focused; asking for it clears the focus.
    if (obj && obj->stage() != this) obj = nullptr;
    // Changed before FOCUS_OUT is raised, so a listener sees the new focus and its own setFocus
    // wins over this call.
    focus_ = obj ? obj->weak_from_this() : std::weak_ptr<DisplayObject>();
    if (auto* f = dynamic_cast<TextField*>(old.get())) f->setFocused(false);
    if (old) {
        Event e(Event::FOCUS_OUT, true);
        old->dispatchEvent(e);
    }
    // A listener may have moved the focus on again.
    auto now = focus_.lock();
    // This also covers an object destroyed by a listener: focus_ then locks to null, and the stale
    // pointer is not used.
    if (now.get() != obj) return;
    if (auto* f = dynamic_cast<TextField*>(obj)) f->setFocused(true);
    if (obj) {
        Event e(Event::FOCUS_IN, true);
        obj->dispatchEvent(e);
    }
    if (onTextInput) {
        // Looked up afresh, because FOCUS_IN listeners may have moved the focus. Focusing
        // something other than an input field reports typing as stopped.
        TextField* f = focusedInput();
        onTextInput(f != nullptr, f ? f->getBounds(nullptr) : Rect{});
    }
}

void Stage::frame() { Tasks::runPending(); }

void Stage::objectLeaving(DisplayObject* obj) {
    DisplayObject* f = focus();
    if (!f) return;
    auto* c = dynamic_cast<DisplayObjectContainer*>(obj);
    if (f == obj || (c && c->contains(f))) {
        // The object's own removal runs this for each object below it as well; the first one drops the focus.
        setFocus(nullptr);
    }
}

}  // namespace vt::overlay
