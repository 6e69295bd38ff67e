/*
 * The record adds one integer to its base's fields, and the relay applies it as a difference, so a
 * repeated value asks for a change of 0.
 */
#pragma once
// DTeamSyncComboPtChange (2038106): the unit's combo points, absolute.
#include <cstdint>

#include "battle/team/DTeamSyncResultInfo.h"

namespace vt {

class DTeamSyncComboPtChange : public DTeamSyncResultInfo {
public:
    using DTeamSyncResultInfo::DTeamSyncResultInfo;

    int32_t comboPt = 0;

    void fields(amf::Fields& f) override {
        DTeamSyncResultInfo::fields(f);
        f("comboPt", comboPt);
    }
    size_t amfSameFields() const override { return sizeof(*this); }
};

}  // namespace vt
