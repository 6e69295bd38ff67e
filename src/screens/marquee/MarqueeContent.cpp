/*
 * Feeds waiting texts to one line player. showAni queues a text and starts it if idle; the
 * player's stop callback then pulls the next, or sets idle_ when none is left.
 */
#include "screens/marquee/MarqueeContent.h"

#include "screens/marquee/MarqueeAni.h"

namespace vt {

MarqueeContent::MarqueeContent() = default;

void MarqueeContent::setSize(double w, double h) {
    w_ = w;
    h_ = h;
}

bool MarqueeContent::showAni(const std::string& str) {
    if (!ani_) {
        ani_ = MarqueeAni::create();
        // The strip's right end meets the screen's right edge.
        ani_->setX(w_ - MarqueeAni::WINDOW_W);
        ani_->setY(114);
        ani_->cbStopAni = Fn<void()>(this, &MarqueeContent::onLineEnd);
        textLayer()->addChild(ani_);
    }
    // The negative test comes first because the cast would turn -1 into a huge limit. Even a text
    // that plays at once passes through the queue, so a limit of 0 refuses it too.
    if (txtListLen < 0 || queue_.size() >= static_cast<size_t>(txtListLen)) return false;
    queue_.push_back(str);
    if (idle_) {
        idle_ = false;
        std::string next = std::move(queue_.front());
        queue_.pop_front();
        ani_->showAni(next);
    }
    return true;
}

void MarqueeContent::onLineEnd() {
    if (queue_.empty()) {
        idle_ = true;
        return;
    }
    std::string next = std::move(queue_.front());
    queue_.pop_front();
    ani_->showAni(next);
}

void MarqueeContent::dispose() {
    if (ani_) ani_->dispose();
    ani_.reset();
    queue_.clear();
    idle_ = true;
    GpuContentDisplayBase::dispose();
}

}  // namespace vt
