#include "features/bag/BagContent.h"

#include "app/base/UiConstant.h"
#include "app/ui/UIMain.h"
#include "display/panel/LayerSprite.h"
#include "display/texture/UICommonTextureManager.h"
#include "features/bag/BagItemDetail.h"
#include "features/bag/BagList.h"
#include "features/bag/ILotteryBagResults.h"
#include "features/bag/PanelBag.h"
#include "frame/MainModule.h"
#include "screens/tab/TabContent.h"
#include "screens/top/PanelTop.h"

namespace vt {

namespace {
constexpr double TAB_X = 20, TAB_Y = 110;
// The frames start under the top bar's buttons (their row ends at 113), so the back button stands clear of the
// detail's top.
constexpr double LIST_X = 290, LIST_Y = 118;
constexpr double DETAIL_X = 860, DETAIL_Y = 118;
constexpr double TITLE_X = 710;  // the 420 px plate ends 10 short of the back button (1140)

RewardUiDataPtr firstSelected(const std::vector<RewardUiDataPtr>& entries) {
    for (const auto& e : entries)
        if (e && e->isSpecial) return e;
    return nullptr;
}
}  // namespace

BagContent::LotteryResultsFactory& BagContent::lotteryResultsFactory() {
    static LotteryResultsFactory f;
    return f;
}

BagContent::BagContent() {
    setTexturePath(UiConstant::UI_URL_BASE + "/commonRes");
    registerTextuerLoadedComplete(Fn<void()>(this, &BagContent::build));
    registerTopBackBtnCallback(Fn<void()>(this, &BagContent::onBack));
    isChangeBackground = true;
}

BagContent::~BagContent() = default;

void BagContent::setSize(double w, double h) {
    w_ = w;
    h_ = h;
}

void BagContent::dropBlocks() {
    for (const auto& b : {std::static_pointer_cast<GpuLayerDisplayBase>(tab_),
                          std::static_pointer_cast<GpuLayerDisplayBase>(list_),
                          std::static_pointer_cast<GpuLayerDisplayBase>(detail_)}) {
        if (!b) continue;
        removeChild(b);
        b->dispose();
    }
    tab_.reset();
    list_.reset();
    detail_.reset();
}

// Built again whenever the folder arrives: the content empties its layers first.
void BagContent::build() {
    dropBlocks();
    // The title plate at its own size (stretched over the screen it would cover the top bar below the panel and
    // take the taps of its back button), between the bar's counters and its back button.
    addBottomChild(this, {.texture = "bonus_activity_txt_bg", .x = TITLE_X, .y = 10});
    addTopChild(this, {.texture = "bag_title", .x = TITLE_X + 30, .y = 22});
    tab_ = std::make_shared<TabContent>(this);
    tab_->msgId = PanelBag::EVENT_TAB_CLICK;
    tab_->setX(TAB_X);
    tab_->setY(TAB_Y);
    addChild(tab_);
    list_ = BagList::create(this);
    list_->setX(LIST_X);
    list_->setY(LIST_Y);
    list_->cbClickItem = Fn<void(const RewardUiDataPtr&)>(this, &BagContent::onClickItem);
    list_->cbRemoveItem = Fn<void(const RewardUiDataPtr&)>(this, &BagContent::onClickItem);
    addChild(list_);
    detail_ = BagItemDetail::create(this);
    detail_->setX(DETAIL_X);
    detail_->setY(DETAIL_Y);
    addChild(detail_);
    if (!tabData_.empty()) tab_->setShopTab(tabData_);
    if (listed_) showBagList(entries_);
}

void BagContent::ensureBuilt() {
    if (built()) return;
    if (!mapPanelToAtlas()) {
        auto common = UICommonTextureManager::instance().mapPtr();
        if (!common || common->empty()) return;
        setMapPanelToAtlas(common);
    }
    build();
}

void BagContent::show() {
    if (auto* top = dynamic_cast<PanelTop*>(topPanel())) top->setType(PanelTop::TYPE_ENERGY_CASH);
    MainModule::instance()->showHelp(HELP_TYPE, true);  // the help button shows when the tutorial has the page
}

void BagContent::onBack() { UIMain::instance()->returnPanel("PanelHome", true); }

TabUiDataPtr BagContent::selectedTab() const {
    if (tab_) return tab_->tabData();
    for (const auto& t : tabData_)
        if (t && t->isSelected) return t;
    return nullptr;
}

void BagContent::setShopTab(const std::vector<TabUiDataPtr>& tabs) {
    tabData_ = tabs;
    ensureBuilt();
    if (tab_) tab_->setShopTab(tabData_);
}

void BagContent::showBagList(const std::vector<RewardUiDataPtr>& entries) {
    entries_ = entries;
    listed_ = true;
    ensureBuilt();
    if (!list_) return;
    list_->showBagList(entries_);
    detail_->initData(firstSelected(entries_), selectedTab());
}

void BagContent::onClickItem(const RewardUiDataPtr& entry) {
    if (detail_) detail_->initData(entry, selectedTab());
}

void BagContent::refreshBagItem(const RewardUiDataPtr& entry) {
    if (!entry || !list_) return;
    list_->refreshBagItem(entry);
    // Only the count of the entry the detail shows: another entry's count must not land on it.
    if (detail_->entry() && detail_->entry()->rewardDataID == entry->rewardDataID) detail_->refreshBagItem(entry);
}

void BagContent::removeBagItem(const std::string& dataId) {
    if (list_) list_->removeBagItem(dataId);
}

bool BagContent::showLotteryResultes(const std::vector<RewardUiDataPtr>& views) {
    if (!lottery_) {
        const auto& factory = lotteryResultsFactory();
        if (!factory) return false;
        lottery_ = factory(this);
        if (!lottery_) return false;
        lottery_->setSize(w_, h_);
        lottery_->cbAniFinished = Fn<void()>(this, &BagContent::onLotteryAniFinished);
        lottery_->cbHideFinished = Fn<void()>(this, &BagContent::onLotteryHideFinished);
    }
    // Each showing in a new layer root on the animation layer: the overlay is a layered widget.
    if (auto d = lottery_->display()) {
        if (lotteryRoot_) lotteryRoot_->removeFromParent();
        d->removeFromParent();
        lotteryRoot_ = LayerSprite::create();
        lotteryRoot_->addChild(d);
        aniLayer()->addChild(lotteryRoot_);
    }
    setTouchable(false);
    lottery_->showLotteryResultes(views);
    return true;
}

void BagContent::onLotteryAniFinished() { setTouchable(true); }

// Closed, the overlay gives the bag its top bar back, in the bag's own layout: the bar's exit for the results
// left it with every counter.
void BagContent::onLotteryHideFinished() {
    if (lotteryRoot_) lotteryRoot_->removeFromParent();
    lotteryRoot_.reset();
    if (auto* top = dynamic_cast<PanelTop*>(topPanel())) {
        top->setType(PanelTop::TYPE_ENERGY_CASH);
        top->show();
    }
}

void BagContent::dispose() {
    dropBlocks();
    lottery_.reset();
    GpuContentDisplayBase::dispose();
}

}  // namespace vt
