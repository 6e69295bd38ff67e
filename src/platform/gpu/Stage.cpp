/*
 * Runs the per-frame event over the display tree and bounds hits by the stage size. Each frame
 * first collects the listening objects, then dispatches to them, so listeners may change the tree
 * without disturbing the walk.
 */
#include "platform/gpu/Stage.h"

namespace vt::gpu {

Stage::Stage(int width, int height, uint32_t color)
    : runtime::ManualFrames(30),
      stageWidth_(width),
      stageHeight_(height),
      fullScreenWidth_(width),
      fullScreenHeight_(height),
      color_(color) {
    isStage_ = true;
}

void Stage::advanceTime(double passedSeconds) {
    // Comes before the walk, so tree changes made here already count in this frame.
    raise();
    // Only the objects that listen are held; the walk itself visits by plain pointers.
    std::vector<DisplayObjectPtr> listening;
    std::vector<DisplayObject*> pending{this};
    const std::string type = Event::ENTER_FRAME;
    while (!pending.empty()) {
        DisplayObject* o = pending.back();
        pending.pop_back();
        if (o->hasEventListener(type)) listening.push_back(o->shared());
        // Children are pushed last to first so that the first is popped first: parents precede
        // children, and siblings keep their order.
        if (auto* c = o->asContainer())
            for (auto it = c->children().rbegin(); it != c->children().rend(); ++it) pending.push_back(it->get());
    }
    EnterFrameEvent e(passedSeconds);
    for (auto& o : listening)
        if (o->stage() == this) o->dispatchEvent(e);  // a listener may take others off the stage
}

DisplayObject* Stage::hitTest(const Point& local, bool forTouch) {
    if (forTouch && (!DisplayObject::visible() || !DisplayObject::touchable())) return nullptr;
    // Right and bottom edges are outside: at width 800, x = 799.5 can hit and 800 cannot.
    if (local.x < 0 || local.y < 0 || local.x >= stageWidth_ || local.y >= stageHeight_) return nullptr;
    DisplayObject* hit = DisplayObjectContainer::hitTest(local, forTouch);
    return hit ? hit : this;
}

Rectangle Stage::getBounds(const DisplayObject* targetSpace) const {
    Matrix m = getTransformationMatrix(targetSpace);
    Point a = m.transformPoint(0, 0), b = m.transformPoint(stageWidth_, stageHeight_);
    return Rectangle(std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y));
}

}  // namespace vt::gpu
