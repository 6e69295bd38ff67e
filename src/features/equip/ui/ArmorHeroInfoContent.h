#pragma once
// The left half of the armor screen: the chosen hero's card with its running figure, fighting number, attack,
// defence and life, and one tab per armor piece (shoes, helmet, body armour: slot types 2, 0, 1) with the armor
// red dot. Choosing another tab, or swiping the card to another hero of the hero list, tells the host which
// piece is now selected.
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
class UILeftTab;
class UITextField;

namespace equipui {
class HeroCardInfo;
class TabMarker;
}

class ArmorHeroInfoContent : public GpuLayerDisplayBase {
public:
    // Slot type of each tab.
    static constexpr int32_t TAB_SLOTS[3] = {2, 0, 1};
    // Where the hero card stands, at three quarters of its size so the attribute plates fit below it.
    static constexpr double CARD_X = 220, CARD_Y = 5, CARD_SCALE = 0.75, FIGHTING_ICON_SCALE = 0.75;
    using ChangeFn = std::function<void(const EquipUiDataPtr&, const std::shared_ptr<HeroUiData>&)>;

    static std::shared_ptr<ArmorHeroInfoContent> create(EquipContent* root);
    explicit ArmorHeroInfoContent(EquipContent* root);
    ~ArmorHeroInfoContent() override;

    void registerChangeArmorCallback(ChangeFn f) { changeArmor_ = std::move(f); }
    // A new hero: the first tab again, without the callback.
    void initData(const std::shared_ptr<HeroUiData>& hero, const std::vector<std::shared_ptr<HeroUiData>>& list);
    void refreshHero(const std::shared_ptr<HeroUiData>& hero, const std::vector<std::shared_ptr<HeroUiData>>& list);
    // The card swiped to this hero: drawn, then the host told of its piece of the selected tab.
    void onMoveChangeHero(const std::shared_ptr<HeroUiData>& hero);
    void initHeroAry(const std::vector<std::shared_ptr<HeroUiData>>& list) { list_ = list; }
    std::string heroId() const { return hero_ ? hero_->id : std::string(); }
    // Another tab: the marker slides to it and the host is told of that tab's piece; the tabs take their
    // selected look when the marker arrives.
    void selectTab(int32_t index);
    // Index 0 to 3 (others are ignored): the marker goes back to the first tab's place; the selection stays.
    void setEquipSelect(int32_t index);
    void guideClickArmorLeftTab(int32_t index) { selectTab(index); }
    // The screen shown again: the figure is built anew.
    void showHeroRes();
    // The screen hidden: the card lets its figure and art go.
    void hide() override;
    // The panel's art let go: the card goes too, and the next draw makes a new one.
    void clearPanel();
    void dispose() override;

    int32_t selectIndex() const { return select_; }
    const std::shared_ptr<UILeftTab>& marker() const;
    const std::shared_ptr<UILeftTab>& tab(int32_t index) const { return tabs_[size_t(index)]; }
    bool markerMoving() const;
    // The hero's piece of a slot type, or null.
    EquipUiDataPtr pieceOf(int32_t slot) const;
    bool tabDot(int32_t index) const { return dots_[size_t(index)]; }
    // Attack, defence and life as drawn.
    const std::vector<std::string>& stats() const { return stats_; }
    // The icons of the fighting number, attack, defence and life plates (null where the art is missing).
    const gpu::ImagePtr& statIcon(int32_t index) const { return icons_[size_t(index)]; }
    const std::shared_ptr<equipui::HeroCardInfo>& heroCard() const { return heroCard_; }

private:
    void build();
    void redraw();
    static double tabY(int32_t index);

    EquipContent* root_;
    ChangeFn changeArmor_;
    std::shared_ptr<HeroUiData> hero_;
    std::vector<std::shared_ptr<HeroUiData>> list_;
    int32_t select_ = 0;
    std::array<std::shared_ptr<UILeftTab>, 3> tabs_{};
    std::unique_ptr<equipui::TabMarker> marker_;
    std::array<bool, 3> dots_{};
    std::array<std::shared_ptr<UITextField>, 4> figures_{};
    std::array<gpu::ImagePtr, 4> icons_{};
    std::vector<std::string> stats_;
    std::shared_ptr<equipui::HeroCardInfo> heroCard_;
};

}  // namespace vt
