#pragma once
// The dragon and pet messages (group 1007). Every request a screen sends is answered by its reply or by the
// code reply 1007001; the advance and element requests are registered but never sent, their replies still
// applied when they come.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/base/OptionalField.h"
#include "core/net/NetMessage.h"
#include "model/user/UserRozivi.h"
#include "model/wire/DRewardInfo.h"
#include "platform/amf/Fields.h"

namespace vt {

class SRoziviCodeResponse : public NetMessage {
public:
    static constexpr int32_t MSG_NUM = 1007001;
    static constexpr int32_t CODE_SUCCESS = 1, CODE_FAIL = -1, CODE_FAIL_USER_LEVEL_NO_ENOUGH = -2,
                             CODE_FAIL_ROZIVI_LEVEL_MAX = -3, CODE_FAIL_ROZIVI_CASH_NO_ENOUGH = -4,
                             CODE_FAIL_ROZIVI_ITEM_NO_ENOUGH = -5, CODE_FAIL_ROZIVI_PET_NO_EXIST = -6,
                             CODE_FAIL_ROZIVI_PET_GEM_EXIST = -7, CODE_FAIL_ROZIVI_PET_GEM_NO_ENOUGH = -8,
                             CODE_FAIL_ROZIVI_PET_LEVEL_MAX = -9, CODE_FAIL_ROZIVI_PET_DATA_NO_EXIST = -10,
                             CODE_FAIL_ROZIVI_MONEY_NO_ENOUGH = -11, CODE_FAIL_ROZIVI_PET_GEM_SYNTH_ERROR = -12,
                             CODE_FAIL_ROZIVI_CASH_TRAIN_AMOUNT_FULL = -13, CODE_FAIL_ROZIVI_PET_ADVANCED_MAX = -14,
                             CODE_FAIL_ROZIVI_PET_LEVEL_NOENOUGH = -15, CODE_FAIL_ROZIVI_PET_MATERIAL_NOENOUGH = -16,
                             CODE_FAIL_ROZIVI_PET_ADVANCEDLEVEL_NOENOUGH = -17,
                             CODE_FAIL_ROZIVI_PET_ELEMENT_NOMATCH = -18, CODE_FAIL_ROZIVI_PET_ELEMENT_NOHAVE = -19,
                             CODE_FAIL_ELEMENT_ADDEXP_NOENOUGH = -20, CODE_FAIL_ELEMENT_MAXLEVEL = -21,
                             CODE_FAIL_ROZIVI_PET_ELEMENT_REPEAT = -22, CODE_FAIL_ROZIVI_PET_ELEMENT_INLAYING = -23,
                             CODE_FAIL_ROZIVI_PET_ELEMENT_REPULSIVE = -24, CODE_FAIL_ROZIVI_CASH_TRAIN_NO_OPEN = -25;
    SRoziviCodeResponse() { msgNum = MSG_NUM; }
    explicit SRoziviCodeResponse(int32_t c) : SRoziviCodeResponse() { code = c; }
    int32_t code = 0;
    void fields(amf::Fields& f) override {
        NetMessage::fields(f);
        f("code", code);
    }
};

class CRoziviTrainRequest : public NetMessage {
public:
    static constexpr int32_t MSG_NUM = 1007002;
    static constexpr int32_t OPERATION_TYPE_ITEM = 1, OPERATION_TYPE_CASH = 2;
    CRoziviTrainRequest() { msgNum = MSG_NUM; }
    int32_t operationType = OPERATION_TYPE_ITEM;
    void fields(amf::Fields& f) override {
        NetMessage::fields(f);
        f("operationType", operationType);
    }
};

class SRoziviTrainResponse : public NetMessage {
public:
    static constexpr int32_t MSG_NUM = 1007003;
    static constexpr int32_t RESULT_TYPE_NORMAL = 0, RESULT_TYPE_CRITICAL = 1, RESULT_TYPE_LEVELUP = 2;
    SRoziviTrainResponse() { msgNum = MSG_NUM; }
    int32_t operationType = 0;
    int32_t roziviLevel = 0;
    int32_t roziviExp = 0;
    int32_t itemType = 0;
    std::map<std::string, int32_t> items;  // design id -> amount spent
    double money = 0;
    double cash = 0;
    int32_t cashTrainAmount = 0;
    double lastActionTime = 0;
    int32_t resultType = RESULT_TYPE_NORMAL;
    std::shared_ptr<DRoziviInfo> roziviInfo;
    int32_t roziviCulture = 0;
    void fields(amf::Fields& f) override {
        NetMessage::fields(f);
        f("operationType", operationType);
        f("roziviLevel", roziviLevel);
        f("roziviExp", roziviExp);
        f("itemType", itemType);
        f("items", items);
        f("money", money);
        f("cash", cash);
        f("cashTrainAmount", cashTrainAmount);
        f("lastActionTime", lastActionTime);
        f("resultType", resultType);
        f("roziviInfo", roziviInfo);
        f("roziviCulture", roziviCulture);
    }
};

class CRoziviPetAddGemRequest : public NetMessage {
public:
    static constexpr int32_t MSG_NUM = 1007004;
    CRoziviPetAddGemRequest() { msgNum = MSG_NUM; }
    int32_t petIndex = 0;
    int32_t gemIndex = 0;  // a slot; -1 every slot
    void fields(amf::Fields& f) override {
        NetMessage::fields(f);
        f("petIndex", petIndex);
        f("gemIndex", gemIndex);
    }
};

class SRoziviPetAddGemResponse : public NetMessage {
public:
    static constexpr int32_t MSG_NUM = 1007005;
    SRoziviPetAddGemResponse() { msgNum = MSG_NUM; }
    int32_t petIndex = 0;
    std::vector<int32_t> gemIndexs;
    std::vector<std::string> removeGemDataIds;
    void fields(amf::Fields& f) override {
        NetMessage::fields(f);
        f("petIndex", petIndex);
        f("gemIndexs", gemIndexs);
        f("removeGemDataIds", removeGemDataIds);
    }
};

class CRoziviPetLevelupRequest : public NetMessage {
public:
    static constexpr int32_t MSG_NUM = 1007006;
    CRoziviPetLevelupRequest() { msgNum = MSG_NUM; }
    int32_t petIndex = 0;
    void fields(amf::Fields& f) override {
        NetMessage::fields(f);
        f("petIndex", petIndex);
    }
};

class SRoziviPetLevelupResponse : public NetMessage {
public:
    static constexpr int32_t MSG_NUM = 1007007;
    SRoziviPetLevelupResponse() { msgNum = MSG_NUM; }
    int32_t petIndex = 0;
    std::shared_ptr<DRoziviPetInfo> petInfo;
    double money = 0;
    void fields(amf::Fields& f) override {
        NetMessage::fields(f);
        f("petIndex", petIndex);
        f("petInfo", petInfo);
        f("money", money);
    }
};

class CRoziviPetGemSynthRequest : public NetMessage {
public:
    static constexpr int32_t MSG_NUM = 1007008;
    CRoziviPetGemSynthRequest() { msgNum = MSG_NUM; }
    std::string gemDataId;
    void fields(amf::Fields& f) override {
        NetMessage::fields(f);
        f("gemDataId", gemDataId);
    }
};

class SRoziviPetGemSynthResponse : public NetMessage {
public:
    static constexpr int32_t MSG_NUM = 1007009;
    SRoziviPetGemSynthResponse() { msgNum = MSG_NUM; }
    std::string gemDataId;
    int32_t gemAmount = 0;  // the new total
    std::map<std::string, int32_t> removeMaterials;
    void fields(amf::Fields& f) override {
        NetMessage::fields(f);
        f("gemDataId", gemDataId);
        f("gemAmount", gemAmount);
        f("removeMaterials", removeMaterials);
    }
};

class CRoziviPetAdvancedRequest : public NetMessage {
public:
    static constexpr int32_t MSG_NUM = 1007010;
    CRoziviPetAdvancedRequest() { msgNum = MSG_NUM; }
    int32_t index = 0;
    void fields(amf::Fields& f) override {
        NetMessage::fields(f);
        f("index", index);
    }
};

class SRoziviPetAdvancedResponse : public NetMessage {
public:
    static constexpr int32_t MSG_NUM = 1007011;
    SRoziviPetAdvancedResponse() { msgNum = MSG_NUM; }
    int32_t index = 0;
    std::vector<std::shared_ptr<DRewardInfo>> removeRewards;
    amf::Value skillList;
    void fields(amf::Fields& f) override {
        NetMessage::fields(f);
        f("index", index);
        f("removeRewards", removeRewards);
        f("skillList", skillList);
    }
};

class CRoziviElementInlayRequest : public NetMessage {
public:
    static constexpr int32_t MSG_NUM = 1007012;
    CRoziviElementInlayRequest() { msgNum = MSG_NUM; }
    int32_t index = 0;
    int32_t elementIndex = 0;
    std::string elementguid;
    void fields(amf::Fields& f) override {
        NetMessage::fields(f);
        f("index", index);
        f("elementIndex", elementIndex);
        f("elementguid", elementguid);
    }
};

class SRoziviElementInlayResponse : public NetMessage {
public:
    static constexpr int32_t MSG_NUM = 1007013;
    SRoziviElementInlayResponse() { msgNum = MSG_NUM; }
    int32_t index = 0;
    int32_t elementIndex = 0;
    std::string inlayGuid;
    std::string dismantleGuid;
    void fields(amf::Fields& f) override {
        NetMessage::fields(f);
        f("index", index);
        f("elementIndex", elementIndex);
        f("inlayGuid", inlayGuid);
        f("dismantleGuid", dismantleGuid);
    }
};

class CRoziviElementDismantleRequest : public NetMessage {
public:
    static constexpr int32_t MSG_NUM = 1007014;
    CRoziviElementDismantleRequest() { msgNum = MSG_NUM; }
    int32_t index = 0;
    int32_t elementIndex = 0;
    std::string elementguid;
    void fields(amf::Fields& f) override {
        NetMessage::fields(f);
        f("index", index);
        f("elementIndex", elementIndex);
        f("elementguid", elementguid);
    }
};

class SRoziviElementDismantleResponse : public NetMessage {
public:
    static constexpr int32_t MSG_NUM = 1007015;
    SRoziviElementDismantleResponse() { msgNum = MSG_NUM; }
    int32_t index = 0;
    int32_t elementIndex = 0;
    std::string elementguid;
    void fields(amf::Fields& f) override {
        NetMessage::fields(f);
        f("index", index);
        f("elementIndex", elementIndex);
        f("elementguid", elementguid);
    }
};

class CRoziviElementAddexpRequest : public NetMessage {
public:
    static constexpr int32_t MSG_NUM = 1007016;
    CRoziviElementAddexpRequest() { msgNum = MSG_NUM; }
    int32_t index = -1;
    int32_t elementIndex = 0;
    std::string elementguid;
    int32_t soulAmount = 0;
    void fields(amf::Fields& f) override {
        NetMessage::fields(f);
        f("index", index);
        f("elementIndex", elementIndex);
        f("elementguid", elementguid);
        f("soulAmount", soulAmount);
    }
};

class SRoziviElementAddexpResponse : public NetMessage {
public:
    static constexpr int32_t MSG_NUM = 1007017;
    SRoziviElementAddexpResponse() { msgNum = MSG_NUM; }
    int32_t elementSoul = 0;
    int32_t index = -1;
    int32_t elementIndex = 0;
    std::string elementGuid;
    int32_t level = 0;
    int32_t totalExp = 0;
    void fields(amf::Fields& f) override {
        NetMessage::fields(f);
        f("elementSoul", elementSoul);
        f("index", index);
        f("elementIndex", elementIndex);
        f("elementGuid", elementGuid);
        f("level", level);
        f("totalExp", totalExp);
    }
};

class CRoziviElementResolveRequest : public NetMessage {
public:
    static constexpr int32_t MSG_NUM = 1007018;
    CRoziviElementResolveRequest() { msgNum = MSG_NUM; }
    std::string elementGuid;
    void fields(amf::Fields& f) override {
        NetMessage::fields(f);
        f("elementGuid", elementGuid);
    }
};

class SRoziviElementResolveResponse : public NetMessage {
public:
    static constexpr int32_t MSG_NUM = 1007019;
    SRoziviElementResolveResponse() { msgNum = MSG_NUM; }
    std::string elementGuid;
    int32_t elementSoul = 0;
    void fields(amf::Fields& f) override {
        NetMessage::fields(f);
        f("elementGuid", elementGuid);
        f("elementSoul", elementSoul);
    }
};

class CRoziviActivateRequest : public NetMessage {
public:
    static constexpr int32_t MSG_NUM = 1007020;
    CRoziviActivateRequest() { msgNum = MSG_NUM; }
    int32_t petIndex = 0;
    void fields(amf::Fields& f) override {
        NetMessage::fields(f);
        f("petIndex", petIndex);
    }
};

class SRoziviActivateResponse : public NetMessage {
public:
    static constexpr int32_t MSG_NUM = 1007021;
    SRoziviActivateResponse() { msgNum = MSG_NUM; }
    std::optional<std::vector<std::shared_ptr<DRewardInfo>>> consumeItemList;
    std::optional<std::vector<std::shared_ptr<DRoziviPetInfo>>> petInfo;  // null entries: not activated
    void fields(amf::Fields& f) override {
        NetMessage::fields(f);
        f("consumeItemList", consumeItemList);
        f("petInfo", petInfo);
    }
};

}  // namespace vt
