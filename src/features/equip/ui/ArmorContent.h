#pragma once
// The armor screen (tab 501): the hero information on the left (ArmorHeroInfoContent) and the develop area of
// the chosen piece on the right (ArmorDevelopContent). A material's sources (CommonQuickBattle) take the left
// half's place until back. Both halves slide in on entry and out on leaving; the sources and the hero information
// slide in from the left in turn.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "display/anim/MultiLayerAnimation.h"
#include "display/panel/GpuLayerDisplayBase.h"
#include "model/view/EquipEvolveUiData.h"
#include "model/view/EquipStrengthenUiData.h"
#include "screens/quickbattle/QuickBattleUiData.h"
#include "widgets/cards/CardUiData.h"
#include "widgets/cards/RewardUiData.h"

namespace vt {

class ArmorDevelopContent;
class ArmorHeroInfoContent;
class CommonQuickBattle;
class EquipContent;
class UIGpuAnimationNew;

class ArmorContent : public GpuLayerDisplayBase {
public:
    using HeroView = std::shared_ptr<HeroUiData>;
    static constexpr double LEFT_X = -40, RIGHT_X = 500, DEVELOP_Y = 40;

    static std::shared_ptr<ArmorContent> create(EquipContent* root);
    explicit ArmorContent(EquipContent* root) : root_(root) {}

    void initData(const HeroView& hero, const std::vector<HeroView>& list);
    void show() override;
    void hide() override;
    void showArmorStrengthen(const HeroView& hero, const EquipStrengthenUiDataPtr& preview, int32_t type);
    void showArmorEvolve(const HeroView& hero, const EquipEvolveUiDataPtr& preview, int32_t type);
    void refreshHero(const HeroView& hero, const std::vector<HeroView>& list);
    std::string curHeroId() const;
    int32_t curArmorType() const;
    void refreshEquipEvolveMaterial(const std::vector<RewardUiDataPtr>& materials);
    void refreshMoney();
    void armorDevelopSuccess();
    void showQuickBattle(const std::vector<QuickBattleUiDataPtr>& stages);
    void setVIPTenQuickBattleIsOpen(bool open, int32_t vipLevel);
    // Builds the sources block when there is none and hands it the number, which the block does not show.
    void setQuickBattleItemNum(double n);
    // Back: closes the material sources first (false); true when the screen may be left.
    bool isBack(bool resetTab = false);
    // The panel is back: the hero figure is built again.
    void showHeroRes();
    // The panel hides or goes home: the hero figure and card art are let go; the screen stays usable.
    void releaseHeroRes();
    void dispose() override;
    void clearPanel();
    void guideArmorStrengthen();
    bool guideArmorStrengthenEnabled() const;
    void guideClickArmorLeftTab(int32_t id);

    const std::shared_ptr<ArmorHeroInfoContent>& info() const { return info_; }
    const std::shared_ptr<ArmorDevelopContent>& develop() const { return develop_; }
    bool quickBattleShowing() const;
    const std::shared_ptr<CommonQuickBattle>& quickBattle() const { return quick_; }
    // Whether an entry, a left-hand slide or the leaving group still runs.
    bool moving() const { return infoIn_ || developIn_ || leftIn_ || out_; }
    bool leaving() const { return out_ != nullptr; }

private:
    void build();
    void ensureQuickBattle();
    EquipUiDataPtr pieceOf(const HeroView& hero, int32_t type) const;
    void stopMotions();
    // Stops the leaving group where it is; the halves stand at their places.
    void stopExit();
    // Both halves at their resting places.
    void settle();
    // The hero information or the sources in from the left, in place of the other.
    void slideLeftIn(const std::shared_ptr<GpuLayerDisplayBase>& w);

    EquipContent* root_;
    HeroView hero_;
    std::vector<HeroView> list_;
    EquipUiDataPtr selected_;
    std::shared_ptr<ArmorHeroInfoContent> info_;
    std::shared_ptr<ArmorDevelopContent> develop_;
    std::shared_ptr<CommonQuickBattle> quick_;
    std::shared_ptr<UIGpuAnimationNew> infoIn_, developIn_, leftIn_;
    MultiLayerAnimationPtr out_;
};

}  // namespace vt
