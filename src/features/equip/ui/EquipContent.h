#pragma once
// The equipment screen's content root. It shows one of three parts at a time: the hero list (EquipHeroSelect),
// a hero's armor screen (ArmorContent, tab 501) or a hero's trinket frame (TrinketContent, tab 502). It creates
// the parts once an atlas map is known and keeps them for the life of the panel, passes each module call to the
// part it concerns (a call for a part that does not exist yet does nothing), keeps the top bar's layout and
// help page, and runs the back button: one step up inside a part, then the hero list, then home.
//
// The hero list is filled 100 ms after each showHeroSelectList, from the list kept when it fires, so the
// panel's entry is not held up by building rows. Parts switch at once, without the slide motions.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "display/anim/FadeSlot.h"
#include "display/panel/GpuContentDisplayBase.h"
#include "model/view/EquipEvolveUiData.h"
#include "model/view/EquipStrengthenUiData.h"
#include "screens/quickbattle/QuickBattleUiData.h"
#include "widgets/cards/CardUiData.h"
#include "widgets/cards/RewardUiData.h"

namespace vt {

class ArmorContent;
class EquipHeroSelect;
class TrinketContent;

class EquipContent : public GpuContentDisplayBase {
public:
    using HeroView = std::shared_ptr<HeroUiData>;
    static constexpr int32_t HELP_ARMOR = 3, HELP_TRINKET = 4;
    static constexpr int32_t LIST_DELAY_MS = 100;
    static constexpr double HERO_SELECT_Y = 56;

    EquipContent();
    ~EquipContent() override;

    void setSize(double w, double h) override;
    void show() override;
    void hide() override;
    void clearPanel();
    void dispose() override;

    void showHeroSelectList(const std::vector<HeroView>& heroes, int32_t tab);
    void showHeroData(const HeroView& hero, int32_t tab);
    void refreshHero(const HeroView& hero, int32_t tab, int32_t detailType = 0);

    void showArmorStrengthen(const HeroView& hero, const EquipStrengthenUiDataPtr& preview, int32_t type);
    void showArmorEvolve(const HeroView& hero, const EquipEvolveUiDataPtr& preview, int32_t type);
    void armorDevelopSuccess();
    void showQuickBattle(const std::vector<QuickBattleUiDataPtr>& stages);
    void setVIPTenQuickBattleIsOpen(bool open, int32_t vipLevel);
    std::string curHeroId() const;
    int32_t curArmorType() const;
    void refreshEquipEvolveMaterial(const std::vector<RewardUiDataPtr>& materials);

    void showTrinketsBag(const std::vector<TrinketUiDataPtr>& data, int32_t type, int32_t sum);
    void refreshTrinketsBag(const std::vector<TrinketUiDataPtr>& data, int32_t type, int32_t sum);
    void setTrinketLevelOpen(int32_t type, int32_t lv, bool enabled);
    void showStrengthen();
    void trinketStrengthenNextData(const TrinketUiDataPtr& next);
    void trinketStrengthenItemNum(const RewardUiDataPtr& cost);
    void trinketOneStrengthenItem(const RewardUiDataPtr& cost);
    void trinketFiveStrengthenItem(const RewardUiDataPtr& cost);
    void strengthenSuccess(const TrinketUiDataPtr& next);
    void showTrinketPolish(double needMoney);
    void showPolishSuccess(int32_t index, double recoverNeedCash);
    void trinketPolishRecoverSuccess();
    void transferNeedMoney(int32_t money);
    void transferSuccess();

    // The tutorial's hooks (each does nothing without its part).
    void guideClickHeroItem(const std::string& dataId);
    void guideClickHeroIndexItem(int32_t index);
    int32_t guideHeroIndex(const std::string& dataId) const;
    int32_t heroLen() const;
    void guideArmorStrengthen();
    bool guideArmorStrengthenEnabled() const;
    void guideClickArmorLeftTab(int32_t id);
    void guideClickTrinketItem(int32_t index);
    void guideClickEquipTrinket();
    void guideClickTab(int32_t index);
    void guideClickBack() { onClickBack(); }
    // The trinket detail's polish button, the polish view's own button, and a call run once by the next
    // polish success.
    void guideClickPolish();
    bool guidePolishEnabled() const;
    void guideClickConfirmPolish();
    std::function<void()> guidePolishSuccessCallBack;

    bool isShowBag = true;

    // --- state, for the tests
    int32_t panelType() const { return panelType_; }
    bool heroListShowing() const;
    bool armorShowing() const;
    bool trinketShowing() const;
    const std::shared_ptr<EquipHeroSelect>& heroSelect() const { return heroSelect_; }
    const std::shared_ptr<ArmorContent>& armor() const { return armor_; }
    const std::shared_ptr<TrinketContent>& trinket() const { return trinket_; }
    const std::vector<HeroView>& heroList() const { return heroList_; }
    // Raises an event through the panel (nothing without one).
    void raise(const MessagePtr& msg);
    // Whether the screen and the top bar take touches (a result movie holds both off while it plays).
    void takeTouches(bool screen, bool top);
    // A layered part is on the screen while its layers hang under another's.
    static bool isAttached(const GpuLayerDisplayBase* w);

private:
    void onTexturesLoaded();
    void onClickBack();
    void fillHeroList();
    void layoutTop();
    void backToHeroList();
    bool ensureParts();

    double w_ = 1280, h_ = 720;
    int32_t panelType_ = 0;
    HeroView hero_;
    std::vector<HeroView> heroList_;
    std::vector<TrinketUiDataPtr> bag_;
    int32_t bagType_ = 0, bagSum_ = 0;
    std::shared_ptr<EquipHeroSelect> heroSelect_;
    // The hero list's fade-in on the way back to it.
    FadeSlot heroFade_;
    std::shared_ptr<ArmorContent> armor_;
    std::shared_ptr<TrinketContent> trinket_;
};

}  // namespace vt
