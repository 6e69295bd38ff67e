#pragma once
// What the equipment module tells the equipment screen ("PanelEquip"). The screen implements it and forwards
// each call to its content; the module fetches the screen from the UI root on every use.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "model/view/EquipEvolveUiData.h"
#include "model/view/EquipStrengthenUiData.h"
#include "screens/quickbattle/QuickBattleUiData.h"
#include "widgets/cards/CardUiData.h"
#include "widgets/cards/RewardUiData.h"

namespace vt {

class IPanelEquip {
public:
    using HeroView = std::shared_ptr<HeroUiData>;
    virtual ~IPanelEquip() = default;

    // The hero list of tab 501 or 502 (filled 100 ms later), with money on the top bar, and cash on 502.
    virtual void showHeroSelectList(const std::vector<HeroView>& heroes, int32_t tab) = 0;
    // The chosen hero's armor (501) or trinket (502) screen.
    virtual void showHeroData(const HeroView& hero, int32_t tab) = 0;
    // Redraws the hero on the screen of the tab for that slot and replaces its entry in the hero list.
    virtual void refreshHero(const HeroView& hero, int32_t tab, int32_t slotType) = 0;

    virtual void showArmorStrengthen(const HeroView& hero, const EquipStrengthenUiDataPtr& preview, int32_t armorType) = 0;
    virtual void showArmorEvolve(const HeroView& hero, const EquipEvolveUiDataPtr& preview, int32_t armorType) = 0;
    virtual void armorDevelopSuccess() = 0;
    // The material-sources block (slides in on its first show).
    virtual void showQuickBattle(const std::vector<QuickBattleUiDataPtr>& stages) = 0;
    virtual void setVIPTenQuickBattleIsOpen(bool open, int32_t vipLevel) = 0;
    virtual std::string curHeroId() const = 0;
    virtual int32_t curArmorType() const = 0;
    // Redraws the evolve materials as owned/needed; the evolve button is enabled when every one suffices.
    virtual void refreshEquipEvolveMaterial(const std::vector<RewardUiDataPtr>& materials) = 0;

    virtual void setTrinketLevelOpen(int32_t trinketType, int32_t openLevel, bool open) = 0;
    virtual void showTrinketsBag(const std::vector<TrinketUiDataPtr>& trinkets, int32_t trinketType, int32_t capacity) = 0;
    virtual void refreshTrinketsBag(const std::vector<TrinketUiDataPtr>& trinkets, int32_t trinketType, int32_t capacity) = 0;
    virtual void showTrinketStrengthen() = 0;
    virtual void trinketStrengthenNextData(const TrinketUiDataPtr& next) = 0;
    virtual void trinketStrengthenItemNum(const RewardUiDataPtr& cost) = 0;
    virtual void trinketOneStrengthenItem(const RewardUiDataPtr& cost) = 0;
    virtual void trinketFiveStrengthenItem(const RewardUiDataPtr& cost) = 0;  // null: no five-level step
    // The strengthen success with the next level, or the highest-level state for null.
    virtual void strengthenSuccess(const TrinketUiDataPtr& next) = 0;
    virtual void showTrinketPolish(double money) = 0;
    virtual void showPolishSuccess(int32_t movedIndex, double revertCash) = 0;
    virtual void showTrinketPolishRecoverSuccess() = 0;
    virtual void transferNeedMoney(int32_t money) = 0;
    virtual void transferSuccess() = 0;
};

}  // namespace vt
