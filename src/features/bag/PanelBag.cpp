/*
 * A thin shell around BagContent: the constructor creates the content and hands it to the base, so
 * content_ is set before any other method can run, and the bag calls are forwarded without a null
 * check.
 */
#include "features/bag/PanelBag.h"

#include "features/bag/BagContent.h"

namespace vt {

PanelBag::PanelBag() : content_(std::make_shared<BagContent>()) { setContent(content_); }

void PanelBag::setSize(double w, double h) { content_->setSize(w, h); }

// The content is shown before the base, and hide keeps the same order.
void PanelBag::show() {
    content_->show();
    GpuDisplayBase::show();
}

void PanelBag::hide() {
    content_->hide();
    GpuDisplayBase::hide();
}

void PanelBag::setShopTab(const std::vector<TabUiDataPtr>& tabs) { content_->setShopTab(tabs); }
void PanelBag::showBagList(const std::vector<RewardUiDataPtr>& entries) { content_->showBagList(entries); }
void PanelBag::refreshBagItem(const RewardUiDataPtr& entry) { content_->refreshBagItem(entry); }
void PanelBag::removeBagItem(const std::string& dataId) { content_->removeBagItem(dataId); }
bool PanelBag::showLotteryResultes(const std::vector<RewardUiDataPtr>& views) {
    return content_->showLotteryResultes(views);
}

}  // namespace vt
