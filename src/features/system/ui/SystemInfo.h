#pragma once
// The settings information view: the music, sound and story-replay switches and the button row (binding,
// account centre, gift code, re-login) with the guest warning above it. Touches become the panel's UI events;
// a switch shows only what the controller sets. The binding group and the account-centre button start hidden.
#include <cstdint>
#include <memory>
#include <string>

#include "display/panel/GpuLayerDisplayBase.h"

namespace vt {

class GpuContentDisplayBase;
class UISwitch;
class UITextField;

class SystemInfo : public GpuLayerDisplayBase {
public:
    static constexpr int32_t WIDTH = 935, HEIGHT = 500;
    static constexpr int32_t BUTTON_W = 250, BUTTON_Y = 390;
    enum Button { BIND, ACCOUNT, GIFT_KEY, RESIGN, BUTTONS };
    enum Switch { MUSIC, SOUND, STORYLINE, SWITCHES };

    // Where the first of n visible buttons starts and the step to the next: two buttons stand 50 apart, any
    // other count 10.
    struct Row {
        int32_t firstX;
        int32_t step;
    };
    static Row buttonRow(int32_t visible);

    explicit SystemInfo(GpuContentDisplayBase* c);
    // Builds the view (once) from the content's atlas.
    void build();
    void setSwitch(Switch s, bool on);
    bool switchOn(Switch s) const { return on_[s]; }
    void setButtonVisible(Button b, bool visible);
    bool buttonVisible(Button b) const { return visible_[b]; }
    const gpu::DisplayObjectPtr& button(Button b) const { return buttons_[b]; }
    const std::shared_ptr<UISwitch>& switchControl(Switch s) const { return switches_[s]; }
    const std::shared_ptr<UITextField>& bindTips() const { return tips_; }
    void dispose() override;

private:
    void layoutButtons();
    void raise(const std::string& type);
    void raiseSwitch(Switch s, bool asked);

    GpuContentDisplayBase* c_;
    bool built_ = false;
    bool on_[SWITCHES] = {true, true, true};
    bool visible_[BUTTONS] = {false, false, true, true};
    std::shared_ptr<UISwitch> switches_[SWITCHES];
    gpu::DisplayObjectPtr buttons_[BUTTONS];
    std::shared_ptr<UITextField> tips_;
};

}  // namespace vt
