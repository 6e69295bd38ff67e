#pragma once
// The rankings' controller, as far as the login road needs it: the player's artifact-trial rank, which every
// zone login writes from its reply. One instance through readModule, replaced at logout.
#include <cstdint>
#include <memory>

#include "app/main/BaseModule.h"

namespace vt {

class RankModule : public BaseModule {
public:
    static std::shared_ptr<RankModule> instance() { return readModule<RankModule>(); }

    // -1 while no rank is known.
    int32_t artifactBattleRank = -1;
};

}  // namespace vt
