#include "widgets/cards/IRewardTips.h"

#include "app/ui/UIMain.h"
#include "display/base/DisplayHost.h"

namespace vt {

namespace {
std::shared_ptr<IRewardTips>& slot() {
    static std::shared_ptr<IRewardTips> s;
    return s;
}
}  // namespace

void IRewardTips::show(const RewardUiData& data, int32_t x, int32_t y, int32_t cardWidth) {
    auto& ui = UIMain::instance();
    if (auto* tips = dynamic_cast<IRewardTipsPanel*>(ui->getPanel("PanelTips").get())) {
        tips->showTips(data, x, y, cardWidth);
        ui->showMode("PanelTips");
    }
}

void IRewardTips::hide() { DisplayHost::get().hideMode(); }

IRewardTips& IRewardTips::instance() {
    static IRewardTips fallback;
    return slot() ? *slot() : fallback;
}

void IRewardTips::install(std::shared_ptr<IRewardTips> t) { slot() = std::move(t); }

}  // namespace vt
