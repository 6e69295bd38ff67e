/*
 * Decodes the school events' state and keeps it for the player's record. The wire types name their
 * keys in fields(), and SchoolInfo::initByMsg copies a decoded DSchoolInfo into the lasting state,
 * sharing the event objects with the message instead of duplicating them.
 */
#pragma once
// The school events (2041098, 2041099).
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/base/OptionalField.h"

namespace vt {

class DSchoolEventInfo : public amf::Typed {
public:
    std::string id;
    double endTime = 0;
    int32_t status = 0;
    void fields(amf::Fields& f) override {
        f("id", id);
        f("endTime", endTime);
        f("status", status);
    }
    size_t amfSameFields() const override { return sizeof(*this); }
    bool amfDynamic() const override { return true; }
};

class DSchoolInfo : public amf::Typed {
public:
    std::optional<std::string> schoolTimeId;
    std::shared_ptr<DSchoolEventInfo> specialEvent;
    double nextRefreshTime = 0;
    bool passGuide = false;
    std::vector<std::shared_ptr<DSchoolEventInfo>> eventInfoList;
    void fields(amf::Fields& f) override {
        f("schoolTimeId", schoolTimeId);
        f("specialEvent", specialEvent);
        f("nextRefreshTime", nextRefreshTime);
        f("passGuide", passGuide);
        f("eventInfoList", eventInfoList);
    }
    size_t amfSameFields() const override { return sizeof(*this); }
    bool amfDynamic() const override { return true; }
};

class SchoolInfo {
public:
    std::optional<std::string> schoolTimeId;
    std::shared_ptr<DSchoolEventInfo> specialEvent;
    std::vector<std::shared_ptr<DSchoolEventInfo>> eventList;
    double nextRefreshTime = 0;
    bool passGuide = false;
    void initByMsg(const DSchoolInfo* info) {
        // A login record without school data leaves the earlier state as it was.
        if (!info) return;
        schoolTimeId = info->schoolTimeId;
        // Taken over even when null, so a record without a special event clears the one held
        // before.
        specialEvent = info->specialEvent;
        eventList.clear();
        // Null entries are dropped: a list of A, null, B leaves two events, and after a fill
        // eventList holds no null.
        for (const auto& e : info->eventInfoList)
            if (e) eventList.push_back(e);
        nextRefreshTime = info->nextRefreshTime;
        passGuide = info->passGuide;
    }
};

}  // namespace vt
