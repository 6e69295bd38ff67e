/*
 * Carries a stage's progress from the AMF record into a plain runtime object. The two classes are
 * unrelated types, so initByMsgInfo is the link between them and copies field by field.
 */
#pragma once
// Progress on one story-line stage (2009001) and its runtime record, the same eight fields.
#include <cstdint>
#include <limits>
#include <memory>
#include <string>

#include "platform/amf/Fields.h"

namespace vt {

class DUserStorylineInfo : public amf::Typed {
public:
    std::string chapterId;
    std::string instId;
    bool bPass = false;
    int32_t star = 0;
    int32_t dailyTimes = 0;
    int32_t resetTimes = 0;
    // The two minimums start at the largest value of their type, so that any smaller result
    // compares as better; a start of 0 could not be beaten. Code that shows them has to treat this
    // value as no result yet.
    int32_t minLostAllies = std::numeric_limits<int32_t>::max();
    double minFightTimeLen = std::numeric_limits<double>::max();
    void fields(amf::Fields& f) override {
        f("chapterId", chapterId);
        f("instId", instId);
        f("bPass", bPass);
        f("star", star);
        f("dailyTimes", dailyTimes);
        f("resetTimes", resetTimes);
        f("minLostAllies", minLostAllies);
        f("minFightTimeLen", minFightTimeLen);
    }
    size_t amfSameFields() const override { return sizeof(*this); }
    bool amfDynamic() const override { return true; }
};

class UserStorylineData {
public:
    std::string chapterId;
    std::string instId;
    bool bPass = false;
    int32_t star = 0;
    int32_t dailyTimes = 0;
    int32_t resetTimes = 0;
    double minFightTimeLen = std::numeric_limits<double>::max();
    int32_t minLostAllies = std::numeric_limits<int32_t>::max();
    // Overwrites all eight fields without comparing, so a worse minimum in the record also
    // replaces a better one. A new field has to be added to both classes, to fields() and here.
    void initByMsgInfo(const DUserStorylineInfo& i) {
        chapterId = i.chapterId;
        instId = i.instId;
        bPass = i.bPass;
        star = i.star;
        dailyTimes = i.dailyTimes;
        resetTimes = i.resetTimes;
        minFightTimeLen = i.minFightTimeLen;
        minLostAllies = i.minLostAllies;
    }
};
using UserStorylineDataPtr = std::shared_ptr<UserStorylineData>;

}  // namespace vt
