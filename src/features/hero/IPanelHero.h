#pragma once
// What the hero development module tells the hero screen ("PanelHero"). The screen implements it; the module
// fetches it from the UI root on every use. Calls aimed at a sub-screen that was never built do nothing.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "features/hero/HeroEvents.h"
#include "screens/quickbattle/QuickBattleUiData.h"

namespace vt {

class IPanelHero {
public:
    static constexpr const char* ID = "PanelHero";
    // Animation of refreshHero; any other value refreshes without one.
    static constexpr int32_t ANI_TYPE_LEVEL_UP = 0, ANI_TYPE_STRENGTHEN_UP = 1, ANI_TYPE_STAR_UP = 2;
    static constexpr int32_t LEFT_TAB_LEVEL_UP = 2, LEFT_TAB_STRENGTHEN = 3, LEFT_TAB_STAR_UP = 4;

    virtual ~IPanelHero() = default;
    virtual void initHeroListData(const std::vector<HeroUiDataPtr>& owned, const std::vector<HeroUiDataPtr>& fragments,
                                  const std::string& heroId = "") = 0;
    virtual void expBagList(const std::vector<HeroLvupUiDataPtr>& items) = 0;
    virtual void heroLevelMax() = 0;
    virtual void refreshExpItem(const RewardUiDataPtr& item) = 0;
    // A null list keeps the owned list and replaces the one entry.
    virtual void refreshHero(const HeroUiDataPtr& hero, const std::vector<HeroUiDataPtr>* list = nullptr,
                             int32_t type = ANI_TYPE_LEVEL_UP) = 0;
    // Empty while no hero has been shown.
    virtual std::string curHeroId() const = 0;
    virtual void heroStrengthenMax() = 0;
    virtual void strengthenNextData(const StrengthenUiDataPtr& data) = 0;
    virtual void StrengthenSuccess(const StrengthenResultsUiDataPtr& data) = 0;
    virtual void StarUpSuccess(const std::vector<SkillUiDataPtr>* skills) = 0;
    virtual void heroStarUpMax() = 0;
    virtual void starUpNextData(const StarUpUiDataPtr& data) = 0;
    virtual void setFragmentTransformData(int32_t curNum, const RewardUiDataPtr& common,
                                          const RewardUiDataPtr& target) = 0;
    virtual void refreshFragmentTransformNum(int32_t curNum) = 0;
    virtual void refreshFragment(int32_t curNum, int32_t maxNum) = 0;
    virtual void starUpNeedMoney(int32_t money) = 0;
    virtual void showQuickBattle(const std::vector<QuickBattleUiDataPtr>& rows, bool isHero = false,
                                 const std::string& tipsTxt = "") = 0;
    virtual void setVIPTenQuickBattleIsOpen(bool open, int32_t vipLevel) = 0;
    virtual void refreshHeroFragment(const HeroUiDataPtr& hero) = 0;
    virtual void setTabEnabled(int32_t index, bool enabled) = 0;
};

}  // namespace vt
