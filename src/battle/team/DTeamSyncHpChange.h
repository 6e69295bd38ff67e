#pragma once
// DTeamSyncHpChange (2038103): the unit's hp and max hp, absolute (not differences), so a lost batch leaves no
// lasting error; isAlly is set for a unit of side 1.
#include "battle/team/DTeamSyncResultInfo.h"

namespace vt {

class DTeamSyncHpChange : public DTeamSyncResultInfo {
public:
    using DTeamSyncResultInfo::DTeamSyncResultInfo;

    double hpChange = 0;
    double hpMaxChange = 0;
    bool isAlly = false;

    void fields(amf::Fields& f) override {
        DTeamSyncResultInfo::fields(f);
        f("hpChange", hpChange);
        f("hpMaxChange", hpMaxChange);
        f("isAlly", isAlly);
    }
    size_t amfSameFields() const override { return sizeof(*this); }
};

}  // namespace vt
