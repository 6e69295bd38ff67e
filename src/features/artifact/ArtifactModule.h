#pragma once
// The artifact module: registers the artifact tables, the messages of group 1023 and the eighteen events of the
// artifact screen; opens the screen on the hero list; answers the screen's events with the views of the working
// hero (detail, strengthen, advance, rune holes and the runes that fit a hole), the costs of the top bar and the
// requests; applies each reply to the player record (costs and grants, the hero's artifact and attributes)
// before it draws. The server decides every outcome: the checks made here before a request (the entry level,
// the advance needs, the hole opening, the compound count) only spare a refused request, and an error reply
// changes nothing.
//
// State: the working hero, the protect choice of the last strengthen and the rune hole shown, all reset with
// the module at the next login. One instance through readModule; the screen is fetched from the UI root.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/main/BaseModule.h"
#include "features/artifact/ArtifactMessages.h"
#include "features/artifact/ArtifactViews.h"

namespace vt {

class Artifact;
class ArtifactData;
class IPanelArtifact;
class User;

class ArtifactModule : public BaseModule {
public:
    static constexpr const char* EVENT_PANEL_ARTIFACT_INPOUR_POWER_CLICK = "event_panel_artifact_inpour_power_click";
    static constexpr const char* EVENT_PANEL_ARTIFACT_INPOUR_POWER_COMPLETE_CLICK =
        "event_panel_artifact_inpour_power_domplete_click";
    static constexpr const char* EVENT_PANEL_ARTIFACT_HERO_SELECT_ITEM_CLICK = "event_panel_artifact_hero_select_item_click";
    static constexpr const char* EVENT_PANEL_ARTIFACT_SHOW_DETAIL = "event_panel_artifact_show_detail";
    static constexpr const char* EVENT_PANEL_ARTIFACT_DETAIL_ACTIVATION_CLICK = "event_panel_artifact_activation_click";
    static constexpr const char* EVENT_PANEL_ARTIFACT_DETAIL_RESET_ATTRIBUTES_CLICK =
        "event_panel_artifact_reset_attributes_click";
    static constexpr const char* EVENT_PANEL_ARTIFACT_STRENGTHEN_TAB_CLICK = "event_panel_artifact_strengthen_tab_click";
    static constexpr const char* EVENT_PANEL_ARTIFACT_STRENGTHEN_BTN_CLICK = "event_panel_artifact_strengthen_btn_click";
    static constexpr const char* EVENT_PANEL_ARTIFACT_ADVANCED_TAB_CLICK = "event_panel_artifact_advanced_tab_click";
    static constexpr const char* EVENT_PANEL_ARTIFACT_ADVANCED_BTN_CLICK = "event_panel_artifact_advanced_btn_click";
    static constexpr const char* EVENT_PANEL_ARTIFACT_RUNE_TAB_CLICK = "event_panel_artifact_rune_tab_click";
    static constexpr const char* EVENT_PANEL_ARTIFACT_OPEN_RUNE_HOLE_CLICK = "event_panel_artifact_open_rune_hole_click";
    static constexpr const char* EVENT_PANEL_ARTIFACT_RUNE_HOLE_CLICK = "event_panel_artifact_rune_hole_click";
    static constexpr const char* EVENT_PANEL_ARTIFACT_RUNE_INSERT = "event_panel_artifact_rune_insert";
    static constexpr const char* EVENT_PANEL_ARTIFACT_RUNE_LVUP = "event_panel_artifact_rune_lvup";
    static constexpr const char* EVENT_PANEL_ARTIFACT_RUNE_COMPOUND = "event_panel_artifact_rune_compound";
    static constexpr const char* EVENT_PANEL_ARTIFACT_RUNE_ALL_COMPOUND = "event_panel_artifact_rune_all_compound";
    static constexpr const char* EVENT_PANEL_ARTIFACT_TAKE_OFF_RUNE = "event_panel_artifact_take_off_rune";
    // The panel's events in the panel's order.
    static std::vector<std::string> eventList();

    static std::shared_ptr<ArtifactModule> instance() { return readModule<ArtifactModule>(); }

    void initDesignData() override;
    void initNetwork() override;
    void initUICallback() override;

    // Opens the screen: on the unseal view while the feature is not charged to its full bar, else on the hero
    // list; below the feature's level it says so and opens nothing.
    void showPanel();

    // The views the screens draw, for the player of the session.
    // Every owned hero whose design names an artifact, by level, then fighting, higher first; an artifact not
    // yet activated is marked can-activate when the hero and the player's money meet its condition.
    static std::vector<HeroUiDataPtr> heroSelectList(User& u);
    // What the activation button asks: the quality of the condition's strengthen step, its stars and the money.
    static bool canActivate(const HeroUiData& hero, double money);
    // The unseal bar's fraction: the player's charge over the table's full bar (a table without a bar is full).
    static double unsealProgress(const User& u);
    // One view per hole of the hero's artifact, in hole order.
    static RuneHoleList runeHoleList(User& u, const Artifact& artifact);
    // The owned runes that fit hole `hole` of the artifact: level higher first, then design id.
    static std::vector<ArtifactRuneUiDataPtr> runeBagList(User& u, const Artifact& artifact, int32_t hole);
    // The view records of a cost list with the player's amounts.
    static RewardUiDataList costList(const std::vector<std::shared_ptr<class RewardData>>& list);

    const HeroUiDataPtr& workingHero() const { return _tempHeroUiData; }
    int32_t runeIndex() const { return _tempRuneIndex; }

    void onActivation(const std::shared_ptr<SArtifactActivationResponse>& msg);
    void onAdvanced(const std::shared_ptr<SArtifactAdvancedResponse>& msg);
    void onReset(const std::shared_ptr<SArtifactResetResponse>& msg);
    void onStrengthen(const std::shared_ptr<SArtifactStrengthenResponse>& msg);
    void onUnseal(const std::shared_ptr<SArtifactUnsealResponse>& msg);
    void onRuneCompound(const std::shared_ptr<SRuneCompoundResponse>& msg);
    void onRuneDismantle(const std::shared_ptr<SRuneDismantleResponse>& msg);
    void onRuneInlay(const std::shared_ptr<SRuneInlayResponse>& msg);
    void onRuneHoleOpen(const std::shared_ptr<SRuneHoleOpenResponse>& msg);
    void onRuneUpgrade(const std::shared_ptr<SRuneUpgradeResponse>& msg);
    void onRuneAllCompound(const std::shared_ptr<SRuneAllCompoundResponse>& msg);
    void onError(const std::shared_ptr<SArtifactErrorResponse>& msg);

private:
    IPanelArtifact* panel() const;
    void showHeroList();
    void showUnseal();
    void showDetail();
    void showStrengthenView();
    void showAdvancedView(const HeroUiDataPtr& hero);
    // Draws the hole list focused on `hole` and the runes that fit it, for the working hero.
    void redrawRunes(int32_t hole);
    // The working hero's owned artifact; null when it has none.
    std::shared_ptr<Artifact> workingArtifact() const;

    void onClickInpourPower(const MessagePtr& msg);
    void onInpourPowerComplete(const MessagePtr& msg);
    void onSelectHero(const MessagePtr& msg);
    void onShowDetail(const MessagePtr& msg);
    void onClickActivation(const MessagePtr& msg);
    void onClickReset(const MessagePtr& msg);
    void onStrengthenTab(const MessagePtr& msg);
    void onClickStrengthen(const MessagePtr& msg);
    void onAdvancedTab(const MessagePtr& msg);
    void onClickAdvanced(const MessagePtr& msg);
    void onRuneTab(const MessagePtr& msg);
    void onClickOpenHole(const MessagePtr& msg);
    void onClickHole(const MessagePtr& msg);
    void onClickInsert(const MessagePtr& msg);
    void onClickLvup(const MessagePtr& msg);
    void onClickCompound(const MessagePtr& msg);
    void onClickAllCompound(const MessagePtr& msg);
    void onClickTakeOff(const MessagePtr& msg);

    HeroUiDataPtr _tempHeroUiData;
    bool _tempIsProtect = false;
    int32_t _tempRuneIndex = 0;
};

}  // namespace vt
