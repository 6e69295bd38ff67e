/*
 * Carries the player's top-up state from the decoded message records into the plain object the
 * client works on. DUserTopUpInfo holds the first purchases as a list of DFirstTopUp;
 * UserTopUpData::initMsg copies the record and turns that list into a map by id. updateVipLevel
 * works on the copied level and total, so initMsg has to run first for it to start from the
 * server's values.
 */
#pragma once
// Top-up state (2024001, 2024002) with the VIP level; and the VIP record of the login record (2019001).
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/amf/Fields.h"

namespace vt {

class DFirstTopUp : public amf::Typed {
public:
    std::string topUpId;
    double firstTime = 0;
    void fields(amf::Fields& f) override {
        f("topUpId", topUpId);
        f("firstTime", firstTime);
    }
    size_t amfSameFields() const override { return sizeof(*this); }
    bool amfDynamic() const override { return true; }
};

class DUserTopUpInfo : public amf::Typed {
public:
    double lastMonthCartTime = 0;
    double foreverMonthCarTime = 0;
    int32_t totalTopUpCash = 0;
    int32_t vipLevel = 0;
    double lastResetEveryDayTime = 0;
    std::vector<std::shared_ptr<DFirstTopUp>> firstTopUpRecords;
    std::map<int32_t, bool> buyGiftRecords;
    void fields(amf::Fields& f) override {
        // The quoted names are the message's member names, so renaming a C++ member must leave
        // them as they are.
        f("lastMonthCartTime", lastMonthCartTime);
        f("foreverMonthCarTime", foreverMonthCarTime);
        f("totalTopUpCash", totalTopUpCash);
        f("vipLevel", vipLevel);
        f("lastResetEveryDayTime", lastResetEveryDayTime);
        f("firstTopUpRecords", firstTopUpRecords);
        f("buyGiftRecords", buyGiftRecords);
    }
    size_t amfSameFields() const override { return sizeof(*this); }
    bool amfDynamic() const override { return true; }
};

// initMsg does not read this record; UserTopUpData takes its level and total from DUserTopUpInfo.
class DVipInfo : public amf::Typed {
public:
    int32_t vipLevel = 0;
    int32_t totalCash = 0;
    void fields(amf::Fields& f) override {
        f("vipLevel", vipLevel);
        f("totalCash", totalCash);
    }
    size_t amfSameFields() const override { return sizeof(*this); }
    bool amfDynamic() const override { return true; }
};

class UserTopUpData {
public:
    double lastMonthCartTime = 0;
    double foreverMonthCarTime = 0;
    int32_t totalTopUpCash = 0;
    int32_t vipLevel = 0;
    std::map<int32_t, bool> buyGiftRecords;
    std::map<std::string, double> firstTopUpRecords;  // top-up id -> time of its first purchase

    void initMsg(const DUserTopUpInfo* info) {
        // Without a record the present values stay untouched.
        if (!info) return;
        lastMonthCartTime = info->lastMonthCartTime;
        foreverMonthCarTime = info->foreverMonthCarTime;
        totalTopUpCash = info->totalTopUpCash;
        // The level is taken as sent, not worked out from the total; updateVipLevel is a separate
        // call.
        vipLevel = info->vipLevel;
        buyGiftRecords = info->buyGiftRecords;
        // A null entry is skipped, and of two entries with the same topUpId the later one's time
        // wins.
        for (const auto& r : info->firstTopUpRecords)
            if (r) firstTopUpRecords[r->topUpId] = r->firstTime;
    }
    // Raises the level one step at a time while the next level's record exists and the total reaches it.
    bool updateVipLevel();
};

}  // namespace vt
