#pragma once
// The seven-day carnival's counters (2040005). The carnival feature names its 25 counters; until it does, the
// record keeps every member it reads, by name.
#include "platform/amf/Fields.h"

namespace vt {

class DUserSevenDayCrazyInfo : public amf::Typed {
public:
    bool amfDynamic() const override { return true; }
};

class UserSevenDayCrazyInfo : public DUserSevenDayCrazyInfo {
public:
    void initMsg(const DUserSevenDayCrazyInfo* info) {
        if (info) dynamicMembers = info->dynamicMembers;
    }
};

}  // namespace vt
