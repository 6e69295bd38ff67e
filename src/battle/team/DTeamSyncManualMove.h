#pragma once
// DTeamSyncManualMove (2038101): a manual move order: type 1 changes to lane newLine, type 2 walks to
// (destX, destY), restarting a walk under way when relocate is set.
#include <cstdint>

#include "battle/team/DTeamSyncResultInfo.h"

namespace vt {

class DTeamSyncManualMove : public DTeamSyncResultInfo {
public:
    using DTeamSyncResultInfo::DTeamSyncResultInfo;

    int32_t nextType = 0;
    int32_t newLine = -1;
    double destX = 0;
    double destY = 0;
    bool relocate = false;

    void fields(amf::Fields& f) override {
        DTeamSyncResultInfo::fields(f);
        f("nextType", nextType);
        f("newLine", newLine);
        f("destX", destX);
        f("destY", destY);
        f("relocate", relocate);
    }
    size_t amfSameFields() const override { return sizeof(*this); }
};

}  // namespace vt
