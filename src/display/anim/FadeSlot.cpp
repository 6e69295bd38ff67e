#include "display/anim/FadeSlot.h"

#include "display/anim/UIObjCommonAnimation.h"
#include "display/anim/UIPanelCommonAnimation.h"
#include "display/panel/GpuLayerDisplayBase.h"

namespace vt {

FadeSlot::~FadeSlot() { cancel(); }

void FadeSlot::fadeIn(GpuContentDisplayBase* content, const std::shared_ptr<GpuLayerDisplayBase>& layer,
                      Landed landed, double x, double y) {
    // The fade before leaves first, so its temporary panel is gone before the next one is laid on top.
    cancel();
    auto fade = std::make_shared<UIPanelCommonAnimation>(content, x, y);
    arm(fade, layer, std::move(landed));
    fade->showFadeIn(layer);
}

void FadeSlot::fadeInObject(GpuContentDisplayBase* content, const gpu::DisplayObjectPtr& object, Landed landed,
                            double x, double y) {
    cancel();
    auto fade = std::make_shared<UIObjCommonAnimation>(content, x, y);
    arm(fade, object, std::move(landed));
    fade->showFadeIn(object);
}

// Armed before the show starts, since a motion without frames may end inside it.
void FadeSlot::arm(std::shared_ptr<UIPanelCommonAnimation> fade, const gpu::DisplayObjectPtr& object, Landed landed) {
    fade_ = std::move(fade);
    object_ = object;
    landed_ = std::move(landed);
    token_ = std::make_shared<Token>(Token{this});
    std::weak_ptr<Token> weak = token_;
    fade_->cbFadeInFinished = Fn<void(const amf::Value&)>([weak](const amf::Value&) {
        if (auto token = weak.lock()) token->slot->land();
    });
}

// The slot is cleared before `landed` runs, which may start the next fade or drop the owner.
void FadeSlot::land() {
    auto object = std::move(object_);
    auto landed = std::move(landed_);
    fade_.reset();
    token_.reset();
    object_.reset();
    landed_ = nullptr;
    if (landed) landed(object);
}

void FadeSlot::cancel() {
    token_.reset();
    landed_ = nullptr;
    if (!fade_) return;
    auto fade = std::move(fade_);
    auto object = std::move(object_);
    fade_.reset();
    object_.reset();
    if (object) object->removeFromParent();
    fade->cancel();
}

void FadeSlot::finish() {
    if (!fade_) return;
    auto object = object_;
    auto landed = landed_;
    cancel();
    if (landed) landed(object);
}

}  // namespace vt
