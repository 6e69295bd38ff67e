#pragma once
// DTeamSyncRageChange (2038105): known on the wire but never made, since each client keeps its own rage; one
// received goes to the battle controller like any other fight record.
#include <cstdint>

#include "battle/team/DTeamSyncResultInfo.h"

namespace vt {

class DTeamSyncRageChange : public DTeamSyncResultInfo {
public:
    using DTeamSyncResultInfo::DTeamSyncResultInfo;

    int32_t rage = 0;

    void fields(amf::Fields& f) override {
        DTeamSyncResultInfo::fields(f);
        f("rage", rage);
    }
    size_t amfSameFields() const override { return sizeof(*this); }
};

}  // namespace vt
