/*
 * Declares the wire messages for training the dragon and for its pets, their gems and their
 * elements. Each request carries an even number and the reply that answers it the next odd one, so
 * training goes out as 1007002 and comes back as 1007003. The code reply 1007001 stands outside
 * the pairs, since it can answer whichever request was sent. Each class lists its fields again in
 * VT_FIELDS, in the order of their declaration. Replies mix new totals, which replace the stored
 * value, with spent amounts, which are subtracted from it, so a handler must know which kind a
 * field is.
 */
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
#include "core/net/Msg.h"
#include "model/user/UserRozivi.h"
#include "model/wire/DRewardInfo.h"
#include "platform/amf/Fields.h"

namespace vt {

class SRoziviCodeResponse : public Msg<1007001> {
public:
    // The module logs the number and ends a held training, without branching on which code it is.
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
    SRoziviCodeResponse() = default;
    explicit SRoziviCodeResponse(int32_t c) { code = c; }
    int32_t code = 0;
    VT_FIELDS(code)
};

// One request is one training. A held button sends the same message object again and again, while
// a cash training builds a new one per click.
class CRoziviTrainRequest : public Msg<1007002> {
public:
    static constexpr int32_t OPERATION_TYPE_ITEM = 1, OPERATION_TYPE_CASH = 2;
    int32_t operationType = OPERATION_TYPE_ITEM;
    VT_FIELDS(operationType)
};

class SRoziviTrainResponse : public Msg<1007003> {
public:
    // The module hands this number to the panel unchanged, and RoziviDevelopContent declares the
    // same three values, so the two sets have to change together.
    static constexpr int32_t RESULT_TYPE_NORMAL = 0, RESULT_TYPE_CRITICAL = 1, RESULT_TYPE_LEVELUP = 2;
    int32_t operationType = 0;
    int32_t roziviLevel = 0;
    int32_t roziviExp = 0;
    // The material group from which the amounts in items are taken.
    int32_t itemType = 0;
    std::map<std::string, int32_t> items;  // design id -> amount spent
    // The balance after the training, not its price: the handler stores it as it is, and does the
    // same with cash, which it first cuts to an integer.
    double money = 0;
    double cash = 0;
    int32_t cashTrainAmount = 0;
    double lastActionTime = 0;
    int32_t resultType = RESULT_TYPE_NORMAL;
    // May be null. When present it is applied after the plain fields above, so its values win
    // wherever the two overlap.
    std::shared_ptr<DRoziviInfo> roziviInfo;
    int32_t roziviCulture = 0;
    VT_FIELDS(operationType, roziviLevel, roziviExp, itemType, items, money, cash, cashTrainAmount, lastActionTime,
              resultType, roziviInfo, roziviCulture)
};

class CRoziviPetAddGemRequest : public Msg<1007004> {
public:
    int32_t petIndex = 0;
    int32_t gemIndex = 0;  // a slot; -1 every slot
    VT_FIELDS(petIndex, gemIndex)
};

class SRoziviPetAddGemResponse : public Msg<1007005> {
public:
    int32_t petIndex = 0;
    // The slots that are now filled. Slots not named here keep their state.
    std::vector<int32_t> gemIndexs;
    // One entry stands for one gem spent, so an id that fills three slots has to appear three
    // times.
    std::vector<std::string> removeGemDataIds;
    VT_FIELDS(petIndex, gemIndexs, removeGemDataIds)
};

class CRoziviPetLevelupRequest : public Msg<1007006> {
public:
    int32_t petIndex = 0;
    VT_FIELDS(petIndex)
};

class SRoziviPetLevelupResponse : public Msg<1007007> {
public:
    int32_t petIndex = 0;
    // The whole pet record after the level-up. Without it the handler logs an error and applies
    // nothing, the money included.
    std::shared_ptr<DRoziviPetInfo> petInfo;
    double money = 0;
    VT_FIELDS(petIndex, petInfo, money)
};

// Names the gem to make and neither pet nor slot, so the module remembers those itself to refresh
// the right view when the reply comes.
class CRoziviPetGemSynthRequest : public Msg<1007008> {
public:
    std::string gemDataId;
    VT_FIELDS(gemDataId)
};

class SRoziviPetGemSynthResponse : public Msg<1007009> {
public:
    std::string gemDataId;
    int32_t gemAmount = 0;  // the new total
    // Amounts spent by design id, unlike gemAmount, which replaces the stored count.
    std::map<std::string, int32_t> removeMaterials;
    VT_FIELDS(gemDataId, gemAmount, removeMaterials)
};

class CRoziviPetAdvancedRequest : public Msg<1007010> {
public:
    int32_t index = 0;
    VT_FIELDS(index)
};

// Carries no new advance level, so the module raises its own count by one per reply.
class SRoziviPetAdvancedResponse : public Msg<1007011> {
public:
    int32_t index = 0;
    std::vector<std::shared_ptr<DRewardInfo>> removeRewards;
    amf::Value skillList;
    VT_FIELDS(index, removeRewards, skillList)
};

class CRoziviElementInlayRequest : public Msg<1007012> {
public:
    int32_t index = 0;
    int32_t elementIndex = 0;
    std::string elementguid;
    VT_FIELDS(index, elementIndex, elementguid)
};

class SRoziviElementInlayResponse : public Msg<1007013> {
public:
    int32_t index = 0;
    int32_t elementIndex = 0;
    std::string inlayGuid;
    // The element that was pushed out of the slot, empty when the slot held none.
    std::string dismantleGuid;
    VT_FIELDS(index, elementIndex, inlayGuid, dismantleGuid)
};

class CRoziviElementDismantleRequest : public Msg<1007014> {
public:
    int32_t index = 0;
    int32_t elementIndex = 0;
    std::string elementguid;
    VT_FIELDS(index, elementIndex, elementguid)
};

class SRoziviElementDismantleResponse : public Msg<1007015> {
public:
    int32_t index = 0;
    int32_t elementIndex = 0;
    std::string elementguid;
    VT_FIELDS(index, elementIndex, elementguid)
};

class CRoziviElementAddexpRequest : public Msg<1007016> {
public:
    int32_t index = -1;
    int32_t elementIndex = 0;
    std::string elementguid;
    int32_t soulAmount = 0;
    VT_FIELDS(index, elementIndex, elementguid, soulAmount)
};

class SRoziviElementAddexpResponse : public Msg<1007017> {
public:
    // The new total, written over the stored one even when the element itself is not found.
    int32_t elementSoul = 0;
    int32_t index = -1;
    int32_t elementIndex = 0;
    std::string elementGuid;
    int32_t level = 0;
    int32_t totalExp = 0;
    VT_FIELDS(elementSoul, index, elementIndex, elementGuid, level, totalExp)
};

class CRoziviElementResolveRequest : public Msg<1007018> {
public:
    std::string elementGuid;
    VT_FIELDS(elementGuid)
};

// The named element is gone after this reply: the module erases it from the player's elements.
class SRoziviElementResolveResponse : public Msg<1007019> {
public:
    std::string elementGuid;
    int32_t elementSoul = 0;
    VT_FIELDS(elementGuid, elementSoul)
};

class CRoziviActivateRequest : public Msg<1007020> {
public:
    int32_t petIndex = 0;
    VT_FIELDS(petIndex)
};

class SRoziviActivateResponse : public Msg<1007021> {
public:
    // When absent, nothing is consumed.
    std::optional<std::vector<std::shared_ptr<DRewardInfo>>> consumeItemList;
    // The position in the list is the pet's index. An absent or empty list leaves the player's
    // pets as they were, any other replaces them all.
    std::optional<std::vector<std::shared_ptr<DRoziviPetInfo>>> petInfo;  // null entries: not activated
    VT_FIELDS(consumeItemList, petInfo)
};

}  // namespace vt
