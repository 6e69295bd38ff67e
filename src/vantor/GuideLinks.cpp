/*
 * Connects the tutorial to the game's screens: it tells where a named control stands on the stage
 * and whether it is enabled, and carries out the presses and screen changes that a lesson asks
 * for. Many lookups go through panelOf, which finds only panels that the UI root holds, so a
 * question about a missing screen gives no box and an order to it is dropped. Boxes of buttons
 * come from buttonBox, which also notes the button it read; controlEnabled takes its answer from
 * that note. The smaller links carry calls from screens to GuideModule, and installGuideLinks puts
 * them all in place.
 */
#include "vantor/GuideLinks.h"

#include <algorithm>
#include <cstdio>
#include <optional>

#include "app/base/UiConstant.h"
#include "app/ui/UIMain.h"
#include "battle/flow/FightModule.h"
#include "battle/view/result/FightResultContent.h"
#include "battle/view/result/FightResultLoseMultiLayerMc.h"
#include "battle/view/result/FightResultMultiLayerMc.h"
#include "battle/view/result/LoseResultContent.h"
#include "battle/view/result/PanelFightResult.h"
#include "battle/view/result/ResultContent.h"
#include "core/base/Utility.h"
#include "core/net/NetMessageHelper.h"
#include "display/texture/TextureManager.h"
#include "features/activity/sign/PanelSignBonus.h"
#include "features/arena/ui/ArenaUser.h"
#include "features/arena/ui/PanelArena.h"
#include "features/arena/ui/PanelResRob.h"
#include "features/arena/ui/ResRobPoints.h"
#include "features/artifact/ui/ArtifactDetail.h"
#include "features/artifact/ui/ArtifactHeroSelect.h"
#include "features/artifact/ui/PanelArtifact.h"
#include "features/campaign/battlelist/BattleListContent.h"
#include "features/campaign/battlelist/ChapterListContent.h"
#include "features/campaign/battlelist/InstanceInfoContent.h"
#include "features/campaign/battlelist/InstanceListContent.h"
#include "features/campaign/battlelist/PanelBattleList.h"
#include "features/campaign/storyline/StorylineModule.h"
#include "features/campaign/storyline/StorylineUiData.h"
#include "features/campaign/tower/PanelTower.h"
#include "features/equip/EquipModule.h"
#include "features/equip/ui/ArmorContent.h"
#include "features/equip/ui/ArmorDevelopContent.h"
#include "features/equip/ui/ArmorHeroInfoContent.h"
#include "features/equip/ui/EquipContent.h"
#include "features/equip/ui/EquipHeroSelect.h"
#include "features/equip/ui/PanelEquip.h"
#include "features/equip/ui/TrinketBagContent.h"
#include "features/equip/ui/TrinketContent.h"
#include "features/equip/ui/TrinketDetailContent.h"
#include "features/equip/ui/TrinketPolishContent.h"
#include "features/equip/ui/TrinketPolishDetailContent.h"
#include "features/formation/PanelTactical.h"
#include "features/formation/TacticalCommonSlotInfo.h"
#include "features/formation/TacticalInfo.h"
#include "features/formation/TacticalModule.h"
#include "features/formation/TacticalSlotArea.h"
#include "features/formation/TacticalSlotBgs.h"
#include "features/hero/HeroModule.h"
#include "features/hero/astrolabe/AstrolabeModule.h"
#include "features/hero/astrolabe/ui/AstrolabeIndex.h"
#include "features/hero/astrolabe/ui/PanelAstrolabe.h"
#include "features/hero/favour/ui/FavourListContent.h"
#include "features/hero/favour/ui/PanelHeroFavour.h"
#include "features/hero/ui/HeroBagContent.h"
#include "features/hero/ui/HeroInfoContent.h"
#include "features/hero/ui/HeroLevelUpContent.h"
#include "features/hero/ui/HeroStrengthenContent.h"
#include "features/hero/ui/PanelHero.h"
#include "features/home/HomeModule.h"
#include "features/home/ui/HomeContent.h"
#include "features/home/ui/HomeKeys.h"
#include "features/home/ui/HomeReturnPanelMultiLayer.h"
#include "features/home/ui/HomeSceneMc.h"
#include "features/home/ui/HomeShowMultiLayer.h"
#include "features/home/ui/HomeShowTowPanelMultiLayer.h"
#include "features/home/ui/HomeTop.h"
#include "features/home/ui/PanelHome.h"
#include "features/lottery/LotteryModule.h"
#include "features/lottery/ui/LotteryCash.h"
#include "features/lottery/ui/LotteryDrawButton.h"
#include "features/lottery/ui/LotteryMoney.h"
#include "features/lottery/ui/PanelLottery.h"
#include "features/rozivi/ItemPetGemDetail.h"
#include "features/rozivi/PanelRozivi.h"
#include "features/rozivi/RoziviButton.h"
#include "features/rozivi/RoziviDevelopContent.h"
#include "features/rozivi/RoziviModule.h"
#include "features/rozivi/RoziviPetDetailContent.h"
#include "features/rozivi/RoziviPetListContent.h"
#include "features/school/SchoolModule.h"
#include "features/startup/LogoModule.h"
#include "features/store/StoreModule.h"
#include "features/task/BonusMoudule.h"
#include "features/task/ui/BonusItem.h"
#include "features/task/ui/PanelBonus.h"
#include "features/trial/ui/ArtifactChapterListContent.h"
#include "features/trial/ui/ArtifactInstNewContent.h"
#include "features/trial/ui/PanelArtifactInstNew.h"
#include "features/tutorial/GuideFeatureLink.h"
#include "features/tutorial/GuideModule.h"
#include "features/tutorial/ui/GuideScreens.h"
#include "features/tutorial/ui/PanelQuickGuide.h"
#include "features/worldmap/ForestModule.h"
#include "features/worldmap/ui/ForestEntrance.h"
#include "features/worldmap/ui/ForestMapItem.h"
#include "features/worldmap/ui/ForestSearch.h"
#include "features/worldmap/ui/PanelForest.h"
#include "frame/FrameLinks.h"
#include "model/tables/StoreContainer.h"
#include "screens/top/PanelTop.h"
#include "screens/top/TopContent.h"
#include "widgets/buttons/UILeftTab.h"
#include "widgets/buttons/UISimpleButton.h"
#include "widgets/buttons/UITabGroup.h"
#include "widgets/cards/CardUiData.h"
#include "widgets/scroll/ListPanel.h"

namespace vt {

namespace {

// Loads the folders one after the other (from the back), then runs done.
void loadFolders(const std::shared_ptr<std::vector<std::string>>& folders, std::function<void()> done) {
    // The empty list ends the chain, so done runs only after the last folder's load has called
    // back. A list that is empty from the start runs it at once.
    if (folders->empty()) {
        if (done) done();
        return;
    }
    // The name is copied and taken off the list before the load starts, so the callback finds only
    // the folders that are still to come.
    const std::string folder = folders->back();
    folders->pop_back();
    // The loader says nothing of a missing folder: the spinner, which blocks every touch, would stay.
    if (Utility::readAllSubFiles(folder, true).empty()) {
        // The chain ends here without running done, and the folders left on the list are not
        // loaded. Whatever waits for done does not happen.
        Utility::debug("GuideLinks", "texture folder missing: " + folder);
        UIMain::instance()->hideLoading();
        return;
    }
    // The callback holds the shared list and done by value, so both live on after this call has
    // returned and until the load reports back.
    TextureManager::instance().loadTextures(folder, TextureLoadedFn([folders, done](const TextureMapPtr&) {
                                                loadFolders(folders, done);
                                            }),
                                            true);
}

// A control's box as the stage shows it: a display object's bounds, or the box of a layered widget's layers,
// which hang wherever the widget was merged. None while nothing of it is on the stage.
std::optional<gpu::Rectangle> stageBox(const gpu::DisplayObject* o) {
    // Null and off-stage objects give no box, so callers can hand over a pointer without testing
    // it first.
    if (!o || !o->stage()) return std::nullopt;
    const auto r = o->getBounds(nullptr);
    // An object with nothing in it has a box of no size. That leaves nothing to point at, so it
    // counts as absent.
    if (r.width <= 0 || r.height <= 0) return std::nullopt;
    return r;
}
std::optional<gpu::Rectangle> stageBox(const GpuLayerDisplayBase* w) {
    if (!w) return std::nullopt;
    // The corners start inside out, so the first layer with a real box sets all four. Layers at
    // (10, 10) of 50 by 20 and at (40, 5) of 30 by 30 give corners (10, 5) and (70, 35), a box of
    // 60 by 30.
    double x0 = 1e9, y0 = 1e9, x1 = -1e9, y1 = -1e9;
    for (int i = 0; i < GpuLayerDisplayBase::LayerCount; ++i) {
        const auto& l = w->layer(static_cast<GpuLayerDisplayBase::Layer>(i));
        // Layers that are missing, off the stage or without children are passed over. Counting an
        // empty one would stretch the box to a point where nothing is drawn.
        if (!l || !l->stage() || l->numChildren() == 0) continue;
        const auto r = l->getBounds(nullptr);
        if (r.width <= 0 || r.height <= 0) continue;
        x0 = std::min(x0, r.x), y0 = std::min(y0, r.y);
        x1 = std::max(x1, r.x + r.width), y1 = std::max(y1, r.y + r.height);
    }
    // The corners are still inside out when no layer counted: x0 is 1e9 and x1 is -1e9.
    if (x0 >= x1 || y0 >= y1) return std::nullopt;
    return gpu::Rectangle{x0, y0, x1 - x0, y1 - y0};
}
// A button as drawn: its skin and whatever its other layers carry (caption, icon). The button last read is kept
// for the question whether the control a bubble names is enabled.
std::weak_ptr<UISimpleButton> lastButton;
std::optional<gpu::Rectangle> buttonBox(const std::shared_ptr<UISimpleButton>& b) {
    // Noted before the visibility test, so a hidden button or null is noted too; controlEnabled
    // has stopped by then, because there is no box. The weak pointer does not keep a closed
    // screen's button alive.
    lastButton = b;
    if (!b || !b->visible()) return std::nullopt;
    // The cast picks the overload that joins the boxes of the widget's layers instead of asking
    // one object for its bounds.
    return stageBox(static_cast<const GpuLayerDisplayBase*>(b.get()));
}
std::optional<gpu::Rectangle> rowBox(const std::shared_ptr<ListPanel>& list, int32_t index) {
    // The negative test must come before the cast: as a size_t, -1 is a huge number. The place
    // counts from 0 in the list's items, so a list of 5 takes 0 to 4.
    if (!list || index < 0 || size_t(index) >= list->itemList().size()) return std::nullopt;
    return stageBox(list->itemList()[size_t(index)].get());
}

// Finds a panel that the UI root already holds. The result is null if there is no root yet, if the
// root has no panel of that id, or if the panel is not a T. A panel found here may still be off
// the stage, which is why some callers test stage() as well.
template <class T>
std::shared_ptr<T> panelOf(const char* id) {
    if (!UIMain::exists() || !UIMain::instance()->hasPanel(id)) return nullptr;
    return std::dynamic_pointer_cast<T>(UIMain::instance()->cachedPanel(id));
}

struct ProgramGuideLink : GuideFeatureLink {
    void setRootTouchable(bool touchable) override {
        if (UIMain::exists()) UIMain::instance()->setRootTouchable(touchable);
    }
    // It is enough that the UI root holds the home panel; it need not be on the stage. homeKeyBox
    // and homeCentre therefore test the stage themselves.
    bool hasHome() override { return UIMain::exists() && UIMain::instance()->hasPanel(PanelHome::ID); }
    bool awaitingAnswer() override { return NetMessageHelper::anyWaiting(); }
    // Runs the search of controlBox for its side effect, the button noted by buttonBox. The answer
    // is nullopt if the control has no box now, and also if it has one but is not read as a
    // button, such as a list row or a tab.
    std::optional<bool> controlEnabled(GuideControl control, int32_t index) override {
        // Cleared first, so that a button noted by an earlier controlBox call cannot answer for a
        // control that is not a button.
        lastButton.reset();
        if (!controlBox(control, index)) return std::nullopt;
        const auto b = lastButton.lock();
        lastButton.reset();
        if (!b) return std::nullopt;
        return b->enabled();
    }
    // Walks from the control's panel down to the widget and tests the steps on the way, since a
    // screen can be held before its parts exist. What index means depends on the control: a key
    // for HomeKey, the chapter's own index for ChapterCard, a place in a list for the row
    // controls; controls that stand alone ignore it. Nullopt means that there is nothing to point
    // at now, and a later call may find the control.
    std::optional<gpu::Rectangle> controlBox(GuideControl control, int32_t index) override {
        switch (control) {
            case GuideControl::HomeKey: return homeKeyBox(index);
            case GuideControl::HeroFigure: {
                if (!hasHome()) return std::nullopt;
                const auto& c = *HomeModule::panel()->homeContent();
                // The return town is asked before the home town, and the first one on the stage
                // gives the answer, even if its hero area has no box. The cast is there because a
                // braced list can take its type only from elements of one type.
                for (HomeShowMultiLayer* town : {static_cast<HomeShowMultiLayer*>(c.returnScene().get()), c.homeScene().get()})
                    if (town && town->stage()) return stageBox(town->heroTouch().get());
                return std::nullopt;
            }
            case GuideControl::ChapterCard: {
                auto p = panelOf<PanelBattleList>(IPanelBattleList::ID);
                // The two arms of the conditional make a temporary, and the const reference keeps
                // it alive to the end of this block. The list therefore stays valid for the loop
                // below.
                const auto& list = p && p->listContent() && p->listContent()->chapterList()
                                       ? p->listContent()->chapterList()->list() : nullptr;
                if (!list) return std::nullopt;
                // The card is sought by its chapter's own index and not by its place in the list,
                // so the same number finds the chapter wherever its card stands. Entries of
                // another type or without a chapter are passed over.
                for (const auto& t : list->itemList())
                    if (auto* card = dynamic_cast<ChapterItem*>(t.get()); card && card->chapter() && card->chapter()->index == index)
                        return stageBox(card);
                return std::nullopt;
            }
            case GuideControl::StageStart: {
                auto p = panelOf<PanelBattleList>(IPanelBattleList::ID);
                if (!p || !p->listContent() || !p->listContent()->instanceInfo()) return std::nullopt;
                return buttonBox(p->listContent()->instanceInfo()->startButton());
            }
            case GuideControl::FormationCard: {
                auto p = panelOf<PanelTactical>(PanelTactical::ID);
                auto info = p && p->tacticalContent() ? p->tacticalContent()->infoBlock() : nullptr;
                return info ? rowBox(info->heroListView(), index) : std::nullopt;
            }
            case GuideControl::FormationSlot: {
                auto p = panelOf<PanelTactical>(PanelTactical::ID);
                auto info = p && p->tacticalContent() ? p->tacticalContent()->infoBlock() : nullptr;
                // The slots are numbered 0 to 5, and slotBg is asked for no other number. The
                // common area is tested as well, because the info block can be there without it.
                if (!info || !info->commonArea() || index < 0 || index > 5) return std::nullopt;
                return stageBox(info->commonArea()->slotBg(index).get());
            }
            case GuideControl::FormationStart: {
                auto p = panelOf<PanelTactical>(PanelTactical::ID);
                auto info = p && p->tacticalContent() ? p->tacticalContent()->infoBlock() : nullptr;
                return info && info->commonArea() ? buttonBox(info->commonArea()->starBtn()) : std::nullopt;
            }
            case GuideControl::ResultNext: {
                auto p = panelOf<PanelFightResult>(PanelFightResult::ID);
                auto win = p && p->resultContent() ? p->resultContent()->winView() : nullptr;
                // Only the win view has this button. After a lost battle there is no win view to
                // ask and so no box; ResultBack reads the lose view in the same way.
                return win && win->clip() ? buttonBox(win->clip()->nextButton()) : std::nullopt;
            }
            case GuideControl::TopHome:
            case GuideControl::TopBack: {
                auto top = panelOf<PanelTop>(UiConstant::PANEL_TOP);
                // The top bar can be held by the UI root while it is off the stage, so being held
                // is not enough here.
                if (!top || !top->stage() || !top->topContent()) return std::nullopt;
                // Both buttons come from the bar's map and differ only in the key.
                return buttonBox(top->topContent()->button(control == GuideControl::TopHome ? TopContent::BACK_HOME : TopContent::BACK));
            }
            case GuideControl::HeroRow: {
                auto p = panelOf<PanelHero>(IPanelHero::ID);
                auto c = p ? p->heroContent() : nullptr;
                if (!c || index < 0 || size_t(index) >= c->list().size() || !c->bag() || !c->bag()->grid()) return std::nullopt;
                // The index is a place in the content's own hero list. The row is then sought by
                // that hero's id, so the answer does not depend on the rows standing in the same
                // order as the list, and a hero without a row gives no box.
                const auto& hero = c->list()[size_t(index)];
                for (const auto& r : c->bag()->grid()->rows())
                    if (auto* row = dynamic_cast<HeroBagItem*>(r.get()); row && row->hero() && hero && row->hero()->id == hero->id)
                        return stageBox(row);
                return std::nullopt;
            }
            case GuideControl::HeroTab: {
                auto p = panelOf<PanelHero>(IPanelHero::ID);
                auto c = p ? p->heroContent() : nullptr;
                // There are five tabs, 0 to 4, and the tab is asked for only within that range.
                if (!c || !c->info() || index < 0 || index > 4) return std::nullopt;
                return stageBox(c->info()->tab(index).get());
            }
            case GuideControl::HeroLevelUpItem: {
                auto p = panelOf<PanelHero>(IPanelHero::ID);
                auto c = p ? p->heroContent() : nullptr;
                // The index passed in is ignored: the box is that of the first row, 0.
                return c && c->levelUp() ? rowBox(c->levelUp()->list(), 0) : std::nullopt;
            }
            case GuideControl::HeroStrengthen: {
                auto p = panelOf<PanelHero>(IPanelHero::ID);
                auto c = p ? p->heroContent() : nullptr;
                return c && c->strengthen() ? buttonBox(c->strengthen()->button()) : std::nullopt;
            }
            case GuideControl::EquipHeroRow: {
                auto p = panelOf<PanelEquip>(EquipModule::PANEL_ID);
                auto c = p ? p->equipContent() : nullptr;
                return c && c->heroSelect() ? rowBox(c->heroSelect()->list(), index) : std::nullopt;
            }
            // Both controls share the walk to the armor part and differ only after it.
            case GuideControl::ArmorStrengthen:
            case GuideControl::ArmorTab: {
                auto p = panelOf<PanelEquip>(EquipModule::PANEL_ID);
                auto armor = p && p->equipContent() ? p->equipContent()->armor() : nullptr;
                if (!armor) return std::nullopt;
                // The tabs belong to the info part and run from 0 to 3; the strengthen button
                // hangs under the develop part. Each control tests only its own part, so a tab can
                // be found while there is no develop part.
                if (control == GuideControl::ArmorTab)
                    return armor->info() && index >= 0 && index < 4 ? stageBox(armor->info()->tab(index).get()) : std::nullopt;
                return armor->develop() && armor->develop()->strengthen() ? buttonBox(armor->develop()->strengthen()->oneButton())
                                                                          : std::nullopt;
            }
            case GuideControl::TrinketItem:
            case GuideControl::TrinketWear:
            case GuideControl::TrinketPolish:
            case GuideControl::PolishConfirm: {
                auto p = panelOf<PanelEquip>(EquipModule::PANEL_ID);
                auto t = p && p->equipContent() ? p->equipContent()->trinket() : nullptr;
                if (!t) return std::nullopt;
                // The outer case lets in just four controls and three are named here, so the
                // default arm stands for PolishConfirm. A control added to the outer labels needs
                // its own arm, or it would get the confirm button's box.
                switch (control) {
                    case GuideControl::TrinketItem: return t->bag() ? rowBox(t->bag()->list(), index) : std::nullopt;
                    case GuideControl::TrinketWear: return t->bagDetail() ? buttonBox(t->bagDetail()->wearButton()) : std::nullopt;
                    case GuideControl::TrinketPolish: return t->detail() ? buttonBox(t->detail()->secondButton()) : std::nullopt;
                    default: return t->polish() && t->polish()->material() ? buttonBox(t->polish()->material()->button()) : std::nullopt;
                }
            }
            case GuideControl::BonusReceive: {
                auto p = panelOf<PanelBonus>(UiConstant::PANEL_BONUS);
                if (!p || !p->bonusContent()) return std::nullopt;
                const auto cards = p->bonusContent()->cards();
                // A place within the range may still hold no card, so the pointer is tested as
                // well as the number.
                if (index < 0 || size_t(index) >= cards.size() || !cards[size_t(index)]) return std::nullopt;
                return buttonBox(cards[size_t(index)]->button());
            }
            case GuideControl::SignToday: {
                auto p = panelOf<PanelSignBonus>(IPanelSignBonus::ID);
                // The cell may be null; stageBox turns that into no box.
                return p && p->stage() && p->signContent() ? stageBox(p->signContent()->todayCell()) : std::nullopt;
            }
            case GuideControl::SignReceive: {
                auto p = panelOf<PanelSignBonus>(IPanelSignBonus::ID);
                return p && p->signContent() ? buttonBox(p->signContent()->receiveButton()) : std::nullopt;
            }
            case GuideControl::LotteryOne: {
                auto p = panelOf<PanelLottery>(IPanelLottery::ID);
                auto c = p ? p->lotteryContent() : nullptr;
                if (!c) return std::nullopt;
                // Index 1 picks the cash draw, and any other value picks the money draw. Each side
                // may be missing while the other is there, so each is tested on its own.
                LotteryDrawButton* one = index == 1 ? (c->cash() ? c->cash()->oneButton() : nullptr)
                                                    : (c->money() ? c->money()->oneButton() : nullptr);
                return one ? buttonBox(one->button()) : std::nullopt;
            }
            case GuideControl::HeroStageTab: {
                auto p = panelOf<PanelBattleList>(IPanelBattleList::ID);
                // The stage tab is at place 1 of the row. The row's own visibility is asked first,
                // because tabBox looks only at the tab and would not notice that the whole row is
                // hidden.
                return p && p->listContent() && p->listContent()->tabsVisible() ? tabBox(p->listContent()->tabs(), 1) : std::nullopt;
            }
            case GuideControl::ResultBack: {
                auto p = panelOf<PanelFightResult>(PanelFightResult::ID);
                auto lose = p && p->resultContent() ? p->resultContent()->loseView() : nullptr;
                return lose && lose->clip() ? buttonBox(lose->clip()->backButton()) : std::nullopt;
            }
            case GuideControl::RoziviTrain:
            case GuideControl::RoziviPetTab:
            case GuideControl::RoziviPetCard:
            case GuideControl::RoziviGemSlot:
            case GuideControl::RoziviGemTip: return roziviBox(control, index);
            case GuideControl::ForestEntrance: {
                auto p = panelOf<PanelForest>(IPanelForest::ID);
                // The entrance is part 0 of the forest content, and the search, used further down,
                // is part 1. The cast gives null both for a part that has not been made and for
                // one of another type.
                auto entrance = p && p->forestContent() ? std::dynamic_pointer_cast<vt::ForestEntrance>(p->forestContent()->madePanel(0)) : nullptr;
                auto* page = entrance ? entrance->currentPage() : nullptr;
                char id[8];
                // The area's name is "F_" and the index with at least two digits: 3 gives "F_03"
                // and 12 gives "F_12". With the closing zero, the 8 bytes have room for five
                // digits, and snprintf cuts off what would go beyond them.
                std::snprintf(id, sizeof id, "F_%02d", index);
                return page ? page->areaBox(id) : std::nullopt;
            }
            case GuideControl::ForestSearchCell: {
                auto p = panelOf<PanelForest>(IPanelForest::ID);
                auto search = p && p->forestContent() ? std::dynamic_pointer_cast<ForestSearch>(p->forestContent()->madePanel(1)) : nullptr;
                // The guide cell is optional, and without one there is nothing to measure. Its two
                // halves are passed to cellBox in the order in which they are stored.
                if (!search || !search->guideCell()) return std::nullopt;
                return search->cellBox(search->guideCell()->first, search->guideCell()->second);
            }
            case GuideControl::FormationPetTab:
            case GuideControl::FormationPet: {
                auto p = panelOf<PanelTactical>(PanelTactical::ID);
                auto info = p && p->tacticalContent() ? p->tacticalContent()->infoBlock() : nullptr;
                if (!info) return std::nullopt;
                // The pet tab is place 1 of the tab row and needs no index. The index counts only
                // for FormationPet, as a row of the pet list.
                if (control == GuideControl::FormationPetTab) return tabBox(info->tabs(), 1);
                return rowBox(info->petListView(), index);
            }
            case GuideControl::ArenaChallenge:
            case GuideControl::ArenaLineUp: {
                auto p = panelOf<PanelArena>(IPanelArena::ID);
                auto ladder = p && p->arenaContent() ? p->arenaContent()->ladder() : nullptr;
                if (!ladder) return std::nullopt;
                // Answered before the cards are read, so the line-up button's box depends neither
                // on the index nor on there being opponents in the ladder.
                if (control == GuideControl::ArenaLineUp) return buttonBox(ladder->lineUpButton());
                const auto& cards = ladder->cards();
                return index >= 0 && size_t(index) < cards.size() && cards[size_t(index)] ? buttonBox(cards[size_t(index)]->button())
                                                                                          : std::nullopt;
            }
            case GuideControl::AstrolabeChart:
            case GuideControl::AstrolabeFavour: {
                auto p = panelOf<PanelAstrolabe>(UiConstant::PANEL_ASTROLABE);
                auto c = p ? p->astrolabeContent() : nullptr;
                if (!c || !c->index()) return std::nullopt;
                // The favour tab is place 0 of the row, whatever the index. For the chart, the
                // index is a row of the list.
                if (control == GuideControl::AstrolabeFavour) return tabBox(c->index()->tabs(), 0);
                return rowBox(c->index()->list(), index);
            }
            case GuideControl::FavourHero: {
                auto p = panelOf<PanelHeroFavour>(IPanelHeroFavour::ID);
                auto c = p ? p->favourContent() : nullptr;
                return c && c->heroList() ? rowBox(c->heroList()->list(), index) : std::nullopt;
            }
            case GuideControl::TowerDaily:
            case GuideControl::TowerChallenge: {
                auto p = panelOf<PanelTower>(IPanelTower::ID);
                auto c = p ? p->towerContent() : nullptr;
                if (!c) return std::nullopt;
                // The daily box is measured by stageBox, so no button is noted for it and
                // controlEnabled answers nullopt. For the challenge button it gives a real yes or
                // no.
                return control == GuideControl::TowerDaily ? stageBox(c->dailyBox().get()) : buttonBox(c->challengeButton());
            }
            case GuideControl::ArtifactHero:
            case GuideControl::ArtifactActivate: {
                auto p = panelOf<PanelArtifact>(PanelArtifact::ID);
                auto c = p ? p->artifactContent() : nullptr;
                if (!c) return std::nullopt;
                if (control == GuideControl::ArtifactActivate) return c->detail() ? buttonBox(c->detail()->activateButton()) : std::nullopt;
                return c->heroSelect() ? rowBox(c->heroSelect()->list(), index) : std::nullopt;
            }
            case GuideControl::TrialChapter: {
                auto p = panelOf<PanelArtifactInstNew>(IPanelArtifactInstNew::ID);
                auto c = p ? p->trialContent() : nullptr;
                const auto& list = c && c->chapterList() ? c->chapterList()->list() : nullptr;
                if (!list) return std::nullopt;
                // As with ChapterCard, it is the card's own index that counts, not its place in
                // the list. Rows of another type fail the cast and are skipped.
                for (const auto& t : list->itemList())
                    if (auto* card = dynamic_cast<ArtifactChapterItem*>(t.get()); card && card->index() == index) return stageBox(card);
                return std::nullopt;
            }
            case GuideControl::QuickHint: {
                auto q = panelOf<PanelQuickGuide>(UiConstant::PANEL_QUICK_GUIDE);
                auto c = q && q->stage() ? q->quickContent() : nullptr;
                // Three things must hold together: the panel is on the stage, its content says
                // that the tap is shown, and the tap area is visible. If one of them fails there
                // is no box.
                return c && c->tapShown() && c->tapArea() && c->tapArea()->visible() ? stageBox(c->tapArea().get()) : std::nullopt;
            }
            case GuideControl::ResRobTeam:
            case GuideControl::ResRobSearch: {
                auto p = panelOf<PanelResRob>(IPanelResRob::ID);
                auto own = p && p->resRobContent() ? p->resRobContent()->ownPoint() : nullptr;
                if (!own) return std::nullopt;
                // The index picks a team only for ResRobTeam; the search button ignores it. A null
                // button becomes no box in buttonBox.
                return buttonBox(control == GuideControl::ResRobSearch ? own->searchButton() : own->teamButton(index));
            }
            default: return std::nullopt;
        }
    }
    // The dragon screen's controls: its tabs, the training button, the pet list and the pet detail's gems.
    std::optional<gpu::Rectangle> roziviBox(GuideControl control, int32_t index) {
        auto p = panelOf<PanelRozivi>(PanelRozivi::ID);
        auto c = p ? p->roziviContent() : nullptr;
        // Tested once here for all the controls of this screen. The single parts below are tested
        // again, because built content can still lack a pet list or a pet detail.
        if (!c || !c->built()) return std::nullopt;
        switch (control) {
            case GuideControl::RoziviTrain: return c->develop() ? buttonBox(c->develop()->trainBtn()) : std::nullopt;
            case GuideControl::RoziviPetTab: return tabBox(c->tabs(), RoziviContent::TAB_PET);
            case GuideControl::RoziviPetCard: {
                auto list = c->petList();
                if (!list || !list->list()) return std::nullopt;
                // The pet card is found by its record's index, not by its place in the list. Rows
                // without a record are skipped.
                for (const auto& t : list->list()->itemList())
                    if (auto* card = dynamic_cast<RoziviPetItem*>(t.get()); card && card->record() && card->record()->index == index)
                        return stageBox(card);
                return std::nullopt;
            }
            case GuideControl::RoziviGemSlot: {
                auto detail = c->petDetail();
                return detail ? stageBox(detail->slotFrame(index).get()) : std::nullopt;
            }
            // controlBox sends five controls here and four have their own arm, so this one is
            // RoziviGemTip. A new control sent here without an arm would get the tip's button.
            default: {
                auto detail = c->petDetail();
                return detail && detail->gemTip() ? buttonBox(detail->gemTip()->button()) : std::nullopt;
            }
        }
    }
    // A tab of a tab row, by its place in the row.
    static std::optional<gpu::Rectangle> tabBox(const std::shared_ptr<UITabGroup>& tabs, int32_t position) {
        if (!tabs || position < 0 || size_t(position) >= tabs->tabs().size()) return std::nullopt;
        const auto& tab = tabs->tabs()[size_t(position)];
        // A hidden tab gives no box but still counts in the row: with the tab at place 0 hidden,
        // place 1 still means the second entry.
        return tab && tab->visible() ? stageBox(tab.get()) : std::nullopt;
    }
    // A building or the battle button in the town shown, a top-bar button, or a hero sub-menu button.
    std::optional<gpu::Rectangle> homeKeyBox(int32_t key) {
        if (!hasHome()) return std::nullopt;
        const auto& c = *HomeModule::panel()->homeContent();
        // The key's range picks where to look, and the tests rely on their order. Key 99 is still
        // a holder in the town, 100 to 199 are buttons of the top bar, and keys from 200 go on to
        // the sub-menu below. In the first two ranges a scene or bar that is off the stage gives
        // no box, and no other place is tried.
        if (key < 100) return c.towScene() && c.towScene()->stage() ? stageBox(c.towScene()->holderOf(key).get()) : std::nullopt;
        if (key < 200) return c.topBar() && c.topBar()->stage() ? stageBox(c.topBar()->button(key).get()) : std::nullopt;
        // The sub-menu hangs in one of two towns. The return town is asked first, and the first
        // town on the stage answers alone.
        for (HomeShowMultiLayer* town : {static_cast<HomeShowMultiLayer*>(c.returnScene().get()), c.homeScene().get()})
            if (town && town->stage()) return stageBox(town->holderOf(key).get());
        return std::nullopt;
    }
    void setBtnVisible(int32_t key, bool visible) override { HomeModule::panel()->setBtnVisible(key, visible); }
    void refreshBtn() override { HomeModule::panel()->refreshBtn(); }
    void setTipsVisible(int32_t key, bool shown) override { HomeModule::panel()->setTipsVisible(key, shown); }
    void refreshBtnTips() override { HomeModule::panel()->refreshBtnTips(); }
    bool guideIsTowPanel() override { return hasHome() && HomeModule::panel()->guideIsTowPanel(); }
    bool guideClickBtn(int32_t key) override {
        // True tells the caller that the press was passed on. A key for which HomeKeys has no
        // event is refused here, before the panel is reached.
        if (!hasHome() || !HomeKeys::eventOf(key)) return false;
        HomeModule::panel()->guideClickBtn(key);
        return true;
    }
    void guideClickHeroCard() override {
        if (hasHome()) HomeModule::panel()->guideClickHeroCard();
    }
    void showHome() override { HomeModule::instance()->showPanel(); }
    // The middle of a holder in the home scene. Unlike homeKeyBox it looks neither at the return
    // town nor at the top bar, so some keys have a box there and no centre here. A holder at (100,
    // 40) of 60 by 30 gives (130, 55).
    std::optional<std::pair<double, double>> homeCentre(int32_t key) override {
        if (!hasHome()) return std::nullopt;
        auto scene = HomeModule::panel()->homeContent()->homeScene();
        auto holder = scene ? scene->holderOf(key) : nullptr;
        if (!holder || !holder->stage()) return std::nullopt;
        const auto r = holder->getBounds(nullptr);
        if (r.width <= 0 || r.height <= 0) return std::nullopt;
        return std::make_pair(r.x + r.width / 2, r.y + r.height / 2);
    }
    std::optional<std::pair<double, double>> homePoint(int32_t key) override {
        // The panel works out this point itself and may have none for the key; both that and a
        // missing home panel end as nullopt.
        if (!hasHome()) return std::nullopt;
        const auto p = HomeModule::panel()->getHomePoint(key);
        if (!p) return std::nullopt;
        return std::make_pair(p->x, p->y);
    }
    // The feature modules are asked directly, so no home panel is needed for the answer.
    bool featureTips(int32_t key) override {
        switch (key) {
            case HomeKeys::HERO: return HeroModule::instance()->heroTipsVisible();
            case HomeKeys::EQUIP: return EquipModule::instance()->equipIsVisible();
            case HomeKeys::TRINKET: return EquipModule::instance()->trinketIsVisible();
            case HomeKeys::ROZIVI: return RoziviModule::instance()->roziviIsVisible();
            case HomeKeys::ASTROLABE: return AstrolabeModule::instance()->astrolabeVisiable();
            case HomeKeys::SCHOOL: return SchoolModule::instance()->schoolVisiable();
            default: return false;  // the feature is not in this build
        }
    }
    bool carnivalViewClosed() override { return HomeFeatureLink::get().carnivalViewClosed(); }

    bool enterGuideFight(std::function<void()> finished, std::function<void(bool)> end) override {
        // Without a guide fight nothing is started, neither callback is kept, and false is the
        // caller's only sign of it.
        if (!FightFeatureLink::get().guideFight()) return false;
        auto fight = FightModule::instance();
        // The two values that the battle hands over are dropped, since finished takes none. Either
        // callback may be empty, and calling an empty std::function would throw, so both are
        // tested when they run.
        fight->enterGuideFight([finished](const std::string&, bool) {
            if (finished) finished();
        });
        // Entering a battle clears the end callback: it is set after.
        fight->cbWinLose([end](bool win) {
            if (end) end(win);
        });
        return true;
    }
    void playWinLoseAni(bool win, int32_t stars) override { FightModule::instance()->playWinLoseAni(win, stars); }
    void removeLoginMc() override { LogoModule::instance()->removeLoginMc(); }

    void openChapter(const std::string& chapterId, int32_t index) override {
        // The record is made on the spot with just the id and the index; its other fields keep
        // their defaults. It does not come from the chapter list, so that list need not be on
        // screen.
        auto chapter = std::make_shared<ChapterUiData>();
        chapter->id = chapterId;
        chapter->index = index;
        StorylineModule::instance()->onUIChapterItem(chapter);
    }
    void setGuideShowInstanceInfo(int32_t position) override {
        // An order to a screen that is not held is dropped and not remembered, so the screen must
        // exist before the lesson sends it. The same holds for the other orders below that go
        // through panelOf.
        if (auto p = panelOf<PanelBattleList>(IPanelBattleList::ID)) p->setGuideShowInstanceInfo(position);
    }
    void battleListStarFight() override {
        if (auto p = panelOf<PanelBattleList>(IPanelBattleList::ID)) p->guideStarFight();
    }
    void battleListClickTab(int32_t tab) override {
        if (auto p = panelOf<PanelBattleList>(IPanelBattleList::ID)) p->guideClickTab(tab);
    }
    void battleListTabOpen(bool open) override {
        if (auto p = panelOf<PanelBattleList>(IPanelBattleList::ID)) p->guideTabOpen(open);
    }
    // The steps follow one another through callbacks: the spinner comes up, the folders load, the
    // spinner goes, the panel is made and told to hide its chapters, the list is shown, and shown
    // runs last. A caller can thus take shown as the sign that the screen has been opened. If a
    // folder is missing, loadFolders stops and shown is not called.
    void showChapterScreen(std::function<void()> shown) override {
        // Shared, because the loads go on after this call has returned and each takes its folder
        // off this same list. They come off the back, so the art folder loads before the common
        // one.
        auto folders = std::make_shared<std::vector<std::string>>(
            std::vector<std::string>{"ui_assets/panel/battlelist/common", "art_assets/battlelist"});
        // Their sheets are decoded on other threads while the spinner fades in, not by the loads behind it.
        for (const auto& f : *folders) TextureManager::instance().decodeAhead(f);
        // The loads start from the spinner's callback and not beside it, so touches are already
        // blocked while they run.
        UIMain::instance()->showLoading(Fn<void()>([shown, folders] {
            loadFolders(folders, [shown] {
                auto root = UIMain::instance();
                root->hideLoading();
                // Created before it is shown, so that it never draws its chapters.
                if (auto p = std::dynamic_pointer_cast<PanelBattleList>(root->getPanel(IPanelBattleList::ID)))
                    p->setShowChapter(false);
                auto story = StorylineModule::instance();
                // The module's present list type is handed back to it, so opening the screen this
                // way does not change between normal and elite.
                story->showChapterList(false, story->currTypeElite());
                if (shown) shown();
            });
        }));
    }
    void battleListShowChapter(bool show) override {
        if (auto p = panelOf<PanelBattleList>(IPanelBattleList::ID)) p->setShowChapter(show);
    }
    void resultNextInstance() override {
        if (auto p = panelOf<PanelFightResult>(PanelFightResult::ID)) p->guideNextInstance();
    }
    void resultBack() override {
        if (auto p = panelOf<PanelFightResult>(PanelFightResult::ID)) p->guideBack();
    }

    void heroShowPanel(std::function<void()> loaded) override { HeroModule::instance()->showPanel(std::move(loaded)); }
    void heroOnShowPanel() override { HeroModule::instance()->onShowPanel(); }
    // Uses getPanel and not panelOf, so the panel is made if it is missing and the setting is in
    // place before the screen is first shown.
    void heroShowList(bool show) override {
        if (!UIMain::exists()) return;
        if (auto p = std::dynamic_pointer_cast<PanelHero>(UIMain::instance()->getPanel(IPanelHero::ID))) p->setIsShowBag(show);
    }
    void showSpinner(std::function<void()> shown) override {
        if (!UIMain::exists()) return;
        // An empty function is passed on as a null callback. Wrapped in the lambda it would look
        // like a real one and throw when the spinner calls it.
        UIMain::instance()->showLoading(shown ? Fn<void()>([shown] { shown(); }) : Fn<void()>(nullptr));
    }
    void hideSpinner() override {
        if (UIMain::exists()) UIMain::instance()->hideLoading();
    }
    int32_t heroIndex(const std::string& dataId) override {
        auto p = panelOf<PanelHero>(IPanelHero::ID);
        // Without a hero panel the answer is -1. Given to controlBox as the index of HeroRow, it
        // fails the range test there and gives no box.
        return p ? p->guideHeroIndex(dataId) : -1;
    }
    void heroSetTabEnabled(int32_t tab, bool enabled) override {
        if (auto p = panelOf<PanelHero>(IPanelHero::ID)) p->setTabEnabled(tab, enabled);
    }
    void heroSelect(const std::string& dataId) override {
        if (auto p = panelOf<PanelHero>(IPanelHero::ID)) p->guideSelectHero(dataId);
    }
    void heroInfoTab(int32_t tab) override {
        if (auto p = panelOf<PanelHero>(IPanelHero::ID)) p->guideHeroInfoTabSelect(tab);
    }
    void heroLvup() override {
        if (auto p = panelOf<PanelHero>(IPanelHero::ID)) p->guideHeroLvup();
    }
    // False means either that the button is disabled or that there is no hero panel.
    // controlEnabled keeps the two apart, with nullopt for a button that is not there.
    bool heroStrengthenEnabled() override {
        auto p = panelOf<PanelHero>(IPanelHero::ID);
        return p && p->strengthenBtnEnabled();
    }
    void heroSelectIndex(int32_t index) override {
        if (auto p = panelOf<PanelHero>(IPanelHero::ID)) p->guideSelectHeroIndex(index);
    }
    void heroEvolve() override {
        if (auto p = panelOf<PanelHero>(IPanelHero::ID)) p->guideHeroEvolve();
    }

    void equipShowList(bool show) override {
        if (!UIMain::exists()) return;
        // Makes the panel if needed, as heroShowList does. The other equip orders below go through
        // panelOf and do nothing when the panel is missing.
        if (auto p = std::dynamic_pointer_cast<PanelEquip>(UIMain::instance()->getPanel(EquipModule::PANEL_ID)))
            p->setIsShowBag(show);
    }
    void equipClickHero(int32_t index) override {
        if (auto p = panelOf<PanelEquip>(EquipModule::PANEL_ID)) p->guideClickHeroIndexItem(index);
    }
    bool equipArmorStrengthenEnabled() override {
        auto p = panelOf<PanelEquip>(EquipModule::PANEL_ID);
        return p && p->guideArmorStrengthenEnabled();
    }
    void equipArmorStrengthen() override {
        if (auto p = panelOf<PanelEquip>(EquipModule::PANEL_ID)) p->guideArmorStrengthen();
    }
    void equipArmorLeftTab(int32_t index) override {
        if (auto p = panelOf<PanelEquip>(EquipModule::PANEL_ID)) p->guideClickArmorLeftTab(index);
    }
    void equipClickTrinket(int32_t index) override {
        if (auto p = panelOf<PanelEquip>(EquipModule::PANEL_ID)) p->guideClickTrinketItem(index);
    }
    void equipClickPolish() override {
        if (auto p = panelOf<PanelEquip>(EquipModule::PANEL_ID)) p->guideClickPolish();
    }
    bool equipPolishEnabled() override {
        auto p = panelOf<PanelEquip>(EquipModule::PANEL_ID);
        return p && p->guidePolishEnabled();
    }
    void equipPolishSuccess(std::function<void()> fn) override {
        // The callback is moved into the panel. With no panel it is dropped and does not run
        // later, so a lesson that waits for it needs the equip screen to be there first.
        if (auto p = panelOf<PanelEquip>(EquipModule::PANEL_ID)) p->guidePolishSuccessCallBack(std::move(fn));
    }
    void equipConfirmPolish() override {
        if (auto p = panelOf<PanelEquip>(EquipModule::PANEL_ID)) p->guideClickConfirmPolish();
    }
    void equipClickBack() override {
        if (auto p = panelOf<PanelEquip>(EquipModule::PANEL_ID)) p->guideClickBack();
    }
    void equipWearTrinket() override {
        if (auto p = panelOf<PanelEquip>(EquipModule::PANEL_ID)) p->guideClickEquipTrinket();
    }

    void lotteryShowPanel() override { LotteryModule::instance()->showPanel(); }
    void lotteryResultHidden(std::function<void()> fn) override {
        // The assignment replaces a callback set earlier, so the field holds one at a time, and an
        // empty function clears it.
        if (auto p = panelOf<PanelLottery>(IPanelLottery::ID)) p->lotteryContent()->guideLotteryResultesHideCb = std::move(fn);
    }
    void lotteryBuyOne(bool cash) override {
        auto p = panelOf<PanelLottery>(IPanelLottery::ID);
        if (!p) return;
        // True is the cash draw, the one that LotteryOne measures for index 1; false is the money
        // draw.
        if (cash) p->guideBuyCashOneLottery();
        else p->guideBuyMoenyOneLottery();
    }

    // Goes to the module and needs no panel to be held here, whereas bonusClickTab works only on a
    // panel that already exists.
    void bonusShowType(int32_t tab) override { BonusMoudule::instance()->bonusShowType(tab); }
    void bonusClickTab(int32_t tab) override {
        if (auto p = panelOf<PanelBonus>(UiConstant::PANEL_BONUS)) p->guideClickTab(tab);
    }
    void bonusReceive(int32_t row) override {
        if (auto p = panelOf<PanelBonus>(UiConstant::PANEL_BONUS)) p->guideReceiveBonus(row);
    }
    std::optional<SignCell> signTodayCell() override {
        auto p = panelOf<PanelSignBonus>(IPanelSignBonus::ID);
        auto* cell = p && p->stage() ? p->signContent()->todayCell() : nullptr;
        if (!cell || !cell->stage()) return std::nullopt;
        const auto r = cell->getBounds(nullptr);
        if (r.width <= 0 || r.height <= 0) return std::nullopt;
        // The first value is the record's day less one: day 1 gives 0 and day 7 gives 6. The other
        // four are the cell's box on the stage.
        return SignCell{cell->record()->day - 1, r.x, r.y, r.width, r.height};
    }
    void signReceive(int32_t day) override {
        if (auto p = panelOf<PanelSignBonus>(IPanelSignBonus::ID)) p->guideReceiveSignBonus(day);
    }
    // The lesson's press on the accumulated-sign receive button claims only when the reward is due: a new
    // player's first sign-in is short of it, and the server refuses the claim with a dialog over the lesson.
    void signReceiveBtn() override {
        auto p = panelOf<PanelSignBonus>(IPanelSignBonus::ID);
        const auto& button = p ? p->signContent()->receiveButton() : nullptr;
        // A button that is not null also proves that p is not null, since without a panel the line
        // above gives null. That makes the call through p valid.
        if (button && button->enabled()) p->guideReceiveBtnSignBonus();
    }
    // Makes the same test as signReceiveBtn, so while the button's state does not change, true
    // here means that the press will be passed on.
    bool signReceiveEnabled() override {
        auto p = panelOf<PanelSignBonus>(IPanelSignBonus::ID);
        const auto& button = p ? p->signContent()->receiveButton() : nullptr;
        return button && button->enabled();
    }

    void roziviCommonTrain() override {
        if (auto p = panelOf<PanelRozivi>(PanelRozivi::ID)) p->guideCommonTrain();
    }
    void roziviPetTab() override {
        if (auto p = panelOf<PanelRozivi>(PanelRozivi::ID)) p->guideClickRoziviPetTabe();
    }
    void roziviActivate(int32_t index) override {
        if (auto p = panelOf<PanelRozivi>(PanelRozivi::ID)) p->guideActivate(index);
    }
    void roziviGemsClick(int32_t slot) override {
        if (auto p = panelOf<PanelRozivi>(PanelRozivi::ID)) p->guideGemsClick(slot);
    }
    // The pet detail with its gem tip open.
    std::shared_ptr<RoziviPetDetailContent> openGemTip() {
        auto p = panelOf<PanelRozivi>(PanelRozivi::ID);
        auto c = p ? p->roziviContent() : nullptr;
        auto detail = c && c->built() ? c->petDetail() : nullptr;
        // The detail counts only while its overlay is the gem tip. With another overlay, or with
        // none, the result is null, so the two methods below act only on a tip that is open.
        return detail && detail->overlayKind() == RoziviPetDetailContent::ROZIVI_PET_ITEM_GEM_DETAIL_CONTENT ? detail : nullptr;
    }
    bool roziviGemInsertable() override {
        auto detail = openGemTip();
        // The gem is looked up from the pet's record and the slot that the open tip belongs to. A
        // slot without a gem record gives null and counts as not insertable.
        auto gem = detail ? roziviGemAt(detail->record(), detail->tipSlot()) : nullptr;
        return gem && gem->state == ItemPetGemUiData::GEM_CAN_INSERT;
    }
    void roziviGemTipButton() override {
        // Runs the tip's own button handler; when no tip is open, nothing happens.
        if (auto detail = openGemTip()) detail->onTipButton();
    }

    void forestShowPanel(std::function<void()> loaded) override { ForestModule::instance()->showPanel(std::move(loaded), 1); }
    void forestOnLoading() override { ForestModule::instance()->onLoadingForest(); }
    bool forestClickEntrance(int32_t page, const std::string& forestId) override {
        auto p = panelOf<PanelForest>(IPanelForest::ID);
        auto* entrance = p ? p->forestContent()->entrance() : nullptr;
        // True only if the entrance accepted the press. A missing panel, a missing entrance and a
        // refusal by the entrance all give false, so the caller cannot tell them apart.
        return entrance && entrance->setGuideClickEntrance(page, forestId);
    }
    bool forestSearchGuideCell() override {
        auto p = panelOf<PanelForest>(IPanelForest::ID);
        // Reads the same part 1 that ForestSearchCell measures. If that part is missing or is not
        // the search, the answer is false.
        auto search = p && p->forestContent() ? std::dynamic_pointer_cast<ForestSearch>(p->forestContent()->madePanel(1)) : nullptr;
        return search && search->guideSearchCell();
    }

    // The shop's id is read from the store tables at each call and not fixed here.
    void showMysteryShop() override { StoreModule::instance()->showPanel(StoreContainer::getInstance()->mysteryShopId()); }
    void astrolabeFavourTab() override {
        if (auto p = panelOf<PanelAstrolabe>(UiConstant::PANEL_ASTROLABE)) p->guideHeroFavourTabClick();
    }
    void artifactSelectHero(int32_t index) override {
        if (auto p = panelOf<PanelArtifact>(PanelArtifact::ID)) p->guideSelectHero(index);
    }
    void trialClickChapter(int32_t index) override {
        if (auto p = panelOf<PanelArtifactInstNew>(IPanelArtifactInstNew::ID)) p->guideClickChapter(index);
    }
    void tacticalClickTab(int32_t tab) override {
        if (auto p = panelOf<PanelTactical>(PanelTactical::ID)) p->guideClickTab(tab);
    }

    void setTacticalSlotEnabled(int32_t slot, bool open) override {
        // The label is empty even when the slot is being closed. ProgramTacticalLink is the one
        // that gives closed slots a text.
        if (auto p = panelOf<PanelTactical>(PanelTactical::ID)) p->setTacticalSlotIsEnable(slot, open, "");
    }
    // There are three answers: nullopt when there is no formation panel or no card at that index,
    // otherwise whether the card already stands in a slot. Callers must test for a value before
    // they read it, or a missing card looks like a free one.
    std::optional<bool> tacticalCardInSlot(int32_t index) override {
        auto p = panelOf<PanelTactical>(PanelTactical::ID);
        auto card = p ? p->getGuideTacticalData(index) : nullptr;
        if (!card) return std::nullopt;
        return card->inSlot;
    }
    int32_t tacticalHeroIndex(const std::string& dataId) override {
        auto p = panelOf<PanelTactical>(PanelTactical::ID);
        return p ? p->guideHeroIndex(dataId) : -1;
    }
    void setGuideTacticalSlot(int32_t index) override {
        if (auto p = panelOf<PanelTactical>(PanelTactical::ID)) p->setGuideTacticalSlot(index);
    }
    void tacticalStarFight() override {
        if (auto p = panelOf<PanelTactical>(PanelTactical::ID)) p->guideStarFight();
    }
    void setGuideRoziviPetTacticalSlot(int32_t index) override {
        if (auto p = panelOf<PanelTactical>(PanelTactical::ID)) p->setGuideRoziviPetTacticalSlot(index);
    }
};

// The formation screen's gates and its tutorial step.
struct ProgramTacticalLink : TacticalFeatureLink {
    void openTactical(IPanelTactical& panel) override {
        auto guide = GuideModule::instance();
        // Only slots 1, 3 and 5 get a gate here; the others stay as the panel has them.
        for (int32_t slot : {1, 3, 5}) {
            const auto [open, label] = guide->tacticalSlot(slot);
            // An open slot gets an empty label whatever GuideModule returned with it; only a
            // closed one shows the text.
            panel.setTacticalSlotIsEnable(slot, open, open ? "" : label);
        }
    }
    void checkTacticalGuide() override { GuideModule::instance()->checkTacticalGuide(); }
    void showTacticalRoziviSkillGuide() override { GuideModule::instance()->showTacticalRoziviSkillGuide(); }
    void openTacticalPetTab(IPanelTactical& panel) override {
        // The caller hands over its own panel, so there is no lookup that could miss it while the
        // screen is still opening.
        panel.setPetTabIsVisible(GuideModule::instance()->openTacticalPetTab());
    }
};

// Carries calls the opposite way from ProgramGuideLink, from the forest screen to the tutorial,
// and hands the point on unchanged.
struct ProgramForestLink : ForestFeatureLink {
    void showForestSearchGuide(double x, double y) override { GuideModule::instance()->showForestSearchGuide(x, y); }
};

// The level-up pointer at the back-home button.
struct ProgramScreensLink : FrameScreensLink {
    void levelOpenGuide() override { GuideModule::instance()->levelOpenGuide(); }
};

struct ProgramInstanceListLink : InstanceListFeatureLink {
    // GuideModule is asked at each call and nothing is stored here, so a tab that opens during
    // play is seen without a new link.
    bool heroTabOpen() override { return GuideModule::instance()->openHeroBattleTab(); }
};

}  // namespace

// The links have no fields of their own. The one piece of state, lastButton, belongs to the file
// and not to a link object, so it would outlive a link that is replaced.
void installGuideLinks() {
    GuideFeatureLink::install(std::make_shared<ProgramGuideLink>());
    TacticalFeatureLink::install(std::make_shared<ProgramTacticalLink>());
    ForestFeatureLink::install(std::make_shared<ProgramForestLink>());
    InstanceListFeatureLink::install(std::make_shared<ProgramInstanceListLink>());
    // The link is installed as the UserScreensLink but extends FrameScreensLink, so it keeps that
    // class's behaviour and changes only levelOpenGuide.
    UserScreensLink::install(std::make_shared<ProgramScreensLink>());
    GuideScreens::install();
}

}  // namespace vt
