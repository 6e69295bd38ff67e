#pragma once
// The item-source guidance: the story stages that drop an item (or a hero's fragments) as quick-battle
// entries, narrowed to the best three when the item asks for it, and the guided fight, sweep and reset on an
// entry, after which the calling screen is refreshed and shown again. The sweep, the reset, the result and
// its screen are the story module's, run in its guided mode.
//
// The guided finish (1031003) is kept until its reply, like the story and tower finishes, and sent again
// after a re-login unless the link flushed it.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/main/BaseModule.h"
#include "battle/flow/stage/InstanceData.h"
#include "core/base/Installed.h"
#include "core/net/HeldRequest.h"
#include "features/campaign/guide/InstanceGuideMessages.h"
#include "screens/quickbattle/QuickBattleUiData.h"

namespace vt {

class User;

// The calling screens' refreshers after the return (hero and equipment features), installed by the program;
// until then the screen is shown again as it was.
class InstanceGuideFeatureLink : public Installed<InstanceGuideFeatureLink> {
public:
    virtual void refreshCurHero() {}
    virtual void refreshEquipEvolveMaterial() {}
};

class InstanceGuideModule : public BaseModule {
public:
    static constexpr int32_t GUIDE_HERO_STRENGTHEN = 1;
    static constexpr int32_t GUIDE_HERO_FRAGMENTS = 2;
    static constexpr int32_t GUIDE_HERO_EQUIPMENT_ADVANCED = 3;

    static std::shared_ptr<InstanceGuideModule> instance() { return readModule<InstanceGuideModule>(); }

    void initDesignData() override {}
    void initNetwork() override;
    void initUICallback() override {}

    std::vector<QuickBattleUiDataPtr> getOutPutArray(const std::string& itemId, bool isHeroFragment = false) const;
    // The best-three order as a total order: negative, 0 or positive.
    static int32_t sortByRuleThree(const QuickBattleUiData& a, const QuickBattleUiData& b);
    // Three entries of a list sorted by sortByRuleThree.
    static std::vector<QuickBattleUiDataPtr> bestThree(const std::vector<QuickBattleUiDataPtr>& sorted);
    // The entry of one stage for the player (the list's item id in its param).
    static QuickBattleUiDataPtr entryOf(const std::string& chapterId, int32_t chapterIdx, const std::string& itemId,
                                        const InstanceData& stage, const User& user);
    void quickBattle(const QuickBattleUiDataPtr& entry, int32_t action, int32_t guideType);
    void onGuideReturn();
    void checkReconnected(const std::optional<std::map<int32_t, bool>>& flushedMsgs);

    int32_t guideType = 0;
    std::shared_ptr<CGuideFightFinishRequest> pendingFinish() const {
        return std::static_pointer_cast<CGuideFightFinishRequest>(pending_.request());
    }

private:
    void startFight(const QuickBattleUiDataPtr& entry);
    void onNetInstReward(const std::shared_ptr<SGuideInstanceRewardResponse>& msg);
    void onNetFightFinish(const std::shared_ptr<SGuideFightFinishResponse>& msg);

    QuickBattleUiDataPtr current_;
    std::string guid_;
    HeldRequest pending_;
};

}  // namespace vt
