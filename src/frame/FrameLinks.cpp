/*
 * Connects the link interfaces for screens and reports to the modules, UI root and managers that
 * do the work. FrameLinks::install puts one object behind each link and gives ShareManager its
 * source; from then on a call through a link is forwarded here, mostly in a single step. The
 * methods keep no state of their own and look up their target at each call. Only the new-card and
 * level-up shows do more, since they also fill a panel and place it on the animation layer.
 */
#include "frame/FrameLinks.h"

#include "app/main/AnalyticsMangerShell.h"
#include "app/main/GameMain.h"
#include "app/main/IPlatformManager.h"
#include "app/sound/SoundManager.h"
#include "app/ui/UIMain.h"
#include "core/events/GlobalTimer.h"
#include "frame/ConfirmModule.h"
#include "frame/FrameShareSource.h"
#include "frame/MainModule.h"
#include "model/hero/Hero.h"
#include "platform/runtime/IntCut.h"
#include "screens/getcard/PanelCommonGetCard.h"
#include "screens/share/ShareContainer.h"
#include "screens/share/ShareManager.h"
#include "screens/userlvup/PanelUserLvup.h"
#include "widgets/cards/RewardUiData.h"

namespace vt {

void FrameScreensLink::refreshTop() { MainModule::instance()->refreshTop(); }

// The top-up link is fetched when the player confirms, not when the question is asked, so the one
// installed at that moment is used.
void FrameScreensLink::offerTopUp(const std::string& text) {
    ConfirmModule::instance()->showPanel(
        text, ConfirmModule::ConfirmFn([](const amf::Value&) {
            TopBarFeatureLink::get().showTopUp();
        }),
        ConfirmModule::ConfirmFn([](const amf::Value&) {}));  // the player may also decline
}

void FrameScreensLink::showNewCard(const NewCardShow& show) {
    auto& ui = *UIMain::instance();
    auto panel = std::dynamic_pointer_cast<PanelCommonGetCard>(ui.getPanel(PanelCommonGetCard::ID));
    if (!panel) return;
    ListItemDataPtr record;
    // A hero takes precedence over a reward. With neither, the method leaves before the panel
    // reaches the layer, so no empty card is shown.
    if (show.hero) record = show.hero->readUiData();
    else record = show.reward;
    if (!record) return;
    panel->setHeroData(record, show.text);
    if (show.setShareSettings) {
        // Without a share container the panel's list of heroes not to share is left as it is,
        // while the share callback is still set.
        if (auto share = ShareContainer::instance()) panel->setNotShareHeroAry(share->readOptions().ignoreNewHeroes);
        panel->setCbShare(Fn<void(const std::string&, const std::string&)>(
            [](const std::string& type, const std::string& heroDataId) {
                // The callback captures nothing and finds the manager when it runs, so it may
                // safely outlive this call and the show record.
                ShareManager::instance().shareFacebookHeroNewForUi(type, heroDataId);
            }));
    }
    ui.showAniLayer(PanelCommonGetCard::ID, true);
}

void FrameScreensLink::showLevelUp(int32_t oldLevel, int32_t newLevel) {
    auto& ui = *UIMain::instance();
    // The layer takes no touches while the movie plays; the show closes itself at its end.
    ui.showAniLayer(PanelUserLvup::ID, false);
    // Unlike the new card, this panel is filled after its layer is shown, by looking it up in the
    // cache. If no panel of this type is there, the levels are dropped.
    if (auto panel = std::dynamic_pointer_cast<PanelUserLvup>(ui.cachedPanel(PanelUserLvup::ID))) {
        panel->setLvInfo(oldLevel, newLevel);
    }
}

// The caller gets no handle back and cannot withdraw the call through this link, so whatever fn
// captures must stay valid until the frames have passed.
void FrameScreensLink::afterFrames(int32_t frames, std::function<void()> fn) {
    if (!fn) return;
    GlobalTimer::instance().runLater(frames, std::move(fn));
}

std::optional<std::string> FrameScreensLink::curPanel() { return UIMain::instance()->curPanel(); }

void FrameScreensLink::playFile(const std::string& name) { SoundManager::instance().playFile(name); }

void FrameScreensLink::changeMusicSystemSetting(bool on) { SoundManager::instance().changeMusicSystemSetting(on); }

void FrameScreensLink::changeSoundSystemSetting(bool on) { SoundManager::instance().changeSoundSystemSetting(on); }

void FrameReportsLink::useCoin(const std::string& item, int32_t count, double price) {
    AnalyticsMangerShell::useCoin(item, count, price);
}

void FrameReportsLink::bonus(double coins, int32_t trigger) {
    // The amount becomes a 32-bit integer before it is reported, whereas useCoin passes its price
    // on as a double.
    AnalyticsMangerShell::bonus(runtime::cutToInt32(coins), trigger);
}

void FrameReportsLink::setPlayerLevel(int32_t level) { AnalyticsMangerShell::setPlayerLevel(level); }

void FrameReportsLink::flush() { AnalyticsMangerShell::flush(); }

void FrameReportsLink::userLevelChangeResponse(int32_t oldLevel, int32_t newLevel) {
    // With no platform manager the level change goes unreported and the caller is not told.
    if (auto pm = GameMain::instance().platformManager()) pm->userLevelChangeResponse(oldLevel, newLevel);
}

void FrameLinks::install() {
    UserScreensLink::install(std::make_shared<FrameScreensLink>());
    ReportsLink::install(std::make_shared<FrameReportsLink>());
    ShareManager::instance().installSource(std::make_shared<FrameShareSource>());
}

}  // namespace vt
