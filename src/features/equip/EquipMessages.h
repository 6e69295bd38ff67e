/*
 * Defines the requests and replies for armor and trinkets as plain records whose VT_FIELDS lists
 * name the fields that travel. EquipModule fills a C class from a screen event and sends it; a
 * handler then applies the matching S class, or shows the text of an SEquipCode that comes
 * instead. equipType and type are slot numbers, and a request about something worn names it by
 * hero id and slot. Amounts are not alike: costMoney is subtracted from the player's money, while
 * money and cash are new balances.
 */
#pragma once
// The equipment messages (group 1005) with the result codes of SEquipCode. Requests carry the ids the screens
// hand over; replies carry the changed records. The group has no message 1005016.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/base/OptionalField.h"
#include "core/net/Msg.h"
#include "model/wire/DEquipInfo.h"
#include "model/wire/DRewardInfo.h"

namespace vt {

using DRewardInfoList = std::vector<std::shared_ptr<DRewardInfo>>;

class CEquipStrengthenRequest : public Msg<1005001> {
public:
    std::string heroId;
    int32_t equipType = 0;
    bool autoStrengthen = false;  // false one step, true automatic
    // The member travels under the name "auto", which is a C++ keyword and so cannot be the
    // member's own name.
    VT_FIELDS(heroId, equipType, ("auto", autoStrengthen))
};

class SEquipStrengthenResponse : public Msg<1005002> {
public:
    std::string heroId;
    std::shared_ptr<DEquipInfo> equip;
    double costMoney = 0;
    // The new total, which replaces the player's counter rather than being added to it.
    int32_t euqipStrengthenTimes = 0;
    VT_FIELDS(heroId, equip, costMoney, euqipStrengthenTimes)
};

class CEquipEvolveRequest : public Msg<1005003> {
public:
    std::string heroId;
    int32_t equipType = 0;
    VT_FIELDS(heroId, equipType)
};

class SEquipEvolveResponse : public Msg<1005004> {
public:
    std::string heroId;
    std::shared_ptr<DEquipInfo> equip;
    DRewardInfoList removelist;
    VT_FIELDS(heroId, equip, removelist)
};

// The bare answer without records. Failures are negative and success is 1, so the default 0
// matches no constant and has no text. A new constant also needs a case in codeEntry, or its
// message box stays empty.
class SEquipCode : public Msg<1005005> {
public:
    static constexpr int32_t CODE_SUCCESS = 1;
    static constexpr int32_t CODE_FAIL = -1;
    static constexpr int32_t CODE_FAIL_HERO_NOT_EXIST = -2;
    static constexpr int32_t CODE_FAIL_HERO_LEVEL_NOT_ENOUGH = -3;
    static constexpr int32_t CODE_FAIL_EQUIP_NOT_EXIST = -4;
    static constexpr int32_t CODE_FAIL_EQUIP_NOT_MATCH = -5;
    static constexpr int32_t CODE_FAIL_EQUIP_STRENGTHEN_LEVEL_FULL = -6;
    static constexpr int32_t CODE_FAIL_EQUIP_STRENGTHEN_LEVEL_NOT_ENOUGH = -7;
    static constexpr int32_t CODE_FAIL_MONEY_NOT_ENOUGH = -8;
    static constexpr int32_t CODE_FAIL_CASH_NOT_ENOUGH = -9;
    static constexpr int32_t CODE_FAIL_MATERIAL_NOT_ENOUGH = -10;
    static constexpr int32_t CODE_FAIL_TRINKET_NOT_EXIST = -11;
    static constexpr int32_t CODE_FAIL_TRINKET_NOT_MATCH = -12;
    static constexpr int32_t CODE_FAIL_TRINKETLEVEL_NOT_MATCH = -13;
    static constexpr int32_t CODE_FAIL_USER_LEVEL_NOT_ENOUGH = -14;
    static constexpr int32_t CODE_FAIL_TRINKET_STRENGTHEN = -15;
    static constexpr int32_t CODE_FAIL_TRINKET_STRENGTHEN_NOLEVEL = -16;
    static constexpr int32_t CODE_FAIL_TRINKET_STRENGTHEN_MAX = -17;
    static constexpr int32_t CODE_FAIL_TRINKET_STRENGTHEN_LIMITWEARLEVEL = -18;
    // Declaring the int constructor below would otherwise take away the default one.
    SEquipCode() = default;
    explicit SEquipCode(int32_t c) { code = c; }
    int32_t code = 0;
    VT_FIELDS(code)
};

class CTrinketPolishRequest : public Msg<1005006> {
public:
    std::string heroId;
    int32_t type = 0;
    std::string trinketId;
    std::string materialId;
    int32_t attributeIndex = 0;
    VT_FIELDS(heroId, type, trinketId, materialId, attributeIndex)
};

class STrinketPolishResponse : public Msg<1005007> {
public:
    std::string heroId;
    std::string removeTrinketId;
    std::shared_ptr<DTrinketInfo> trinket;
    // Counts among the random attributes of the consumed trinket, from 0; the handler refuses to
    // show an index outside them.
    int32_t rightIndex = 0;
    double money = 0;
    DRewardInfoList rewardInfos;
    VT_FIELDS(heroId, removeTrinketId, trinket, rightIndex, money, rewardInfos)
};

class CTrinketPolishRevertRequest : public Msg<1005008> {
public:
    std::string heroId;
    int32_t type = 0;
    std::string trinketId;
    VT_FIELDS(heroId, type, trinketId)
};

class STrinketPolishRevertResponse : public Msg<1005009> {
public:
    std::string heroId;
    std::shared_ptr<DTrinketInfo> trinket;
    int32_t cash = 0;
    VT_FIELDS(heroId, trinket, cash)
};

class CTrinketTransferRequest : public Msg<1005010> {
public:
    std::string heroId;
    int32_t type = 0;
    std::string trinketId;
    std::string materialId;
    VT_FIELDS(heroId, type, trinketId, materialId)
};

class STrinketTransferResponse : public Msg<1005011> {
public:
    std::string heroId;
    std::shared_ptr<DTrinketInfo> trinket;
    // The bag trinket's record after the transfer. It is matched by id and may come back with
    // another type.
    std::shared_ptr<DTrinketInfo> material;
    double money = 0;
    VT_FIELDS(heroId, trinket, material, money)
};

class CTrinketWearRequest : public Msg<1005012> {
public:
    std::string heroId;
    std::string trinketId;
    VT_FIELDS(heroId, trinketId)
};

class STrinketWearResponse : public Msg<1005013> {
public:
    std::string heroId;
    std::string trinketId;
    VT_FIELDS(heroId, trinketId)
};

class CTrinketUnloadRequest : public Msg<1005014> {
public:
    std::string heroId;
    std::string trinketId;  // left empty: the slot names the trinket
    int32_t type = 0;
    VT_FIELDS(heroId, trinketId, type)
};

class STrinketUnloadResponse : public Msg<1005015> {
public:
    std::string heroId;
    std::string trinketId;
    int32_t type = 0;
    VT_FIELDS(heroId, trinketId, type)
};

// Exactly one of the two optionals is filled by EquipModule: the id for a single sale, the
// qualities for the auto-sell screen. type is sent in both cases.
class CTrinketSellRequest : public Msg<1005017> {
public:
    std::optional<std::string> trinketId;  // the one trinket; null when selling by qualities
    std::optional<std::vector<int32_t>> qualityList;
    int32_t type = 0;
    VT_FIELDS(trinketId, qualityList, type)
};

class STrinketSellResponse : public Msg<1005018> {
public:
    std::vector<std::string> sellTrinketList;
    int32_t type = 0;
    DRewardInfoList rewardInfos;
    VT_FIELDS(sellTrinketList, type, rewardInfos)
};

class CTrinketStrengthenRequest : public Msg<1005019> {
public:
    std::string heroId;
    int32_t type = 0;
    std::string trinketId;
    // The screens send 1 or 5.
    int32_t upLevels = 1;
    VT_FIELDS(heroId, type, trinketId, upLevels)
};

class STrinketStrengthenResponse : public Msg<1005020> {
public:
    std::string heroId;
    std::string trinketId;
    int32_t type = 0;
    // The level reached, not the number of steps gained.
    int32_t level = 0;
    DRewardInfoList consumeList;
    VT_FIELDS(heroId, trinketId, type, level, consumeList)
};

// Every class of the group and its nested records, under their numbers (the client and the zone server alike).
void registerEquipMessages();

}  // namespace vt
