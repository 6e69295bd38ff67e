#pragma once
// The equipment module: armor strengthen (one step or automatic) and evolve; the trinket operations wear, take
// off, sell (one, or all of chosen qualities of a slot type), strengthen by 1 or 5 levels, polish, undo the
// last polish and transfer. It answers the equipment screen's events and the auto-sell screen's, sends the
// requests of group 1005, applies the replies to the player record and the heroes, pushes fresh views into the
// equipment screen, shows the result codes, and answers the home screen's two red-dot questions.
//
// State: the hero last chosen, the armor view and material of the last material-source look-up (the quick
// battle's way back uses them), the view of the trinket just strengthened, the sell request waiting for its
// confirmation, the last transfer request, and the auto-sell screen's slot type and estimate. One instance
// through readModule, replaced (with empty state) at logout.
//
// Replies that name a hero, worn trinket or bag trinket the player record lacks are logged and change nothing
// of what they cannot find; nothing here trusts the server to name only existing records.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/main/BaseModule.h"
#include "core/base/Installed.h"
#include "features/equip/EquipMessages.h"
#include "model/hero/Hero.h"
#include "screens/quickbattle/QuickBattleUiData.h"
#include "widgets/cards/CardUiData.h"
#include "widgets/cards/RewardUiData.h"

namespace vt {

class IPanelEquip;
class User;

// The item-source guidance of the story line, installed by the program; until then no source is listed and
// a sweep does nothing.
class EquipFeatureLink : public Installed<EquipFeatureLink> {
public:
    virtual std::vector<QuickBattleUiDataPtr> getOutPutArray(const std::string& dataId) { (void)dataId; return {}; }
    virtual void quickBattle(const QuickBattleUiDataPtr& stage, int32_t type, int32_t guideType) {
        (void)stage, (void)type, (void)guideType;
    }
};

class EquipModule : public BaseModule {
public:
    static constexpr const char* PANEL_ID = "PanelEquip";
    static constexpr int32_t TAB_ARMOR = 501;
    static constexpr int32_t TAB_TRINKET = 502;
    static constexpr int32_t GUIDE_TYPE_EQUIP = 3;  // the item-source guide type of the armor screen

    static constexpr const char* EVENT_HERO_SELECT = "event_panel_equip_hero_select_item_click";
    static constexpr const char* EVENT_TRINKETS_BAG = "event_panel_equip_trinkets_bag_click";
    static constexpr const char* EVENT_STRENGTHEN = "event_panel_equip_strengthen_btn_click";
    static constexpr const char* EVENT_AUTO_STRENGTHEN = "event_panel_equip_auto_strengthen_btn_click";
    static constexpr const char* EVENT_EVOLVE = "event_panel_equip_evolve_btn_click";
    static constexpr const char* EVENT_ARMOR_TAB = "event_panel_equip_armor_tab_change_click";
    static constexpr const char* EVENT_ARMOR_DEVELOP_TAB = "event_panel_equip_armor_develop_tab_change_click";
    static constexpr const char* EVENT_QUICK_BATTLE = "event_panel_equip_quick_battle_click";
    static constexpr const char* EVENT_QUICK_BATTLE_FIGHT = "event_panel_equip_quick_battle_star_fight_click";
    static constexpr const char* EVENT_TRINKET_EQUIP = "event_panel_equip_trinkets_equip_btn_click";
    static constexpr const char* EVENT_TRINKET_TAKEOFF = "event_panel_equip_trinkets_takeoff_btn_click";
    static constexpr const char* EVENT_TRINKET_SELL = "event_panel_equip_trinkets_sell_btn_click";
    static constexpr const char* EVENT_TRINKET_AUTO_SELL = "event_panel_equip_trinkets_auto_sell_btn_click";
    static constexpr const char* EVENT_AUTOSELL_CHECKBOX = "event_panel_autosell_checkbox_click";
    static constexpr const char* EVENT_AUTOSELL_CONFIRM = "event_panel_autosell_confirm_click";
    static constexpr const char* EVENT_AUTOSELL_CANCEL = "event_panel_autosell_cancel_click";
    static constexpr const char* EVENT_TRINKET_STRENGTHEN = "event_panel_equip_trinkets_strengthen_btn_click";
    static constexpr const char* EVENT_TRINKET_CONFIRM_STRENGTHEN = "event_panel_equip_trinkets_confirm_strengthen_btn_click";
    static constexpr const char* EVENT_TRINKET_CONFIRM_FIVE_STRENGTHEN =
        "event_panel_equip_trinkets_confirm_five_strengthen_btn_click";
    static constexpr const char* EVENT_TRINKET_POLISH = "event_panel_equip_trinkets_polish_btn_click";
    static constexpr const char* EVENT_TRINKET_CONFIRM_POLISH = "event_panel_equip_trinkets_confirm_polish_btn_click";
    static constexpr const char* EVENT_TRINKET_POLISH_RECOVER = "event_panel_equip_trinkets_polish_recover_btn_click";
    static constexpr const char* EVENT_TRINKET_TRANSFER = "event_panel_equip_trinkets_transfer_btn_click";
    static constexpr const char* EVENT_TRINKET_CONFIRM_TRANSFER = "event_panel_equip_trinkets_confirm_transfer_btn_click";

    static std::shared_ptr<EquipModule> instance() { return readModule<EquipModule>(); }

    void initDesignData() override;
    void initNetwork() override;
    void initUICallback() override;

    // Opens the equipment screen on the armor (501) or trinket (502) tab.
    void showPanel(int32_t tab = TAB_ARMOR);
    // Red dots of the home screen's armor and trinket buttons.
    bool equipIsVisible() const;
    bool trinketIsVisible() const;
    // The story line after a fight, sweep or reset started from the armor screen's material sources.
    void refreshEquipGuidePanel();
    // The item-source guidance coming back to the equipment screen.
    void refreshEquipEvolveMaterial();
    // Shows the text of the result code in the common confirm dialog (success too; an unknown code: empty).
    void onEquipCode(const SEquipCode& code);
    static std::string codeText(int32_t code);
    // The open auto-sell screen's running estimate, in units of the sell item.
    int64_t sellEstimate() const { return _sellPrice; }

    // The bag views of a trinket slot type in screen order: wear level descending, quality ascending, design id
    // descending, trinket id ascending.
    static std::vector<TrinketUiDataPtr> bagViews(const User& user, int32_t type);
    // The hero list in screen order: level descending, fighting number descending, design id ascending.
    static std::vector<HeroPtr> heroOrder(const User& user);

private:
    IPanelEquip* panel() const;
    HeroPtr hero(const std::string& id, const char* what) const;
    void refreshHero(const HeroPtr& h, int32_t tab, int32_t slot);
    void showTrinketsBag(int32_t type, bool refresh);
    void refreshTenQuickBattle();
    void listMaterialSources(const RewardUiDataPtr& material);
    void trinketStrengthenPreview(const TrinketUiDataPtr& t, bool fromEvent);
    void showGetBonus(const DRewardInfoList& list);
    void showSellEstimate();
    void onSellConfirmed(const amf::Value& param);

    void onHeroSelect(const MessagePtr& msg);
    void onTrinketsBag(const MessagePtr& msg);
    void onStrengthen(const MessagePtr& msg);
    void onAutoStrengthen(const MessagePtr& msg);
    void onEvolve(const MessagePtr& msg);
    void onArmorTab(const MessagePtr& msg);
    void onQuickBattle(const MessagePtr& msg);
    void onQuickBattleFight(const MessagePtr& msg);
    void onTrinketEquip(const MessagePtr& msg);
    void onTrinketTakeoff(const MessagePtr& msg);
    void onTrinketSell(const MessagePtr& msg);
    void onTrinketAutoSell(const MessagePtr& msg);
    void onAutoSellCheckbox(const MessagePtr& msg);
    void onAutoSellConfirm(const MessagePtr& msg);
    void onAutoSellCancel(const MessagePtr& msg);
    void onTrinketStrengthen(const MessagePtr& msg);
    void onTrinketConfirmStrengthen(const MessagePtr& msg);
    void onTrinketConfirmFiveStrengthen(const MessagePtr& msg);
    void onTrinketPolish(const MessagePtr& msg);
    void onTrinketConfirmPolish(const MessagePtr& msg);
    void onTrinketPolishRecover(const MessagePtr& msg);
    void onTrinketTransfer(const MessagePtr& msg);
    void onTrinketConfirmTransfer(const MessagePtr& msg);
    void sendStrengthen(const MessagePtr& msg, bool automatic);
    void sendTrinketStrengthen(const MessagePtr& msg, int32_t levels);

    void onEquipStrengthenResponse(const std::shared_ptr<SEquipStrengthenResponse>& msg);
    void onEquipEvolveResponse(const std::shared_ptr<SEquipEvolveResponse>& msg);
    void onEquipCodeMsg(const std::shared_ptr<SEquipCode>& msg);
    void onTrinketPolishResponse(const std::shared_ptr<STrinketPolishResponse>& msg);
    void onTrinketPolishRevertResponse(const std::shared_ptr<STrinketPolishRevertResponse>& msg);
    void onTrinketTransferResponse(const std::shared_ptr<STrinketTransferResponse>& msg);
    void onTrinketWearResponse(const std::shared_ptr<STrinketWearResponse>& msg);
    void onTrinketUnloadResponse(const std::shared_ptr<STrinketUnloadResponse>& msg);
    void onTrinketSellResponse(const std::shared_ptr<STrinketSellResponse>& msg);
    void onTrinketStrengthenResponse(const std::shared_ptr<STrinketStrengthenResponse>& msg);

    std::string _heroId;
    EquipUiDataPtr _equipUiData;
    RewardUiDataPtr _materialData;
    TrinketUiDataPtr _trinketStrengthenUi;
    std::shared_ptr<CTrinketSellRequest> _cTrinketSellRequest;
    std::shared_ptr<CTrinketTransferRequest> _cTrinketTransferRequest;
    int32_t _trinketSellType = 0;
    int64_t _sellPrice = 0;
};

}  // namespace vt
