#pragma once
// The formation module: every fighting mode lets the player confirm a formation through showPanel before its
// fight, and the defence teams of arena and resource war are edited through it. On start or leave it sends the
// formation (1012001) with a watchdog of its own, applies the reply (1012002) to the stored formation and calls
// the mode back: the start callback with the UI still blocked (the mode's own fight request holds it until its
// reply), or the return callback with touch given back.
//
// State: idle, or one update in flight (touch blocked until its reply, so no second update can start). The
// caller's callbacks and formation id stay until the next showPanel. One instance through readModule, replaced
// at logout.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/main/BaseModule.h"
#include "core/base/Installed.h"
#include "features/formation/TacticalEvent.h"
#include "features/formation/TacticalMessages.h"
#include "frame/FormationLink.h"
#include "model/hero/Hero.h"
#include "platform/amf/Value.h"

namespace vt {

class IPanelTactical;
class NetMessageHelper;
class User;

// The tutorial's calls into the formation screen, installed by the program; until then they do nothing.
class TacticalFeatureLink : public Installed<TacticalFeatureLink> {
public:
    virtual void showTacticalRoziviSkillGuide() {}
    // Locks or unlocks the substitute slots by story progress.
    virtual void openTactical(IPanelTactical& panel) { (void)panel; }
    virtual void checkTacticalGuide() {}
    virtual void openTacticalPetTab(IPanelTactical& panel) { (void)panel; }
};

// The formation screen as the fighting modes reach it: each call goes to the current formation module.
class TacticalFormationLink : public FormationLink {
public:
    void showPanel(const std::string& tcId, StartFn cbStart, ReturnFn cbReturn, const amf::Value& paramStart,
                   bool showStartBtn, bool isSlotEnabled) override;
    void setFightingInfo(int32_t recommend, int32_t curr) override;
    void setPanelType(int32_t type) override;
    void setSaveOnCancel(bool save) override;
};

class TacticalModule : public BaseModule {
public:
    static constexpr const char* PANEL_ID = "PanelTactical";

    static constexpr const char* TACTICAL_SLOTS_DEFAULT = FormationLink::SLOTS_DEFAULT;
    static constexpr const char* TACTICAL_SLOTS_FOREST = "slots_default";
    static constexpr const char* TACTICAL_SLOTS_FOREST_BOSS = "slots_forest_boss";
    static constexpr const char* TACTICAL_SLOTS_ARENA_ATTACK = "slots_arena_attack";
    static constexpr const char* TACTICAL_SLOTS_ARENA_DEFEND = "slots_arena_defend";
    static constexpr const char* TACTICAL_SLOTS_TOWER = "slots_tower";
    static constexpr const char* TACTICAL_SLOTS_ARTIFACT_BATTLE = "slots_artifact_battle";
    static constexpr const char* TACTICAL_SLOTS_TEAM_FIGHT = "slots_team_fight";
    static constexpr const char* TACTICAL_SLOTS_FREIND_COMPETITION_ATTACK = "slots_freind_competition_attack";
    static constexpr const char* TACTICAL_SLOTS_GUIDE = "slots_guide";
    static constexpr const char* TACTICAL_SLOTS_TEAM_FIGHT_TEMP = "slots_team_fight_temp";
    static constexpr const char* TACTICAL_SLOTS_RESOURCEWAR_ONE = "slots_resourcewar_one";
    static constexpr const char* TACTICAL_SLOTS_RESOURCEWAR_TWO = "slots_resourcewar_two";
    static constexpr const char* TACTICAL_SLOTS_RESOURCEWAR_THREE = "slots_resourcewar_three";
    static constexpr const char* TACTICAL_SLOTS_RESOURCEWAR_ATTACK = "slots_resourcewar_attack";

    using StartFn = FormationLink::StartFn;
    using ReturnFn = FormationLink::ReturnFn;

    static std::shared_ptr<TacticalModule> instance() { return readModule<TacticalModule>(); }

    void initDesignData() override {}
    void initNetwork() override;
    void initUICallback() override;

    void showPanel(const std::string& tcId, StartFn cbStart, ReturnFn cbReturn, const amf::Value& paramStart = {},
                   bool showStartBtn = true, bool isSlotEnabled = true);
    void setFightingInfo(int32_t recommend, int32_t curr);
    // The screen's layout: 0 common, 1 team fight, 2 arena; set before showPanel.
    void setPanelType(int32_t type);
    // False makes the back button leave without saving; set after showPanel, which resets it.
    void setSaveOnCancel(bool save) { _saveOnCancel = save; }

    // The formation screen's hero list order: quality descending, level descending, hero id ascending.
    static std::vector<HeroPtr> heroOrder(const User& user, const std::vector<std::string>& excluded);
    // Heroes the resource-war defence team of this id may not take: those of the other two teams.
    static std::vector<std::string> excludedHeroes(User& user, const std::string& tcId);

    // --- state, for tests
    bool updateInFlight() const { return _currTacticalSlots.has_value(); }
    const std::optional<std::string>& currTcId() const { return _currTcId; }

private:
    IPanelTactical* panel() const;
    // The pet list and pets by slot; true when the player has a pet to show.
    bool fillPets(IPanelTactical& p, User& user, const std::string& tcId);
    void fillHeroes(IPanelTactical& p, User& user, const std::string& tcId, const std::vector<std::string>& excluded);
    void onUIClickStarFight(const MessagePtr& msg);
    void onUIReturn(const TacticalEventPtr& e);
    void update(const TacticalEvent* e, bool isReturn);
    void onNetUpdateResp(const std::shared_ptr<STacticalUpdateResp>& msg);
    void removeWatchdog(bool giveTouchBack);
    void forgetUpdate();

    StartFn _cbStartFight;
    amf::Value _paramStartFight;
    ReturnFn _cbReturn;
    std::optional<std::vector<int32_t>> _currPetSkillIdxs;
    std::optional<TacticalHeroIds> _currTacticalSlots;
    std::optional<std::string> _currTcId;
    std::shared_ptr<NetMessageHelper> _helper;
    bool _saveOnCancel = true;
};

}  // namespace vt
