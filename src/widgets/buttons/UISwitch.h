#pragma once
// An on/off switch with an icon, a caption and an on/off word (the last two in the owner's text layer). It
// reports the state the player asks for (the opposite of the one shown) and never changes its own state: the
// screen confirms by writing onOrOff. A release after the finger left the switch reports nothing.
#include <memory>
#include <string>

#include "display/panel/GpuEventDispatcher.h"
#include "display/text/UITextField.h"
#include "platform/amf/Value.h"
#include "platform/gpu/Image.h"
#include "platform/gpu/Sprite.h"

namespace vt {

class GpuContentDisplayBase;
class GpuLayerDisplayBase;

// (asked state, param); the param is undefined when the switch has none.
using SwitchFn = Fn<void(bool, const amf::Value&)>;

class UISwitch : public gpu::Sprite {
public:
    static std::shared_ptr<UISwitch> create(GpuContentDisplayBase* c, const std::string& onSkin,
                                            const std::string& offSkin, const std::string& icon,
                                            const std::string& caption, GpuLayerDisplayBase* owner);
    ~UISwitch() override;

    void registerClickBtnCallback(const SwitchFn& f) { click_ = f; }
    void registerMouseDownCallback(const SwitchFn& f) { down_ = f; }
    void registerMouseUpCallback(const SwitchFn& f) { up_ = f; }
    void setOnOrOff(bool s);
    bool onOrOff() const { return on_state_; }
    void setVisible(bool v) override;
    void dispose() override;
    amf::Value param{amf::Undefined{}};

    const gpu::ImagePtr& onSkin() const { return on_; }
    const gpu::ImagePtr& offSkin() const { return off_; }
    const gpu::ImagePtr& icon() const { return icon_; }
    const std::shared_ptr<UITextField>& caption() const { return caption_; }
    const std::shared_ptr<UITextField>& stateWord() const { return word_; }
    const gpu::SpritePtr& skinHolder() const { return holder_; }

protected:
    UISwitch() = default;

private:
    void onStaged(gpu::Event&);
    void placeWord();
    void call(const SwitchFn& f);
    void onDown(gpu::DisplayObject*, double, double);
    void onUp(gpu::DisplayObject*, double, double);
    void onOut(gpu::DisplayObject*, double, double);
    void onIn(gpu::DisplayObject*, double, double);

    GpuLayerDisplayBase* owner_ = nullptr;
    gpu::ImagePtr on_, off_, icon_;
    gpu::SpritePtr holder_;
    std::shared_ptr<UITextField> caption_, word_;
    bool on_state_ = true, left_ = false;
    SwitchFn click_, down_, up_;
    GpuEventDispatcherPtr adapter_;
};

}  // namespace vt
