#pragma once
// One chapter of the story line (normal or elite): its stages in display order and its star rewards. The
// maximum stars and the elite flag are worked out on first read and kept: the table never changes once loaded.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/flow/stage/InstanceData.h"
#include "core/base/OptionalField.h"
#include "core/data/Data.h"
#include "features/campaign/storyline/ChapterRewardData.h"

namespace vt {

class ChapterData : public DesignData {
public:
    static inline const std::string ALIAS = "vt.storyline.ChapterData";
    std::string name;
    int32_t idx = 0;  // 1-based position in its own list
    std::string resId;
    std::vector<InstanceDataPtr> instanceList;
    std::optional<std::vector<ChapterRewardDataPtr>> rewardList;

    // Sum of the stages' rule stars, small stages left out.
    int32_t maxStar();
    // The first stage decides: elite when it is an elite stage. False for a chapter without stages.
    bool bElite();
    // The stage of that id, marked as read through a chapter; null when absent.
    InstanceDataPtr readInstanceData(const std::string& stageId) const;
    // The chapter after this one in its own list; null after the last.
    std::shared_ptr<ChapterData> readNextChapterData();
    // The level the first stage asks for (the chapter's opening level); 0 without stages.
    int32_t openLevel() const { return instanceList.empty() || !instanceList.front() ? 0 : instanceList.front()->userLv; }

    void fields(amf::Fields& f) override {
        DesignData::fields(f);
        f("name", name);
        f("idx", idx);
        f("resId", resId);
        f("instanceList", instanceList);
        f("rewardList", rewardList);
    }

    size_t amfSameFields() const override { return sizeof(*this); }
    bool amfDynamic() const override { return true; }

private:
    int32_t maxStar_ = -1;
    int32_t elite_ = -1;  // 1 normal, 2 elite
};
using ChapterDataPtr = std::shared_ptr<ChapterData>;

}  // namespace vt
