#pragma once
// The quick-battle block: the stages that drop a sought item, one row each, and four actions on the chosen
// stage (fight, sweep once, sweep ten times or all tries left, reset an elite stage). It draws and enables; the
// host gets every press through cbStarFight and raises its own event. Built on the host's content.
//
// The chosen row does not survive initData, the stage id of the last choice does: once every row of a new list
// is built, the row with that stage is chosen again.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/events/GlobalTimer.h"
#include "display/panel/GpuLayerDisplayBase.h"
#include "screens/quickbattle/QuickBattleUiData.h"

namespace vt {

class CommonQuickBattleItem;
class ListItem;
class ListPanel;
class ScrollPanel;
class UISimpleButton;

class CommonQuickBattle : public GpuLayerDisplayBase {
public:
    static constexpr double WIDTH = 587, HEIGHT = 575;

    static std::shared_ptr<CommonQuickBattle> create(GpuContentDisplayBase* host);
    ~CommonQuickBattle() override;

    void initData(const std::vector<QuickBattleUiDataPtr>& list, bool isHero = false, const std::string& tipsTxt = "");
    void setVIPTenQuickBattleIsOpen(bool open, int32_t vipLevel);
    void setQuickBattleItemNum(double) {}
    // The list's row-click handler (a tap on an open row).
    void onRowClick(ListItem* row);
    void onButton(int32_t kind);
    void dispose() override;

    Fn<void(const QuickBattleUiDataPtr&, int32_t)> cbStarFight;

    // --- read by tests and hosts
    const QuickBattleUiDataPtr& chosen() const { return chosen_; }
    const std::string& lastChoice() const { return lastId_; }
    const std::shared_ptr<UISimpleButton>& fightButton() const { return fight_; }
    const std::shared_ptr<UISimpleButton>& resetButton() const { return reset_; }
    const std::shared_ptr<UISimpleButton>& sweepButton() const { return sweep_; }
    const std::shared_ptr<UISimpleButton>& multiSweepButton() const { return multi_; }
    const std::shared_ptr<UITextField>& noStageText() const { return none_; }
    const std::shared_ptr<UITextField>& heroNameText() const { return heroName_; }
    const std::shared_ptr<UITextField>& tipsText() const { return tips_; }
    // The number each cost badge shows ("" when empty): fight, sweep once, multi-sweep.
    std::string costShown(int32_t which) const;
    bool multiCostShown() const;
    // The badge itself: fight, sweep once, multi-sweep.
    const gpu::SpritePtr& costBadge(int32_t which) const { return costs_[which]; }
    const std::shared_ptr<ListPanel>& list() const { return list_; }

protected:
    explicit CommonQuickBattle(GpuContentDisplayBase* host) : host_(host) {}

private:
    void build();
    void dropList();
    void choose(const QuickBattleUiDataPtr& r);
    void refreshButtons();
    void afterRowsBuilt(const amf::Value&);
    void setCost(int32_t which, int32_t amount);
    void clearCosts();
    std::vector<std::shared_ptr<CommonQuickBattleItem>> builtRows() const;

    GpuContentDisplayBase* host_;
    std::shared_ptr<UISimpleButton> fight_, reset_, sweep_, multi_;
    std::shared_ptr<UITextField> none_, heroName_, tips_, resetCount_;
    gpu::SpritePtr listHolder_;
    gpu::SpritePtr costs_[3];
    std::shared_ptr<UITextField> costText_[3];
    std::shared_ptr<ListPanel> list_;
    std::shared_ptr<ScrollPanel> view_;
    QuickBattleUiDataPtr chosen_;
    std::string lastId_;
    bool vipOpen_ = false;
    TimerHandle rebuiltStep_;
    TimerFn rebuiltFn_;
};

}  // namespace vt
