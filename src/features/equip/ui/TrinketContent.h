#pragma once
// The trinket frame (tab 502): the main screen (hero column, worn trinket detail, and on the right the bag or the
// bag trinket detail) and the transfer, strengthen and polish screens. It turns taps into the trinket events and
// carries out the module's calls. The right column swaps by sliding out and in; the main screen's parts fade in
// and out as a group when the frame changes screens; the transfer and strengthen screens come up in the common
// panel fade-in.
//
// Back (isShowUpper) goes up one level: from the polish, transfer or strengthen screen to the main screen with the
// bag; from the bag trinket detail to the bag; with the bag shown it answers true (the root may leave).
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "display/anim/FadeSlot.h"
#include "display/anim/MultiLayerAnimation.h"
#include "display/panel/GpuLayerDisplayBase.h"
#include "widgets/cards/CardUiData.h"
#include "widgets/cards/RewardUiData.h"

namespace vt {

class EquipContent;
class TrinketBagContent;
class TrinketBagDetailContent;
class TrinketDetailContent;
class TrinketHeroInfoContent;
class TrinketPolishContent;
class TrinketStrengthenContent;
class TrinketTransferContent;
class UIGpuAnimationNew;

class TrinketContent : public GpuLayerDisplayBase {
public:
    static constexpr int32_t TRINKET_BAG_CONTENT = 0, TRINKET_BAG_DETAIL_CONTENT = 1, TRINKET_TRANSFER_CONTENT = 2,
                             TRINKET_STRENGTHEN_CONTENT = 3;
    // The hero column stands 40 left of the frame (its slot tabs in the window, left of the worn trinket
    // detail); the bag is lowered below the top bar's graphical buttons (97 high at y 16) over its right end.
    static constexpr double DETAIL_X = 130, RIGHT_X = 669, RIGHT_Y = 56, POLISH_X = 146, INFO_X = -40;
    // The bottom of those buttons with a gap, on the screen.
    static constexpr double TOP_ROW_BOTTOM = 119;

    static std::shared_ptr<TrinketContent> create(EquipContent* root);
    explicit TrinketContent(EquipContent* root) : root_(root) {}

    // Kept for the screens made later, and passed on to those already made.
    void setSize(double w, double h);
    void show() override;
    void initData(const std::shared_ptr<HeroUiData>& hero, int32_t type);
    void refreshHero(const std::shared_ptr<HeroUiData>& hero, int32_t detailType = 0);
    void showTrinketsBag(const std::vector<TrinketUiDataPtr>& data, int32_t type, int32_t sum);
    void showTrinketPolish(double needMoney);
    void loadingPolishSuccess(int32_t index, double recoverNeedCash);
    void trinketPolishRecoverSuccess();
    void transferNeedMoney(int32_t money);
    void transferSuccess();
    void trinketStrengthenNextData(const TrinketUiDataPtr& next);
    void trinketStrengthenItemNum(const RewardUiDataPtr& cost);
    void trinketOneStrengthenItem(const RewardUiDataPtr& cost);
    void trinketFiveStrengthenItem(const RewardUiDataPtr& cost);
    void strengthenSuccess(const TrinketUiDataPtr& next);
    void showStrengthen();
    bool isShowUpper();
    void setTrinketLevelOpen(int32_t type, int32_t lv, bool enabled);
    void guideClickTrinketItem(int32_t index);
    void guideClickEquipTrinket();
    void guideClickPolish();
    void guideClickTab(int32_t index);
    void dispose() override;

    // --- what is shown, for the tests
    bool bagShowing() const;
    bool bagDetailShowing() const;
    bool polishShowing() const;
    bool transferShowing() const;
    bool strengthenShowing() const;
    // Whether a right-column slide, a group fade or a screen's fade-in still runs.
    bool moving() const { return slideOut_ || slideIn_ || group_ || fade_.running(); }
    int32_t changeType() const { return changeType_; }
    const std::shared_ptr<TrinketHeroInfoContent>& heroInfo() const { return info_; }
    const std::shared_ptr<TrinketDetailContent>& detail() const { return detail_; }
    const std::shared_ptr<TrinketBagContent>& bag() const { return bag_; }
    const std::shared_ptr<TrinketBagDetailContent>& bagDetail() const { return bagDetail_; }
    const std::shared_ptr<TrinketPolishContent>& polish() const { return polish_; }
    const std::shared_ptr<TrinketTransferContent>& transfer() const { return transfer_; }
    const std::shared_ptr<TrinketStrengthenContent>& strengthen() const { return strengthen_; }

private:
    void build();
    // The bag trinket detail stands at the frame's top where that is below the top bar's buttons (a UI taller
    // than 720), else just below them, drawn smaller where its pages and page dots would then run off the
    // bottom edge.
    void placeBagDetail();
    TrinketUiDataPtr wornOf(int32_t type) const;
    // The right-column swap to what changeType_ names when the slide-out ends.
    void showRight();
    void onSlideOutEnd();
    void stopSlides();
    struct GroupMember {
        const char* motion;
        std::shared_ptr<GpuLayerDisplayBase> widget;
        double restX;
        bool leaves;  // detached at the end
    };
    // One group at a time: a new one, or the frame's end, finishes the one before at once.
    void playGroup(std::vector<GroupMember> members, std::function<void()> end = {});
    void finishGroup();
    void fadeScreenIn(const std::shared_ptr<GpuLayerDisplayBase>& screen);
    void backToMain(const std::shared_ptr<GpuLayerDisplayBase>& leaving, bool withInfo);
    void newPolish();
    void ensureTransfer();
    void ensureStrengthen();
    void onTab(int32_t type);
    void onTransferClick();
    void onStrengthenClick(const TrinketUiDataPtr& t);
    void onBagTap(const TrinketUiDataPtr& t, int32_t index);

    EquipContent* root_;
    double w_ = 1280, h_ = 720;
    std::shared_ptr<HeroUiData> hero_;
    std::vector<TrinketUiDataPtr> bagList_;
    std::shared_ptr<TrinketHeroInfoContent> info_;
    std::shared_ptr<TrinketDetailContent> detail_;
    std::shared_ptr<TrinketBagContent> bag_;
    std::shared_ptr<TrinketBagDetailContent> bagDetail_;
    std::shared_ptr<TrinketPolishContent> polish_;
    std::shared_ptr<TrinketTransferContent> transfer_;
    std::shared_ptr<TrinketStrengthenContent> strengthen_;
    int32_t changeType_ = -1;
    std::shared_ptr<UIGpuAnimationNew> slideOut_, slideIn_;
    MultiLayerAnimationPtr group_;
    std::vector<GroupMember> groupMembers_;
    std::function<void()> groupEnd_;
    FadeSlot fade_;
};

}  // namespace vt
