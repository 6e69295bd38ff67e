#pragma once
// The hero development module: opens the hero screen with the owned and the summonable heroes, levels heroes
// with experience items (a press sends one request, a hold keeps sending: after 1000 ms, then every 500 ms,
// with more items per request the longer it lasts), strengthens them, raises their stars, converts omnipotent
// fragments, summons heroes from fragments, resets (reborn) them for cash, lists the stages that drop a
// material or a hero's fragments, and answers the red dot of the home screen's hero button. The server decides
// every outcome: the record changes only by its replies, and a reply naming a hero or item the player does not
// own, or carrying counts out of range, changes nothing.
//
// The hold lives from the press to the release, the next code reply, a reply with stop, the level cap, the
// item running out (it never sends more than was owned at the press), the link dropping, the level-up list
// being refilled, or the screen being left. One instance through readModule, replaced at logout.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/main/BaseModule.h"
#include "core/base/Installed.h"
#include "core/events/GlobalTimer.h"
#include "features/hero/HeroEvents.h"
#include "features/hero/HeroMessages.h"
#include "screens/quickbattle/QuickBattleUiData.h"

namespace vt {

class Hero;
class IPanelHero;
class User;

// The campaign's item-source guidance and the tutorial, installed by the program; until then no stage drops
// anything and every tab of the hero screen is open.
class HeroFeatureLink : public Installed<HeroFeatureLink> {
public:
    virtual std::vector<QuickBattleUiDataPtr> getOutPutArray(const std::string& dataId, bool isHeroFragment) {
        (void)dataId, (void)isHeroFragment;
        return {};
    }
    // guideType 1: hero strengthen, 2: hero fragments.
    virtual void quickBattle(const QuickBattleUiDataPtr& row, int32_t type, int32_t guideType) {
        (void)row, (void)type, (void)guideType;
    }
    // The level-up, strengthen and star-up tabs the tutorial has opened.
    virtual void openHeroTab(IPanelHero& panel);
};

// One tier of the hold-to-repeat: sends up to sendCountMax (counted from 1 at the press) ask for itemAmount.
struct HeroExpItemAmount {
    int32_t sendCountMax = 0;
    int32_t itemAmount = 0;
};

class HeroModule : public BaseModule {
public:
    static constexpr const char* PANEL_ID = "PanelHero";
    static constexpr const char* HEROICONS_FOLDER = "art_assets/heroicons";
    static constexpr int32_t EXP_MSG_FIRST_DELAY = 1000;
    static constexpr int32_t EXP_MSG_INTERVAL = 500;
    static constexpr int32_t GUIDE_HERO_STRENGTHEN = 1, GUIDE_HERO_FRAGMENTS = 2;

    static constexpr const char* EVENT_PANEL_HERO_LVUP_BTN_CLICK = "event_panel_hero_lvup_btn_click";
    static constexpr const char* EVENT_PANEL_HERO_LEVELUP_MOUSE_DOWN_CLICK = "event_panel_hero_levelup_mouse_down_click";
    static constexpr const char* EVENT_PANEL_HERO_LEVELUP_MOUSE_UP_CLICK = "event_panel_hero_levelup_mouse_up_click";
    static constexpr const char* EVENT_PANEL_HERO_STRENGTHEN_BTN_CLICK = "event_panel_hero_strengthen_btn_click";
    static constexpr const char* EVENT_PANEL_HERO_CONFRIM_STRENGTHEN_CLICK = "event_panel_hero_confirm_strengthen_click";
    static constexpr const char* EVENT_PANEL_HERO_STAR_UP_BTN_CLICK = "event_panel_hero_star_up_btn_click";
    static constexpr const char* EVENT_PANEL_HERO_STAR_UP_TRANSFORM_BTN_CLICK = "event_panel_hero_star_up_transform_btn_click";
    static constexpr const char* EVENT_PANEL_HERO_STAR_UP_TRANSFORM_TEN_BTN_CLICK =
        "event_panel_hero_star_up_transform_ten_btn_click";
    static constexpr const char* EVENT_PANEL_HERO_STAR_UP_TRANSFORM_ONE_BTN_CLICK =
        "event_panel_hero_star_up_transform_one_btn_click";
    static constexpr const char* EVENT_PANEL_HERO_CONFRIM_STAR_UP_CLICK = "event_panel_hero_confirm_star_up_click";
    static constexpr const char* EVENT_PANEL_HERO_CHANGE_FRAGMENT_TO_HERO_CLICK =
        "event_panel_hero_change_fragment_to_hero_click";
    static constexpr const char* EVENT_PANEL_HERO_STRENGTHEN_MATERIAL_CLICK = "event_panel_hero_strengthen_material_click";
    static constexpr const char* EVENT_PANEL_HERO_STRENGTHEN_MATERIAL_QUICK_BATTLE_CLICK =
        "event_panel_hero_strengthen_material_quick_battle_click";
    static constexpr const char* EVENT_PANEL_HERO_CONFRIM_STAR_UP_FRAGMENT_CLICK =
        "event_panel_hero_confirm_star_up_fragment_click";
    static constexpr const char* EVENT_PANEL_HERO_FRAGMENT_QUICK_BATTLE_CLICK = "event_panel_hero_fragment_quick_battle_click";
    static constexpr const char* EVENT_PANEL_HERO_RECOVERY_BTN_CLICK = "event_panel_hero_recovery_btn_click";
    static constexpr const char* EVENT_PANEL_HERO_REFRESH_CLICK = "event_panel_hero_refresh_click";

    // The first call also builds the send tiers.
    static std::shared_ptr<HeroModule> instance();

    void initDesignData() override;
    void initNetwork() override;
    void initUICallback() override;

    // Loads the hero icons behind the loading screen, then runs fn (or onShowPanel).
    void showPanel(std::function<void()> fn = nullptr);
    void onShowPanel();
    bool heroTipsVisible() const;
    void refreshPanel();
    void refreshCurHero();
    void refreshHeroStrengthenGuidePanel();
    void refreshHeroFragmentGuidePanel();
    void exchangeHeroFragment(const std::string& heroDataId);
    void heroReborn(const std::string& heroDataId);
    void stopAutoSendExpMsg();
    // The screen was left: a held level-up ends with it.
    void onPanelHidden() { stopAutoSendExpMsg(); }

    // The two lists the screen shows, sorted (owned: fighting, then design id by the locale's collation;
    // fragments: complete sets first, then design id).
    static std::vector<HeroUiDataPtr> ownedList(const User& u);
    static std::vector<HeroUiDataPtr> fragmentList(const User& u);
    // Items of the n-th send of a hold (n from 1).
    int32_t itemAmountOfSend(int32_t n) const;
    // The returned rewards grouped for the bonus screen: money and cash in one group each, others by type and
    // design id; entries of 0 or less left out.
    static std::vector<DRewardInfoPtr> mergeRewards(const std::vector<DRewardInfoPtr>& list);
    static int32_t rebornCost(int32_t quality) { return 50 + 50 * quality; }

    // --- the handlers, public so the screen's tests and the tutorial can drive them
    void onClickHeroLvup(const MessagePtr& msg);
    void onClickHeroLvupMouseDown(const MessagePtr& msg);
    void onClickHeroLvupMouseUp(const MessagePtr& msg);
    void onHeroCodeResponse(const std::shared_ptr<SHeroCodeResponse>& msg);
    void onHeroAddExpResponse(const std::shared_ptr<SHeroAddExpResponse>& msg);

    // --- state, for tests
    bool isSendingExp() const { return expMsgData != nullptr; }
    int32_t sendCount() const { return sendExpMsgAmount; }
    const std::vector<HeroExpItemAmount>& tiers() const { return sendExpItemAmounts; }

private:
    IPanelHero* panel() const;
    std::shared_ptr<Hero> ownedHero(const HeroUiDataPtr& view) const;
    void showHeroLvupPanel(const Hero& hero);
    void sendExpMsgNow();
    void sendExpMsg();
    void refreshTenQuickBattle();
    void refreshHeroStrengthenView(const std::string& heroId);
    void refreshHeroStarUpView(const Hero& hero);

    void onClickHeroStrengthen(const MessagePtr& msg);
    void onClickConfrimStrengthen(const MessagePtr& msg);
    void onClickHeroStarUp(const MessagePtr& msg);
    void onClickHeroStarUpTransform(const MessagePtr& msg);
    void onClickHeroStarUpTenTransform(const MessagePtr& msg);
    void onClickHeroStarUpOneTransform(const MessagePtr& msg);
    void onClickConfrimStarUp(const MessagePtr& msg);
    void onClickFragmentStarUp(const MessagePtr& msg);
    void onClickStrengthenMaterial(const MessagePtr& msg);
    void onClickStrengthenMaterialQuickBattle(const MessagePtr& msg);
    void onClickHeroFragmentQuickBattle(const MessagePtr& msg);
    void onClickHerotQuickBattleFight(const MessagePtr& msg);
    void onClickHerotRecovery(const MessagePtr& msg);
    void onHeroRefresh(const MessagePtr& msg);
    void sendTransform(const MessagePtr& msg, int32_t count);

    void onHeroStrengthenUpResponse(const std::shared_ptr<SHeroStrengthenUpResponse>& msg);
    void onHeroStarUpResponse(const std::shared_ptr<SHeroStarUpResponse>& msg);
    void onHeroExchangeFragementpResponse(const std::shared_ptr<SHeroExchangeFragmentResponse>& msg);
    void onHeroOmnipotentFragmentResponse(const std::shared_ptr<SHeroOmnipotentFragmentResponse>& msg);
    void onHeroRebornResopnse(const std::shared_ptr<SHeroRebornResponse>& msg);

    RewardUiDataPtr _materialData;
    HeroUiDataPtr _heroUiData;
    std::shared_ptr<HeroEvent> rebornEvent;
    std::string _heroId;

    std::shared_ptr<CHeroAddExpRequest> expMsgData;
    int32_t sendExpMsgAmount = 0;
    int32_t sendExpHeroLevel = 0;
    // Items of the pressed kind that the hold may still ask for: the count owned at the press, less what was
    // sent since, so requests in flight never ask for more than there was.
    std::vector<HeroExpItemAmount> sendExpItemAmounts;
    TimerHandle expTimer_;
};

}  // namespace vt
