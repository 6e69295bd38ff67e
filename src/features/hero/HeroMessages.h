#pragma once
// The hero development messages (group 1006): add experience, strengthen one step, star up, summon from
// fragments, convert omnipotent fragments and reborn, each answered by its reply or by the code reply 1006001.
// Counts and currencies in the replies are absolute (they replace the client's); only cost lists are deducted.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/net/Msg.h"
#include "model/wire/DHeroInfo.h"
#include "model/wire/DRewardInfo.h"
#include "platform/amf/Fields.h"

namespace vt {

class SHeroCodeResponse : public Msg<1006001> {
public:
    static constexpr int32_t CODE_SUCCESS = 1, CODE_FAIL = -1, CODE_FAIL_DATA_NOT_EXIST = -2,
                             CODE_FAIL_HERO_NOT_EXIST = -3, CODE_FAIL_HERO_EXIST = -4, CODE_FAIL_HERO_LEVEL_FULL = -5,
                             CODE_FAIL_HERO_STRENGTHEN_FULL = -6, CODE_FAIL_HERO_STAR_FULL = -7,
                             CODE_FAIL_HERO_LEVEL_NOT_ENOUGH = -8, CODE_FAIL_MATERIALS_NOT_ENOUGH = -9,
                             CODE_FAIL_OMNIPOTENTFRAGMENT_NOT_ENOUGH = -10, CODE_FAIL_CASH_NOT_ENOUGH = -11,
                             CODE_FAIL_HERO_FAVOUR_LEVEL_FULL = -12, CODE_FAIL_HERO_DO_NOT_NEED_REBORN = -13;
    SHeroCodeResponse() = default;
    explicit SHeroCodeResponse(int32_t c) { code = c; }
    int32_t code = 0;
    // The text-table key shown for a code; null for success, plain failure and codes outside the table.
    static const char* textKey(int32_t code);
    VT_FIELDS(code)
};

class CHeroAddExpRequest : public Msg<1006002> {
public:
    std::string heroId;
    std::string itemDataId;
    int32_t itemAmount = 1;
    VT_FIELDS(heroId, itemDataId, itemAmount)
};

class SHeroAddExpResponse : public Msg<1006003> {
public:
    std::string heroId;
    int32_t exp = 0;
    int32_t level = 0;
    std::string itemDataId;
    int32_t itemAmount = 0;  // what the player holds now, not what was used
    bool stop = false;
    VT_FIELDS(heroId, exp, level, itemDataId, itemAmount, stop)
};

class CHeroStrengthenUpRequest : public Msg<1006004> {
public:
    std::string heroId;
    VT_FIELDS(heroId)
};

class SHeroStrengthenUpResponse : public Msg<1006005> {
public:
    DHeroInfoPtr hero;
    std::vector<DRewardInfoPtr> consumeRewardInfos;
    VT_FIELDS(hero, consumeRewardInfos)
};

class CHeroStarUpRequest : public Msg<1006006> {
public:
    std::string heroId;
    VT_FIELDS(heroId)
};

class SHeroStarUpResponse : public Msg<1006007> {
public:
    DHeroInfoPtr hero;
    int32_t fragmentAmount = 0;
    double currMoney = 0;
    VT_FIELDS(hero, fragmentAmount, currMoney)
};

class CHeroExchangeFragmentRequest : public Msg<1006008> {
public:
    std::string heroDataId;
    VT_FIELDS(heroDataId)
};

class SHeroExchangeFragmentResponse : public Msg<1006009> {
public:
    DHeroInfoPtr hero;
    int32_t fragmentAmount = 0;
    VT_FIELDS(hero, fragmentAmount)
};

class CHeroOmnipotentFragmentRequest : public Msg<1006010> {
public:
    int32_t count = 0;
    std::string heroId;
    VT_FIELDS(count, heroId)
};

class SHeroOmnipotentFragmentResponse : public Msg<1006011> {
public:
    int32_t consumeCount = 0;
    std::string heroId;
    std::vector<DRewardInfoPtr> addrewards;  // lower-case r on the wire
    VT_FIELDS(consumeCount, heroId, addrewards)
};

class CHeroRebornRequest : public Msg<1006012> {
public:
    std::string heroId;
    VT_FIELDS(heroId)
};

class SHeroRebornResponse : public Msg<1006013> {
public:
    DHeroInfoPtr heroInfo;
    int32_t currCash = 0;
    std::vector<DRewardInfoPtr> addRewards;
    VT_FIELDS(heroInfo, currCash, addRewards)
};

// Registers the thirteen classes and the two hero records with the codec (the client and the zone server).
void registerHeroMessages();

}  // namespace vt
