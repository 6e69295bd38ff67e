#pragma once
// The trinket strengthen screen: the worn trinket as it is (left) beside the same trinket one level higher
// (right), the material one level costs and the strengthen button, enabled while the owned amount covers it.
// A success plays the strengthen movie with both panels riding on it: 30 frames in, the records move up one
// level (the left panel, out of sight then, takes the following level); at the movie's end the panels stand at
// home again, the strengthened trinket on the left. Meanwhile the screen and the top bar take no touches.
#include <cstdint>
#include <functional>
#include <memory>

#include "core/events/GlobalTimer.h"
#include "display/panel/GpuLayerDisplayBase.h"
#include "widgets/cards/CardUiData.h"
#include "widgets/cards/RewardUiData.h"

namespace vt {

class EquipContent;
class MultiLayerMc;
class ShareSmallUICard;
class TrinketStrengthenMultiLayerMc;
class UIPropNum;
class UISimpleButton;
class UITextField;

class TrinketStrengthenContent : public GpuLayerDisplayBase {
public:
    static constexpr double FIRST_X = 10, SECOND_X = 560;
    static constexpr int32_t SHIFT_FRAMES = 30;
    static constexpr double COUNTER_GAP = 30, COUNTER_Y = 10;  // the material counter beside the title's band
    static constexpr double ROW_HEIGHT = 98;  // the material card's frame, the row's tallest item
    static std::shared_ptr<TrinketStrengthenContent> create(EquipContent* root);
    explicit TrinketStrengthenContent(EquipContent* root) : root_(root) {}

    std::function<void()> cbConfirm;  // never called by the screen itself
    static constexpr double X = 45;  // where the trinket tab places the view
    // Builds the title (once) with its band at the screen's top-left corner for this UI size; a UI too short
    // for the panels and the row under them draws the screen smaller (the title keeps its size).
    void setSize(double w, double h);
    void setTrinketData(const TrinketUiDataPtr& trinket, const std::shared_ptr<HeroUiData>& hero);
    void trinketStrengthenNextData(const TrinketUiDataPtr& next);
    // The owned amount in a counter on the top bar (built once, with the first material's icon).
    void trinketStrengthenItemNum(const RewardUiDataPtr& cost);
    void trinketOneStrengthenItem(const RewardUiDataPtr& cost);
    void trinketFiveStrengthenItem(const RewardUiDataPtr&) {}
    void strengthenSuccess(const TrinketUiDataPtr& following);
    void onStrengthen();
    void dispose() override;

    bool strengthenEnabled() const;
    const std::shared_ptr<UISimpleButton>& strengthenButton() const { return button_; }
    const TrinketUiDataPtr& current() const { return current_; }
    const TrinketUiDataPtr& next() const { return next_; }
    bool topShown() const { return topShown_; }
    const std::shared_ptr<TrinketStrengthenMultiLayerMc>& movie() const { return movie_; }
    bool rowShown() const;
    const std::shared_ptr<GpuLayerDisplayBase>& firstPanel() const { return first_; }
    const std::shared_ptr<GpuLayerDisplayBase>& secondPanel() const { return second_; }
    const std::shared_ptr<GpuLayerDisplayBase>& title() const { return title_; }
    const std::shared_ptr<GpuLayerDisplayBase>& buttonRow() const { return row_; }
    const std::shared_ptr<GpuLayerDisplayBase>& costCard() const { return costCard_; }
    const std::shared_ptr<UIPropNum>& counter() const { return counter_; }
    std::string costText() const;

private:
    void build();
    // One level into a panel: the record's card, or for none the top-level text once the current trinket is
    // at the top (nothing otherwise).
    void drawLevel(GpuLayerDisplayBase& panel, const TrinketUiDataPtr& t);
    void drawCard(GpuLayerDisplayBase& panel, const TrinketUiDataPtr& t);
    void drawNext();
    void shiftRecords();
    void onMovieEnd(MultiLayerMc* mc);

    EquipContent* root_;
    double bandWidth_ = 0;
    TrinketUiDataPtr current_, next_, following_;
    std::shared_ptr<HeroUiData> hero_;
    RewardUiDataPtr cost_;
    bool topShown_ = false;
    std::shared_ptr<GpuLayerDisplayBase> first_, second_, row_, costCard_, arrow_, title_;
    std::shared_ptr<TrinketStrengthenMultiLayerMc> movie_;
    TimerHandle shift_;
    std::shared_ptr<UISimpleButton> button_;
    std::shared_ptr<UITextField> count_;
    std::shared_ptr<UIPropNum> counter_;
};

}  // namespace vt
