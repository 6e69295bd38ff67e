#pragma once
// Plays the common panel fade-in ("panel_fade_in", scaled about the centre of the UI) or fade-out
// ("panel_fade_out") on a layered widget inside a temporary full-screen panel laid over the screen. Made only to
// call showFadeIn or showFadeOut at once; the owner keeps the instance until the end.
#include <memory>

#include "core/events/Binding.h"
#include "core/net/Message.h"
#include "display/anim/GpuAnimation.h"
#include "platform/amf/Value.h"
#include "platform/runtime/Fn.h"

namespace vt {

class GpuContentDisplayBase;
class GpuDisplayBase;
class GpuLayerDisplayBase;

class UIPanelCommonAnimation : public ICallback, public std::enable_shared_from_this<UIPanelCommonAnimation> {
public:
    // A non-zero x or y places the temporary content root there instead of at the content's own position.
    explicit UIPanelCommonAnimation(GpuContentDisplayBase* p, double x = 0, double y = 0);

    GpuAnimationPtr showFadeIn(const std::shared_ptr<GpuLayerDisplayBase>& o);
    GpuAnimationPtr showFadeOut(const std::shared_ptr<GpuLayerDisplayBase>& o);

    // Called with param (null when none was given).
    Fn<void(const amf::Value&)> cbFadeInFinished;
    Fn<void(const amf::Value&)> cbFadeOutFinished;
    amf::Value param{amf::Null{}};
    bool isCbPanel = false;

    const std::shared_ptr<GpuDisplayBase>& aniPanel() const { return _aniP; }
    const std::shared_ptr<GpuContentDisplayBase>& aniContent() const { return _aniC; }

    void callback(const MessagePtr& msg) override;
    // Abandons a running fade: no finish callback comes, the temporary panel leaves the screen with what it
    // held, and the instance no longer keeps itself alive (its show held it until the animation's end).
    void cancel();

protected:
    // Step 1 of both fades: what the temporary content root holds during the fade.
    virtual void hold(const gpu::DisplayObjectPtr& o);
    GpuAnimationPtr fadeIn(const gpu::DisplayObjectPtr& o);
    GpuAnimationPtr fadeOut(const gpu::DisplayObjectPtr& o);

    GpuContentDisplayBase* _content;
    std::shared_ptr<GpuDisplayBase> _aniP;
    std::shared_ptr<GpuContentDisplayBase> _aniC;
    GpuAnimationPtr _ani;
    // Held from the show to the end when the instance is shared, so an owner may drop it after the show.
    std::shared_ptr<UIPanelCommonAnimation> self_;
    // This object's listening on _ani (after it: they leave it first); dropped before _ani is replaced.
    Binding stopped_, started_;
};

}  // namespace vt
