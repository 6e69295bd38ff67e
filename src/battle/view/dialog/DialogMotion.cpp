/*
 * Starts a named UI motion on an object and returns it running. Without a target or a readable
 * motion file it returns null, and onEnd has then already run inside play, so callers must be
 * ready for it before the call.
 */
#include "battle/view/dialog/DialogMotion.h"

#include "display/anim/UIXmlInfoManager.h"

namespace vt {

std::shared_ptr<UIGpuAnimationNew> DialogMotion::play(GpuContentDisplayBase* c, const std::string& name,
                                                      const gpu::DisplayObjectPtr& target, int32_t refW, int32_t refH,
                                                      std::function<void()> onEnd, bool rewind, bool loop) {
    if (!target || !UIXmlInfoManager::instance().readCommonXmlInfo(name + ".xml")) {
        if (onEnd) onEnd();
        return nullptr;
    }
    auto m = std::make_shared<UIGpuAnimationNew>(c, name, target, refW, refH, rewind, loop);
    m->autoRemove(false);
    if (onEnd)
        m->cbFinished = Fn<void(const gpu::DisplayObjectPtr&)>([f = std::move(onEnd)](const gpu::DisplayObjectPtr&) { f(); });
    m->start();
    return m;
}

}  // namespace vt
