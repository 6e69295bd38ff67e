/*
 * Carries the player's values to the top bar and the home screen and answers the bar's buttons.
 * initUICallback binds the button events; a click then goes to a feature through
 * TopBarFeatureLink, to the help panel or to ShareManager. The refresh methods read the player
 * record again on each call and write to whichever of the two screens is found, so a missing one
 * is skipped. The module itself keeps two values: the help type, set by showHelp and used by the
 * help button, and the share flag.
 */
#include "frame/MainModule.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "app/base/LocaleText.h"
#include "app/ui/UIMain.h"
#include "model/hero/Hero.h"
#include "model/tables/UserContainer.h"
#include "model/user/User.h"
#include "model/user/UserManager.h"
#include "screens/help/PanelHelp.h"
#include "screens/share/ShareManager.h"
#include "screens/top/PanelTop.h"
#include "screens/top/TopShareEvent.h"

namespace vt {

namespace {
std::shared_ptr<PanelTop> topBar() {
    return std::dynamic_pointer_cast<PanelTop>(UIMain::instance()->getPanel("PanelTop", false));
}
// The result is a bare pointer, so the caller passes in keep, which holds the panel alive while
// the pointer is used. Null when there is no home panel or it does not implement IHomeTopValues.
IHomeTopValues* homeScreen(GpuDisplayBasePtr& keep) {
    keep = UIMain::instance()->getPanel("PanelHome");
    return dynamic_cast<IHomeTopValues*>(keep.get());
}
// A value shown as text: numbers and texts as themselves, anything else by kind.
std::string asText(const amf::Value& v) {
    if (v.isString()) return v.toString();
    if (v.isInt()) return std::to_string(v.asInt());
    // std::to_string writes six decimals, so 1.5 becomes "1.500000".
    if (v.isDouble()) return std::to_string(v.asDouble());
    if (v.isBool()) return v.asBool() ? "true" : "false";
    if (v.isNil()) return v.isNull() ? "null" : "undefined";
    return "[object]";
}
}  // namespace

void MainModule::initUICallback() {
    bindGameUI(PanelTop::EVENT_PANEL_TOP_INPOUR_CASH_CLICK, MessageFn(this, &MainModule::onClickInpourCashBtn));
    bindGameUI(PanelTop::EVENT_PANEL_TOP_BUY_ENERGY_CLICK, MessageFn(this, &MainModule::onClickBuyEnergyBtn));
    bindGameUI(PanelTop::EVENT_PANEL_TOP_INPOUR_MONEY_CLICK, MessageFn(this, &MainModule::onClickBuyMoneyBtn));
    bindGameUI(PanelTop::EVENT_PANEL_TOP_HELP_CLICK, MessageFn(this, &MainModule::onClickHelpBtn));
    bindGameUI(PanelTop::EVENT_PANEL_TOP_SHARE_CLICK, MessageFn(this, &MainModule::onClickShareBtn));
    // The least top bar and help frame, until the shared screens register theirs.
    auto& root = UIMain::instance();
    // Both classes are registered just when their name is still free, so one registered earlier
    // stays in place.
    if (!root->hasPanelClass("PanelTop")) root->registerPanelClass("PanelTop", [] { return std::make_shared<PanelTop>(); });
    if (!root->hasPanelClass("PanelHelp"))
        root->registerPanelClass("PanelHelp", [] { return std::make_shared<PanelHelp>(); });
    // After the bindings, so a top bar created here already holds them.
    setShareOpen(ShareManager::instance().isSuportFacebook());
}

void MainModule::refreshTop() {
    auto user = UserManager::instance().user;
    if (!user) return;
    const int32_t energyMax = UserContainer::instance()->energyMax;
    if (auto bar = topBar()) {
        bar->setMoney(user->money());
        bar->setCash(user->cash());
        bar->setEnergy(user->energy(), energyMax);
    }
    GpuDisplayBasePtr keep;
    if (auto* home = homeScreen(keep)) {
        home->setMoney(user->money());
        home->setCash(user->cash());
        home->setEnergy(user->energy(), energyMax);
    }
}

int32_t MainModule::fightingOfSixStrongest() {
    auto user = UserManager::instance().user;
    if (!user) return 0;
    // Bare pointers borrowed from the player record, used within this call and not kept.
    std::vector<const Hero*> heroes;
    for (const auto& [id, h] : user->allHeroes)
        if (h) heroes.push_back(h.get());
    std::stable_sort(heroes.begin(), heroes.end(), [](const Hero* a, const Hero* b) {
        if (a->fightingNumber() != b->fightingNumber()) return a->fightingNumber() > b->fightingNumber();
        return LocaleText::compare(a->dataId.value_or(""), b->dataId.value_or("")) < 0;
    });
    // With fewer than six heroes it sums what there is. For 900, 800, 700, 600, 500, 400 and 300
    // the first six give 3900 and the 300 is left out.
    int64_t sum = 0;
    for (size_t i = 0; i < heroes.size() && i < 6; ++i) sum += heroes[i]->fightingNumber();
    // Keeps the narrowing cast below in range: a sum of 12000000000 comes out as 2147483647.
    sum = std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max());
    return static_cast<int32_t>(sum);
}

void MainModule::refreshFighting() {
    if (!UserManager::instance().user) return;
    const int32_t fighting = fightingOfSixStrongest();
    if (auto bar = topBar()) bar->setFighting(fighting);
    GpuDisplayBasePtr keep;
    if (auto* home = homeScreen(keep)) home->setFighting(fighting);
}

void MainModule::showHelp(int32_t type, bool isSpecial) {
    // Stored before the bar is looked for, so onClickHelpBtn knows the type even if no bar was
    // found here.
    _type = type;
    auto bar = topBar();
    if (!bar) return;
    const bool hasPage = TopBarFeatureLink::get().helpVisible(type);
    // At most one of the two help buttons is visible: the other is hidden on each call, so none
    // stays from the previous screen.
    if (isSpecial) {
        bar->setHelpSpecialVisible(hasPage);
        bar->setHelpVisible(false);
    } else {
        bar->setHelpVisible(hasPage);
        bar->setHelpSpecialVisible(false);
    }
}

void MainModule::setShareOpen(bool v) {
    // The flag is kept even without a bar, and shareOpen reads it.
    _shareOpen = v;
    if (auto bar = topBar()) bar->setShareOpen(v);
}

void MainModule::onClickInpourCashBtn(const MessagePtr&) {
    TopBarFeatureLink::get().showTopUp();
}

void MainModule::onClickBuyEnergyBtn(const MessagePtr&) {
    TopBarFeatureLink::get().buyEnergyConfirm(true);
}

void MainModule::onClickBuyMoneyBtn(const MessagePtr&) {
    auto& features = TopBarFeatureLink::get();
    // A closed shop ends the click with nothing shown.
    if (!features.moneyShopOpen()) return;
    features.showStore(features.moneyShopId());
}

void MainModule::onClickHelpBtn(const MessagePtr&) {
    auto& root = UIMain::instance();
    // Zero and below, such as the initial -1, open no help page.
    if (_type > 0) {
        root->showTop("PanelHelp");
        if (auto help = std::dynamic_pointer_cast<PanelHelp>(root->cachedPanel("PanelHelp")))
            help->showSwf(TopBarFeatureLink::get().helpRes(_type));
    }
    // Set again on each click, so the close button leads to onClickCloseHelp, which takes the top
    // panel down again.
    if (auto help = std::dynamic_pointer_cast<PanelHelp>(root->getPanel("PanelHelp", false)))
        help->registerCloseBtnCallback(Fn<void()>(this, &MainModule::onClickCloseHelp));
}

void MainModule::onClickCloseHelp() { UIMain::instance()->hideTop(); }

void MainModule::onClickShareBtn(const MessagePtr& msg) {
    auto e = std::dynamic_pointer_cast<TopShareEvent>(msg);
    // A message of another kind is still passed on, with an empty type and a null parameter.
    const std::string type = e ? e->shareType : std::string();
    const amf::Value param = e ? e->shareParam : amf::Value(amf::Null{});
    // The trace text reads "share type: ..., share data: ...".
    Utility::debug(this, "分享类型：" + type + ",分享数据：" + asText(param));
    ShareManager::instance().shareData(ShareManager::FACEBOOK, type, param);
}

}  // namespace vt
