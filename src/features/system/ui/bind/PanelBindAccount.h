#pragma once
// The binding chooser ("PanelBindAccount"), shown on the mode layer when the platform offers an external
// login: a dimmed screen and a box sliding in from the left with a close control and two choices, external
// platform or new e-mail account. It raises no UI events: the settings controller hands it the two actions,
// and an action not set does nothing. The close control takes it off the mode layer.
#include <memory>
#include <string>

#include "display/panel/GpuContentDisplayBase.h"
#include "display/panel/GpuDisplayBase.h"

namespace vt {

class UILeftMoveAnimation;

class BindAccountChooserContent : public GpuContentDisplayBase {
public:
    static constexpr int32_t BOX_W = 505, BOX_H = 323;

    BindAccountChooserContent();
    void setSize(double w, double h) override;
    void show() override;
    void dispose() override;

    Fn<void()> cbBindFacebook;
    Fn<void()> cbBindNewAccount;

    void pressFacebook();
    void pressNewAccount();
    void pressClose();
    const std::shared_ptr<GpuLayerDisplayBase>& box() const { return box_; }
    int32_t boxX() const;

private:
    void build();

    double w_ = 1280, h_ = 720;
    bool built_ = false;
    std::shared_ptr<GpuLayerDisplayBase> box_;
    std::shared_ptr<UILeftMoveAnimation> slide_;
};

class PanelBindAccount : public GpuDisplayBase {
public:
    static constexpr const char* ID = "PanelBindAccount";

    PanelBindAccount();
    void setSize(double w, double h) override { content_->setSize(w, h); }
    void show() override { content_->show(); }
    void hide() override { panelFadeOut(); }
    void setCbBindFacebook(const Fn<void()>& f) { content_->cbBindFacebook = f; }
    void setCbBindNewAccount(const Fn<void()>& f) { content_->cbBindNewAccount = f; }
    const std::shared_ptr<BindAccountChooserContent>& chooser() const { return content_; }

private:
    std::shared_ptr<BindAccountChooserContent> content_;
};

}  // namespace vt
