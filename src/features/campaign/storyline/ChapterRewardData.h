#pragma once
// One star reward of a chapter: the chapter star total at which it can be claimed and what it grants. An entry
// without rewards is a design slip: every reader skips it (and logs it).
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "core/base/OptionalField.h"
#include "model/tables/RewardData.h"
#include "platform/amf/Typed.h"

namespace vt {

class ChapterRewardData : public amf::Typed {
public:
    static inline const std::string ALIAS = "vt.storyline.ChapterRewardData";
    int32_t star = 0;
    std::optional<std::vector<std::shared_ptr<RewardData>>> rewards;

    bool hasRewards() const { return rewards && !rewards->empty(); }

    void fields(amf::Fields& f) override {
        f("star", star);
        f("rewards", rewards);
    }

    size_t amfSameFields() const override { return sizeof(*this); }
    bool amfDynamic() const override { return true; }
};
using ChapterRewardDataPtr = std::shared_ptr<ChapterRewardData>;

}  // namespace vt
