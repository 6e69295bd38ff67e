#pragma once
// Base of the artifact screen's views: the content they draw with (atlas, and the panel their events go
// through) and the two things every view does, raising an event and making the screen's push button.
#include <cstdint>
#include <memory>
#include <string>

#include "core/net/Message.h"
#include "display/panel/GpuContentDisplayBase.h"
#include "display/panel/GpuLayerDisplayBase.h"
#include "display/text/ColorUtil.h"

namespace vt {

class UISimpleButton;

class ArtifactLayer : public GpuLayerDisplayBase {
public:
    explicit ArtifactLayer(GpuContentDisplayBase* host) : host_(host) {}
    GpuContentDisplayBase* host() const { return host_; }
    // Without the content's panel nothing is raised.
    void raise(const MessagePtr& event) const;
    // The screen's push button, added to this view at (x, y).
    std::shared_ptr<UISimpleButton> button(const std::string& label, int32_t width, double x, double y);
    // The hidden view of a step without a next one: the glow picture under a centred text, added to this view.
    std::shared_ptr<GpuLayerDisplayBase> closingPart(const std::string& text, int32_t fontSize, const ColorSet& color);

protected:

    GpuContentDisplayBase* host_;
};

}  // namespace vt
