/*
 * Places display objects, maps between their spaces, tests hits, and carries events and change
 * marks up the parent chain. Matrices are rebuilt from the stored fields on each call, so there is
 * no cached transform to keep fresh. Children point to parents, and masks to what they mask, by
 * plain pointers; attach, setMask and the destructor keep these links in step.
 */
#include "platform/overlay/DisplayObject.h"

#include <cmath>
#include <numbers>
#include <vector>

#include "platform/overlay/DisplayObjectContainer.h"
#include "platform/overlay/Stage.h"

namespace vt::overlay {

DisplayObject::DisplayObject() = default;

DisplayObject::~DisplayObject() {
    // The mask may be held elsewhere and live on, so its plain pointer back to this object has to
    // be cleared.
    if (mask_) mask_->maskedBy_ = nullptr;
    if (maskedBy_ && maskedBy_->mask_.get() == this) maskedBy_->mask_.reset();
}

void DisplayObject::setX(double v) {
    if (v == x_) return;
    x_ = v;
    onTransformChanged();
    // Moving changes only how the parent's picture looks. This object's own cached picture is in
    // local coordinates, so its version stays as it is.
    if (parent_) parent_->invalidate();
}
void DisplayObject::setY(double v) {
    if (v == y_) return;
    y_ = v;
    onTransformChanged();
    if (parent_) parent_->invalidate();
}
void DisplayObject::setPosition(double x, double y) {
    setX(x);
    setY(y);
}
void DisplayObject::setScaleX(double v) {
    if (v == scaleX_) return;
    scaleX_ = v;
    onTransformChanged();
    if (parent_) parent_->invalidate();
}
void DisplayObject::setScaleY(double v) {
    if (v == scaleY_) return;
    scaleY_ = v;
    onTransformChanged();
    if (parent_) parent_->invalidate();
}
void DisplayObject::setRotation(double degrees) {
    // Kept within (-180, 180] like any reader of the angle expects.
    double r = std::fmod(degrees, 360.0);
    // fmod leaves a value between -360 and 360, so one correction is enough: 270 becomes -90, and
    // -180 becomes 180.
    if (r > 180) r -= 360;
    if (r <= -180) r += 360;
    if (r == rotation_) return;
    rotation_ = r;
    onTransformChanged();
    if (parent_) parent_->invalidate();
}
void DisplayObject::setAlpha(double v) {
    v = std::clamp(v, 0.0, 1.0);
    if (v == alpha_) return;
    alpha_ = v;
    if (parent_) parent_->invalidate();
}
void DisplayObject::setVisible(bool v) {
    if (v == visible_) return;
    visible_ = v;
    if (parent_) parent_->invalidate();
}

Matrix DisplayObject::transform() const {
    Matrix m = Matrix::scale(scaleX_, scaleY_);
    if (rotation_ != 0) m = Matrix::rotate(rotation_ * std::numbers::pi / 180.0) * m;
    return Matrix::translate(x_, y_) * m;
}

Matrix DisplayObject::concatenatedMatrix() const {
    Matrix m = transform();
    // Parents are multiplied in from the left, so the object's own transform acts on a point
    // first. A child at x 5 in a parent at x 10 with scale 2 has its origin at 20.
    for (const DisplayObject* p = parent_; p; p = p->parent_) m = p->transform() * m;
    return m;
}

Rect DisplayObject::getBounds(const DisplayObject* space) const {
    Rect local = contentBounds();
    Matrix m = concatenatedMatrix();
    if (space) m = space->concatenatedMatrix().inverted() * m;
    return m.mapRect(local);
}

double DisplayObject::width() const { return transform().mapRect(contentBounds()).width; }
double DisplayObject::height() const { return transform().mapRect(contentBounds()).height; }

void DisplayObject::setWidth(double w) {
    // The scale comes from the unscaled content, so content 50 wide set to 100 gets scale 2
    // whatever scale it had. The check below also avoids dividing by zero.
    double cw = contentBounds().width;
    if (cw <= 0) return;
    setScaleX(w / cw);
}
void DisplayObject::setHeight(double h) {
    double ch = contentBounds().height;
    if (ch <= 0) return;
    setScaleY(h / ch);
}

namespace {
// A point must hit the mask, if there is one, and then either the object's own content or a child.
// Children acting as masks are passed over because they are not drawn themselves.
bool hitDeep(const DisplayObject& o, Point stagePt) {
    if (!o.visible()) return false;
    Point p = o.globalToLocal(stagePt);
    if (o.mask() && !hitDeep(*o.mask(), stagePt)) return false;
    if (o.hitContent(p.x, p.y)) return true;
    if (auto* c = dynamic_cast<const DisplayObjectContainer*>(&o)) {
        for (const auto& child : c->children())
            if (!child->isMask() && hitDeep(*child, stagePt)) return true;
    }
    return false;
}
}  // namespace

bool DisplayObject::hitTestPoint(double stageX, double stageY, bool shapeFlag) const {
    // Without shapeFlag only the bounding rectangle counts; the object's visibility and its own
    // mask are not looked at.
    if (!shapeFlag) return getBounds(nullptr).contains(stageX, stageY);
    return hitDeep(*this, {stageX, stageY});
}

void DisplayObject::setMask(std::shared_ptr<DisplayObject> m) {
    if (m.get() == this) return;
    if (mask_) mask_->maskedBy_ = nullptr;
    mask_ = std::move(m);
    if (mask_) {
        // A mask serves one object at a time, so its former user loses it. mask_ already holds a
        // reference here, so that reset cannot destroy the mask.
        if (mask_->maskedBy_ && mask_->maskedBy_ != this) mask_->maskedBy_->mask_.reset();
        mask_->maskedBy_ = this;
    }
    invalidate();
}

void DisplayObject::setCacheAsBitmap(bool v) {
    if (v == cacheAsBitmap_) return;
    cacheAsBitmap_ = v;
    invalidate();
}

void DisplayObject::removeFromParent() {
    if (parent_) parent_->removeChild(this);
}

void DisplayObject::dispatchEvent(Event& e) {
    // The road is fixed before any listener runs, so a listener that moves an object does not
    // change which ancestors are visited.
    std::vector<DisplayObject*> road{this};
    if (e.bubbles)
        for (DisplayObject* p = parent_; p; p = p->parent_) road.push_back(p);
    std::vector<std::shared_ptr<DisplayObject>> keep;
    for (DisplayObject* o : road)
        if (auto sp = o->weak_from_this().lock()) keep.push_back(std::move(sp));
    e.target = this;
    for (DisplayObject* o : road) {
        e.currentTarget = o;
        o->notify(e);
        if (e.propagationStopped()) break;
    }
    e.currentTarget = nullptr;
}

void DisplayObject::invalidate() {
    // A mask's change is a change of what it masks. The depth guard stops a mask placed inside the very object
    // it masks from bouncing between the two.
    static thread_local int maskDepth = 0;
    // Each level up to the root gets a new version, as its picture contains the changed one. Where
    // a level is a mask, the chain of the masked object is marked too, unless that object is the
    // parent, which this loop reaches next anyway.
    for (DisplayObject* o = this; o; o = o->parent_) {
        ++o->renderVersion_;
        if (o->maskedBy_ && o->maskedBy_ != o->parent_ && maskDepth < 4) {
            ++maskDepth;
            o->maskedBy_->invalidate();
            --maskDepth;
        }
    }
}

void DisplayObject::attach(DisplayObjectContainer* parent) { parent_ = parent; }

void DisplayObject::setStage(Stage* s) {
    if (stage_ == s) return;
    // Listeners hear of the removal while stage_ still names the old stage, and of the arrival
    // once it names the new one. A direct move between two stages sends both events. notify is
    // called directly, so neither event climbs to the parents.
    if (stage_) {
        Event e(Event::REMOVED_FROM_STAGE);
        e.target = e.currentTarget = this;
        notify(e);
        stage_->objectLeaving(this);
    }
    stage_ = s;
    if (s) {
        Event e(Event::ADDED_TO_STAGE);
        e.target = e.currentTarget = this;
        notify(e);
    }
}

}  // namespace vt::overlay
