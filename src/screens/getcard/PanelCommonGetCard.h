#pragma once
// The new-hero card show on the UI root's animation layer: the hero's card with its bust, stars, name plate
// and description, a tap to continue, and a share button when sharing is possible and the hero may be shared.
// It raises no UI events; the opener gives it the share function. A hero given while the show runs replaces
// the one shown.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "display/panel/GpuDisplayBase.h"
#include "screens/getcard/CommonGetCardContent.h"

namespace vt {

class PanelCommonGetCard : public GpuDisplayBase {
public:
    static constexpr const char* ID = "PanelCommonGetCard";

    PanelCommonGetCard();
    // record: a HeroUiData or a RewardUiData; no description shows an empty one.
    void setHeroData(const ListItemDataPtr& record, const std::optional<std::string>& description) {
        content_->setHeroData(record, description);
    }
    void setNotShareHeroAry(std::optional<std::vector<std::string>> ids) { content_->setNotShareHeroAry(std::move(ids)); }
    // Called with the share type "HeroNew" and the hero design id.
    void setCbShare(const Fn<void(const std::string&, const std::string&)>& fn) { content_->setCbShare(fn); }
    // Called when a closing movie ends, before the screen is taken away.
    void registerClickContinueCallback(const Fn<void()>& fn) { content_->registerClickContinueCallback(fn); }

    void setSize(double w, double h) override;
    // The show starts from the atlas callback.
    void show() override {}
    void hide() override { content_->hide(); }
    std::vector<std::string> eventList() const override { return {}; }
    const std::shared_ptr<CommonGetCardContent>& cardContent() const { return content_; }

private:
    int32_t w_ = 1280, h_ = 720;
    std::shared_ptr<CommonGetCardContent> content_;
};

}  // namespace vt
