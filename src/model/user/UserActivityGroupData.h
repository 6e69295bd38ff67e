/*
 * Decodes an activity group's state from an AMF record and holds it in a separate runtime object.
 * fields() ties each member to its wire key, and initByMsgInfo then overwrites all five runtime
 * values.
 */
#pragma once
// An activity-dungeon group's state (2013001).
#include <cstdint>
#include <memory>
#include <string>

#include "platform/amf/Fields.h"

namespace vt {

class DUserActivityGroupInfo : public amf::Typed {
public:
    std::string groupId;
    bool isOpen = false;
    int32_t dailyTimes = 0;
    double lastFightTime = -1;
    int32_t doubleTimes = 0;
    void fields(amf::Fields& f) override {
        f("groupId", groupId);
        f("isOpen", isOpen);
        f("dailyTimes", dailyTimes);
        f("lastFightTime", lastFightTime);
        f("doubleTimes", doubleTimes);
    }
    // sizeof is taken of this class, so a derived record that adds members has to override this
    // again to report its own size.
    size_t amfSameFields() const override { return sizeof(*this); }
    bool amfDynamic() const override { return true; }
};

class UserActivityGroupData {
public:
    std::string groupId;
    bool isOpen = false;
    int32_t dailyTimes = 0;
    double lastFightTime = -1;
    int32_t doubleTimes = 0;
    void initByMsgInfo(const DUserActivityGroupInfo& i) {
        groupId = i.groupId;
        isOpen = i.isOpen;
        dailyTimes = i.dailyTimes;
        lastFightTime = i.lastFightTime;
        doubleTimes = i.doubleTimes;
    }
};
using UserActivityGroupDataPtr = std::shared_ptr<UserActivityGroupData>;

}  // namespace vt
