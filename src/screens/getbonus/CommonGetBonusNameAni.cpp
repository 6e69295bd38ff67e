/*
 * Runs one text line through a motion created in start(); the motion's end callback disposes the
 * line, and the destructor stops the motion.
 */
#include "screens/getbonus/CommonGetBonusNameAni.h"

#include "display/anim/UIGpuAnimationNew.h"

namespace vt {

CommonGetBonusNameAni::CommonGetBonusNameAni(GpuContentDisplayBase* c, gpu::SpritePtr line)
    : c_(c), line_(std::move(line)) {}

CommonGetBonusNameAni::~CommonGetBonusNameAni() {
    // Null when start() was never called.
    if (motion_) motion_->stop();
}

void CommonGetBonusNameAni::start() {
    motion_ = std::make_shared<UIGpuAnimationNew>(c_, MOTION, line_, 171, 24, true);
    motion_->autoRemove(true);
    motion_->cbFinished = Fn<void(const gpu::DisplayObjectPtr&)>([](const gpu::DisplayObjectPtr& o) {
        if (o) o->dispose();
    });
    motion_->start();
}

}  // namespace vt
