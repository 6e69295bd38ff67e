/*
 * Creates, configures and starts a motion in one call, and can end it without telling its owner.
 * Both work on the handle that play returns.
 */
#include "display/anim/UIMotion.h"

#include "display/anim/UIGpuAnimationNew.h"

namespace vt {

std::shared_ptr<UIGpuAnimationNew> UIMotion::play(GpuContentDisplayBase* c, const std::string& name,
                                                  const gpu::DisplayObjectPtr& o, int32_t authoredW, int32_t authoredH,
                                                  std::function<void()> done, bool rewind) {
    auto a = std::make_shared<UIGpuAnimationNew>(c, name, o, authoredW, authoredH, rewind);
    a->autoRemove(false);
    a->cbFinished = Fn<void(const gpu::DisplayObjectPtr&)>([done = std::move(done)](const gpu::DisplayObjectPtr&) {
        if (done) done();
    });
    a->start();
    return a;
}

void UIMotion::quiet(std::shared_ptr<UIGpuAnimationNew>& a) {
    if (!a) return;
    auto held = std::move(a);
    // Cleared before stop, because stop runs the usual end handling, which would otherwise call
    // the handler.
    held->cbFinished = {};
    held->stop();
}

}  // namespace vt
