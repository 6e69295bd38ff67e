#pragma once
// The left half of the armor screen: the chosen hero's card, fighting number, attack, defence and life, and one
// tab per armor piece (shoes, helmet, body armour: slot types 2, 0, 1) with the armor red dot. Choosing another
// tab tells the host which piece is now selected. The hero figure and the card swipe are not drawn here.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "display/panel/GpuLayerDisplayBase.h"
#include "widgets/cards/CardUiData.h"

namespace vt {

class EquipContent;
class ShareSmallUICard;
class UILeftTab;
class UITextField;

class ArmorHeroInfoContent : public GpuLayerDisplayBase {
public:
    // Slot type of each tab.
    static constexpr int32_t TAB_SLOTS[3] = {2, 0, 1};
    using ChangeFn = std::function<void(const EquipUiDataPtr&, const std::shared_ptr<HeroUiData>&)>;

    static std::shared_ptr<ArmorHeroInfoContent> create(EquipContent* root);
    explicit ArmorHeroInfoContent(EquipContent* root) : root_(root) {}

    void registerChangeArmorCallback(ChangeFn f) { changeArmor_ = std::move(f); }
    // A new hero: the first tab again, without the callback.
    void initData(const std::shared_ptr<HeroUiData>& hero, const std::vector<std::shared_ptr<HeroUiData>>& list);
    void refreshHero(const std::shared_ptr<HeroUiData>& hero, const std::vector<std::shared_ptr<HeroUiData>>& list);
    std::string heroId() const { return hero_ ? hero_->id : std::string(); }
    void selectTab(int32_t index);
    // Moves the selection mark only: the host is not told.
    void setEquipSelect(int32_t index);
    void guideClickArmorLeftTab(int32_t index) { selectTab(index); }
    void clearPanel();
    void dispose() override;

    int32_t selectIndex() const { return select_; }
    // The hero's piece of a slot type, or null.
    EquipUiDataPtr pieceOf(int32_t slot) const;
    bool tabDot(int32_t index) const { return dots_[size_t(index)]; }
    // Attack, defence and life as drawn.
    const std::vector<std::string>& stats() const { return stats_; }

private:
    void build();
    void redraw();

    EquipContent* root_;
    ChangeFn changeArmor_;
    std::shared_ptr<HeroUiData> hero_;
    std::vector<std::shared_ptr<HeroUiData>> list_;
    int32_t select_ = 0;
    std::array<std::shared_ptr<UILeftTab>, 3> tabs_{};
    std::array<bool, 3> dots_{};
    std::array<std::shared_ptr<UITextField>, 4> figures_{};
    std::vector<std::string> stats_;
    std::shared_ptr<ShareSmallUICard> card_;
};

}  // namespace vt
