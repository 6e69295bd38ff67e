#pragma once
// The tutorial battle's stage: the allied tutorial monsters with their formation slots, and its one block. Its
// monsters, scripted scenes and triggers are read from the tutorial table (GuideContainer), not the story line's.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/flow/stage/ArenaBlock.h"
#include "battle/flow/stage/BaseInstanceData.h"

namespace vt {

// The tutorial's block: its entry and exit scenes come from the tutorial table.
class GuideArenaBlock : public ArenaBlock {
public:
    static inline const std::string ALIAS = "vt.guide.GuideArenaBlock";
    StoryScriptPtr aniEnter() const override;
    StoryScriptPtr aniExit() const override;
};

class GuideInstanceData : public BaseInstanceData {
public:
    static inline const std::string ALIAS = "vt.guide.GuideInstanceData";
    std::vector<std::string> allyMonsterIdList;
    std::vector<int32_t> allyBattleIdxs;  // the formation slot of each ally, same order
    std::shared_ptr<GuideArenaBlock> block;

    void fields(amf::Fields& f) override {
        BaseInstanceData::fields(f);
        f("allyMonsterIdList", allyMonsterIdList);
        f("allyBattleIdxs", allyBattleIdxs);
        f("block", block);
    }

    size_t amfSameFields() const override { return sizeof(*this); }
    bool amfDynamic() const override { return true; }

    MonsterDataPtr readMonsterData(const std::string& dataId) const override;
    // The one block, whatever the index.
    BaseArenaBlockPtr readArenaBlock(int32_t blockIdx) const override;
    int32_t readArenaBlockAmount() const override { return block ? 1 : 0; }
    // The block's triggers in list order, ids without a trigger skipped; none when nothing is found.
    std::optional<std::vector<TriggerPtr>> readTriggerList(int32_t blockIdx) const override;
};

using GuideInstanceDataPtr = std::shared_ptr<GuideInstanceData>;

}  // namespace vt
