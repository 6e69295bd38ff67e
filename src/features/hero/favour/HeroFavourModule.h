#pragma once
// The favour module: lists every hero with its favour, lists the gifts, gives a gift for as long as its cell is
// held (one request at the press, then one a second, more items per request the longer the hold) and applies
// the replies, which carry the hero's new favour and the remaining count of the gift. The server decides what
// a gift grants; the client never computes favour progress.
//
// A hold lives from the press to the release, the hero reaching its top favour level, the owned gifts all
// being sent, a reply that names a hero or gift the player does not own, the screen being left, or the link
// being down at a send. It never sends more items than the player owned at the press less those already sent
// and not yet answered (the replies' counts correct that figure). A second press replaces the hold.
// One instance through readModule, replaced at logout.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/main/BaseModule.h"
#include "core/events/GlobalTimer.h"
#include "display/base/DisplayEvent.h"
#include "features/hero/favour/FavourMessages.h"
#include "model/view/HeroFavourUiData.h"
#include "widgets/cards/RewardUiData.h"

namespace vt {

class Hero;
class IPanelHeroFavour;

class HeroFavourEvent : public DisplayEvent {
public:
    explicit HeroFavourEvent(const std::string& type, std::shared_ptr<HeroFavourUiData> hero = nullptr,
                             RewardUiDataPtr gift = nullptr)
        : DisplayEvent(type), heroData(std::move(hero)), giftData(std::move(gift)) {}
    std::shared_ptr<HeroFavourUiData> heroData;
    RewardUiDataPtr giftData;
};

struct HeroFavourItemAmount {
    int32_t sendCountMax = 0;
    int32_t itemAmount = 0;
};

class HeroFavourModule : public BaseModule {
public:
    static constexpr int32_t ITEM_TYPE_ITEM_FAVOUR_POINT = 608;
    static constexpr int32_t FAVOUR_MSG_FIRST_DELAY = 1000;
    static constexpr const char* EVENT_PANEL_HERO_FAVOUR_ITEM_CLICK = "event_panel_hero_favour_item_click";
    static constexpr const char* EVENT_PANEL_HERO_FAVOUR_ITEM_GIFT_MOUSE_DOWN_CLICK =
        "event_panel_hero_favour_item_gift_mouse_down_click";
    static constexpr const char* EVENT_PANEL_HERO_FAVOUR_ITEM_GIFT_MOUSE_UP_CLICK =
        "event_panel_hero_favour_item_gift_mouse_up_click";
    static constexpr const char* EVENT_PANEL_HERO_FAVOUR_ASTROLABE_TAB_CLICK = "event_panel_hero_favour_astrolabe_tab_click";

    static std::shared_ptr<HeroFavourModule> instance() { return readModule<HeroFavourModule>(); }
    HeroFavourModule();

    void initDesignData() override;
    void initNetwork() override;
    void initUICallback() override;

    void showPanel();
    // Every hero design with a fragment record: the owned hero, else its preview, by design id in the locale's
    // order.
    std::vector<std::shared_ptr<HeroFavourUiData>> getHeroFavourUiList() const;
    // Every gift of the item table with the owned count, fewest favour points first.
    std::vector<RewardUiDataPtr> readGiftList() const;
    // The items of the n-th request of a hold (n from 1).
    int32_t itemAmountOf(int32_t sendCount) const;
    // The favour screen was left: a hold ends with it.
    void onPanelHidden() { stopHold(); }

    void onSchoolSoldiersDevelopResponse(const std::shared_ptr<SFavourSoldiersDevelopResponse>& msg);

    // --- state, for tests
    bool isHolding() const { return favourMsgData != nullptr; }
    int32_t sendCount() const { return sendFavourMsgAmount; }
    const RewardUiDataPtr& giftUiData() const { return giftUiData_; }

private:
    IPanelHeroFavour* panel(bool create = false) const;
    void sendFavourMsgNow();
    void sendFavourMsg();
    void stopHold();
    void armRepeat();

    void onClickHeroFavourItem(const MessagePtr& msg);
    void onMouseDownHeroFavourGiftItem(const MessagePtr& msg);
    void onMouseUpHeroFavourGiftItem(const MessagePtr& msg);
    void onClickAstrolabeTab(const MessagePtr& msg);

    std::vector<HeroFavourItemAmount> tiers_;
    std::shared_ptr<CFavourSoldiersDevelopRequest> favourMsgData;
    int32_t sendFavourMsgAmount = 0;
    RewardUiDataPtr giftUiData_;
    std::vector<RewardUiDataPtr> gifts_;  // the list the grid shows: its cells hold these records
    // The items of the hold's gift still to be sent: what was owned at the press less what went out.
    // The item counts of the hold's requests not yet answered, oldest first.
    std::vector<TimerHandle> repeats_;  // one chain per press of the hold
};

}  // namespace vt
