#pragma once
// The school messages (group 1041): the state reply, a choice on an event and its reply, the refusal codes and
// the tutorial request. The records 2041098 and 2041099 are the player record's (model/user/SchoolInfo.h).
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/net/Msg.h"
#include "model/user/SchoolInfo.h"
#include "model/wire/DRewardInfo.h"
#include "platform/amf/Value.h"

namespace vt {

// Registered; the client never sends it.
class CSchoolEventRequest : public Msg<1041001> {};

class SSchoolEventResponse : public Msg<1041002> {
public:
    std::shared_ptr<DSchoolInfo> schoolInfo;
    VT_FIELDS(schoolInfo)
};

class CSchoolExecuteEventRequest : public Msg<1041003> {
public:
    std::string eventId;
    std::optional<std::string> param;  // the answer key, the hand "1".."3", or none
    VT_FIELDS(eventId, param)
};

class SSchoolExecuteEventResponse : public Msg<1041004> {
public:
    static constexpr const char* FINGER_RESULT = "FINGER_RESULT";  // "1" won, "2" lost, else a draw
    static constexpr const char* USER_FINGER = "USER_FINGER";
    static constexpr const char* COMP_FINGER = "COMP_FINGER";
    bool isSuccess = false;
    std::string eventId;
    std::map<std::string, amf::Value> param;
    std::shared_ptr<DSchoolInfo> schoolInfo = std::make_shared<DSchoolInfo>();
    std::vector<DRewardInfoPtr> consumeList;
    std::vector<DRewardInfoPtr> rewardList;
    VT_FIELDS(isSuccess, eventId, param, schoolInfo, consumeList, rewardList)
};

class SSchoolCodeResponse : public Msg<1041005> {
public:
    static constexpr int32_t SCHOOL_EVENT_NOT_OPEN = 1, EVENT_NOT_EXIST = 2, CONSUME_NOT_ENOUGH = 3, HERO_NOT_EXIST = 4;
    int32_t code = 0;
    VT_FIELDS(code)
    // The text-table key shown for a code; null for any other code.
    static const char* textKey(int32_t code);
};

class CSchoolGuideRequest : public Msg<1041006> {};

// Every class of the group under its number, and the two records under theirs.
void registerSchoolMessages();

}  // namespace vt
