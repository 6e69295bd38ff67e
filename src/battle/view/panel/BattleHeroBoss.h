#pragma once
// One boss bar of the top bar: portrait, name, hp bar with its percentage, energy bar, death overlay and a
// strip of up to 9 buff icons. Drawn big while it is the only bar, small beside others. Before its first
// refresh it shows full hp, full energy and "100%".
#include <cstdint>
#include <memory>
#include <string>

#include "battle/view/panel/BattleBuffInfo.h"
#include "display/panel/GpuLayerDisplayBase.h"
#include "display/texture/TextureLoaderContext.h"

namespace vt {

class GpuContentDisplayBase;
class HeroUiData;
class UIGrid3Manager;
class UIGrid9Manager;
class UITextField;

class BattleHeroBoss : public GpuLayerDisplayBase {
public:
    static constexpr const char* HERO_ICONS = "art_assets/heroicons";
    // The full widths of the background, the hp bar and the energy bar, big and small.
    struct Widths {
        int32_t background, hp, energy;
        double bossTxtX, pctX;
    };
    static constexpr Widths BIG{730, 661, 658, 685, 670};
    static constexpr Widths SMALL{380, 311, 308, 335, 320};

    explicit BattleHeroBoss(GpuContentDisplayBase* content);

    void initData(const std::shared_ptr<HeroUiData>& boss);
    void setIsBig(bool big);
    bool isBig() const { return big_; }
    void refreshBossHp(double pct);
    void refreshBossPow(double pct);
    void addBuff(const BattleBuffUiData& data) { buffs_->addBuff(data); }
    void removeBuff(const std::string& buffId) { buffs_->removeBuff(buffId); }
    void show() override {}

    const std::shared_ptr<HeroUiData>& boss() const { return boss_; }
    const BattleBuffInfoPtr& buffs() const { return buffs_; }
    const std::shared_ptr<UIGrid3Manager>& hpBar() const { return hpBar_; }
    const std::shared_ptr<UIGrid3Manager>& energyBar() const { return energyBar_; }
    const gpu::ImagePtr& deadOverlay() const { return dead_; }
    const std::shared_ptr<UITextField>& pctText() const { return pct_; }
    const std::shared_ptr<UITextField>& nameText() const { return name_; }
    const gpu::ImagePtr& portrait() const { return portrait_; }

    void dispose() override;

private:
    void onIconsLoaded(const TextureMapPtr& map);
    void drawHp();
    void drawEnergy();
    const Widths& widths() const { return big_ ? BIG : SMALL; }

    GpuContentDisplayBase* content_;
    std::shared_ptr<HeroUiData> boss_;
    std::shared_ptr<UIGrid9Manager> background_;
    std::shared_ptr<UIGrid3Manager> hpTrack_, energyTrack_, hpBar_, energyBar_;
    gpu::ImagePtr bossTxt_, dead_, portrait_;
    std::shared_ptr<UITextField> pct_, name_;
    BattleBuffInfoPtr buffs_;
    bool big_ = true;
    double hp_ = 1, energy_ = 1;
    bool iconsAsked_ = false;
};

using BattleHeroBossPtr = std::shared_ptr<BattleHeroBoss>;

}  // namespace vt
