#pragma once
// The equipment messages (group 1005) with the result codes of SEquipCode. Requests carry the ids the screens
// hand over; replies carry the changed records. The group has no message 1005016.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/base/OptionalField.h"
#include "core/net/NetMessage.h"
#include "model/wire/DEquipInfo.h"
#include "model/wire/DRewardInfo.h"

namespace vt {

using DRewardInfoList = std::vector<std::shared_ptr<DRewardInfo>>;

class CEquipStrengthenRequest : public NetMessage {
public:
    static constexpr int32_t MSG_NUM = 1005001;
    CEquipStrengthenRequest() { msgNum = MSG_NUM; }
    std::string heroId;
    int32_t equipType = 0;
    bool autoStrengthen = false;  // "auto" on the wire: false one step, true automatic
    void fields(amf::Fields& f) override {
        NetMessage::fields(f);
        f("heroId", heroId);
        f("equipType", equipType);
        f("auto", autoStrengthen);
    }
};

class SEquipStrengthenResponse : public NetMessage {
public:
    static constexpr int32_t MSG_NUM = 1005002;
    SEquipStrengthenResponse() { msgNum = MSG_NUM; }
    std::string heroId;
    std::shared_ptr<DEquipInfo> equip;
    double costMoney = 0;
    int32_t euqipStrengthenTimes = 0;
    void fields(amf::Fields& f) override {
        NetMessage::fields(f);
        f("heroId", heroId);
        f("equip", equip);
        f("costMoney", costMoney);
        f("euqipStrengthenTimes", euqipStrengthenTimes);
    }
};

class CEquipEvolveRequest : public NetMessage {
public:
    static constexpr int32_t MSG_NUM = 1005003;
    CEquipEvolveRequest() { msgNum = MSG_NUM; }
    std::string heroId;
    int32_t equipType = 0;
    void fields(amf::Fields& f) override {
        NetMessage::fields(f);
        f("heroId", heroId);
        f("equipType", equipType);
    }
};

class SEquipEvolveResponse : public NetMessage {
public:
    static constexpr int32_t MSG_NUM = 1005004;
    SEquipEvolveResponse() { msgNum = MSG_NUM; }
    std::string heroId;
    std::shared_ptr<DEquipInfo> equip;
    DRewardInfoList removelist;
    void fields(amf::Fields& f) override {
        NetMessage::fields(f);
        f("heroId", heroId);
        f("equip", equip);
        f("removelist", removelist);
    }
};

class SEquipCode : public NetMessage {
public:
    static constexpr int32_t MSG_NUM = 1005005;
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
    SEquipCode() { msgNum = MSG_NUM; }
    explicit SEquipCode(int32_t c) : SEquipCode() { code = c; }
    int32_t code = 0;
    void fields(amf::Fields& f) override {
        NetMessage::fields(f);
        f("code", code);
    }
};

class CTrinketPolishRequest : public NetMessage {
public:
    static constexpr int32_t MSG_NUM = 1005006;
    CTrinketPolishRequest() { msgNum = MSG_NUM; }
    std::string heroId;
    int32_t type = 0;
    std::string trinketId;
    std::string materialId;
    int32_t attributeIndex = 0;
    void fields(amf::Fields& f) override {
        NetMessage::fields(f);
        f("heroId", heroId);
        f("type", type);
        f("trinketId", trinketId);
        f("materialId", materialId);
        f("attributeIndex", attributeIndex);
    }
};

class STrinketPolishResponse : public NetMessage {
public:
    static constexpr int32_t MSG_NUM = 1005007;
    STrinketPolishResponse() { msgNum = MSG_NUM; }
    std::string heroId;
    std::string removeTrinketId;
    std::shared_ptr<DTrinketInfo> trinket;
    int32_t rightIndex = 0;
    double money = 0;
    DRewardInfoList rewardInfos;
    void fields(amf::Fields& f) override {
        NetMessage::fields(f);
        f("heroId", heroId);
        f("removeTrinketId", removeTrinketId);
        f("trinket", trinket);
        f("rightIndex", rightIndex);
        f("money", money);
        f("rewardInfos", rewardInfos);
    }
};

class CTrinketPolishRevertRequest : public NetMessage {
public:
    static constexpr int32_t MSG_NUM = 1005008;
    CTrinketPolishRevertRequest() { msgNum = MSG_NUM; }
    std::string heroId;
    int32_t type = 0;
    std::string trinketId;
    void fields(amf::Fields& f) override {
        NetMessage::fields(f);
        f("heroId", heroId);
        f("type", type);
        f("trinketId", trinketId);
    }
};

class STrinketPolishRevertResponse : public NetMessage {
public:
    static constexpr int32_t MSG_NUM = 1005009;
    STrinketPolishRevertResponse() { msgNum = MSG_NUM; }
    std::string heroId;
    std::shared_ptr<DTrinketInfo> trinket;
    int32_t cash = 0;
    void fields(amf::Fields& f) override {
        NetMessage::fields(f);
        f("heroId", heroId);
        f("trinket", trinket);
        f("cash", cash);
    }
};

class CTrinketTransferRequest : public NetMessage {
public:
    static constexpr int32_t MSG_NUM = 1005010;
    CTrinketTransferRequest() { msgNum = MSG_NUM; }
    std::string heroId;
    int32_t type = 0;
    std::string trinketId;
    std::string materialId;
    void fields(amf::Fields& f) override {
        NetMessage::fields(f);
        f("heroId", heroId);
        f("type", type);
        f("trinketId", trinketId);
        f("materialId", materialId);
    }
};

class STrinketTransferResponse : public NetMessage {
public:
    static constexpr int32_t MSG_NUM = 1005011;
    STrinketTransferResponse() { msgNum = MSG_NUM; }
    std::string heroId;
    std::shared_ptr<DTrinketInfo> trinket;
    std::shared_ptr<DTrinketInfo> material;
    double money = 0;
    void fields(amf::Fields& f) override {
        NetMessage::fields(f);
        f("heroId", heroId);
        f("trinket", trinket);
        f("material", material);
        f("money", money);
    }
};

class CTrinketWearRequest : public NetMessage {
public:
    static constexpr int32_t MSG_NUM = 1005012;
    CTrinketWearRequest() { msgNum = MSG_NUM; }
    std::string heroId;
    std::string trinketId;
    void fields(amf::Fields& f) override {
        NetMessage::fields(f);
        f("heroId", heroId);
        f("trinketId", trinketId);
    }
};

class STrinketWearResponse : public NetMessage {
public:
    static constexpr int32_t MSG_NUM = 1005013;
    STrinketWearResponse() { msgNum = MSG_NUM; }
    std::string heroId;
    std::string trinketId;
    void fields(amf::Fields& f) override {
        NetMessage::fields(f);
        f("heroId", heroId);
        f("trinketId", trinketId);
    }
};

class CTrinketUnloadRequest : public NetMessage {
public:
    static constexpr int32_t MSG_NUM = 1005014;
    CTrinketUnloadRequest() { msgNum = MSG_NUM; }
    std::string heroId;
    std::string trinketId;  // left empty: the slot names the trinket
    int32_t type = 0;
    void fields(amf::Fields& f) override {
        NetMessage::fields(f);
        f("heroId", heroId);
        f("trinketId", trinketId);
        f("type", type);
    }
};

class STrinketUnloadResponse : public NetMessage {
public:
    static constexpr int32_t MSG_NUM = 1005015;
    STrinketUnloadResponse() { msgNum = MSG_NUM; }
    std::string heroId;
    std::string trinketId;
    int32_t type = 0;
    void fields(amf::Fields& f) override {
        NetMessage::fields(f);
        f("heroId", heroId);
        f("trinketId", trinketId);
        f("type", type);
    }
};

class CTrinketSellRequest : public NetMessage {
public:
    static constexpr int32_t MSG_NUM = 1005017;
    CTrinketSellRequest() { msgNum = MSG_NUM; }
    std::optional<std::string> trinketId;  // the one trinket; null when selling by qualities
    std::optional<std::vector<int32_t>> qualityList;
    int32_t type = 0;
    void fields(amf::Fields& f) override {
        NetMessage::fields(f);
        f("trinketId", trinketId);
        f("qualityList", qualityList);
        f("type", type);
    }
};

class STrinketSellResponse : public NetMessage {
public:
    static constexpr int32_t MSG_NUM = 1005018;
    STrinketSellResponse() { msgNum = MSG_NUM; }
    std::vector<std::string> sellTrinketList;
    int32_t type = 0;
    DRewardInfoList rewardInfos;
    void fields(amf::Fields& f) override {
        NetMessage::fields(f);
        f("sellTrinketList", sellTrinketList);
        f("type", type);
        f("rewardInfos", rewardInfos);
    }
};

class CTrinketStrengthenRequest : public NetMessage {
public:
    static constexpr int32_t MSG_NUM = 1005019;
    CTrinketStrengthenRequest() { msgNum = MSG_NUM; }
    std::string heroId;
    int32_t type = 0;
    std::string trinketId;
    int32_t upLevels = 1;
    void fields(amf::Fields& f) override {
        NetMessage::fields(f);
        f("heroId", heroId);
        f("type", type);
        f("trinketId", trinketId);
        f("upLevels", upLevels);
    }
};

class STrinketStrengthenResponse : public NetMessage {
public:
    static constexpr int32_t MSG_NUM = 1005020;
    STrinketStrengthenResponse() { msgNum = MSG_NUM; }
    std::string heroId;
    std::string trinketId;
    int32_t type = 0;
    int32_t level = 0;
    DRewardInfoList consumeList;
    void fields(amf::Fields& f) override {
        NetMessage::fields(f);
        f("heroId", heroId);
        f("trinketId", trinketId);
        f("type", type);
        f("level", level);
        f("consumeList", consumeList);
    }
};

}  // namespace vt
