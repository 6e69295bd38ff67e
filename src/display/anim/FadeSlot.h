#pragma once
// The one fade-in a content runs at a time. An object fades in through the common panel fade on a temporary
// panel over the screen and is handed to `landed` at the end, for the owner to put in its place. A newer fade,
// cancel() or the slot's end gives up the fade before: its end is never reported, and its object leaves the
// temporary panel first, so the panel's disposal does not take the object along. finish() ends a fade at once
// as if it had played out.
#include <memory>

#include "platform/gpu/DisplayObject.h"
#include "platform/runtime/Fn.h"

namespace vt {

class GpuContentDisplayBase;
class GpuLayerDisplayBase;
class UIPanelCommonAnimation;

class FadeSlot {
public:
    using Landed = Fn<void(const gpu::DisplayObjectPtr&)>;

    FadeSlot() = default;
    ~FadeSlot();
    FadeSlot(const FadeSlot&) = delete;
    FadeSlot& operator=(const FadeSlot&) = delete;

    // A layered widget, merged into the temporary content root of `content`'s panel; a non-zero x or y places
    // that root there instead of at the content's own position.
    void fadeIn(GpuContentDisplayBase* content, const std::shared_ptr<GpuLayerDisplayBase>& layer, Landed landed,
                double x = 0, double y = 0);
    // Any display object, held on the temporary content root's animation layer.
    void fadeInObject(GpuContentDisplayBase* content, const gpu::DisplayObjectPtr& object, Landed landed,
                      double x = 0, double y = 0);
    void cancel();
    // Nothing when no fade runs.
    void finish();

    bool running() const { return fade_ != nullptr; }
    // What is fading in; null when nothing is.
    const gpu::DisplayObjectPtr& object() const { return object_; }

private:
    // What a fade's end finds the slot through; replaced by each fade, so an older fade finds nothing.
    struct Token {
        FadeSlot* slot;
    };

    void arm(std::shared_ptr<UIPanelCommonAnimation> fade, const gpu::DisplayObjectPtr& object, Landed landed);
    void land();

    std::shared_ptr<UIPanelCommonAnimation> fade_;
    gpu::DisplayObjectPtr object_;
    Landed landed_;
    std::shared_ptr<Token> token_;
};

}  // namespace vt
