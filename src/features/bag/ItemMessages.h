/*
 * Two request and reply pairs as plain records: each class takes its message number from the Msg
 * base and names its data members in VT_FIELDS.
 */
#pragma once
// The item messages: opening treasure boxes (1025001/1025002) and resolving a hero's fragments
// (1025003/1025004).
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/base/OptionalField.h"
#include "core/net/Msg.h"
#include "model/wire/DRewardInfo.h"

namespace vt {

class COpenTreasureBoxRequest : public Msg<1025001> {
public:
    std::string boxID;
    int32_t number = 0;
    VT_FIELDS(boxID, number)
};

class SOpenTreasureBoxResponse : public Msg<1025002> {
public:
    static constexpr int32_t STATUS_SUCCESS = 1;
    static constexpr int32_t STATUS_FAIL_DATA_NOT_EXIST = -1;
    static constexpr int32_t STATUS_FAIL_AMOUNT_NOT_ENOUGH = -2;
    std::optional<std::vector<DRewardInfoPtr>> rewards;  // none: nothing came out
    std::string boxID;
    int32_t number = 0;
    // The initial 0 equals none of the named statuses, so a reply that leaves it unset counts
    // neither as a success nor as one of the two refusals.
    int32_t status = 0;
    VT_FIELDS(rewards, boxID, number, status)
};

class CResolveFragmentRequest : public Msg<1025003> {
public:
    std::string heroDataId;
    VT_FIELDS(heroDataId)
};

class SResolveFragmentResponse : public Msg<1025004> {
public:
    static constexpr int32_t SUCCESS = 1;
    static constexpr int32_t FAIL_AMOUNT_NOT_ENOUGH = -1;
    int32_t code = 0;
    std::string heroDataId;
    // Unlike the optional rewards of the box reply, this list has no absent state: no rewards is
    // simply an empty vector.
    std::vector<DRewardInfoPtr> addRewards;
    VT_FIELDS(code, heroDataId, addRewards)
};

}  // namespace vt
