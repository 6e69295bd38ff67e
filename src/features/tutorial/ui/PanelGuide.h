#pragma once
// The tutorial's highlight overlay ("PanelGuide") as the UI root drives it: one instance on the guide layer,
// every call stored on its content and drawn once the atlas is in. It raises no UI event.
#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include "app/ui/IGuidePanel.h"
#include "display/panel/GpuDisplayBase.h"
#include "features/tutorial/ui/GuideContent.h"

namespace vt {

class PanelGuide : public GpuDisplayBase, public IGuidePanel {
public:
    static constexpr const char* ID = "PanelGuide";
    static constexpr int32_t GUIDE_HAND_TOP = 1, GUIDE_HAND_BOTTOM = 2, GUIDE_HAND_RIGHT = 3, GUIDE_HAND_LEFT = 4;
    static constexpr int32_t SHOW_CLICK_GREATER = 0, SHOW_CLICK_BIG = 1, SHOW_CLICK_COMMON = 2, SHOW_CLICK_SMALL = 3;

    PanelGuide();
    void setSize(double w, double h) override;
    // Shown as it stands: a fade cut short by the next bubble would leave the overlay transparent.
    void show() override { setAlpha(1); }
    void hide() override;

    void setGuideInfo(const GuideUiDataPtr& data, double x, double y, double w = 0, double h = 0,
                      bool isChange = false) override;
    void registerClickMouseAreaCallback(const Fn<void()>& fn) override;
    void showBlackBg(bool isCircle, double x, double y, int32_t type = 2, double w = 0, double h = 0,
                     bool isChange = false) override;
    void showGuideHandMove(double x, double y, const GuideUiDataPtr& data = nullptr) override;
    void hideGuideHandMove() override { content_->hideGuideHandMove(); }
    void setAutoObj(const gpu::DisplayObjectPtr& obj) override { content_->setAutoObj(obj); }
    void setClickAreaType(int32_t type) override { content_->setClickAreaType(type); }
    void setShowHand(bool show) override { content_->setShowHand(show); }
    void setAnchor(std::function<std::optional<gpu::Rectangle>()> control) override {
        content_->setAnchor(std::move(control));
    }

    const std::shared_ptr<GuideContent>& guideContent() const { return content_; }

private:
    std::shared_ptr<GuideContent> content_;
};

}  // namespace vt
