#pragma once
// The gift-code dialog ("PanelGiftKey") on the top layer: a dimmed screen and a box with the code field on the
// classic overlay, a red tips line and cancel and confirm. Each show starts with an empty field, a disabled
// confirm and no tips; every edit enables confirm exactly when the field holds text and clears the tips.
// Hiding it empties the classic overlay, the field included.
#include <memory>
#include <string>
#include <vector>

#include "display/base/DisplayEvent.h"
#include "display/panel/GpuContentDisplayBase.h"
#include "display/panel/GpuDisplayBase.h"
#include "platform/amf/Value.h"

namespace vt {

class GpuAnimation;
class UI2DTextField;
class UIPanelCommonAnimation;
class UISimpleButton;
class UITextField;

class GiftKeyEvent : public DisplayEvent {
public:
    explicit GiftKeyEvent(const std::string& type) : DisplayEvent(type) {}
    std::string giftKey;
};

// The dialog box.
class GiftKeyInfo : public GpuLayerDisplayBase {
public:
    static constexpr int32_t WIDTH = 600, HEIGHT = 330;
    explicit GiftKeyInfo(GpuContentDisplayBase* c);
    void build();
    void setErrorStr(const std::string& s);
    std::string errorStr() const;
    // A new empty field over the frame, confirm disabled.
    void makeField(double originX, double originY);
    void edited();
    void pressConfirm();
    void pressCancel();
    const std::shared_ptr<UI2DTextField>& field() const { return field_; }
    const std::shared_ptr<UISimpleButton>& confirmButton() const { return confirm_; }
    void dispose() override;

private:
    GpuContentDisplayBase* c_;
    bool built_ = false;
    std::shared_ptr<UI2DTextField> field_;
    std::shared_ptr<UISimpleButton> confirm_;
    std::shared_ptr<UITextField> tips_;
};

class GiftKeyContent : public GpuContentDisplayBase {
public:
    GiftKeyContent();
    void setSize(double w, double h) override;
    void show() override;
    void setErrorStr(const std::string& s) { info()->setErrorStr(s); }
    const std::shared_ptr<GiftKeyInfo>& info();
    void dispose() override;

private:
    void build();
    void onFadeInEnd(const amf::Value&);

    double w_ = 1280, h_ = 720;
    bool built_ = false;
    std::shared_ptr<GiftKeyInfo> info_;
    std::shared_ptr<UIPanelCommonAnimation> fade_;
    std::shared_ptr<GpuAnimation> fadeAni_;
};

class PanelGiftKey : public GpuDisplayBase {
public:
    static constexpr const char* ID = "PanelGiftKey";
    static constexpr const char* EVENT_PANEL_GIFTKEY_CONFIRM_CLICK = "event_panel_giftkey_confirm_click";
    static constexpr const char* EVENT_PANEL_GIFTKEY_CANCEL_CLICK = "event_panel_giftkey_cancel_click";

    PanelGiftKey();
    std::vector<std::string> eventList() const override {
        return {EVENT_PANEL_GIFTKEY_CONFIRM_CLICK, EVENT_PANEL_GIFTKEY_CANCEL_CLICK};
    }
    void setSize(double w, double h) override { content_->setSize(w, h); }
    void show() override { content_->show(); }
    void hide() override;
    void setErrorStr(const std::string& s) { content_->setErrorStr(s); }
    const std::shared_ptr<GiftKeyContent>& giftKeyContent() const { return content_; }

private:
    std::shared_ptr<GiftKeyContent> content_;
};

}  // namespace vt
