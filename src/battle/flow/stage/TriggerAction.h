/*
 * Holds one action as plain data: a type number, a delay, a target and payloads of several shapes
 * side by side. The type selects the action, and nothing here checks that the members filled in
 * suit it. fields passes the inherited entries and then the nine members to the AMF layer; running
 * the action is left to the code that reads them.
 */
#pragma once
// TriggerAction: one step of a trigger. `interval` is seconds after the previous action started (after the firing
// for the first); negative waits until the previous action finished.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "battle/flow/stage/GuideBattleSkillData.h"
#include "battle/flow/stage/UnitDialog.h"
#include "platform/amf/Value.h"

namespace vt {

class TriggerAction : public DesignData {
public:
    static inline const std::string ALIAS = "vt.storyline.instance.TriggerAction";
    // The type travels in the data as a bare number, so these values must stay as they are; 20 and
    // 21 have no name here.
    static constexpr int32_t TYPE_SUSPEND_ATTACK_ALL = 1;
    static constexpr int32_t TYPE_SUSPEND_ATTACK = 2;
    static constexpr int32_t TYPE_RESUME_ATTACK_ALL = 3;
    static constexpr int32_t TYPE_RESUME_ATTACK = 4;
    static constexpr int32_t TYPE_CAST_SKILL = 5;
    static constexpr int32_t TYPE_ACTIVATE_PORTAL = 6;
    static constexpr int32_t TYPE_UNIT_SHOW_TEXT = 7;
    static constexpr int32_t TYPE_UNIT_ACTION = 8;
    static constexpr int32_t TYPE_UNIT_LEAVE_STAGE = 9;
    static constexpr int32_t TYPE_UNIT_REENTER_STAGE = 10;
    static constexpr int32_t TYPE_ALL_ENEMY_ACTION = 11;
    static constexpr int32_t TYPE_ALL_ALLY_ACTION = 12;
    static constexpr int32_t TYPE_KILL_MONSTER = 13;
    static constexpr int32_t TYPE_KILL_PORTAL = 14;
    static constexpr int32_t TYPE_KILL_ALL_MONSTERS = 15;
    static constexpr int32_t TYPE_FREEZE_ALL_UNITS = 16;
    static constexpr int32_t TYPE_DEFREEZE_ALL_UNITS = 17;
    static constexpr int32_t TYPE_UNIT_SHOW_DIALOG = 18;
    static constexpr int32_t TYPE_SHOW_GUIDE = 19;
    static constexpr int32_t TYPE_DISABLE_CHANGE_LEADER = 22;
    static constexpr int32_t TYPE_ENABLE_CHANGE_LEADER = 23;
    static constexpr int32_t TYPE_SHOW_INTRO_CLIP = 24;

    // Starts at 0, which matches none of the constants above, so an action without a type names no
    // action.
    int32_t type = 0;
    // The default is negative, so an action whose data gives no interval waits for the one before
    // it to finish, while 0 starts together with it.
    double interval = -1;
    std::string targetId;     // a spawn entry (types 6 and 14: a spawn point)
    int32_t targetDuty = -1;  // an ally slot, when targetId is empty
    int32_t targetValueInt = 0;
    std::string targetValueString;
    std::vector<amf::Value> targetValueArray;
    std::vector<UnitDialogPtr> unitDialogs;
    GuideBattleSkillDataPtr guideData;

    void fields(amf::Fields& f) override {
        DesignData::fields(f);
        f("type", type);
        f("interval", interval);
        f("targetId", targetId);
        f("targetDuty", targetDuty);
        f("targetValueInt", targetValueInt);
        f("targetValueString", targetValueString);
        f("targetValueArray", targetValueArray);
        f("unitDialogs", unitDialogs);
        f("guideData", guideData);
    }
    bool amfDynamic() const override { return true; }
};
using TriggerActionPtr = std::shared_ptr<TriggerAction>;

}  // namespace vt
