#pragma once
// The formation update (1012001) and its reply (1012002). The request always carries six hero ids (null for an
// empty slot) and three pet indexes (-1 for none), whatever the screen handed over.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/base/OptionalField.h"
#include "core/net/Msg.h"
#include "frame/FormationLink.h"
#include "platform/amf/Fields.h"

namespace vt {

class CTacticalUpdate : public Msg<1012001> {
public:
    static constexpr size_t HERO_SLOTS = 6;
    static constexpr size_t PET_SLOTS = 3;
    std::optional<std::string> tcId;
    bool bReturn = false;
    TacticalHeroIds heroIds;
    std::vector<int32_t> petSkillIdxs;
    VT_FIELDS(tcId, bReturn, heroIds, petSkillIdxs)
    // Entry s of the given list, null past its end or without a list.
    void recordHeroIds(const std::optional<TacticalHeroIds>& ids) {
        heroIds.assign(HERO_SLOTS, std::nullopt);
        if (!ids) return;
        for (size_t s = 0; s < HERO_SLOTS && s < ids->size(); ++s) heroIds[s] = (*ids)[s];
    }
    // Entry t of the given list, -1 past its end or without a list.
    void recordPetIdx(const std::optional<std::vector<int32_t>>& idx) {
        petSkillIdxs.assign(PET_SLOTS, -1);
        if (!idx) return;
        for (size_t t = 0; t < PET_SLOTS && t < idx->size(); ++t) petSkillIdxs[t] = (*idx)[t];
    }
};

class STacticalUpdateResp : public Msg<1012002> {
public:
    static constexpr int32_t CODE_SUCCESS = 1;
    static constexpr int32_t CODE_ERROR_NO_UPDATE = -1;
    static constexpr int32_t CODE_ERROR_UNRECOGNIZED_TACTICAL_ID = -2;
    static constexpr int32_t CODE_ERROR_NO_LEADER = -3;
    int32_t code = CODE_SUCCESS;
    std::optional<std::string> tcId;
    bool bReturn = false;
    VT_FIELDS(code, tcId, bReturn)
};

}  // namespace vt
