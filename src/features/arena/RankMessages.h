#pragma once
// The rankings' part of the zone protocol (group 30): one list by its type string, with the player's own row,
// and the ranked player's record (2030001), which the fighting-power activity's replies carry too.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/net/Msg.h"
#include "model/user/DRankListInfo.h"

namespace vt {

class CRankInitRequest : public Msg<1030001> {
public:
    std::string typeId;
    VT_FIELDS(typeId)
};

class SRankInitResponse : public Msg<1030002> {
public:
    std::string type;
    std::optional<std::vector<DRankListInfoPtr>> rankList;
    DRankListInfoPtr ownRankInfo;
    VT_FIELDS(type, rankList, ownRankInfo)
};

void registerRankMessageClasses();

}  // namespace vt
