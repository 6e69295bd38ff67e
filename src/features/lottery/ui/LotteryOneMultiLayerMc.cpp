/*
 * Adds a card to the shared result movie, holding it back until the frame counter reaches
 * ITEM_FRAME.
 */
#include "features/lottery/ui/LotteryOneMultiLayerMc.h"

namespace vt {

std::shared_ptr<LotteryOneMultiLayerMc> LotteryOneMultiLayerMc::createPath(GpuContentDisplayBase* content, double w,
                                                                           double h) {
    return load(std::make_shared<LotteryOneMultiLayerMc>(), MOVIE, content, w, h);
}

void LotteryOneMultiLayerMc::build() {
    cbEnterFrame = Fn<void()>(this, &LotteryOneMultiLayerMc::onEnterFrame);
    // The confirm button's y follows the height: 720 gives 6, and 800 gives 86.
    buildShared(80, int32_t(h_) - 720 + 6);
}

void LotteryOneMultiLayerMc::onEnterFrame() {
    // placed_ latches on this frame even with no card set, so itemSp() must be called before it.
    if (placed_ || currFrame() != ITEM_FRAME) return;
    placed_ = true;
    slots_.fill(ITEM, item_);
}

void LotteryOneMultiLayerMc::dispose() {
    if (item_) item_->dispose();
    item_.reset();
    LotteryResultMc::dispose();
}

}  // namespace vt
