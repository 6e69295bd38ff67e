#pragma once
// The hero development messages (group 1006): add experience, strengthen one step, star up, summon from
// fragments, convert omnipotent fragments and reborn, each answered by its reply or by the code reply 1006001.
// Counts and currencies in the replies are absolute (they replace the client's); only cost lists are deducted.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/net/NetMessage.h"
#include "model/wire/DHeroInfo.h"
#include "model/wire/DRewardInfo.h"
#include "platform/amf/Fields.h"

namespace vt {

class SHeroCodeResponse : public NetMessage {
public:
    static constexpr int32_t MSG_NUM = 1006001;
    static constexpr int32_t CODE_SUCCESS = 1, CODE_FAIL = -1, CODE_FAIL_DATA_NOT_EXIST = -2,
                             CODE_FAIL_HERO_NOT_EXIST = -3, CODE_FAIL_HERO_EXIST = -4, CODE_FAIL_HERO_LEVEL_FULL = -5,
                             CODE_FAIL_HERO_STRENGTHEN_FULL = -6, CODE_FAIL_HERO_STAR_FULL = -7,
                             CODE_FAIL_HERO_LEVEL_NOT_ENOUGH = -8, CODE_FAIL_MATERIALS_NOT_ENOUGH = -9,
                             CODE_FAIL_OMNIPOTENTFRAGMENT_NOT_ENOUGH = -10, CODE_FAIL_CASH_NOT_ENOUGH = -11,
                             CODE_FAIL_HERO_FAVOUR_LEVEL_FULL = -12, CODE_FAIL_HERO_DO_NOT_NEED_REBORN = -13;
    SHeroCodeResponse() { msgNum = MSG_NUM; }
    explicit SHeroCodeResponse(int32_t c) : SHeroCodeResponse() { code = c; }
    int32_t code = 0;
    // The text-table key shown for a code; null for success, plain failure and codes outside the table.
    static const char* textKey(int32_t code);
    void fields(amf::Fields& f) override {
        NetMessage::fields(f);
        f("code", code);
    }
};

class CHeroAddExpRequest : public NetMessage {
public:
    static constexpr int32_t MSG_NUM = 1006002;
    CHeroAddExpRequest() { msgNum = MSG_NUM; }
    std::string heroId;
    std::string itemDataId;
    int32_t itemAmount = 1;
    void fields(amf::Fields& f) override {
        NetMessage::fields(f);
        f("heroId", heroId);
        f("itemDataId", itemDataId);
        f("itemAmount", itemAmount);
    }
};

class SHeroAddExpResponse : public NetMessage {
public:
    static constexpr int32_t MSG_NUM = 1006003;
    SHeroAddExpResponse() { msgNum = MSG_NUM; }
    std::string heroId;
    int32_t exp = 0;
    int32_t level = 0;
    std::string itemDataId;
    int32_t itemAmount = 0;  // what the player holds now, not what was used
    bool stop = false;
    void fields(amf::Fields& f) override {
        NetMessage::fields(f);
        f("heroId", heroId);
        f("exp", exp);
        f("level", level);
        f("itemDataId", itemDataId);
        f("itemAmount", itemAmount);
        f("stop", stop);
    }
};

class CHeroStrengthenUpRequest : public NetMessage {
public:
    static constexpr int32_t MSG_NUM = 1006004;
    CHeroStrengthenUpRequest() { msgNum = MSG_NUM; }
    std::string heroId;
    void fields(amf::Fields& f) override {
        NetMessage::fields(f);
        f("heroId", heroId);
    }
};

class SHeroStrengthenUpResponse : public NetMessage {
public:
    static constexpr int32_t MSG_NUM = 1006005;
    SHeroStrengthenUpResponse() { msgNum = MSG_NUM; }
    DHeroInfoPtr hero;
    std::vector<DRewardInfoPtr> consumeRewardInfos;
    void fields(amf::Fields& f) override {
        NetMessage::fields(f);
        f("hero", hero);
        f("consumeRewardInfos", consumeRewardInfos);
    }
};

class CHeroStarUpRequest : public NetMessage {
public:
    static constexpr int32_t MSG_NUM = 1006006;
    CHeroStarUpRequest() { msgNum = MSG_NUM; }
    std::string heroId;
    void fields(amf::Fields& f) override {
        NetMessage::fields(f);
        f("heroId", heroId);
    }
};

class SHeroStarUpResponse : public NetMessage {
public:
    static constexpr int32_t MSG_NUM = 1006007;
    SHeroStarUpResponse() { msgNum = MSG_NUM; }
    DHeroInfoPtr hero;
    int32_t fragmentAmount = 0;
    double currMoney = 0;
    void fields(amf::Fields& f) override {
        NetMessage::fields(f);
        f("hero", hero);
        f("fragmentAmount", fragmentAmount);
        f("currMoney", currMoney);
    }
};

class CHeroExchangeFragmentRequest : public NetMessage {
public:
    static constexpr int32_t MSG_NUM = 1006008;
    CHeroExchangeFragmentRequest() { msgNum = MSG_NUM; }
    std::string heroDataId;
    void fields(amf::Fields& f) override {
        NetMessage::fields(f);
        f("heroDataId", heroDataId);
    }
};

class SHeroExchangeFragmentResponse : public NetMessage {
public:
    static constexpr int32_t MSG_NUM = 1006009;
    SHeroExchangeFragmentResponse() { msgNum = MSG_NUM; }
    DHeroInfoPtr hero;
    int32_t fragmentAmount = 0;
    void fields(amf::Fields& f) override {
        NetMessage::fields(f);
        f("hero", hero);
        f("fragmentAmount", fragmentAmount);
    }
};

class CHeroOmnipotentFragmentRequest : public NetMessage {
public:
    static constexpr int32_t MSG_NUM = 1006010;
    CHeroOmnipotentFragmentRequest() { msgNum = MSG_NUM; }
    int32_t count = 0;
    std::string heroId;
    void fields(amf::Fields& f) override {
        NetMessage::fields(f);
        f("count", count);
        f("heroId", heroId);
    }
};

class SHeroOmnipotentFragmentResponse : public NetMessage {
public:
    static constexpr int32_t MSG_NUM = 1006011;
    SHeroOmnipotentFragmentResponse() { msgNum = MSG_NUM; }
    int32_t consumeCount = 0;
    std::string heroId;
    std::vector<DRewardInfoPtr> addrewards;  // lower-case r on the wire
    void fields(amf::Fields& f) override {
        NetMessage::fields(f);
        f("consumeCount", consumeCount);
        f("heroId", heroId);
        f("addrewards", addrewards);
    }
};

class CHeroRebornRequest : public NetMessage {
public:
    static constexpr int32_t MSG_NUM = 1006012;
    CHeroRebornRequest() { msgNum = MSG_NUM; }
    std::string heroId;
    void fields(amf::Fields& f) override {
        NetMessage::fields(f);
        f("heroId", heroId);
    }
};

class SHeroRebornResponse : public NetMessage {
public:
    static constexpr int32_t MSG_NUM = 1006013;
    SHeroRebornResponse() { msgNum = MSG_NUM; }
    DHeroInfoPtr heroInfo;
    int32_t currCash = 0;
    std::vector<DRewardInfoPtr> addRewards;
    void fields(amf::Fields& f) override {
        NetMessage::fields(f);
        f("heroInfo", heroInfo);
        f("currCash", currCash);
        f("addRewards", addRewards);
    }
};

// Registers the thirteen classes and the two hero records with the codec (the client and the zone server).
void registerHeroMessages();

}  // namespace vt
