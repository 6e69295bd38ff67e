#pragma once
// The settings screen ("PanelSystem"): under the top bar, a two-tab group (player information, settings) over
// the settings information view, or, in binding mode, the account-binding form in its place without the tabs
// and the top bar. It only raises UI events; the settings controller sets what the switches show and which
// buttons are visible. Any setter may come before the screen's own atlas has loaded: the views are made at once
// on the shared common atlas, so no state is lost.
#include <memory>
#include <string>
#include <vector>

#include "display/panel/GpuContentDisplayBase.h"
#include "display/panel/GpuDisplayBase.h"
#include "features/system/ISystemPanel.h"
#include "features/system/ui/SystemEventNames.h"
#include "platform/amf/Value.h"

namespace vt {

class BindAccountContent;
class GpuAnimation;
class SystemInfo;
class UIPanelCommonAnimation;
class UITabGroup;

class SystemContent : public GpuContentDisplayBase {
public:
    SystemContent();
    void setSize(double w, double h) override;
    void show() override;
    void hidden();
    void showBindAccount();
    void showSystemInfo();
    void dispose() override;

    // The information view, made on first need.
    const std::shared_ptr<SystemInfo>& info();
    const std::shared_ptr<BindAccountContent>& bindForm() const { return form_; }
    const std::shared_ptr<UITabGroup>& tabs() const { return tabs_; }
    bool bindMode() const { return bindMode_; }
    void onClickTopBack();

private:
    void build();
    void fadeIn(const std::shared_ptr<GpuLayerDisplayBase>& view);
    void onFadeInEnd(const amf::Value&);
    void onTab(int32_t index);
    void useCommonAtlas();

    double w_ = 1280, h_ = 720;
    bool built_ = false, bindMode_ = false;
    std::shared_ptr<SystemInfo> info_;
    std::shared_ptr<BindAccountContent> form_;
    std::shared_ptr<GpuLayerDisplayBase> fading_;
    std::shared_ptr<UITabGroup> tabs_;
    std::shared_ptr<UIPanelCommonAnimation> fade_;
    std::shared_ptr<GpuAnimation> fadeAni_;
};

class PanelSystem : public GpuDisplayBase, public ISystemPanel {
public:
    static constexpr const char* ID = "PanelSystem";

    PanelSystem();
    std::vector<std::string> eventList() const override {
        return {SystemEventNames::USER_INFO_BTN,    SystemEventNames::MUSIC_SWITCH,
                SystemEventNames::SOUND_SWITCH,     SystemEventNames::STORYLINE_SWITCH,
                SystemEventNames::ACCOUNT_BTN,      SystemEventNames::GIFTKEY_BTN,
                SystemEventNames::RESIGN_BTN,       SystemEventNames::BIND_ACCOUNT_BTN,
                SystemEventNames::BIND_ACCOUNT_CANCEL_BTN, SystemEventNames::BIND_ACCOUNT};
    }
    void setSize(double w, double h) override { content_->setSize(w, h); }
    void show() override { content_->show(); }
    void hide() override;

    void musicOnOrOff(bool on) override;
    void soundOnOrOff(bool on) override;
    void storylineOnOrOff(bool on) override;
    void accountBtnIsVisible(bool v) override;
    void giftKeyBtnIsVisible(bool v) override;
    void bindAccountIsVisible(bool v) override;
    void showBindAccount() override { content_->showBindAccount(); }
    void showSystemInfo() override { content_->showSystemInfo(); }

    const std::shared_ptr<SystemContent>& systemContent() const { return content_; }

private:
    std::shared_ptr<SystemContent> content_;
};

}  // namespace vt
