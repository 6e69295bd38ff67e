#pragma once
// TeamFightInstanceData: a co-op stage. Its blocks are its own; monsters and triggers come from the co-op table.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/flow/stage/BaseInstanceData.h"
#include "battle/team/TeamFightArenaBlock.h"

namespace vt {

class TeamFightInstanceData : public BaseInstanceData {
public:
    static inline const std::string ALIAS = "vt.teamfight.TeamFightInstanceData";

    int32_t userAmount = 3;  // carried for the server
    std::optional<std::vector<std::shared_ptr<TeamFightArenaBlock>>> arenaBlocks;

    MonsterDataPtr readMonsterData(const std::string& dataId) const override;
    BaseArenaBlockPtr readArenaBlock(int32_t blockIdx) const override;
    int32_t readArenaBlockAmount() const override;
    // Null when the stage or the block has none, or no id resolves.
    std::optional<std::vector<TriggerPtr>> readTriggerList(int32_t blockIdx) const override;

    void fields(amf::Fields& f) override {
        BaseInstanceData::fields(f);
        f("userAmount", userAmount);
        f("arenaBlocks", arenaBlocks);
    }
};
using TeamFightInstanceDataPtr = std::shared_ptr<TeamFightInstanceData>;

}  // namespace vt
