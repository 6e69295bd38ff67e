#pragma once
// A tick box of two images (scaled 0.8) under a touch area; a tap flips it and reports the new state. Nothing
// shows, and nothing can be tapped, before the first select after setRes.
#include <memory>
#include <string>

#include "platform/amf/Value.h"
#include "platform/gpu/Image.h"
#include "platform/gpu/Sprite.h"
#include "platform/runtime/Fn.h"

namespace vt {

class GpuContentDisplayBase;
class UIDummy;

class UICheckbox : public gpu::Sprite {
public:
    static std::shared_ptr<UICheckbox> create(GpuContentDisplayBase* c);

    void setRes(const std::string& on, const std::string& off);
    void setSelect(bool b);
    bool select() const { return select_; }
    // (new state, param); the param is undefined when the box has none.
    Fn<void(bool, const amf::Value&)> cbCheckBoxClick;
    amf::Value param{amf::Undefined{}};
    const std::shared_ptr<UIDummy>& touchArea() const { return area_; }

protected:
    UICheckbox() = default;

private:
    void onToggle(UIDummy*, int32_t, int32_t);
    GpuContentDisplayBase* c_ = nullptr;
    gpu::ImagePtr on_, off_;
    std::shared_ptr<UIDummy> area_;
    bool select_ = false;
};

}  // namespace vt
