/*
 * One integer travels after the base's fields; the receiving relay subtracts the unit's own power,
 * so 80 arriving over 50 asks for a change of 30.
 */
#pragma once
// DTeamSyncPowerChange (2038104): the unit's power, absolute.
#include <cstdint>

#include "battle/team/DTeamSyncResultInfo.h"

namespace vt {

class DTeamSyncPowerChange : public DTeamSyncResultInfo {
public:
    using DTeamSyncResultInfo::DTeamSyncResultInfo;

    int32_t power = 0;

    void fields(amf::Fields& f) override {
        DTeamSyncResultInfo::fields(f);
        f("power", power);
    }
    size_t amfSameFields() const override { return sizeof(*this); }
};

}  // namespace vt
