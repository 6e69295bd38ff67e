#pragma once
// The tutorial highlight panel as the UI root drives it (the panel itself belongs to the tutorial).
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "app/ui/GuideUiData.h"
#include "platform/amf/Value.h"
#include "platform/gpu/DisplayObject.h"
#include "platform/runtime/Fn.h"

namespace vt {

class IGuidePanel {
public:
    virtual ~IGuidePanel() = default;
    // The bubble and target rectangle; with isChange the point is in screen coordinates.
    virtual void setGuideInfo(const GuideUiDataPtr& data, double x, double y, double w = 0, double h = 0,
                              bool isChange = false) = 0;
    virtual void registerClickMouseAreaCallback(const Fn<void()>& fn) = 0;
    virtual void showBlackBg(bool isCircle, double x, double y, int32_t type = 2, double w = 0, double h = 0,
                             bool isChange = false) = 0;
    virtual void showGuideHandMove(double x, double y, const GuideUiDataPtr& data = nullptr) = 0;
    virtual void hideGuideHandMove() = 0;
    virtual void setAutoObj(const gpu::DisplayObjectPtr& obj) = 0;
    // The circle mark's size (0 greater ... 3 small) and whether the hand shows; both hold for later bubbles.
    virtual void setClickAreaType(int32_t type) { (void)type; }
    virtual void setShowHand(bool show) { (void)show; }
    // The box on the stage of the control the bubble names, asked for again on every frame: the mark, the
    // hole and the touch area stand on it (the design point given before is only where they start), so they
    // cover the control at any window and UI size and follow it when it moves. No answer keeps the last place.
    // The next setGuideInfo forgets it.
    virtual void setAnchor(std::function<std::optional<gpu::Rectangle>()> control) { (void)control; }

    // Stored on the panel by the UI root.
    amf::Value param;
    // The client's callback: without argument, or with the parameter, as the highlight kind decides.
    Fn<void()> cbClientFun;
    Fn<void(const amf::Value&)> cbClientParamFun;
};

}  // namespace vt
