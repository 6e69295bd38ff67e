/*
 * Calls travel one way through this class: the module or the tutorial calls the panel, and the
 * panel calls its content with the same arguments. No hero, tab or bag is stored here, so
 * questions such as the current hero are answered by the content at the moment of asking. What the
 * player does comes back as events, and those have to be named in eventList.
 */
#pragma once
// The equipment screen ("PanelEquip"): a facade over its one content root, EquipContent, to which it passes
// every call of the equipment module (IPanelEquip) and of the tutorial. It declares the 21 events its screens
// raise and places the content in a 1100 x 660 box centred in the UI, 36 left and 33 down.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "display/panel/GpuDisplayBase.h"
#include "features/equip/IPanelEquip.h"
#include "features/equip/ui/EquipContent.h"

namespace vt {

// Joins two roles, a display the UI root can create and place, and the interface the equipment
// module talks to. A new call in IPanelEquip needs a forwarder here and a method in EquipContent.
class PanelEquip : public GpuDisplayBase, public IPanelEquip {
public:
    // Creates the content and sets it as the display's content, so the forwarders below can use
    // content_ without a null check.
    PanelEquip();
    std::vector<std::string> eventList() const override;
    void setSize(double w, double h) override;
    // Showing, hiding and clearing go to the content alone; no base version is called from these
    // three. Clearing leaves the content object itself held, so later calls still have a target.
    void show() override { content_->show(); }
    void hide() override { content_->hide(); }
    void clearPanel() override { content_->clearPanel(); }

    void showHeroSelectList(const std::vector<HeroView>& heroes, int32_t tab) override { content_->showHeroSelectList(heroes, tab); }
    void showHeroData(const HeroView& hero, int32_t tab) override { content_->showHeroData(hero, tab); }
    void refreshHero(const HeroView& hero, int32_t tab, int32_t slotType) override { content_->refreshHero(hero, tab, slotType); }
    void showArmorStrengthen(const HeroView& hero, const EquipStrengthenUiDataPtr& preview, int32_t armorType) override {
        content_->showArmorStrengthen(hero, preview, armorType);
    }
    void showArmorEvolve(const HeroView& hero, const EquipEvolveUiDataPtr& preview, int32_t armorType) override {
        content_->showArmorEvolve(hero, preview, armorType);
    }
    void armorDevelopSuccess() override { content_->armorDevelopSuccess(); }
    void showQuickBattle(const std::vector<QuickBattleUiDataPtr>& stages) override { content_->showQuickBattle(stages); }
    void setVIPTenQuickBattleIsOpen(bool open, int32_t vipLevel) override { content_->setVIPTenQuickBattleIsOpen(open, vipLevel); }
    // Returned by value, so the caller's copy stays as it was when another hero is selected.
    std::string curHeroId() const override { return content_->curHeroId(); }
    int32_t curArmorType() const override { return content_->curArmorType(); }
    void refreshEquipEvolveMaterial(const std::vector<RewardUiDataPtr>& materials) override {
        content_->refreshEquipEvolveMaterial(materials);
    }
    void setTrinketLevelOpen(int32_t type, int32_t openLevel, bool open) override { content_->setTrinketLevelOpen(type, openLevel, open); }
    void showTrinketsBag(const std::vector<TrinketUiDataPtr>& t, int32_t type, int32_t capacity) override {
        content_->showTrinketsBag(t, type, capacity);
    }
    void refreshTrinketsBag(const std::vector<TrinketUiDataPtr>& t, int32_t type, int32_t capacity) override {
        content_->refreshTrinketsBag(t, type, capacity);
    }
    // The content's method has a shorter name here, showStrengthen; it concerns trinkets, while
    // the armor counterpart is showArmorStrengthen. The recover call further down also changes its
    // name on the way.
    void showTrinketStrengthen() override { content_->showStrengthen(); }
    void trinketStrengthenNextData(const TrinketUiDataPtr& next) override { content_->trinketStrengthenNextData(next); }
    void trinketStrengthenItemNum(const RewardUiDataPtr& c) override { content_->trinketStrengthenItemNum(c); }
    void trinketOneStrengthenItem(const RewardUiDataPtr& c) override { content_->trinketOneStrengthenItem(c); }
    void trinketFiveStrengthenItem(const RewardUiDataPtr& c) override { content_->trinketFiveStrengthenItem(c); }
    void strengthenSuccess(const TrinketUiDataPtr& next) override { content_->strengthenSuccess(next); }
    void showTrinketPolish(double money) override { content_->showTrinketPolish(money); }
    void showPolishSuccess(int32_t index, double cash) override { content_->showPolishSuccess(index, cash); }
    void showTrinketPolishRecoverSuccess() override { content_->trinketPolishRecoverSuccess(); }
    void transferNeedMoney(int32_t money) override { content_->transferNeedMoney(money); }
    void transferSuccess() override { content_->transferSuccess(); }
    // Not part of IPanelEquip: it writes the content's public flag directly, so only code holding
    // the concrete panel can set it.
    void setIsShowBag(bool v) { content_->isShowBag = v; }

    // The tutorial's hooks.
    void guideClickHeroItem(const std::string& dataId) { content_->guideClickHeroItem(dataId); }
    // Takes a position where guideClickHeroItem takes a hero's data id; guideHeroIndex turns the
    // one into the other.
    void guideClickHeroIndexItem(int32_t index) { content_->guideClickHeroIndexItem(index); }
    int32_t guideHeroIndex(const std::string& dataId) const { return content_->guideHeroIndex(dataId); }
    int32_t heroLen() const { return content_->heroLen(); }
    void guideArmorStrengthen() { content_->guideArmorStrengthen(); }
    bool guideArmorStrengthenEnabled() const { return content_->guideArmorStrengthenEnabled(); }
    void guideClickArmorLeftTab(int32_t id) { content_->guideClickArmorLeftTab(id); }
    void guideClickTrinketItem(int32_t index) { content_->guideClickTrinketItem(index); }
    void guideClickEquipTrinket() { content_->guideClickEquipTrinket(); }
    void guideClickTab(int32_t index) { content_->guideClickTab(index); }
    void guideClickBack() { content_->guideClickBack(); }
    void guideClickPolish() { content_->guideClickPolish(); }
    bool guidePolishEnabled() const { return content_->guidePolishEnabled(); }
    void guideClickConfirmPolish() { content_->guideClickConfirmPolish(); }
    // Holds a single function: setting another replaces the earlier one, and an empty one removes
    // it. The argument is taken by value and moved in, so whatever it captures lives on in the
    // content.
    void guidePolishSuccessCallBack(std::function<void()> fn) { content_->guidePolishSuccessCallBack = std::move(fn); }

    // A const reference: callers can use the content or share ownership of it, but can't swap it
    // for another.
    const std::shared_ptr<EquipContent>& equipContent() const { return content_; }

private:
    // Shared with the display base through setContent, and not reassigned after construction.
    std::shared_ptr<EquipContent> content_;
};

// Holds no state of its own; it only gives start-up code one call that makes the panel known
// without creating it.
class EquipScreens {
public:
    // Hands the equipment screen's class to the UI root (under the class key its panel id maps to).
    static void install();
};

}  // namespace vt
