#pragma once
// CFightStart (1008001): the allied units when the first block's fight begins. Sent without awaiting a reply.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/flow/msg/DBattleUnitInfo.h"
#include "core/base/OptionalField.h"
#include "core/net/NetMessage.h"

namespace vt {

class CFightStart : public NetMessage {
public:
    static constexpr int32_t MSG_NUM = 1008001;
    CFightStart() { msgNum = MSG_NUM; }

    std::string guid;
    std::optional<std::vector<std::shared_ptr<DBattleUnitInfo>>> attackers;  // none without allied units
    int32_t clientTimestamp = 0;  // ms since the program started; the wire gives it 32 bits

    // Appends one attacker, making the list on first use. Units are anything with `uuid` and `unitHero`
    // (BattleUnit): the hero's design id, its maximum hp attribute and its hp.
    template <class Unit>
    void addAttacker(const Unit& unit) {
        auto info = std::make_shared<DBattleUnitInfo>();
        info->unitId = unit.uuid;
        if (unit.unitHero) {
            info->heroDataId = unit.unitHero->heroDataId();
            info->hpMax = unit.unitHero->hpMax();
            info->hp = unit.unitHero->hp();
        }
        addAttackerInfo(std::move(info));
    }
    void addAttackerInfo(std::shared_ptr<DBattleUnitInfo> info) {
        if (!attackers) attackers.emplace();
        attackers->push_back(std::move(info));
    }

    void fields(amf::Fields& f) override {
        NetMessage::fields(f);
        f("guid", guid);
        f("attackers", attackers);
        f("clientTimestamp", clientTimestamp);
    }
};

}  // namespace vt
