#pragma once
// The resource-war state (2043002). The record is kept whole; the resource-war feature reads its fields.
#include <memory>

#include "platform/amf/Fields.h"

namespace vt {

class DUserResourceWarInfo : public amf::Typed {
public:
    bool amfDynamic() const override { return true; }
};

class UserResourceWar {
public:
    std::shared_ptr<DUserResourceWarInfo> info;
    amf::Members fields;  // the record's members by name
    void initByMsg(const std::shared_ptr<DUserResourceWarInfo>& record) {
        if (!record) return;
        info = record;
        fields = record->dynamicMembers;
    }
};

}  // namespace vt
