/*
 * Stores where an object stands on the display tree and answers geometric questions from it. The
 * transform setters only store a value and mark the cached matrix stale; transformationMatrix
 * rebuilds it at the next read, once for however many changes came before. Mapping between spaces
 * chains these matrices along the parent links, and the size and point conversions build on that
 * chain.
 */
#include "platform/gpu/DisplayObject.h"

#include <cmath>
#include <numbers>

#include "platform/gpu/DisplayObjectContainer.h"
#include "platform/gpu/GpuError.h"
#include "platform/gpu/Stage.h"

namespace vt::gpu {

DisplayObject::~DisplayObject() = default;

void DisplayObject::setX(double v) {
    x_ = v;
    matrixDirty_ = true;
}
void DisplayObject::setY(double v) {
    y_ = v;
    matrixDirty_ = true;
}
void DisplayObject::setPivotX(double v) {
    pivotX_ = v;
    matrixDirty_ = true;
}
void DisplayObject::setPivotY(double v) {
    pivotY_ = v;
    matrixDirty_ = true;
}
void DisplayObject::setScaleX(double v) {
    scaleX_ = v;
    matrixDirty_ = true;
}
void DisplayObject::setScaleY(double v) {
    scaleY_ = v;
    matrixDirty_ = true;
}
void DisplayObject::setSkewX(double v) {
    skewX_ = v;
    matrixDirty_ = true;
}
void DisplayObject::setSkewY(double v) {
    skewY_ = v;
    matrixDirty_ = true;
}
void DisplayObject::setRotation(double v) {
    constexpr double pi = std::numbers::pi;
    if (std::isfinite(v)) {
        // fmod leaves a value strictly between -2 pi and 2 pi, so one correction is enough: 1.5 pi
        // becomes -0.5 pi. Infinities and NaN skip this and are stored as given.
        v = std::fmod(v, 2 * pi);
        if (v < -pi) v += 2 * pi;
        if (v > pi) v -= 2 * pi;
    }
    rotation_ = v;
    matrixDirty_ = true;
}
void DisplayObject::setAlpha(double v) { alpha_ = v < 0 ? 0 : (v > 1 ? 1 : v); }

void DisplayObject::setBlendMode(const std::string& name) {
    int id = BlendMode::fromName(name);
    // Thrown before blend_ is written, so a bad name leaves the old mode in place.
    if (id < 0) throw GpuError("unknown blend mode: " + name);
    blend_ = BlendMode::Id(id);
}

DisplayObject* DisplayObject::root() const {
    const DisplayObject* o = this;
    while (o->parent_) o = o->parent_;
    return const_cast<DisplayObject*>(o);
}

Stage* DisplayObject::stage() const {
    DisplayObject* r = root();
    return r->isStage_ ? static_cast<Stage*>(r) : nullptr;
}

EventDispatcher* DisplayObject::bubbleParent() const { return parent_; }

const Matrix& DisplayObject::transformationMatrix() const {
    if (matrixDirty_) {
        Matrix m(scaleX_, 0, 0, scaleY_, 0, 0);
        if (skewX_ != 0 || skewY_ != 0) {
            double sx = std::sin(skewX_), cx = std::cos(skewX_), sy = std::sin(skewY_), cy = std::cos(skewY_);
            // With scale alone in m, b and c are 0, so this gives a = scaleX cos(skewY), b =
            // scaleX sin(skewY), c = -scaleY sin(skewX), d = scaleY cos(skewX).
            m = Matrix(m.a * cy - m.b * sx, m.a * sy + m.b * cx, m.c * cy - m.d * sx, m.c * sy + m.d * cx, 0, 0);
        }
        if (rotation_ != 0) m.rotate(rotation_);
        // Needs the final a to d, so it follows scale, skew and rotation. With x 100, pivotX 10
        // and scaleX 2, tx is 80, and local 10 lands on 2 * 10 + 80 = 100.
        m.tx = x_ - m.a * pivotX_ - m.c * pivotY_;
        m.ty = y_ - m.b * pivotX_ - m.d * pivotY_;
        matrix_ = m;
        matrixDirty_ = false;
    }
    return matrix_;
}

Matrix DisplayObject::getTransformationMatrix(const DisplayObject* targetSpace) const {
    Matrix r;
    if (targetSpace == this) return r;
    if (targetSpace == parent_ && parent_) return transformationMatrix();
    // Up to the common ancestor, then down into the target by the inverse of its road up.
    const DisplayObject* common = nullptr;
    // With a null target, or one in another tree, common stays null and the walks below run past
    // the topmost ancestor.
    if (targetSpace) {
        for (const DisplayObject* a = this; a && !common; a = a->parent_)
            for (const DisplayObject* b = targetSpace; b; b = b->parent_)
                if (a == b) {
                    common = a;
                    break;
                }
    }
    for (const DisplayObject* o = this; o != common; o = o->parent_) r.concat(o->transformationMatrix());
    if (targetSpace && targetSpace != common) {
        // For siblings at x 30 and x 10, r carries local 0 to 30 in the parent, and the inverse of
        // the target's matrix brings that to 20.
        Matrix down;
        for (const DisplayObject* o = targetSpace; o != common; o = o->parent_) down.concat(o->transformationMatrix());
        down.invert();
        r.concat(down);
    }
    return r;
}

Rectangle DisplayObject::bounds() const { return getBounds(parent_); }
double DisplayObject::width() const { return getBounds(parent_).width; }
double DisplayObject::height() const { return getBounds(parent_).height; }

void DisplayObject::setWidth(double w) {
    // Measured at scale 1 on this axis; an object without width keeps scale 1.
    DisplayObject::setScaleX(1);
    // The qualified calls keep to this object's own scale, past overrides. An unrotated object
    // measuring 100 at scale 1 gets scale 0.5 for w = 50; its former scale, sign included, is
    // lost.
    double actual = DisplayObject::width();
    if (actual != 0) DisplayObject::setScaleX(w / actual);
}

void DisplayObject::setHeight(double h) {
    DisplayObject::setScaleY(1);
    double actual = DisplayObject::height();
    if (actual != 0) DisplayObject::setScaleY(h / actual);
}

Point DisplayObject::localToGlobal(const Point& local) const {
    return getTransformationMatrix(nullptr).transformPoint(local);
}

Point DisplayObject::globalToLocal(const Point& global) const {
    Matrix m = getTransformationMatrix(nullptr);
    m.invert();
    return m.transformPoint(global);
}

bool DisplayObject::pointInPolygon(const Point& p, const std::vector<Point>& poly) {
    // Even-odd rule by crossings of a ray to the right.
    bool inside = false;
    size_t n = poly.size();
    for (size_t i = 0, j = n - 1; i < n; j = i++) {
        const Point& a = poly[i];
        const Point& b = poly[j];
        // The first test passes only edges that cross the height of p, so the division never meets
        // b.y == a.y. In a square from 0 to 10, the point (5, 5) has just the edge at x = 10 to
        // its right: one flip, inside.
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
    }
    return n >= 3 && inside;
}

DisplayObject* DisplayObject::hitTest(const Point& local, bool forTouch) {
    if (forTouch && (!visible_ || !touchable_)) return nullptr;
    if (!hitArea_.empty()) return pointInPolygon(local, hitArea_) ? this : nullptr;
    return getBounds(this).containsPoint(local) ? this : nullptr;
}

void DisplayObject::removeFromParent(bool dispose) {
    if (parent_) {
        // The parent may hold the last reference, so this object can be gone when the call
        // returns; nothing here may touch members afterwards.
        parent_->removeChild(this, dispose);
    } else if (dispose) {
        this->dispose();
    }
}

void DisplayObject::dispose() {
    removeEventListeners();
    disposed_ = true;
}

}  // namespace vt::gpu
